#pragma once
// An axis-aligned rectangle around its particle (every character's hull),
// and the base of the oriented rectangles. Half extents are kept: a size is
// halved by an arithmetic shift of its raw value, so the lowest raw bit of
// an odd size is lost.
//
// WARNING: the const edge queries (GetLeft() const ...) are separate
// operations from the base's non-const ones, which answer the position
// alone. Through a non-const RectangleHull, GetLeft() is the base's.

#include "engine/physics/AbstractHull.h"

namespace bv {

class RectangleHull : public AbstractHull {
public:
    /// An empty hull (null particle, zero sizes and coefficients, axes
    /// (1, 0) and (0, 1)) that Initialize completes later.
    RectangleHull();
    RectangleHull(Particle* particle, Fixed width, Fixed height, Fixed elasticity, Fixed friction,
                  CollisionNotifier* notifier, RTTIBase* owner, Fixed depth);

    using AbstractHull::GetBottom;
    using AbstractHull::GetLeft;
    using AbstractHull::GetRight;
    using AbstractHull::GetTop;
    using AbstractHull::Initialize;

    /// r = |axis.y| half height + |axis.x| half width around dot(position, axis).
    Interval getProjection(const Vector2& axis) const override;
    Interval GetProjectionX() const override;
    Interval GetProjectionY() const override;
    Fixed GetHeight() const override;
    Fixed GetWidth() const override;
    /// The outline through the debug overlay (offset not used); nothing
    /// without an overlay.
    void Draw(const Vector2& offset, u32 colour) override;
    /// Double dispatch: the other hull's collide with this rectangle.
    CollisionInfo collide(AbstractHull& other) override;
    CollisionInfo collide(RectangleHull& other) override;
    CollisionInfo collide(CircleHull& other) override;
    CollisionInfo collide(PolyHull& other) override;
    /// Against the box of half width, half height and half depth around the
    /// position; the axes are ignored.
    bool intersectsRay(Vector3 from, Vector3 to, Vector3& hit) override;

    virtual void Initialize(Particle* particle, Fixed width, Fixed height, Fixed elasticity, Fixed friction,
                            CollisionNotifier* notifier, RTTIBase* owner, Fixed depth);
    /// Marks the hull changed and stores half the value.
    virtual void SetWidth(Fixed width);
    virtual void SetHeight(Fixed height);
    virtual Fixed GetLeft() const;
    virtual Fixed GetTop() const;
    virtual Fixed GetRight() const;
    virtual Fixed GetBottom() const;
    virtual bool IsAABB() const { return true; }

    Fixed m_tHalfWidth;
    Fixed m_tHalfHeight;
    Vector2 m_vAxisX;
    Vector2 m_vAxisY;
};

}  // namespace bv
