/*
 * Steers a flying character. Each update first advances the timer, whose callback only raises a
 * flag, then runs the base update. ProcessData collects turn requests into the obstacle query, one
 * change flag per axis. The requests come from, in order: the timer's random vertical change, the
 * platform clearance ray, a random horizontal pick when the character has no x direction, sight
 * rays, body contacts and finally the area bounds. DerivedProcess turns the move direction away
 * from the query on each flagged axis. ClearQueryData drops the flags so every request lasts one
 * round.
 */
#include "framework/WanderFlightHelper.h"

#include "engine/agent/ContextPool.h"
#include "engine/foundation/GameHost.h"
#include "engine/foundation/HashString.h"
#include "engine/physics/CollisionPoolMap.h"
#include "framework/PlatformerCharacter.h"
#include "framework/SightHelper.h"
#include "framework/SurfaceDetector.h"

namespace bvfw {

static_assert(bv::HashString("Platform") == WanderFlightHelper::kPlatformPool, "pool hash");

const bv::Fixed WanderFlightHelper::s_tPlatformClearance(40);
const bv::Fixed WanderFlightHelper::s_tLevelFlightTime(5);
const bv::Fixed WanderFlightHelper::s_tClimbTime(3);

WanderFlightHelper::WanderFlightHelper(PlatformerCharacter& character, SurfaceDetector* detector)
    : BasicGroundMover(character, detector),
      m_timer(s_tLevelFlightTime, false, &bv::TimerCallback<WanderFlightHelper, &WanderFlightHelper::OnTimerFire>,
              this, 0, true),
      m_bTimerFired(false),
      m_bHorizontalChange(false),
      m_bVerticalChange(false),
      m_bSkipObstacleChecks(false)
{
}

void WanderFlightHelper::Update(bv::u32 dt)
{
    if (!m_bEnabled)
        return;
    // A fire during this call only sets m_bTimerFired; the vertical change itself is made in
    // ProcessData.
    m_timer.Update(dt);
    BasicGroundMover::Update(dt);
}

void WanderFlightHelper::ClearQueryData()
{
    // The base query data is cleared first, then both axis flags, so a turn is applied only in the
    // round that asked for it.
    BasicGroundMover::ClearQueryData();
    m_bHorizontalChange = false;
    m_bVerticalChange = false;
}

void WanderFlightHelper::OnTimerFire(bv::u32)
{
    // Only raises a flag, so the change and the timer reset happen together in ProcessData.
    m_bTimerFired = true;
}

bool WanderFlightHelper::Blocked(const bv::Vector3& from, const bv::Vector3& to, bv::CollisionPool* platforms)
{
    // InstantRayCheck returning true means the ray is clear, so the result is negated. Without a
    // sight helper nothing is ever blocked.
    return m_pSightHelper != nullptr && !m_pSightHelper->InstantRayCheck(from, to, platforms);
}

void WanderFlightHelper::ProcessData()
{
    const bv::PhysicsContext* physics = m_pCharacter->GetContextPool().m_pPhysicsContext;
    // A missing physics context, pool map or "Platform" pool each yields a null pool for the ray
    // checks.
    bv::CollisionPool* platforms =
        physics != nullptr && physics->m_pPoolMap != nullptr ? physics->m_pPoolMap->GetPool(kPlatformPool) : nullptr;
    const bv::Vector3 at = m_pCharacter->GetPosition();

    if (m_bTimerFired) {
        // Clearing the flag here means one timer fire produces exactly one random vertical change.
        m_bTimerFired = false;
        RandomVerticalChange();
    }
    // If the ray of length s_tPlatformClearance along +y hits, the query's y becomes +1.
    // DerivedProcess then sets the direction's y to -1, away from the platform.
    if (Blocked(at, at + bv::Vector3(bv::Fixed(), s_tPlatformClearance, bv::Fixed()), platforms)) {
        m_vObstacleQuery.y = bv::Fixed(1);
        m_bVerticalChange = true;
    }
    // With no horizontal direction, a random draw equal to 1 gives query -1 and therefore
    // direction +1. Any other draw gives direction -1.
    if (m_pCharacter->GetMoveDirection().x.raw == 0) {
        m_vObstacleQuery.x = bv::GameHost::GetRandomU32(2) == 1 ? bv::Fixed(-1) : bv::Fixed(1);
        m_bHorizontalChange = true;
    }
    // Skipping obstacle checks still keeps the random, clearance and bounds requests.
    if (!m_bSkipObstacleChecks) {
        SightCheck(platforms, at);
        CollisionCheck();
    }
    // After the random change, so the area's edges always win.
    BoundsCheck(at);
    // Any vertical turn, whether random or forced, restarts the timer on its current duration, so
    // the new leg gets its full time.
    if (m_bVerticalChange)
        m_timer.Reset();
    // Stores the character's vertical direction for this frame. The next timer fire reads it to
    // decide whether to level out or to climb or dive.
    m_tStoredVertical = m_pCharacter->GetMoveDirection().y;
}

// Alternates the legs. From y 0 it picks a climb or dive at random and uses the climb time. From y
// exactly +1 or -1 it levels out and uses the level time. Any other y, such as 0.5, changes
// nothing and leaves the timer running.
void WanderFlightHelper::RandomVerticalChange()
{
    const bv::u32 r = bv::GameHost::GetRandomU32(2);
    if (m_tStoredVertical.raw == 0) {
        m_vObstacleQuery.y = r == 1 ? bv::Fixed(1) : bv::Fixed(-1);
        m_timer.duration = s_tClimbTime;
    } else if (m_tStoredVertical == bv::Fixed(1) || m_tStoredVertical == bv::Fixed(-1)) {
        m_vObstacleQuery.y = bv::Fixed();
        m_timer.duration = s_tLevelFlightTime;
    } else {
        return;
    }
    m_bVerticalChange = true;
    m_timer.Reset();
}

void WanderFlightHelper::SightCheck(bv::CollisionPool* platforms, const bv::Vector3& at)
{
    if (m_pSightHelper == nullptr)
        return;
    // The same sight range is used along both axes and in both directions.
    const bv::Fixed r = m_tSightRange;
    // Blocked only on the negative side sets the query to -1, so the move becomes +1, away from
    // the block; blocked only on the positive side gives the reverse. Example on x: a hit to the
    // left but not to the right turns the character right.
    const auto check = [](bool nearBlocked, bool farBlocked, bv::Fixed& query, bool& changed) {
        if (nearBlocked && !farBlocked) {
            query = bv::Fixed(-1);
            changed = true;
        } else if (!nearBlocked && farBlocked) {
            query = bv::Fixed(1);
            changed = true;
        } else if (nearBlocked && farBlocked) {
            // Boxed in on this axis: no side to turn from, so no turn.
            query = bv::Fixed();
        }
    };
    check(Blocked(at, at - bv::Vector3(r, bv::Fixed(), bv::Fixed()), platforms),
          Blocked(at, at + bv::Vector3(r, bv::Fixed(), bv::Fixed()), platforms), m_vObstacleQuery.x,
          m_bHorizontalChange);
    check(Blocked(at, at - bv::Vector3(bv::Fixed(), r, bv::Fixed()), platforms),
          Blocked(at, at + bv::Vector3(bv::Fixed(), r, bv::Fixed()), platforms), m_vObstacleQuery.y,
          m_bVerticalChange);
}

void WanderFlightHelper::CollisionCheck()
{
    const SurfaceDetector* d = m_pSurfaceDetector;
    // Nothing happens without a detector that has a body hull.
    if (d == nullptr || d->GetBodyHull() == nullptr)
        return;
    // Contacts are applied y first, then x. If both sides of one axis touch, the later check wins:
    // negative y, and positive x.
    if (d->HasPositiveYContact()) {
        m_vObstacleQuery.y = bv::Fixed(1);
        m_bVerticalChange = true;
    }
    if (d->HasNegativeYContact()) {
        m_vObstacleQuery.y = bv::Fixed(-1);
        m_bVerticalChange = true;
    }
    if (d->HasNegativeXContact()) {
        m_vObstacleQuery.x = bv::Fixed(-1);
        m_bHorizontalChange = true;
    }
    if (d->HasPositiveXContact()) {
        m_vObstacleQuery.x = bv::Fixed(1);
        m_bHorizontalChange = true;
    }
}

void WanderFlightHelper::BoundsCheck(const bv::Vector3& at)
{
    // Outside the area, a position left of m_tMinX gives query -1 and therefore direction +1, back
    // inside; past m_tMaxX gives the reverse, and y works the same way. Comparisons are strict, so
    // a position exactly on an edge counts as inside and asks for nothing.
    if (at.x < m_tMinX) {
        m_vObstacleQuery.x = bv::Fixed(-1);
        m_bHorizontalChange = true;
    } else if (at.x > m_tMaxX) {
        m_vObstacleQuery.x = bv::Fixed(1);
        m_bHorizontalChange = true;
    }
    if (at.y < m_tMinY) {
        m_vObstacleQuery.y = bv::Fixed(-1);
        m_bVerticalChange = true;
    } else if (at.y > m_tMaxY) {
        m_vObstacleQuery.y = bv::Fixed(1);
        m_bVerticalChange = true;
    }
}

void WanderFlightHelper::DerivedProcess()
{
    // Only flagged axes change. A flagged axis whose query was set to 0 by the boxed-in sight case
    // stops moving on that axis.
    if (m_bHorizontalChange)
        m_vMoveDirection.x = -m_vObstacleQuery.x;
    if (m_bVerticalChange)
        m_vMoveDirection.y = -m_vObstacleQuery.y;
}

bv::Vector3 WanderFlightHelper::GetMoveVelocity() const
{
    const bv::Vector3& d = m_vMoveDirection;
    // The speed vector is chosen by the sign of the direction's y. Example: direction (1, -1, 0)
    // with descending speed (2, 3, 0) gives (2, -3, 0).
    if (d.y.raw < 0)
        return bv::Vector3(m_vDescendingSpeed.x * d.x, m_vDescendingSpeed.y * d.y, m_vDescendingSpeed.z * d.z);
    if (d.y.raw > 0)
        return bv::Vector3(m_vAscendingSpeed.x * d.x, m_vAscendingSpeed.y * d.y, m_vAscendingSpeed.z * d.z);
    // In level flight y does not scale with the direction. It is the level speed's y when
    // gravity's y is negative and its negation when positive; it is 0 when gravity is off or zero.
    // Example: gravity y -10 with level speed y 2 gives y 2.
    const bv::Fixed gravity = m_pCharacter->m_vGravity.y;
    bv::Fixed y;
    if (!m_pCharacter->m_bGravityOff && gravity.raw != 0)
        y = gravity.raw < 0 ? m_vLevelSpeed.y : -m_vLevelSpeed.y;
    return bv::Vector3(m_vLevelSpeed.x * d.x, y, m_vLevelSpeed.z * d.z);
}

}  // namespace bvfw
