/*
 * Decides whether the owner sees its target, either by a range-limited ray between the two
 * characters' particles or by a pixel box around the origin, and traces one-off rays for callers.
 * The sight ray is bound lazily on the first cast and stays bound until DeInitRay clears it. The
 * one-pool check reuses a member list instead of building one each call.
 */
#include "framework/SightHelper.h"

#include "framework/PlatformerCharacter.h"

namespace bvfw {

SightHelper::SightHelper(PlatformerCharacter& character, bv::Fixed rayRange)
    : m_pOwner(&character),
      m_pOrigin(&character),
      m_pTarget(nullptr),
      m_mode(eRayCast),
      m_frontDistance(0),
      m_backDistance(0),
      m_tRayRange(rayRange)
{
    m_onePool.reserve(1);
}

SightHelper::SightHelper(PlatformerCharacter& character) : SightHelper(character, bv::Fixed())
{
    // Set after delegating: mode -1 matches no case in CanSee, so this helper sees nothing until a
    // mode is set.
    m_mode = -1;
}

void SightHelper::InitRay()
{
    // A bound ray keeps its particles, so after SetTarget the cast follows the new target only
    // once DeInitRay has cleared the flag.
    if (!m_ray.m_bInitialised && m_pTarget != nullptr)
        m_ray.Init(&m_pOrigin->GetParticle(), &m_pTarget->GetParticle());
}

bool SightHelper::CanSee()
{
    // Both tests read the target: without one there is nothing to see.
    if (m_pTarget == nullptr)
        return false;
    switch (m_mode) {
    case eRegion:
        return RegionDetect();
    case eRayCast:
        return RayCast();
    default:
        return false;
    }
}

bool SightHelper::RayCast()
{
    // The range is checked on positions first, so a target too far away is rejected without
    // touching the ray.
    if (m_pOrigin->GetPosition().separation(m_pTarget->GetPosition()) > m_tRayRange)
        return false;
    InitRay();
    bv::Vector3 hit;
    return !m_ray.resolveIntersection(nullptr, hit, true);
}

bool SightHelper::RegionDetect()
{
    const bv::Vector3 o = m_pOrigin->GetPosition();
    const bv::Vector3 t = m_pTarget->GetPosition();
    const Facing::eFacing facing = m_pOrigin->GetFacing();
    // Straight above or below counts as behind.
    const bool inFront = (t.x > o.x && facing == Facing::eRight) || (t.x < o.x && facing == Facing::eLeft);
    const bv::u32 reach = inFront ? m_frontDistance : m_backDistance;
    if (reach == 0)
        return false;
    // Example: a hull 32 pixels wide, facing right, target 40 pixels ahead and 10 up, front reach
    // 20: half is 16, 16 + 20 = 36 < 40, so not seen.
    const bv::s32 half = bv::HalfByShift(m_pOrigin->GetCollisionHull().GetWidth()).raw >> 16;
    // The shift of the raw value by 16 drops the fraction, so distances are compared in whole
    // pixels.
    const bv::u32 dx = bv::AbsRaw(o.x - t.x) >> 16;
    const bv::u32 dy = bv::AbsRaw(o.y - t.y) >> 16;
    // The vertical reach is the front one on both sides.
    return bv::u32(half) + reach >= dx && m_frontDistance >= dy;
}

bool SightHelper::InstantRayCheck(const bv::Vector3& start, const bv::Vector3& end,
                                  std::vector<bv::CollisionPool*>& pools, bv::Vector3* hit, bv::AbstractHull* ignore)
{
    // A caller that does not want the crossing point gets it written into the scratch member
    // instead.
    bv::Vector3& out = hit != nullptr ? *hit : m_vScratchHit;
    return !m_ray.resolveIntersection(start, end, pools, ignore, out, false);
}

bool SightHelper::InstantRayCheck(const bv::Vector3& start, const bv::Vector3& end, bv::CollisionPool* pool,
                                  bv::Vector3* hit, bv::AbstractHull* ignore)
{
    // Cleared every call so an earlier call's pool is never traced again; with a null pool the
    // list stays empty.
    m_onePool.clear();
    if (pool != nullptr)
        m_onePool.push_back(pool);
    return InstantRayCheck(start, end, m_onePool, hit, ignore);
}

}  // namespace bvfw
