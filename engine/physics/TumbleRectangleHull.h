#pragma once
// A rectangle centred between two particles and turned along the line that
// joins them (rig elements). Neither particle is owned.

#include "engine/physics/RotateRectHull.h"

namespace bv {

class TumbleRectangleHull : public RotateRectHull {
public:
    TumbleRectangleHull(Particle* first, Particle* second, Fixed width, Fixed height, Fixed elasticity,
                        Fixed friction, CollisionNotifier* notifier, RTTIBase* owner, Fixed depth);

    using RectangleHull::collide;

    /// (first + second) x 0.5 per component (a 16.16 product, rounding down).
    Vector3 getPosition() const override;
    /// Turns the axes to the particles' line (and so marks the hull changed).
    void update() override;
    /// Each particle that is not fixed moves by push and takes the velocity;
    /// the moved flags are left alone.
    void resolveCollision(Vector3 push, Vector3 velocity, Vector3 normal, Fixed depth, Fixed factor) override;
    CollisionInfo collide(AbstractHull& other) override;
    CollisionInfo collide(RectangleHull& other) override;
    CollisionInfo collide(CircleHull& other) override;
    /// Always false.
    bool intersectsRay(Vector3 from, Vector3 to, Vector3& hit) override;

    /// atan2 of the particles' line, in radians.
    virtual Fixed getZRotation();
    /// Does nothing: the rotation follows the particles.
    virtual void setZRotation(Fixed) {}
    virtual void getDelta(Vector2& out);
    virtual void getDelta(Vector3& out);

    Particle* m_pSecondParticle;
};

}  // namespace bv
