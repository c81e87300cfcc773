#include "engine/physics/CollisionPool.h"

#include "engine/foundation/AutomationPrintf.h"
#include "engine/physics/AbstractHull.h"
#include "engine/physics/CollisionDetector.h"
#include "engine/physics/Particle.h"
#include "engine/physics/PhysicsEngine.h"

namespace bv {

namespace {

void ClearNode(ProjectedHull& n)
{
    n = ProjectedHull{Interval{Fixed(), Fixed()}, nullptr, nullptr, nullptr, nullptr, nullptr,
                      Interval{Fixed(), Fixed()}, nullptr, nullptr, false, false};
}

}  // namespace

CollisionPool::CollisionPool(PhysicsEngine& engine, u32 colour, bool ySort)
    : m_count(0), m_bYSort(ySort), m_pEngine(&engine), m_colour(colour), m_heightMapInteraction(InteractionType::eNone)
{
    ClearNode(m_head);
    m_head.m_xInterval.min = Fixed(-32000);
}

CollisionPool::~CollisionPool()
{
    ProjectedHull* n = m_head.m_pNext;
    while (n != nullptr) {
        ProjectedHull* next = n->m_pNext;
        m_pEngine->GetProjectedHulls().Release(n);
        n = next;
    }
}

bool CollisionPool::addHull(AbstractHull* hull)
{
    ProjectedHull* n = m_pEngine->GetProjectedHulls().Allocate();
    if (n == nullptr) {
        AutomationPrintf("PHYSICS: pool %p refused a hull: all projected hulls are in use", static_cast<void*>(this));
        return false;
    }
    ClearNode(*n);
    n->m_pHull = hull;
    hull->update();
    n->m_xInterval = hull->GetProjectionX();
    n->m_yInterval = hull->GetProjectionY();
    n->m_bFixed = hull->m_pParticle->m_bFixed;
    hull->m_bChanged = true;
    n->m_pPrev = &m_head;
    n->m_pNext = m_head.m_pNext;
    if (m_head.m_pNext != nullptr)
        m_head.m_pNext->m_pPrev = n;
    m_head.m_pNext = n;
    ++m_count;
    return true;
}

void CollisionPool::removeHull(AbstractHull* hull)
{
    for (ProjectedHull* n = m_head.m_pNext; n != nullptr; n = n->m_pNext) {
        if (n->m_pHull == hull && !n->m_bDead) {
            n->m_bDead = true;
            if (!m_pEngine->IsInStep())
                CollectGarbage();
            return;
        }
    }
}

void CollisionPool::CollectGarbage()
{
    ProjectedHull* n = m_head.m_pNext;
    while (n != nullptr) {
        ProjectedHull* next = n->m_pNext;
        if (n->m_bDead) {
            n->m_pPrev->m_pNext = next;
            if (next != nullptr)
                next->m_pPrev = n->m_pPrev;
            m_pEngine->GetProjectedHulls().Release(n);
            --m_count;
        }
        n = next;
    }
}

void insertion_sort(ProjectedHull* head)
{
    ProjectedHull* n = head->m_pNext;
    while (n != nullptr) {
        ProjectedHull* next = n->m_pNext;
        ProjectedHull* at = n->m_pPrev;
        // Back past every node with a greater minimum; equal minima keep their order.
        while (at != head && at->m_xInterval.min > n->m_xInterval.min)
            at = at->m_pPrev;
        if (at != n->m_pPrev) {
            n->m_pPrev->m_pNext = n->m_pNext;
            if (n->m_pNext != nullptr)
                n->m_pNext->m_pPrev = n->m_pPrev;
            n->m_pNext = at->m_pNext;
            n->m_pPrev = at;
            at->m_pNext->m_pPrev = n;
            at->m_pNext = n;
        }
        n = next;
    }
}

void CollisionPool::projectPool()
{
    for (ProjectedHull* n = m_head.m_pNext; n != nullptr; n = n->m_pNext) {
        AbstractHull* h = n->m_pHull;
        h->update();
        if ((h->m_pParticle->m_bMoved || h->m_bChanged) && h->m_bCollidable) {
            n->m_xInterval = h->GetProjectionX();
            n->m_yInterval = h->GetProjectionY();
            h->m_bChanged = false;
        }
    }
    insertion_sort(&m_head);
    for (ProjectedHull* n = &m_head; n != nullptr; n = n->m_pNext) {
        n->m_pSavedNext = n->m_pNext;
        n->m_pSavedPrev = n->m_pPrev;
    }
}

void CollisionPool::collide()
{
    // No interaction can be set in this build: nothing to sweep.
}

void CollisionPool::collideWithHeightMap()
{
    if (m_heightMapInteraction == InteractionType::eNone || m_pEngine->GetHeightMap() == nullptr)
        return;
    for (ProjectedHull* n = m_head.m_pNext; n != nullptr; n = n->m_pNext)
        CollisionDetector::testHeightMap(*n->m_pHull, *m_pEngine->GetHeightMap(), m_heightMapInteraction);
}

void CollisionPool::clearResolveFlags()
{
    for (ProjectedHull* n = m_head.m_pNext; n != nullptr; n = n->m_pNext)
        n->m_pHull->m_bCollided = false;
}

void CollisionPool::checkResolveFlags()
{
    for (ProjectedHull* n = m_head.m_pNext; n != nullptr; n = n->m_pNext) {
        if (!n->m_pHull->m_bCollided)
            n->m_pHull->m_pParticle->m_vLastFree = n->m_pHull->m_pParticle->m_vPosition;
    }
}

void CollisionPool::Draw(const Vector2& offset)
{
    for (ProjectedHull* n = m_head.m_pNext; n != nullptr; n = n->m_pNext) {
        if (n->m_pHull->m_bCollidable)
            n->m_pHull->Draw(offset, m_colour);
    }
}

}  // namespace bv
