#pragma once
// A rectangle turned about z: its axes follow the rotation setAxes applies.
// Built only as the base of the tumbling hulls.

#include "engine/physics/RectangleHull.h"

namespace bv {

class RotateRectHull : public RectangleHull {
public:
    /// Radians to degrees, then axis X = (cos, sin), axis Y = (-sin, cos);
    /// marks the hull changed.
    void setAxes(Fixed radians);

    Interval getProjection(const Vector2& axis) const override;
    Interval GetProjectionX() const override;
    Interval GetProjectionY() const override;
    bool IsAABB() const override { return false; }

    /// Radians, as the tumbling hull's update last applied it.
    Fixed m_tRotation;

protected:
    RotateRectHull(Particle* particle, Fixed width, Fixed height, Fixed elasticity, Fixed friction,
                   CollisionNotifier* notifier, RTTIBase* owner, Fixed depth)
        : RectangleHull(particle, width, height, elasticity, friction, notifier, owner, depth), m_tRotation()
    {
    }
};

}  // namespace bv
