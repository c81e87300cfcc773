#pragma once
// A route through the world read from a level's "Path" element: a polyline of
// spline points, each with its cumulative arc length, along which movers are
// placed by a 0 to 1 parameter, plus helpers that turn a speed and a time
// into that parameter, and a list of trigger points. Built empty, filled once
// by Initialise, then only read. Owned by the level that read it. Game thread
// only.
//
// Path text stream: whitespace-separated decimal integers, whole units:
//   N, then N × (x, y, second x, second y, scalar, arc length),
//   M, then M × (arc-length position, id).
// Example: "2  0 0 0 0 0 0  10 0 0 0 0 10  0" is a path 10 long.

#include "engine/foundation/EventSource.h"
#include "engine/foundation/FixedPoint.h"
#include "engine/foundation/Types.h"
#include "engine/foundation/Vector2.h"

#include <istream>
#include <list>
#include <vector>

namespace bv {

class Path : public EventSource<Path> {
public:
    struct SplinePoint {
        Vector2 position;
        /// Carried and interpolated for the path's users; no meaning here.
        Vector2 secondVector;
        Fixed scalar;
        /// From the first point; never decreases along the path.
        Fixed arcLength;
    };

    struct TriggerPoint {
        /// Arc-length position.
        Fixed position;
        u32 id;
    };

    /// Most points a stream may announce: far beyond any level's path, and
    /// small enough that a damaged count cannot reserve much memory.
    static constexpr s32 kMaxPoints = 65536;
    /// Likewise for trigger points.
    static constexpr s32 kMaxTriggers = 65536;

    Path();
    virtual ~Path();

    /// Reads the stream described above and returns it. Stops at the first
    /// failed read, keeping what was read whole; a count outside 0 to the
    /// limits above fails the stream. Arc lengths that decrease leave the
    /// path empty (one diagnostic line), since no parameter could be placed.
    std::istream& Initialise(std::istream& stream);

    /// The last point's arc length; 0 for an empty path.
    Fixed GetArcLength() const;

    /// The point at parameter 0 to 1: at or before the start the first
    /// point, at or past the end the last. In between, the blend factor is
    /// the fraction along the segment plus 1 / path length. An empty path
    /// gives zeros.
    void Interpolate(Fixed parameter, Vector2& position, Vector2& secondVector, Fixed& scalar, Fixed& arcLength);
    /// The position of the full form.
    Vector2 Interpolate(Fixed parameter);

    /// (a × b) ÷ D ÷ path length, where D is one host tick at 60 frames per
    /// second: the host's frames per tick × 0x444 (1092 / 65536).
    Fixed GetParameterAtConstantSpeed(Fixed a, Fixed b) const;
    /// (1.1 − cos(180° × t)) ÷ 2 with t the constant-speed parameter: from
    /// 0.05 at t = 0 to 1.05 at t = 1.
    Fixed GetParameterWithEaseInOut(Fixed a, Fixed b) const;
    /// 2t − the eased parameter.
    Fixed GetParameterWithSuddenInOut(Fixed a, Fixed b) const;

    /// Visits the trigger list; sends nothing.
    void CheckTiggers(Fixed distance);

    const std::vector<SplinePoint>& GetSplinePoints() const { return m_splinePoints; }
    const std::list<TriggerPoint>& GetTriggerPoints() const { return m_triggerPoints; }

private:
    std::vector<SplinePoint> m_splinePoints;
    /// In file order.
    std::list<TriggerPoint> m_triggerPoints;
};

}  // namespace bv
