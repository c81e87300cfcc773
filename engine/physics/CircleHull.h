#pragma once
// A disc around its particle whose radius can glide to a target, one step per
// update (the owner sets the target, the step and m_bAnimatingRadius).

#include "engine/physics/AbstractHull.h"

namespace bv {

class CircleHull : public AbstractHull {
public:
    /// Null particle, no notifier or owner, zero coefficients and depth.
    CircleHull();
    CircleHull(Particle* particle, Fixed radius, Fixed elasticity, Fixed friction, CollisionNotifier* notifier,
               RTTIBase* owner, Fixed depth);

    using AbstractHull::Initialize;

    /// [c - radius, c + radius] around dot(position, axis).
    Interval getProjection(const Vector2& axis) const override;
    /// The diameter.
    Fixed GetHeight() const override;
    Fixed GetWidth() const override;
    /// One step of the radius glide; snaps within a step of the target.
    void update() override;
    /// An octagon through the debug overlay; the offset is not used.
    void Draw(const Vector2& offset, u32 colour) override;
    CollisionInfo collide(AbstractHull& other) override;
    CollisionInfo collide(RectangleHull& other) override;
    CollisionInfo collide(CircleHull& other) override;
    CollisionInfo collide(PolyHull& other) override;
    /// In the x-y plane. A tangent line answers its touching point even
    /// beyond the segment's ends; otherwise the crossing nearer the start.
    bool intersectsRay(Vector3 from, Vector3 to, Vector3& hit) override;

    virtual void Initialize(Particle* particle, Fixed radius, Fixed elasticity, Fixed friction,
                            CollisionNotifier* notifier, RTTIBase* owner, Fixed depth);

    Interval getIntervalX() const;
    Interval getIntervalY() const;

    Fixed m_tRadius;
    Fixed m_tTargetRadius;
    Fixed m_tRadiusStep;
    bool m_bAnimatingRadius;
};

}  // namespace bv
