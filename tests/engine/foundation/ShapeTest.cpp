/*
 * Tests Shape, a polygon built point by point in fixed point. AddPoint skips a point too close to
 * the last kept one, stops at 500 points and widens the bounding box. IsPointInShape combines the
 * bounds with an edge-crossing rule, checked on hand-picked cases and against an even-odd rule on
 * a concave outline. Move translates the points, and Union appends another shape's points,
 * dropping those inside the other shape. The GL fixture draws a square outline and reads back
 * pixels.
 */
#include "engine/foundation/Shape.h"

#include "tests/support/GLFixture.h"
#include "tests/support/PixelProjection.h"

#include <gtest/gtest.h>

#include <GLES/gl.h>

#include <memory>

namespace {

using bv::Fixed;
using bv::Shape;
using bv::Vector2;

// Builds a fixed-point point from doubles so test values read as plain numbers.
Vector2 P(double x, double y)
{
    return Vector2(Fixed(x), Fixed(y));
}

// Corners in order (x0,y0), (x0+size,y0), (x0+size,y0+size), (x0,y0+size), spaced far beyond the
// separation so none is dropped.
std::unique_ptr<Shape> Square(double x0, double y0, double size)
{
    std::unique_ptr<Shape> s(new Shape());
    s->AddPoint(P(x0, y0));
    s->AddPoint(P(x0 + size, y0));
    s->AddPoint(P(x0 + size, y0 + size));
    s->AddPoint(P(x0, y0 + size));
    return s;
}

TEST(ShapeTest, PointsCloserThanTheSeparationInBothAxesAreDropped)
{
    Shape s;
    EXPECT_EQ(s.GetCount(), 0);
    EXPECT_EQ(Shape::s_TouchPointSeparation, Fixed(3));
    s.AddPoint(P(0, 0));
    s.AddPoint(P(2, 1));  // both differences below 3.0
    s.AddPoint(P(5, 1));
    ASSERT_EQ(s.GetCount(), 2);
    EXPECT_EQ(s.GetPoint(1), P(5, 1));

    // 2.9 in x but exactly 3.0 in y is far enough; negative steps count by size.
    s.AddPoint(P(7.9, 4));
    // Both differences from the last kept point (7.9, 4) are under 3, so it is dropped. The next
    // point is 6 below in y and is kept.
    s.AddPoint(P(5.5, 1.5));
    s.AddPoint(P(5.5, -2));
    EXPECT_EQ(s.GetCount(), 4);
    EXPECT_EQ(s.GetMinX(), Fixed(0));
    EXPECT_EQ(s.GetMinY(), Fixed(-2));
    EXPECT_EQ(s.GetMaxX(), Fixed(7.9));
    EXPECT_EQ(s.GetMaxY(), Fixed(4));
}

TEST(ShapeTest, TheFiveHundredAndFirstPointIsIgnored)
{
    Shape s;
    for (int i = 0; i < 501; ++i)
        s.AddPoint(P(i * 4 % 1000, i * 4 / 1000 * 10));
    EXPECT_EQ(s.GetCount(), 500);
    EXPECT_EQ(s.GetPoint(499), P(996, 10));
    EXPECT_EQ(s.GetMaxX(), Fixed(996));
}

TEST(ShapeTest, InsideTestOnASquare)
{
    const std::unique_ptr<Shape> s = Square(0, 0, 10);
    const struct {
        double x, y;
        bool inside;
    } cases[] = {
        {5, 5, true},
        {10, 5, true},   // right edge: only the left edge's crossing lies left of it
        {0, 5, false},   // left edge: its own crossing is not left of it
        {11, 5, false},  // outside the bounds
        {5, 0, false},   // the top edge does not cross its own row
        {5, 10, true},   // the bottom row counts the side edges
        {5, -0.5, false},
        {0.001, 9.999, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
        EXPECT_EQ(s->IsPointInShape(P(c.x, c.y)), c.inside);
    }
    Shape empty;
    // An empty shape contains no point.
    EXPECT_FALSE(empty.IsPointInShape(P(0, 0)));
}

TEST(ShapeTest, InsideTestOnAConcaveShapeMatchesAnEvenOddOracle)
{
    // A "U": the notch between the arms is outside.
    Shape u;
    const double pts[][2] = {{0, 0}, {10, 0}, {10, 30}, {20, 30}, {20, 0}, {30, 0}, {30, 40}, {0, 40}};
    for (const auto& p : pts)
        u.AddPoint(P(p[0], p[1]));
    // Offsets of 0.5 keep every probe off the integer edges, where the crossing rule's
    // tie-breaking would differ from the oracle.
    for (double y = 0.5; y < 40; y += 3) {
        for (double x = 0.5; x < 30; x += 3) {
            SCOPED_TRACE(testing::Message() << x << ", " << y);
            const bool notch = x > 10 && x < 20 && y < 30;
            EXPECT_EQ(u.IsPointInShape(P(x, y)), !notch);
        }
    }
}

TEST(ShapeTest, MoveTranslatesAndOnlyWidensTheBounds)
{
    const std::unique_ptr<Shape> s = Square(0, 0, 10);
    // Every point shifts by (20, 0), but MinX stays 0 because the bounds only grow.
    s->Move(P(0, 0), P(20, 0));
    EXPECT_EQ(s->GetPoint(0), P(20, 0));
    EXPECT_EQ(s->GetPoint(2), P(30, 10));
    EXPECT_EQ(s->GetMinX(), Fixed(0));
    EXPECT_EQ(s->GetMaxX(), Fixed(30));
    // Inside the old place by the bounds, but no longer inside the polygon.
    EXPECT_FALSE(s->IsPointInShape(P(5, 5)));
    EXPECT_TRUE(s->IsPointInShape(P(25, 5)));

    Shape empty;
    empty.Move(P(0, 0), P(5, 5));
    // Moving an empty shape leaves its bounds at zero.
    EXPECT_EQ(empty.GetMaxX(), Fixed(0));
}

TEST(ShapeTest, UnionOfDisjointSquaresKeepsAllEightPointsInOrder)
{
    const std::unique_ptr<Shape> a = Square(0, 0, 10);
    const std::unique_ptr<Shape> b = Square(50, 50, 10);
    // a's points come first, then b's in b's order, and b itself is unchanged.
    a->Union(*b);
    ASSERT_EQ(a->GetCount(), 8);
    const Vector2 expected[] = {P(0, 0),   P(10, 0),  P(10, 10), P(0, 10),
                                P(50, 50), P(60, 50), P(60, 60), P(50, 60)};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(a->GetPoint(i), expected[i]) << i;
    EXPECT_EQ(a->GetMinX(), Fixed(0));
    EXPECT_EQ(a->GetMaxY(), Fixed(60));
    EXPECT_EQ(b->GetCount(), 4);
}

TEST(ShapeTest, UnionDropsThePointsInsideTheOtherShapeAsItWas)
{
    // b's corner (5, 5) lies inside a; a's corner (10, 10) lies inside b.
    const std::unique_ptr<Shape> a = Square(0, 0, 10);
    const std::unique_ptr<Shape> b = Square(5, 5, 10);
    a->Union(*b);
    // a loses (10,10), inside b, and b loses (5,5), inside a as it was before the union; the
    // survivors keep their order.
    ASSERT_EQ(a->GetCount(), 6);
    const Vector2 expected[] = {P(0, 0), P(10, 0), P(0, 10), P(15, 5), P(15, 15), P(5, 15)};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(a->GetPoint(i), expected[i]) << i;
    EXPECT_EQ(a->GetMaxX(), Fixed(15));
    EXPECT_EQ(a->GetMinY(), Fixed(0));
}

TEST(ShapeTest, UnionStopsAtFiveHundredPoints)
{
    std::unique_ptr<Shape> a(new Shape()), b(new Shape());
    for (int i = 0; i < 300; ++i) {
        a->AddPoint(P(i * 4, 0));
        b->AddPoint(P(i * 4, 1000));
    }
    // 300 + 300 points exceed the cap: all of a's stay and only b's first 200 are added, the last
    // at 199 * 4 = 796.
    a->Union(*b);
    EXPECT_EQ(a->GetCount(), 500);
    EXPECT_EQ(a->GetPoint(299), P(1196, 0));
    EXPECT_EQ(a->GetPoint(499), P(796, 1000));
    EXPECT_EQ(a->GetMaxY(), Fixed(1000));
}

TEST(ShapeTest, UnionOfEmptyShapesIsEmptyWithZeroBounds)
{
    Shape a, b;
    // Union of two empty shapes leaves the bounds at zero.
    a.Union(b);
    EXPECT_EQ(a.GetCount(), 0);
    EXPECT_EQ(a.GetMaxX(), Fixed(0));
}

class ShapeDrawTest : public bvtest::GLTest {};

TEST_F(ShapeDrawTest, DrawsTheClosedOutlineInTheCallersColour)
{
    bvtest::ApplyPixelProjectionAndClear();
    // Draw uses whatever colour is current, here opaque green in fixed-point components.
    glColor4x(0, Fixed::kOne, 0, Fixed::kOne);

    // The half-unit origin places the vertical edges on pixel columns 100 and 200, which are read
    // below.
    const std::unique_ptr<Shape> s = Square(100.5, 60.5, 100);
    s->Draw();
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    // Draw leaves the vertex array client state disabled.
    EXPECT_FALSE(glIsEnabled(GL_VERTEX_ARRAY));
    // The closing edge (left side) is drawn; the inside is not filled.
    EXPECT_EQ(bvtest::ReadPixel(100, 110).g, 255);
    EXPECT_EQ(bvtest::ReadPixel(200, 110).g, 255);
    EXPECT_EQ(bvtest::ReadPixel(150, 110).g, 0);

    glClear(GL_COLOR_BUFFER_BIT);
    Shape one;
    one.AddPoint(P(150, 110));
    one.Draw();
    // A single point produces no visible pixel.
    EXPECT_EQ(bvtest::ReadPixel(150, 110).g, 0);
}

}  // namespace
