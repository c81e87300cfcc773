#pragma once
// A convex polygon around its particle, for fixed level geometry: vertices
// relative to the particle, one unit normal and one distance per edge for the
// separating-axis tests. The ray box is computed once, on the first query.

#include "engine/physics/AbstractHull.h"

#include <vector>

namespace bv {

class PolyHull : public AbstractHull {
public:
    /// points are absolute; at least three, in order around the polygon.
    PolyHull(Particle* particle, const std::vector<Vector2>& points, Fixed elasticity, Fixed friction,
             CollisionNotifier* notifier, RTTIBase* owner, Fixed depth);

    /// [lo + c, hi + c], lo and hi including 0 so the position is inside.
    Interval getProjection(const Vector2& axis) const override;
    /// Cached; refreshed when the particle moved or the hull changed.
    Interval GetProjectionX() const override;
    void Draw(const Vector2& offset, u32 colour) override;
    CollisionInfo collide(AbstractHull& other) override;
    CollisionInfo collide(RectangleHull& other) override;
    CollisionInfo collide(CircleHull& other) override;
    CollisionInfo collide(PolyHull& other) override;
    /// The first edge in vertex order that the segment crosses.
    bool intersectsRay(Vector3 from, Vector3 to, Vector3& hit) override;

    /// Edge i runs from point i - 1 to point i; normal = unit (y, -x) of it.
    void ConvertPointsToExtents(const std::vector<Vector2>& points, Vector2 centre);
    static bool LineIntersect(const Vector2& a1, const Vector2& a2, const Vector2& b1, const Vector2& b2,
                              Vector2& out);

    std::vector<Vector2> m_points;
    std::vector<Vector2> m_normals;
    std::vector<Fixed> m_distances;
    Vector3 m_vBoundsMin;
    Vector3 m_vBoundsMax;
    mutable Interval m_xProjection;
};

}  // namespace bv
