#pragma once
// Separating-axis tests between hulls. The rectangle pair is here; the
// circle and polygon pairs and the full pair pipeline come with those hulls.

#include "engine/foundation/FixedPoint.h"
#include "engine/physics/CollisionInfo.h"
#include "engine/physics/Interval.h"
#include "engine/physics/InteractionType.h"

namespace bv {

class AbstractHull;
class HeightMap;
class RectangleHull;

class CollisionDetector {
public:
    /// The signed translation of a that separates it from b the shorter
    /// way; 0 when they do not overlap (touching included). Ties keep
    /// b.min - a.max.
    static Fixed testIntervals(Interval a, Interval b);
    /// Axis-aligned pairs compare the X and Y projections; oriented pairs
    /// A's X axis, B's X axis, A's Y axis, B's Y axis. The result describes
    /// the translation of A.
    static CollisionInfo testOBBvsOBB(RectangleHull& a, RectangleHull& b);
    /// There is no height map: does nothing.
    static void testHeightMap(AbstractHull&, HeightMap&, InteractionType::eInteractionType) {}
};

}  // namespace bv
