/*
 * Keeps side-contact flags for a body hull and an edge flag for an optional probe hull, fed by two
 * notifiers whose HullCallback instantiations route each hull's contacts to OnCollision or
 * OnEdgeCollision. Contacts only ever raise flags and ClearData is the only reset, so the flags
 * hold every contact reported since the last clear. Update, given both hulls, compares the two
 * particles' x positions to say which side the probe lies on. The constructor and Initialize
 * register the notifiers and the destructor unregisters them, so each notifier follows its hull
 * pointer.
 */
#include "framework/SurfaceDetector.h"

#include "engine/physics/CollisionInfo.h"
#include "engine/physics/HullCallback.h"
#include "engine/physics/Particle.h"
#include "engine/physics/RectangleHull.h"

namespace bvfw {

SurfaceDetector::SurfaceDetector(bv::RectangleHull* body, bv::RectangleHull* edge)
    : m_pBodyHull(body),
      m_pEdgeHull(edge),
      m_bodyNotifier{this, &bv::HullCallback<SurfaceDetector, &SurfaceDetector::OnCollision>, nullptr},
      m_edgeNotifier{this, &bv::HullCallback<SurfaceDetector, &SurfaceDetector::OnEdgeCollision>, nullptr},
      m_bNegativeY(false),
      m_bPositiveY(false),
      m_bNegativeX(false),
      m_bPositiveX(false),
      m_bEdgeClear(true),
      m_bEdgeLeft(false),
      m_bEdgeRight(false)
{
    // Only a hull that was given gets a notifier; the destructor's null checks mirror this.
    if (m_pBodyHull != nullptr)
        m_pBodyHull->AddNotifier(&m_bodyNotifier);
    if (m_pEdgeHull != nullptr)
        m_pEdgeHull->AddNotifier(&m_edgeNotifier);
}

SurfaceDetector::~SurfaceDetector()
{
    if (m_pBodyHull != nullptr)
        m_pBodyHull->RemoveNotifier(&m_bodyNotifier);
    if (m_pEdgeHull != nullptr)
        m_pEdgeHull->RemoveNotifier(&m_edgeNotifier);
}

void SurfaceDetector::Initialize(bv::RectangleHull* body, bv::RectangleHull* edge)
{
    // A notifier is one list link: left on the old hull it would be linked
    // twice (a cycle when the hull is the same) or outlive the detector there.
    if (m_pBodyHull != nullptr)
        m_pBodyHull->RemoveNotifier(&m_bodyNotifier);
    m_pBodyHull = body;
    m_pBodyHull->AddNotifier(&m_bodyNotifier);
    // A null edge keeps the current edge hull and its notifier in place, so Initialize(body,
    // nullptr) changes only the body.
    if (edge != nullptr) {
        if (m_pEdgeHull != nullptr)
            m_pEdgeHull->RemoveNotifier(&m_edgeNotifier);
        m_pEdgeHull = edge;
        m_pEdgeHull->AddNotifier(&m_edgeNotifier);
    }
}

void SurfaceDetector::ClearData()
{
    m_bNegativeY = false;
    m_bPositiveY = false;
    m_bNegativeX = false;
    m_bPositiveX = false;
    m_bEdgeLeft = false;
    m_bEdgeRight = false;
    m_bEdgeClear = true;
}

void SurfaceDetector::Update(bv::u32)
{
    if (m_pBodyHull == nullptr || m_pEdgeHull == nullptr)
        return;
    // The probe counts as left when the body's particle has the greater x: body x 5 and probe x 3
    // give left; equal x counts as right.
    const bool left = m_pBodyHull->m_pParticle->m_vPosition.x > m_pEdgeHull->m_pParticle->m_vPosition.x;
    m_bEdgeLeft = left;
    m_bEdgeRight = !left;
}

void SurfaceDetector::OnCollision(const bv::CollisionInfo& info)
{
    const bv::Vector3& n = info.m_vNormal;
    // Only the raw sign is tested and a zero component sets nothing: a normal (1.0, 0) marks only
    // positive x, while (-0.5, 0.5) marks negative x and positive y.
    if (n.x.raw > 0)
        m_bPositiveX = true;
    else if (n.x.raw < 0)
        m_bNegativeX = true;
    if (n.y.raw > 0)
        m_bPositiveY = true;
    else if (n.y.raw < 0)
        m_bNegativeY = true;
}

void SurfaceDetector::OnEdgeCollision(const bv::CollisionInfo&)
{
    // Any contact on the probe counts, whatever its normal; only ClearData sets edge clear again.
    m_bEdgeClear = false;
}

}  // namespace bvfw
