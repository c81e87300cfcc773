#pragma once
// A closed polygon of up to 500 points gathered from a stylus trail: points
// closer than s_TouchPointSeparation to the previous one (in x and in y) are
// dropped. Keeps a bounding box, tests points for inside, moves, forms a crude
// union with another shape and draws its outline. A plain value owned by its
// user; game thread only for Draw.

#include "engine/foundation/FixedPoint.h"
#include "engine/foundation/Types.h"
#include "engine/foundation/Vector2.h"

namespace bv {

class Shape {
public:
    static constexpr s32 kMaxPoints = 500;
    /// 3.0: a new point closer than this in both x and y is dropped.
    static Fixed s_TouchPointSeparation;

    Shape();

    /// Ignored when the shape is full or the point is within the separation
    /// of the last point in both x and y.
    void AddPoint(const Vector2& point);
    /// Translates every point by to − from. The bounds only widen, so they
    /// cover the old and the new places.
    void Move(const Vector2& from, const Vector2& to);
    /// Inside the bounds (edges included) and an odd number of edges crossing
    /// the point's row to its left.
    bool IsPointInShape(const Vector2& point) const;
    /// This shape's points outside other, then other's points outside this
    /// shape as it was, in order; stops at 500 points. Bounds recomputed.
    void Union(Shape& other);
    /// The outline as a GL line loop (two points or more); colour and other
    /// state are the caller's.
    void Draw();

    s32 GetCount() const { return m_count; }
    const Vector2& GetPoint(s32 i) const { return m_points[i]; }
    Fixed GetMinX() const { return m_minX; }
    Fixed GetMinY() const { return m_minY; }
    Fixed GetMaxX() const { return m_maxX; }
    Fixed GetMaxY() const { return m_maxY; }

private:
    /// First count used, in the order added; the polygon closes back to the first.
    Vector2 m_points[kMaxPoints];
    s32 m_count;
    Fixed m_minX;
    Fixed m_minY;
    Fixed m_maxX;
    Fixed m_maxY;

    void Widen(const Vector2& p);
};

}  // namespace bv
