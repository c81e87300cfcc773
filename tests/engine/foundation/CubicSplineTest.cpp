#include "engine/foundation/CubicSpline.h"

#include "tests/engine/foundation/FixedOracle.h"
#include "tests/support/GLFixture.h"
#include "tests/support/PixelProjection.h"

#include <gtest/gtest.h>

#include <GLES/gl.h>

namespace {

using bv::CubicSpline;
using bv::Fixed;
using bv::Vector3;

Vector3 V(int x, int y, int z = 0)
{
    return Vector3(Fixed(x), Fixed(y), Fixed(z));
}

TEST(CubicSplineTest, OpenSplineThroughThreeCollinearPoints)
{
    const Vector3 points[] = {V(0, 0), V(10, 0), V(20, 0)};
    CubicSpline spline;
    spline.Initialize(points, 3, false);
    ASSERT_NE(spline.GetSegments(), nullptr);
    EXPECT_EQ(spline.GetSegmentCount(), 2u);
    EXPECT_EQ(spline.GetControlPointCount(), 3u);

    const CubicSpline::Segment* s = spline.GetSegments();
    EXPECT_EQ(s[0].b, V(30, 0));
    EXPECT_EQ(s[1].b, V(60, 0));
    EXPECT_EQ(s[2].b, V(30, 0));
    EXPECT_EQ(s[0].a, V(0, 0));
    EXPECT_EQ(s[0].c, V(-90, 0));
    EXPECT_EQ(s[0].d, V(70, 0));
    // The last record of an open spline holds only the point and its tangent.
    EXPECT_EQ(s[2].a, V(20, 0));
    EXPECT_EQ(s[2].c, V(0, 0));
    EXPECT_EQ(s[2].d, V(0, 0));
    EXPECT_EQ(s[0].Evaluate(Fixed(1)), V(10, 0));
    EXPECT_EQ(s[1].Evaluate(Fixed(1)), V(20, 0));
}

// Hermite form from first principles in exact rationals (doubles are exact
// for these small whole numbers): the curve meets every control point and
// leaves it along the neighbour-difference tangent.
TEST(CubicSplineTest, EverySegmentJoinsItsEndsWithTheSharedTangents)
{
    const Vector3 points[] = {V(5, -3, 2), V(40, 12, -7), V(-6, 30, 9), V(18, -20, 4), V(0, 0, 0)};
    const int n = 5;
    for (bool closed : {false, true}) {
        SCOPED_TRACE(closed ? "closed" : "open");
        CubicSpline spline;
        spline.Initialize(points, n, closed);
        ASSERT_EQ(spline.GetSegmentCount(), closed ? 5u : 4u);
        const CubicSpline::Segment* s = spline.GetSegments();
        for (uint32_t i = 0; i < spline.GetSegmentCount(); ++i) {
            SCOPED_TRACE(i);
            const uint32_t j = (i + 1) % n;
            EXPECT_EQ(s[i].a, points[i]);
            EXPECT_EQ(s[i].Evaluate(Fixed(0)), points[i]);
            // a + b + c + d = Pj exactly: whole-number coefficients.
            EXPECT_EQ(s[i].Evaluate(Fixed(1)), points[j]);
            // Derivative at 1: b + 2c + 3d = tangent of j.
            const Vector3 end = s[i].b + s[i].c * Fixed(2) + s[i].d * Fixed(3);
            EXPECT_EQ(end, s[j].b);
        }
        // Tangent of an inner point: 3 (next - previous).
        EXPECT_EQ(s[2].b, (points[3] - points[1]) * Fixed(3));
        if (closed) {
            EXPECT_EQ(s[0].b, (points[1] - points[4]) * Fixed(3));
            EXPECT_EQ(s[4].Evaluate(Fixed(1)), points[0]);
        } else {
            EXPECT_EQ(s[0].b, (points[1] - points[0]) * Fixed(3));
            EXPECT_EQ(s[4].b, (points[4] - points[3]) * Fixed(3));
        }
    }
}

TEST(CubicSplineTest, MidSegmentValueMatchesTheCubicInLongDouble)
{
    const Vector3 points[] = {V(0, 0), V(10, 20), V(30, 5)};
    CubicSpline spline;
    spline.Initialize(points, 3, false);
    const CubicSpline::Segment& s = spline.GetSegments()[0];
    // t = 0.25 is exact in 16.16, and so are its powers.
    const long double t = 0.25L;
    auto oracle = [&](Fixed a, Fixed b, Fixed c, Fixed d) {
        return (a.raw + b.raw * t + c.raw * t * t + d.raw * t * t * t) / 65536.0L;
    };
    const Vector3 got = s.Evaluate(Fixed(0.25));
    EXPECT_NEAR(got.x.raw / 65536.0L, oracle(s.a.x, s.b.x, s.c.x, s.d.x), 4 / 65536.0L);
    EXPECT_NEAR(got.y.raw / 65536.0L, oracle(s.a.y, s.b.y, s.c.y, s.d.y), 4 / 65536.0L);
}

TEST(CubicSplineTest, SecondInitializeIsIgnored)
{
    const Vector3 first[] = {V(0, 0), V(10, 0)};
    const Vector3 second[] = {V(1, 1), V(2, 2), V(3, 3)};
    CubicSpline spline;
    spline.Initialize(first, 2, false);
    spline.Initialize(second, 3, true);
    EXPECT_EQ(spline.GetControlPointCount(), 2u);
    EXPECT_FALSE(spline.IsClosed());
    EXPECT_EQ(spline.GetSegments()[1].a, V(10, 0));
}

TEST(CubicSplineTest, TooFewPointsReadNothingOutsideTheArray)
{
    // One point has no neighbour to take a tangent from.
    const Vector3 one[] = {V(7, 8, 9)};
    for (bool closed : {false, true}) {
        SCOPED_TRACE(closed);
        CubicSpline spline;
        spline.Initialize(one, 1, closed);
        EXPECT_EQ(spline.GetSegmentCount(), closed ? 1u : 0u);
        EXPECT_EQ(spline.GetSegments()[0].b, V(0, 0));
        EXPECT_EQ(spline.Evaluate(Fixed(0)), one[0]);
    }
    CubicSpline empty;
    empty.Initialize(one, 0, false);
    EXPECT_EQ(empty.GetSegments(), nullptr);
    EXPECT_EQ(empty.GetSegmentCount(), 0u);
}

class CubicSplineDrawTest : public bvtest::GLTest {};

// Draw(3) of an open three-point spline: 2 × 4 + 1 curve points, red; the
// three control points white; the tangents green, drawn last.
TEST_F(CubicSplineDrawTest, DrawsCurveControlPointsAndTangents)
{
    bvtest::ApplyPixelProjectionAndClear();

    // A bow: the tangents at the ends are short enough to stay clear of the
    // middle of the curve.
    const Vector3 points[] = {V(40, 200), V(160, 100), V(280, 200)};
    CubicSpline spline;
    spline.Initialize(points, 3, false);
    spline.Draw(3);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    EXPECT_FALSE(glIsEnabled(GL_VERTEX_ARRAY));

    int red = 0, green = 0, white = 0;
    for (const bvtest::Rgba& p : bvtest::ReadFrameBuffer()) {
        red += p.r == 255 && p.g == 0 && p.b == 0;
        green += p.r == 0 && p.g == 255 && p.b == 0;
        white += p.r == 255 && p.g == 255 && p.b == 255;
    }
    EXPECT_GT(red, 100);
    EXPECT_GT(green, 100);
    // Point size 4: the corners of the ends' squares stay white beside the
    // tangent lines running through their middle.
    EXPECT_GT(white, 0);
    // Near the curve's quarter point (segment 0 at t = 0.5) the pixel is red.
    const Vector3 q = spline.GetSegments()[0].Evaluate(Fixed(0.5));
    bool foundRed = false;
    for (int dy = -2; dy <= 2 && !foundRed; ++dy)
        for (int dx = -2; dx <= 2 && !foundRed; ++dx) {
            const bvtest::Rgba p = bvtest::ReadPixel(q.x.ToInt() + dx, q.y.ToInt() + dy);
            foundRed = p.r == 255 && p.g == 0;
        }
    EXPECT_TRUE(foundRed);
}

TEST_F(CubicSplineDrawTest, DrawBeforeInitializeDrawsNothing)
{
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    CubicSpline spline;
    spline.Draw(4);
    const bvtest::Rgba p = bvtest::ReadPixel(160, 120);
    EXPECT_EQ(p.r + p.g + p.b, 0);
}

}  // namespace
