/*
 * Checks circle and polygon hulls on their own, with no pool or engine: a circle's radius easing
 * toward a target over updates, ray crossings against a circle and a square polygon, the normals,
 * distances, points and projections a polygon derives from its vertices, and the static segment
 * intersection helper. Each test hangs one hull on a particle made by ParticleAt and reads the
 * hull's fields or return values directly.
 */
#include "engine/physics/CircleHull.h"
#include "engine/physics/Particle.h"
#include "engine/physics/PolyHull.h"
#include "tests/support/PhysicsBuilders.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using bv::CircleHull;
using bv::Fixed;
using bv::Interval;
using bv::Particle;
using bv::PolyHull;
using bv::Vector2;
using bv::Vector3;
using bvtest::ParticleAt;

namespace {

TEST(CircleHull, RadiusGlidesAndSnapsWithinAStep)
{
    Particle p = ParticleAt(Fixed(), Fixed());
    // Radius 10 gives a width of 20, and the height matches it.
    CircleHull c(&p, Fixed(10), Fixed(), Fixed(), nullptr, nullptr, Fixed(10));
    EXPECT_EQ(c.GetWidth(), Fixed(20));
    EXPECT_EQ(c.GetHeight(), c.GetWidth());
    c.m_tTargetRadius = Fixed(11.2);
    c.m_bAnimatingRadius = true;
    c.m_bChanged = false;
    // The first update moves the radius from 10 to 10.5, a step of 0.5 while 1.2 remained, and
    // raises the changed flag.
    c.update();
    EXPECT_EQ(c.m_tRadius, Fixed(10.5));
    EXPECT_TRUE(c.m_bChanged);
    // About 0.7 remained after the first step, yet this update lands exactly on 11.2 and ends the
    // animation.
    c.update();
    EXPECT_EQ(c.m_tRadius, Fixed(11.2));
    EXPECT_FALSE(c.m_bAnimatingRadius);
    // With animation off, further updates leave the radius where it is.
    c.update();
    EXPECT_EQ(c.m_tRadius, Fixed(11.2));
}

TEST(CircleHull, RayCrossingsTangentsAndInsideStarts)
{
    Particle p = ParticleAt(Fixed(5), Fixed());
    // The circle is centred at (5, 0) with radius 2, so it spans x 3 to 7 along the axis.
    CircleHull c(&p, Fixed(2), Fixed(), Fixed(), nullptr, nullptr, Fixed(10));
    // Each case is a segment start and end, whether a hit is expected, and the hit point it should
    // report.
    struct Case {
        double fx, fy, tx, ty;
        bool hit;
        double hx, hy;
    } cases[] = {
        {0, 0, 10, 0, true, 3, 0},   // through: the entry, nearer the start
        {10, 0, 0, 0, true, 7, 0},   // the other way round
        {5, 0, 10, 0, true, 7, 0},   // starts inside: the exit only
        {0, 2, 1, 2, true, 5, 2},    // tangent beyond the segment's end
        {0, 3, 10, 3, false, 0, 0},  // misses
        {0, 0, 2, 0, false, 0, 0},   // stops short
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.fx << "," << k.fy << " -> " << k.tx << "," << k.ty);
        Vector3 hit;
        EXPECT_EQ(c.intersectsRay(Vector3(Fixed(k.fx), Fixed(k.fy), Fixed()), Vector3(Fixed(k.tx), Fixed(k.ty), Fixed()),
                                  hit),
                  k.hit);
        if (k.hit) {
            EXPECT_NEAR(hit.x.ToFloat(), k.hx, 0.01);
            EXPECT_NEAR(hit.y.ToFloat(), k.hy, 0.01);
        }
    }
    Vector3 hit;
    // A zero-length ray at the origin, outside the circle, reports no hit.
    EXPECT_FALSE(c.intersectsRay(Vector3(), Vector3(), hit));
}

// The result is a square of side 2 centred at (cx, cy), with vertices in the order (−,−), (+,−),
// (+,+), (−,+).
std::vector<Vector2> UnitSquare(double cx, double cy)
{
    return {Vector2(Fixed(cx - 1), Fixed(cy - 1)), Vector2(Fixed(cx + 1), Fixed(cy - 1)),
            Vector2(Fixed(cx + 1), Fixed(cy + 1)), Vector2(Fixed(cx - 1), Fixed(cy + 1))};
}

TEST(PolyHull, EdgesGetUnitNormalsAndDistances)
{
    Particle p = ParticleAt(Fixed(3), Fixed(4));
    p.m_bFixed = true;
    // The vertices are given in world coordinates around the particle at (3, 4). Each of the four
    // normals is checked against the unit vector listed below, at distance 1.
    PolyHull h(&p, UnitSquare(3, 4), Fixed(), Fixed(1), nullptr, nullptr, Fixed(256));
    const Vector2 expected[4] = {Vector2(Fixed(-1), Fixed()), Vector2(Fixed(), Fixed(-1)), Vector2(Fixed(1), Fixed()),
                                 Vector2(Fixed(), Fixed(1))};
    ASSERT_EQ(h.m_normals.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(h.m_normals[i], expected[i]);
        EXPECT_EQ(h.m_distances[i], Fixed(1));
    }
    // The stored points are relative to the particle: (2, 3) − (3, 4) = (−1, −1).
    EXPECT_EQ(h.m_points[0], Vector2(Fixed(-1), Fixed(-1)));
    // The projection always holds the position's own.
    const Interval x = h.GetProjectionX();
    // The x projection is the centre 3 ± 1.
    EXPECT_EQ(x.min, Fixed(2));
    EXPECT_EQ(x.max, Fixed(4));
    // This triangle lies wholly right of the particle, at world x 5 to 6, yet its projection
    // starts at 3, the particle's own x.
    PolyHull off(&p, {Vector2(Fixed(5), Fixed(4)), Vector2(Fixed(6), Fixed(4)), Vector2(Fixed(6), Fixed(5))}, Fixed(),
                 Fixed(), nullptr, nullptr, Fixed(10));
    EXPECT_EQ(off.getProjection(Vector2(Fixed(1), Fixed())).min, Fixed(3));
}

TEST(PolyHull, RepeatedVerticesDoNotTrap)
{
    Particle p = ParticleAt(Fixed(), Fixed());
    // Two equal leading vertices make a zero-length edge. Construction still completes and yields
    // one normal per vertex.
    PolyHull h(&p, {Vector2(), Vector2(), Vector2(Fixed(1), Fixed()), Vector2(Fixed(), Fixed(1))}, Fixed(), Fixed(),
               nullptr, nullptr, Fixed(10));
    EXPECT_EQ(h.m_normals.size(), 4u);
}

TEST(PolyHull, RayMeetsTheFirstEdgeInVertexOrder)
{
    Particle p = ParticleAt(Fixed(5), Fixed());
    // The square is centred at (5, 0) and spans x 4 to 6 and y −1 to 1.
    PolyHull h(&p, UnitSquare(5, 0), Fixed(), Fixed(1), nullptr, nullptr, Fixed(256));
    Vector3 hit;
    // Entering through the left edge (3), leaving through the right (1):
    // edge 1 comes first in vertex order, so the exit is reported.
    EXPECT_TRUE(h.intersectsRay(Vector3(Fixed(), Fixed(-2), Fixed()), Vector3(Fixed(10), Fixed(2), Fixed()), hit));
    // The segment from (0, −2) to (10, 2) has slope 0.4, so at the right edge x = 6 it has y = −2
    // + 0.4 × 6 = 0.4.
    EXPECT_NEAR(hit.x.ToFloat(), 6, 0.01);
    EXPECT_NEAR(hit.y.ToFloat(), 0.4, 0.01);
    EXPECT_TRUE(h.intersectsRay(Vector3(), Vector3(Fixed(10), Fixed(), Fixed()), hit));
    EXPECT_NEAR(hit.x.ToFloat(), 6, 0.01);  // the right edge (1) precedes the left (3)
    // At y = 3 the segment passes above the square.
    EXPECT_FALSE(h.intersectsRay(Vector3(Fixed(), Fixed(3), Fixed()), Vector3(Fixed(10), Fixed(3), Fixed()), hit));
    // The bounds checked below reach z −128 with the last constructor argument of 256, so a
    // segment at z 200 lies outside them.
    EXPECT_FALSE(h.intersectsRay(Vector3(Fixed(), Fixed(), Fixed(200)), Vector3(Fixed(10), Fixed(), Fixed(200)), hit));
    // The minimum is the centre minus the half extents: 5 − 1 in x and 0 − 1 in y.
    EXPECT_EQ(h.m_vBoundsMin, Vector3(Fixed(4), Fixed(-1), Fixed(-128)));
}

TEST(PolyHull, LineIntersect)
{
    // In the last case segment a ends at (1, 1), while the lines would meet at (3, 3) on the
    // vertical b.
    const auto v = [](double x, double y) { return Vector2(Fixed(x), Fixed(y)); };
    struct Case {
        Vector2 a1, a2, b1, b2;
        bool hit;
        Vector2 out;
    } cases[] = {
        {v(0, 0), v(4, 4), v(0, 4), v(4, 0), true, v(2, 2)},
        {v(0, 0), v(4, 0), v(0, 1), v(4, 1), false, v(0, 0)},   // parallel, distinct
        {v(0, 0), v(4, 0), v(1, 0), v(2, 0), true, v(2, 0)},    // coincident: a's midpoint
        {v(0, 0), v(1, 1), v(3, 0), v(3, 5), false, v(0, 0)},   // lines cross beyond a
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(&c - cases);
        // Out starts at (9, 9), so the expectation shows that out is written in every case, with
        // (0, 0) on a miss.
        Vector2 out(Fixed(9), Fixed(9));
        EXPECT_EQ(PolyHull::LineIntersect(c.a1, c.a2, c.b1, c.b2, out), c.hit);
        EXPECT_EQ(out, c.out);
    }
}

}  // namespace
