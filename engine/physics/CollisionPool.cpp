/*
 * Keeps a pool's hulls as a doubly linked list of ProjectedHull nodes behind a sentinel head; each
 * node caches its hull's x and y intervals, and nodes come from the engine's shared allocator.
 * projectPool refreshes the intervals, sorts the nodes by x minimum and snapshots the links into
 * the saved fields. collide sweeps this pool against itself and against each registered pool in
 * registration order, pruning and re-sorting links as it goes and restoring them from the saved or
 * vertical copies. Removal during a step only marks a node dead until CollectGarbage unlinks it.
 */
#include "engine/physics/CollisionPool.h"

#include "engine/foundation/AutomationPrintf.h"
#include "engine/physics/AbstractHull.h"
#include "engine/physics/CollisionDetector.h"
#include "engine/physics/Particle.h"
#include "engine/physics/PhysicsEngine.h"

#include <cstdio>

namespace bv {

namespace {

void ClearNode(ProjectedHull& n)
{
    // Every link, interval and flag is reset, so a recycled node carries nothing over from its
    // last use.
    n = ProjectedHull{Interval{Fixed(), Fixed()}, nullptr, nullptr, nullptr, nullptr, nullptr,
                      Interval{Fixed(), Fixed()}, nullptr, nullptr, false, false};
}

}  // namespace

CollisionPool::CollisionPool(PhysicsEngine& engine, u32 colour, bool ySort)
    : m_count(0), m_bYSort(ySort), m_pEngine(&engine), m_colour(colour), m_heightMapInteraction(InteractionType::eNone)
{
    m_interactingPools.reserve(32);
    m_interactionTypes.reserve(32);
    // The head is a sentinel that holds no hull; real nodes start at m_head.m_pNext.
    ClearNode(m_head);
    m_head.m_xInterval.min = Fixed(-32000);
}

CollisionPool::~CollisionPool()
{
    // Every node, dead or not, goes back to the engine's allocator; the hulls themselves are not
    // touched.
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
    // When the shared allocator is exhausted, the hull is refused, the refusal is logged and false
    // is returned.
    if (n == nullptr) {
        AutomationPrintf("PHYSICS: pool %p refused a hull: all projected hulls are in use", static_cast<void*>(this));
        return false;
    }
    ClearNode(*n);
    n->m_pHull = hull;
    hull->update();
    n->m_xInterval = hull->GetProjectionX();
    n->m_yInterval = hull->GetProjectionY();
    // The node keeps the particle's fixed flag as it was at insertion, and YSortandCollide resets
    // the particle to this value after each test.
    n->m_bFixed = hull->m_pParticle->m_bFixed;
    hull->m_bChanged = true;
    // New nodes go to the front unsorted; the next projectPool sorts them into x order.
    n->m_pPrev = &m_head;
    n->m_pNext = m_head.m_pNext;
    if (m_head.m_pNext != nullptr)
        m_head.m_pNext->m_pPrev = n;
    m_head.m_pNext = n;
    // The saved links restore the list after a sweep against this pool: a
    // hull added during a step must be in them too, or the restore drops it.
    n->m_pSavedPrev = &m_head;
    n->m_pSavedNext = m_head.m_pSavedNext;
    if (m_head.m_pSavedNext != nullptr)
        m_head.m_pSavedNext->m_pSavedPrev = n;
    m_head.m_pSavedNext = n;
    ++m_count;
    return true;
}

void CollisionPool::removeHull(AbstractHull* hull)
{
    // Only the first live node holding the hull is marked, and an absent hull changes nothing.
    // During a step the node stays linked, marked dead, until CollectGarbage runs.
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
    // Each dead node is unlinked from both neighbours, released and subtracted from the count.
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

// A stable insertion sort of the nodes after head by ascending x minimum. Minima 5, 2, 7 become 2,
// 5, 7, with 2 moved back past 5 to sit after the head.
void insertion_sort(ProjectedHull* head)
{
    ProjectedHull* n = head->m_pNext;
    while (n != nullptr) {
        ProjectedHull* next = n->m_pNext;
        ProjectedHull* at = n->m_pPrev;
        // Back past every node with a greater minimum; equal minima keep their order.
        while (at != head && at->m_xInterval.min > n->m_xInterval.min)
            at = at->m_pPrev;
        // A node moves only when a greater minimum was skipped. at->m_pNext cannot be null here,
        // because n itself lies after at.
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
        // Only moved or changed hulls that are collidable are re-projected. A non-collidable hull
        // keeps its old intervals and its changed flag, so it is re-projected once it becomes
        // collidable again.
        if ((h->m_pParticle->m_bMoved || h->m_bChanged) && h->m_bCollidable) {
            n->m_xInterval = h->GetProjectionX();
            n->m_yInterval = h->GetProjectionY();
            h->m_bChanged = false;
        }
    }
    insertion_sort(&m_head);
    // The snapshot includes the head, so restoring from the saved links rebuilds the whole sorted
    // list.
    for (ProjectedHull* n = &m_head; n != nullptr; n = n->m_pNext) {
        n->m_pSavedNext = n->m_pNext;
        n->m_pSavedPrev = n->m_pPrev;
    }
}

// The same stable insertion sort, but by descending y maximum.
void y_insertion_sort(ProjectedHull* head)
{
    ProjectedHull* n = head->m_pNext;
    while (n != nullptr) {
        ProjectedHull* next = n->m_pNext;
        ProjectedHull* at = n->m_pPrev;
        while (at != head && at->m_yInterval.max < n->m_yInterval.max)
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

// Prints the list from node onwards with each node's y maximum.
void printList(ProjectedHull* node)
{
    std::printf("BEGIN PRINT LIST\n");
    int count = 0;
    for (ProjectedHull* n = node; n != nullptr; n = n->m_pNext) {
        std::printf("node: %p\nnode max position: %f\n\n", static_cast<void*>(n),
                    double(n->m_yInterval.max.ToFloat()));
        ++count;
    }
    std::printf("total nodes: %d\n", count);
    std::printf("END PRINT LIST\n");
}

void CollisionPool::interactsWith(CollisionPool& pool, InteractionType::eInteractionType type)
{
    // Pools are kept in parallel arrays. The same pool may be registered more than once, and
    // registering this pool makes collide run the self sweep.
    m_interactingPools.push_back(&pool);
    m_interactionTypes.push_back(type);
}

void CollisionPool::changeInteraction(CollisionPool& pool, InteractionType::eInteractionType type)
{
    // Only the first registration of pool is changed; an unregistered pool is ignored.
    for (std::size_t i = 0; i < m_interactingPools.size(); ++i) {
        if (m_interactingPools[i] == &pool) {
            m_interactionTypes[i] = type;
            return;
        }
    }
}

void CollisionPool::collide()
{
    for (std::size_t i = 0; i < m_interactingPools.size(); ++i) {
        if (m_interactingPools[i] == this)
            collideWithSelf(m_interactionTypes[i]);
        else
            collideWithOtherPool(*m_interactingPools[i], m_interactionTypes[i]);
    }
}

void CollisionPool::collideWithSelf(InteractionType::eInteractionType type)
{
    if (type == InteractionType::eNone)
        return;
    // Without y sorting, each node is tested against the nodes after it until one starts past its
    // x maximum, since the x sort makes every later node start even further right.
    for (ProjectedHull* a = m_head.m_pNext; a != nullptr; a = a->m_pNext) {
        if (!m_bYSort) {
            for (ProjectedHull* b = a->m_pNext; b != nullptr && b->m_xInterval.min <= a->m_xInterval.max;
                 b = b->m_pNext)
                CollisionDetector::test(*a->m_pHull, *b->m_pHull, this, this, type);
            continue;
        }
        // With y sorting, the last node has no followers, so the sweep ends there. A run holding
        // only a is dropped at once by YSortandCollide.
        if (a->m_pNext == nullptr)
            return;
        ProjectedHull* last = a;
        for (ProjectedHull* b = a->m_pNext; b != nullptr && b->m_xInterval.min <= a->m_xInterval.max;
             b = b->m_pNext)
            last = b;
        YSortandCollide(a, last, *this, *this, type);
    }
}

void CollisionPool::collideWithOtherPool(CollisionPool& other, InteractionType::eInteractionType type)
{
    if (type == InteractionType::eNone || m_count == 0 || other.m_count == 0)
        return;
    // The other pool alone decides whether this sweep sorts by y.
    const bool ySort = other.m_bYSort;
    for (ProjectedHull* a = m_head.m_pNext; a != nullptr; a = a->m_pNext) {
        ProjectedHull* last = nullptr;
        ProjectedHull* b = other.m_head.m_pNext;
        while (b != nullptr) {
            ProjectedHull* next = b->m_pNext;
            // Both lists are x-sorted, so once b starts past a's end, no later b can overlap a.
            if (a->m_xInterval.max < b->m_xInterval.min)
                break;
            // Pruning touches only the working links. The saved links still hold b, so the loop
            // below brings it back once every a is done.
            if (b->m_xInterval.max < a->m_xInterval.min) {
                // Wholly left of a, so of every later a too: pruned until the restore.
                b->m_pPrev->m_pNext = next;
                if (next != nullptr)
                    next->m_pPrev = b->m_pPrev;
            } else if (!ySort) {
                CollisionDetector::test(*a->m_pHull, *b->m_pHull, this, &other, type);
            } else {
                // With y sorting, overlapping nodes are only collected; last marks the end of the
                // run handed to YSortandCollide.
                last = b;
            }
            b = next;
        }
        if (last != nullptr)
            YSortandCollide(a, last, *this, other, type);
    }
    // Restores other's links from the snapshot that projectPool or addHull took, undoing both the
    // pruning and any reordering by the y sorts.
    for (ProjectedHull* n = &other.m_head; n != nullptr; n = n->m_pSavedNext) {
        n->m_pNext = n->m_pSavedNext;
        n->m_pPrev = n->m_pSavedPrev;
    }
}

void CollisionPool::YSortandCollide(ProjectedHull* start, ProjectedHull* end, CollisionPool& poolA,
                                    CollisionPool& poolB, InteractionType::eInteractionType type)
{
    if (start == end)
        return;
    // Back to the head of end's list, or to start when both share a list (a
    // pool against itself): start then heads the ordering, so it meets only
    // the nodes after it, never itself or a node that already met it.
    ProjectedHull* head = end;
    for (;;) {
        // Each node's links are copied into the vertical fields before the y sort reorders them,
        // walking back from end.
        head->m_pVerticalNext = head->m_pNext;
        head->m_pVerticalPrev = head->m_pPrev;
        if (head->m_pPrev == nullptr || head == start)
            break;
        head = head->m_pPrev;
    }
    // Cutting the list after end limits both the y sort and the test loop to the run.
    end->m_pNext = nullptr;
    y_insertion_sort(head);
    Particle& sp = *start->m_pHull->m_pParticle;
    for (ProjectedHull* n = head->m_pNext; n != nullptr; n = n->m_pNext) {
        if (n->m_pHull == nullptr)
            continue;
        // Nodes come in descending y maximum. Once one ends above start's minimum, every later
        // node does too and the loop stops; a node lying wholly past start's maximum is only
        // skipped, since later nodes may still overlap.
        if (start->m_yInterval.min > n->m_yInterval.max)
            break;
        if (start->m_yInterval.max < n->m_yInterval.min)
            continue;
        Particle& np = *n->m_pHull->m_pParticle;
        // For this one test, the particle with the greater y is made fixed when its pool sorts by
        // y; on equal y it is start's particle.
        if (sp.m_vPosition.y < np.m_vPosition.y) {
            if (poolB.m_bYSort)
                np.m_bFixed = true;
        } else if (poolA.m_bYSort) {
            sp.m_bFixed = true;
        }
        CollisionDetector::test(*start->m_pHull, *n->m_pHull, &poolA, &poolB, type);
        // Both flags go back to the values cached when the nodes were added, not to what they were
        // before the test.
        sp.m_bFixed = start->m_bFixed;
        np.m_bFixed = n->m_bFixed;
    }
    // next is read first, because restoring the vertical links overwrites m_pNext.
    for (ProjectedHull* n = head; n != nullptr;) {
        ProjectedHull* next = n->m_pNext;
        n->m_pNext = n->m_pVerticalNext;
        n->m_pPrev = n->m_pVerticalPrev;
        n = next;
    }
}

void CollisionPool::collideWithHeightMap()
{
    // Does nothing without an interaction type or an engine height map, and testHeightMap itself
    // has an empty body.
    if (m_heightMapInteraction == InteractionType::eNone || m_pEngine->GetHeightMap() == nullptr)
        return;
    for (ProjectedHull* n = m_head.m_pNext; n != nullptr; n = n->m_pNext)
        CollisionDetector::testHeightMap(*n->m_pHull, *m_pEngine->GetHeightMap(), m_heightMapInteraction);
}

void CollisionPool::clearResolveFlags()
{
    // Clears m_bCollided before a pass, so checkResolveFlags can then pick out hulls that touched
    // nothing.
    for (ProjectedHull* n = m_head.m_pNext; n != nullptr; n = n->m_pNext)
        n->m_pHull->m_bCollided = false;
}

void CollisionPool::checkResolveFlags()
{
    // A hull untouched in the pass saves its current position as its last free position.
    for (ProjectedHull* n = m_head.m_pNext; n != nullptr; n = n->m_pNext) {
        if (!n->m_pHull->m_bCollided)
            n->m_pHull->m_pParticle->m_vLastFree = n->m_pHull->m_pParticle->m_vPosition;
    }
}

bool CollisionPool::collidesWithHull(AbstractHull& hull)
{
    // Re-projects first, which also re-sorts and re-snapshots the links. The owner and collidable
    // filters of test are not applied, and the first hit ends the search.
    projectPool();
    for (ProjectedHull* n = m_head.m_pNext; n != nullptr; n = n->m_pNext) {
        if (hull.collide(*n->m_pHull).m_bHit)
            return true;
    }
    return false;
}

AbstractHull* CollisionPool::Trace(Vector3 from, Vector3 to, Vector3& hit)
{
    // Returns the first collidable hull in list order that the segment crosses, which is not
    // necessarily the nearest. On a miss, hit is set to the segment's end.
    for (ProjectedHull* n = m_head.m_pNext; n != nullptr; n = n->m_pNext) {
        if (n->m_pHull->m_bCollidable && n->m_pHull->intersectsRay(from, to, hit))
            return n->m_pHull;
    }
    hit = to;
    return nullptr;
}

Rectangle CollisionPool::GetBoundingBox() const
{
    // An empty pool gives a default Rectangle. Otherwise the box is the union of every node's
    // projections, computed afresh rather than taken from the cached intervals.
    const ProjectedHull* n = m_head.m_pNext;
    if (n == nullptr)
        return Rectangle();
    Interval x = n->m_pHull->GetProjectionX();
    Interval y = n->m_pHull->GetProjectionY();
    Rectangle box(x.min, y.min, x.max, y.max);
    for (n = n->m_pNext; n != nullptr; n = n->m_pNext) {
        x = n->m_pHull->GetProjectionX();
        y = n->m_pHull->GetProjectionY();
        box = Rectangle(Min(box.left, x.min), Min(box.top, y.min), Max(box.right, x.max), Max(box.bottom, y.max));
    }
    return box;
}

void CollisionPool::Draw(const Vector2& offset)
{
    // Only collidable hulls are drawn, all in the pool's colour.
    for (ProjectedHull* n = m_head.m_pNext; n != nullptr; n = n->m_pNext) {
        if (n->m_pHull->m_bCollidable)
            n->m_pHull->Draw(offset, m_colour);
    }
}

}  // namespace bv
