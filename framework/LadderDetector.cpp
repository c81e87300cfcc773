/*
 * While enabled, the detection hull carries a notifier that routes each contact to
 * OnLadderCollision. Each contact from the ladder pool refreshes the ladder's bounds and the mount
 * flags. SetEnabled keeps the registration and m_bEnabled in step, so Initialise and the
 * destructor can disable at any time.
 */
#include "framework/LadderDetector.h"

#include "engine/physics/AbstractHull.h"
#include "engine/physics/CollisionInfo.h"
#include "engine/physics/HullCallback.h"
#include "engine/physics/Particle.h"
#include "engine/physics/RectangleHull.h"

namespace bvfw {

const bv::Fixed LadderDetector::s_tEndTolerance(10);
const bv::Fixed LadderDetector::s_tMountedTolerance(-5);
const bv::Fixed LadderDetector::s_tCaptureDistance(15);

LadderDetector::LadderDetector()
    : m_notifier{nullptr, nullptr, nullptr},
      m_pHull(nullptr),
      m_pLadderPool(nullptr),
      m_tEndTolerance(s_tEndTolerance),
      m_tMountedTolerance(s_tMountedTolerance),
      m_tCaptureDistance(s_tCaptureDistance),
      m_ladderPosition(eMiddle),
      m_mountPosition(eMiddle),
      m_bMounted(false),
      m_bCanMount(false),
      m_bBeyondEnds(true),
      m_bEnabled(false),
      m_bTouching(false),
      m_bMiddleMountAllowed(false)
{
}

LadderDetector::~LadderDetector()
{
    SetEnabled(false);
}

void LadderDetector::Initialise(bv::RectangleHull* hull, bv::CollisionPool* ladderPool)
{
    // Enabling is a no-op while enabled: without this the notifier would stay
    // on the old hull and outlive the detector there.
    SetEnabled(false);
    m_pHull = hull;
    m_pLadderPool = ladderPool;
    m_notifier = bv::CollisionNotifier{this, &bv::HullCallback<LadderDetector, &LadderDetector::OnLadderCollision>,
                                       nullptr};
    SetEnabled(true);
}

void LadderDetector::SetEnabled(bool enabled)
{
    // Skipping an unchanged state keeps the notifier from being added twice or removed when it is
    // absent.
    if (enabled == m_bEnabled || m_pHull == nullptr)
        return;
    m_bEnabled = enabled;
    if (enabled)
        m_pHull->AddNotifier(&m_notifier);
    else
        m_pHull->RemoveNotifier(&m_notifier);
}

void LadderDetector::SetMounted(bool mounted)
{
    m_bMounted = mounted;
    // Taken on both mount and unmount, from the position the last contact recorded.
    m_mountPosition = m_ladderPosition;
}

void LadderDetector::ClearData()
{
    m_bBeyondEnds = true;
    m_bCanMount = false;
    m_bTouching = false;
}

bv::Fixed LadderDetector::GetLadderHorizontalCenter() const
{
    return bv::HalfByShift(m_tLeft + m_tRight);
}

bv::Fixed LadderDetector::GetLadderVerticalCenter() const
{
    return bv::HalfByShift(m_tTop + m_tBottom);
}

bv::Vector2 LadderDetector::GetLadderCenter() const
{
    return bv::Vector2(GetLadderHorizontalCenter(), GetLadderVerticalCenter());
}

void LadderDetector::OnLadderCollision(const bv::CollisionInfo& info)
{
    // The other hull and its pool come first.
    if (info.m_pFirstPool != m_pLadderPool)
        return;
    const bv::AbstractHull& ladder = *info.m_pFirst;
    // Projections on the unit axes give the ladder's bounding box, with the top as the y minimum
    // and the bottom as the y maximum.
    const bv::Interval x = ladder.getProjection(bv::Vector2(bv::Fixed(1), bv::Fixed()));
    const bv::Interval y = ladder.getProjection(bv::Vector2(bv::Fixed(), bv::Fixed(1)));
    m_tLeft = x.min;
    m_tRight = x.max;
    m_tTop = y.min;
    m_tBottom = y.max;

    // The rectangle's own edges: the base class's GetTop() answers the position.
    const bv::RectangleHull& hull = *m_pHull;
    const bv::Fixed hullTop = hull.GetTop();
    const bv::Fixed hullBottom = hull.GetBottom();
    if (m_bMounted) {
        // With tolerance -5 the test reads hullTop + 5 > ladder top and ladder bottom + 5 >
        // hullBottom; with middle mounting allowed, a mounted contact leaves the beyond-ends flag
        // as ClearData set it.
        if (!m_bMiddleMountAllowed && hullTop - m_tMountedTolerance > m_tTop &&
            m_tBottom - m_tMountedTolerance > hullBottom)
            m_bBeyondEnds = false;
    } else {
        const bv::Fixed centre = GetLadderHorizontalCenter();
        // Raw magnitudes are compared, so the hull's particle must be strictly under 15 units from
        // the ladder's centre.
        if (bv::AbsRaw(centre - m_pHull->m_pParticle->m_vPosition.x) < bv::u32(m_tCaptureDistance.raw)) {
            // Example with ladder top 100 and bottom 200: a hull bottom of 108 is the top end (98
            // <= 100), 195 the bottom end (195 >= 190), and 150 the middle, taken only when
            // allowed.
            if (hullBottom - m_tEndTolerance <= m_tTop) {
                m_ladderPosition = eTop;
                m_bCanMount = true;
            } else if (hullBottom >= m_tBottom - m_tEndTolerance) {
                m_ladderPosition = eBottom;
                m_bCanMount = true;
            } else if (m_bMiddleMountAllowed) {
                m_ladderPosition = eMiddle;
                m_bCanMount = true;
            }
        }
    }
    // Set on every ladder-pool contact, whether mounted or not and whether within capture distance
    // or not.
    m_bTouching = true;
}

}  // namespace bvfw
