#pragma once
// Separating-axis tests between hulls and the pipeline that turns one
// candidate pair of a pool sweep into a response and notifications.

#include "engine/foundation/FixedPoint.h"
#include "engine/foundation/Vector2.h"
#include "engine/foundation/Vector3.h"
#include "engine/physics/CollisionInfo.h"
#include "engine/physics/Interval.h"
#include "engine/physics/InteractionType.h"

namespace bv {

class AbstractHull;
class CircleHull;
class CollisionPool;
class HeightMap;
class PolyHull;
class RectangleHull;

class CollisionDetector {
public:
    /// One candidate pair: owner rule, Y pre-check, shape test, flags,
    /// vetoes, then resolution and notification as the type asks.
    static void test(AbstractHull& a, AbstractHull& b, CollisionPool* poolA, CollisionPool* poolB,
                     InteractionType::eInteractionType type);
    /// The signed translation of a that separates it from b the shorter
    /// way; 0 when they do not overlap (touching included). Ties keep
    /// b.min - a.max.
    static Fixed testIntervals(Interval a, Interval b);
    // The shape tests: the result describes the translation of the first.
    static CollisionInfo testOBBvsOBB(RectangleHull& a, RectangleHull& b);
    static CollisionInfo testOBBvsPoly(RectangleHull& r, PolyHull& p);
    static CollisionInfo testOBBvsCircle(RectangleHull& r, CircleHull& c);
    static CollisionInfo testCirclevsCircle(CircleHull& a, CircleHull& b);
    static CollisionInfo testCirclevsPoly(CircleHull& c, PolyHull& p);
    static CollisionInfo testPolyvsPoly(PolyHull& a, PolyHull& b);
    /// There is no height map: does nothing.
    static void testHeightMap(AbstractHull&, HeightMap&, InteractionType::eInteractionType) {}
    /// The rectangle's corner in p's quadrant (a zero dot takes the positive side).
    static Vector2 closestVertexOnOBB(Vector2 p, const RectangleHull& r);
    /// A contact point for effects: the middle of the overlap on the axis
    /// and on its perpendicular.
    static Vector3 getPointOfIntersection(const CollisionInfo& info);
};

}  // namespace bv
