#pragma once
// An interpolating cubic (Hermite) spline through 3D control points, open or
// closed, with a debug drawing. Owned by whoever builds it; initialised once,
// then only read. Game thread only (Draw needs the GL context).
//
// Segment i runs from control point i to the next (the first again after the
// last of a closed spline) with the tangents of both ends.

#include "engine/foundation/FixedPoint.h"
#include "engine/foundation/Types.h"
#include "engine/foundation/Vector3.h"

#include <memory>

namespace bv {

class CubicSpline {
public:
    /// a + b·t + c·t² + d·t³ for t in [0, 1]: a is the start point, b the
    /// tangent there. The last record of an open spline holds only a and b.
    struct Segment {
        Vector3 a;
        Vector3 b;
        Vector3 c;
        Vector3 d;

        /// a + b·t + c·t² + d·t³ in 16.16, powers first.
        Vector3 Evaluate(Fixed t) const;
    };

    CubicSpline();
    ~CubicSpline();
    CubicSpline(const CubicSpline&) = delete;
    CubicSpline& operator=(const CubicSpline&) = delete;

    /// Builds the segments; ignored once the spline holds points, and for
    /// no points. One point gives a spline standing still there.
    void Initialize(const Vector3* points, u32 count, bool closed);
    /// Curve (red), control points (white) and tangents (green) through GL;
    /// subdivisions 0 joins the control points instead of the curve.
    void Draw(u32 subdivisions);

    u32 GetSegmentCount() const { return m_segmentCount; }
    u32 GetControlPointCount() const { return m_controlPointCount; }
    bool IsClosed() const { return m_closed; }
    /// Records 0 to control point count − 1; null before Initialize.
    const Segment* GetSegments() const { return m_segments.get(); }
    /// The curve at u = segment + fraction (segment taken modulo the segment
    /// count when closed); u = segment count is the end of the curve.
    Vector3 Evaluate(Fixed u) const;

private:
    u32 m_segmentCount;
    u32 m_controlPointCount;
    std::unique_ptr<Segment[]> m_segments;
    bool m_closed;
};

}  // namespace bv
