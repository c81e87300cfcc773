/*
 * Tests RectAnimation in two layers: plain checks of its default fields, its box and its vertex
 * array, then drawing under a GL fixture. The drawing checks read back pixels from a pixel-unit
 * projection and the global render counters. The box is centred on the position with half the
 * width and height on each side, and both edges count as inside. ConfigureVertices must run after
 * any change to the outline flag before the vertices are read.
 */
#include "engine/graphics/RectAnimation.h"

#include "engine/graphics/RenderStats.h"
#include "tests/support/GLFixture.h"
#include "tests/support/PixelProjection.h"

#include <GLES/gl.h>
#include <gtest/gtest.h>

namespace {

using bv::Fixed;
using bv::RectAnimation;
using bv::Vector2;
using bv::Vector3;

TEST(RectAnimationTest, StartsBlackOpaqueFilledWithLineWidthThree)
{
    RectAnimation r(Fixed(10), Fixed(4));
    EXPECT_EQ(r.m_color, Vector3());
    EXPECT_EQ(r.m_alpha, Fixed(1));
    EXPECT_EQ(r.m_width, Fixed(10));
    EXPECT_EQ(r.m_height, Fixed(4));
    EXPECT_EQ(r.m_lineWidth, Fixed(3));
    EXPECT_FALSE(r.m_bOutline);
    EXPECT_TRUE(r.IsVisible());
}

TEST(RectAnimationTest, BoxIsCentredOnThePositionEdgesIncluded)
{
    // Position (5, 20) with size 10 x 6 gives left 5 - 5 = 0, right 10, top 20 - 3 = 17 and bottom
    // 23; one raw unit past an edge is outside.
    RectAnimation r(Fixed(10), Fixed(6));
    r.SetPosition(Vector3(Fixed(5), Fixed(20), Fixed(2)));
    EXPECT_TRUE(r.ContainsPoint(Vector2(Fixed(0), Fixed(20))));
    EXPECT_TRUE(r.ContainsPoint(Vector2(Fixed(10), Fixed(20))));
    EXPECT_TRUE(r.ContainsPoint(Vector2(Fixed(5), Fixed(17))));
    EXPECT_TRUE(r.ContainsPoint(Vector2(Fixed(5), Fixed(23))));
    EXPECT_FALSE(r.ContainsPoint(Vector2(Fixed::FromRaw(-1), Fixed(20))));
    EXPECT_FALSE(r.ContainsPoint(Vector2(Fixed(10) + Fixed::FromRaw(1), Fixed(20))));
    EXPECT_FALSE(r.ContainsPoint(Vector2(Fixed(5), Fixed(23) + Fixed::FromRaw(1))));
    EXPECT_EQ(r.GetLeft(), Fixed(0));
    EXPECT_EQ(r.GetRight(), Fixed(10));
    EXPECT_EQ(r.GetTop(), Fixed(17));
    EXPECT_EQ(r.GetBottom(), Fixed(23));

    // An odd raw width halves by the arithmetic shift: one unit off centre.
    r.SetWidth(Fixed::FromRaw(1));
    r.CalculateBoundingBox();
    EXPECT_EQ(r.GetLeft(), Fixed(5));
    EXPECT_EQ(r.GetRight(), Fixed(5));
    // Raw -3 shifted right gives -2, so left is the centre plus 2 raw and right the centre minus
    // 2: a negative width swaps the bounds.
    r.SetWidth(Fixed::FromRaw(-3));
    r.CalculateBoundingBox();
    EXPECT_EQ(r.GetLeft().raw, Fixed(5).raw + 2);
    EXPECT_EQ(r.GetRight().raw, Fixed(5).raw - 2);
}

TEST(RectAnimationTest, VerticesForOutlineAndFill)
{
    RectAnimation r(Fixed(4), Fixed(2));
    r.SetPosition(Vector3(Fixed(10), Fixed(10), Fixed(7)));
    // Centre (10, 10) with half sizes 2 and 1 gives L = 8, R = 12, T = 9, B = 11; every vertex
    // takes z = 7 from the position.
    const int L = 8, R = 12, T = 9, B = 11;
    const struct {
        bool outline;
        int count;
        // Sized for the six fill vertices; the five-vertex outline row leaves the last entry zero
        // and never reads it.
        int xy[6][2];
    } cases[] = {
        {true, 5, {{L, T}, {L, B}, {R, B}, {R, T}, {L, T}}},
        {false, 6, {{L, T}, {R, B}, {L, B}, {L, T}, {R, T}, {R, B}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.outline);
        r.m_bOutline = c.outline;
        r.ConfigureVertices();
        for (int i = 0; i < c.count; ++i) {
            // Vertices are packed as x, y, z triples, so vertex i starts at index 3 * i.
            EXPECT_EQ(r.GetVertices()[3 * i], Fixed(c.xy[i][0])) << i;
            EXPECT_EQ(r.GetVertices()[3 * i + 1], Fixed(c.xy[i][1])) << i;
            EXPECT_EQ(r.GetVertices()[3 * i + 2], Fixed(7)) << i;
        }
    }
}

class RectAnimationDrawTest : public bvtest::GLTest {};

TEST_F(RectAnimationDrawTest, FilledAndOutlinedRectanglesInTheirColourAndStatistics)
{
    bvtest::ApplyPixelProjectionAndClear();
    RectAnimation r(Fixed(40), Fixed(20));
    r.SetPosition(Vector3(Fixed(100), Fixed(50), Fixed(0)));
    r.SetColor(Vector3(Fixed(1), Fixed(0), Fixed(0)));
    // The counters are globals that every Draw adds to, so they are reset before the first one.
    stat_num_draw = 0;
    stat_num_triangles = 0;
    r.Draw();
    EXPECT_EQ(stat_num_draw, 1u);
    EXPECT_EQ(stat_num_triangles, 2u);
    EXPECT_TRUE(glIsEnabled(GL_BLEND));
    // Filled from (80, 40) to (120, 60).
    EXPECT_EQ(bvtest::ReadPixel(100, 50).r, 255);
    EXPECT_EQ(bvtest::ReadPixel(81, 41).r, 255);
    EXPECT_EQ(bvtest::ReadPixel(119, 59).r, 255);
    EXPECT_EQ(bvtest::ReadPixel(121, 50).r, 0);
    EXPECT_EQ(bvtest::ReadPixel(100, 61).r, 0);

    // Half alpha over black: half red.
    bvtest::ApplyPixelProjectionAndClear();
    // The blend function is set here, so the half-red check tests only the alpha that Draw passes.
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    r.SetAlpha(Fixed(0.5));
    r.Draw();
    EXPECT_NEAR(bvtest::ReadPixel(100, 50).r, 128, 8);

    // Outline: the edges, not the inside.
    bvtest::ApplyPixelProjectionAndClear();
    r.SetAlpha(Fixed(1));
    r.SetColor(Vector3(Fixed(0), Fixed(1), Fixed(0)));
    r.m_bOutline = true;
    r.m_lineWidth = Fixed(1);
    // A half-pixel centre puts the one-wide edges at 80.5, 120.5 and 40.5, the centres of pixel
    // columns 80 and 120 and row 40.
    r.SetPosition(Vector3(Fixed(100.5), Fixed(50.5), Fixed(0)));
    stat_num_triangles = 0;
    r.Draw();
    // The draw counter was not reset, so 3 is the two fills plus the outline, which adds no
    // triangles.
    EXPECT_EQ(stat_num_draw, 3u);
    EXPECT_EQ(stat_num_triangles, 0u);
    EXPECT_EQ(bvtest::ReadPixel(80, 50).g, 255);
    EXPECT_EQ(bvtest::ReadPixel(120, 50).g, 255);
    EXPECT_EQ(bvtest::ReadPixel(100, 40).g, 255);
    EXPECT_EQ(bvtest::ReadPixel(100, 50).g, 0);

    // Hidden: nothing drawn, nothing counted.
    bvtest::ApplyPixelProjectionAndClear();
    r.SetVisible(false);
    r.Draw();
    // The counter stays at 3 because a hidden rectangle issues no draw.
    EXPECT_EQ(stat_num_draw, 3u);
    EXPECT_EQ(bvtest::ReadPixel(80, 50).g, 0);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

}  // namespace
