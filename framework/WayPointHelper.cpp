/*
 * Moves a character through its way points in order. Each DerivedProcess call drops a reached
 * point and aims at the next one, and the velocity is the direction times one scalar speed.
 */
#include "framework/WayPointHelper.h"

#include "framework/PlatformerCharacter.h"

namespace bvfw {

const bv::Fixed WayPointHelper::s_tArrivalTolerance(2);

WayPointHelper::WayPointHelper(PlatformerCharacter& character, SurfaceDetector* detector)
    : BasicGroundMover(character, detector), m_bArrived(false), m_hold(0)
{
}

void WayPointHelper::DerivedProcess()
{
    if (m_hold != 0 || m_wayPoints.empty())
        return;
    const bv::Vector3 at = m_pCharacter->GetPosition();
    // A point within 2.0 of the character is dropped. If others remain, steering goes to the next
    // one in the same call.
    if (TolerablyEqual(at, m_wayPoints.front(), s_tArrivalTolerance)) {
        m_wayPoints.erase(m_wayPoints.begin());
        if (m_wayPoints.empty()) {
            m_bArrived = true;
            m_vMoveDirection = bv::Vector3();
            return;
        }
    }
    bv::Vector3 towards = m_wayPoints.front() - at;
    // Example: at (0, 0, 0) heading for (10, -3, 0), towards is (10, -3, 0) and clamps to (1, -1,
    // 0).
    ClampToDirValues(towards);
    m_vMoveDirection = towards;
}

bv::Vector3 WayPointHelper::GetMoveVelocity() const
{
    const bv::Vector3& d = m_vMoveDirection;
    // Each axis gets the full speed, so with speed 3 the direction (1, -1, 0) moves at (3, -3, 0).
    return bv::Vector3(d.x * m_tSpeed, d.y * m_tSpeed, d.z * m_tSpeed);
}

void WayPointHelper::Reset()
{
    m_wayPoints.clear();
    m_bArrived = false;
    m_hold = 0;
    m_vMoveDirection = bv::Vector3();
}

}  // namespace bvfw
