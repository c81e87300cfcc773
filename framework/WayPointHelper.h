#pragma once
// Heads for a list of way points in turn: a point counts as reached (and is
// dropped) once the character is within 2.0 of it, not when it is passed;
// after the last one the mover has arrived and wants no direction.
// Way points compare with the character's full position, its depth as z.

#include "framework/BasicGroundMover.h"

#include <vector>

namespace bvfw {

class WayPointHelper : public BasicGroundMover {
public:
    /// How close counts as at a way point.
    static const bv::Fixed s_tArrivalTolerance;

    WayPointHelper(PlatformerCharacter& character, SurfaceDetector* detector);

    /// Nothing while held or without points; otherwise drops a reached
    /// point and heads (per axis -1.0, 0 or +1.0) for the first left.
    void DerivedProcess() override;
    /// Direction × speed, per component.
    bv::Vector3 GetMoveVelocity() const;
    /// No points, not arrived, not held, direction (0, 0, 0).
    void Reset();

    void AddWayPoint(const bv::Vector3& point) { m_wayPoints.push_back(point); }
    const std::vector<bv::Vector3>& GetWayPoints() const { return m_wayPoints; }
    void SetSpeed(bv::Fixed speed) { m_tSpeed = speed; }
    bv::Fixed GetSpeed() const { return m_tSpeed; }
    /// Non-zero suspends steering.
    void SetHold(bv::u32 hold) { m_hold = hold; }
    bv::u32 GetHold() const { return m_hold; }
    bool IsArrived() const { return m_bArrived; }

private:
    std::vector<bv::Vector3> m_wayPoints;
    bv::Fixed m_tSpeed;
    bool m_bArrived;
    bv::u32 m_hold;
};

}  // namespace bvfw
