/*
 * Tests TextSurface's queue of text runs: glyph capacity and the free cost of blanks, where
 * alignment places a run inside its rectangle, a shadow drawn in the same call as its glyph, hit
 * tests on the surface's edges, and a steady frame that makes no allocation. The fixture writes a
 * small font named "Surface" into the fixture's font folder, loads it, and sets white opaque
 * properties. Tests that read pixels call BeginFrame first. Drawing is checked through the render
 * counters stat_num_draw and stat_num_triangles, which each such test zeroes just before Draw.
 */
#include "engine/graphics/Font.h"
#include "engine/graphics/Graphics2D.h"
#include "engine/graphics/RenderStats.h"
#include "engine/graphics/ScreenManager.h"
#include "engine/graphics/TextSurface.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/FontBuilder.h"
#include "tests/support/FontFixture.h"

#include <GLES/gl.h>

#include <memory>

using bv::Fixed;
using bv::Rectangle;
using bv::TextProperties;
using bv::TextSurface;
using bvtest::FontBuilder;

namespace {

class TextSurfaceTest : public bvtest::FontTest {
protected:
    // The font is built, written and loaded afresh for every test. The ASSERT stops the test
    // before its body when the font does not load.
    void SetUp() override
    {
        bvtest::FontTest::SetUp();
        // Line height 12; 'w' is 31 wide (one glyph), 'a'..'k' 2 wide.
        FontBuilder b(12);
        b.Add('w', 31, 31, 0);
        for (char c = 'a'; c <= 'k'; ++c)
            b.Add(uint16_t(c), 2, 3, 0);
        // The space is added with a width of 0; the tests use it as the blank that costs no
        // capacity.
        b.Add(' ', 0, 3, 0);
        b.Add('G', 6, 7, 1);
        b.WriteTo(FontFolder(), "Surface", 12);
        m_font.reset(new bv::Font("Surface", 12));
        ASSERT_TRUE(m_font->IsLoaded());
        m_props.colour = bv::Vector3(Fixed(1), Fixed(1), Fixed(1));
        m_props.alpha = Fixed(1);
    }
    // The font is destroyed before the base class tears down, while whatever the base SetUp
    // prepared is still in place.
    void TearDown() override
    {
        m_font.reset();
        bvtest::FontTest::TearDown();
    }

    // Sets screen 0 active, an orthographic projection for the main screen, an identity model-view
    // and a black clear. Any non-zero channel read back then came from this frame's drawing.
    void BeginFrame()
    {
        bv::ScreenManager::Get()->SetActiveScreen(0);
        bv::ApplyOrthographicProjection(bv::ScreenManager::GetMainScreen(), Fixed(0), Fixed(-1000));
        glLoadIdentity();
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    }

    std::unique_ptr<bv::Font> m_font;
    TextProperties m_props;
};

TEST_F(TextSurfaceTest, CapacityHoldsExactlyItsGlyphsAndRefusesTheNext)
{
    TextSurface s;
    // Capacity is counted in glyphs, while GetUsed grows by two per glyph: ten glyphs give 20 and
    // fill it exactly.
    s.Initialise(100, 50, 10);
    EXPECT_EQ(s.GetCapacity(), 10u);
    s.DrawText("abcdefghij", m_font.get(), Fixed(0), Fixed(0), m_props);
    EXPECT_EQ(s.GetUsed(), 20u);
    ASSERT_EQ(s.GetRuns().size(), 1u);
    // Blanks cost nothing, any glyph more is refused; the queued run stays.
    s.DrawText("   ", m_font.get(), Fixed(0), Fixed(0), m_props);
    // "k" would be the eleventh glyph, so it is refused. The blank run before it stays queued: two
    // runs, still 20 used.
    s.DrawText("k", m_font.get(), Fixed(0), Fixed(0), m_props);
    EXPECT_EQ(s.GetRuns().size(), 2u);
    EXPECT_EQ(s.GetUsed(), 20u);

    s.Clear();
    EXPECT_EQ(s.GetUsed(), 0u);
    EXPECT_TRUE(s.GetRuns().empty());
    s.DrawText("abcde", m_font.get(), Fixed(0), Fixed(0), m_props);
    // With five glyphs queued, "fghij k" needs six more and is refused whole, not cut to fit.
    // "fghij" then fits, and its run starts at vertex 30, six vertices for each of the five glyphs
    // before it.
    s.DrawText("fghij k", m_font.get(), Fixed(0), Fixed(0), m_props);
    EXPECT_EQ(s.GetRuns().size(), 1u);
    EXPECT_EQ(s.GetUsed(), 10u);
    s.DrawText("fghij", m_font.get(), Fixed(0), Fixed(0), m_props);
    EXPECT_EQ(s.GetRuns()[1].firstVertex, 30u);
    EXPECT_EQ(s.GetUsed(), 20u);

    // No arrays, no runs; a null font is dropped.
    TextSurface empty;
    empty.DrawText("a", m_font.get(), Fixed(0), Fixed(0), m_props);
    empty.DrawText("", nullptr, Fixed(0), Fixed(0), m_props);
    EXPECT_TRUE(empty.GetRuns().empty());
    empty.DrawText(" ", m_font.get(), Fixed(0), Fixed(0), m_props);
    EXPECT_EQ(empty.GetRuns().size(), 1u);  // blanks cost nothing
    EXPECT_EQ(empty.GetUsed(), 0u);
}

TEST_F(TextSurfaceTest, AlignmentPlacesTheTextInItsRectangleCutToWholePixels)
{
    // Each case draws the single "w", 31 wide and 12 high. The expected numbers treat the
    // rectangle's third and fourth values as its right and bottom edges. Centring in 0..100 gives
    // (100 - 31) / 2 = 34.5, cut to 34, and (50 - 12) / 2 = 19. Right and bottom give 100 - 31 =
    // 69 and 50 - 12 = 38. Alignment values other than 0, 1 and 2 fall back to the left and top
    // edges.
    const struct {
        const char* what;
        Rectangle rect;
        uint32_t h, v;
        double x, y;
    } cases[] = {
        {"left top", Rectangle(Fixed(5), Fixed(6), Fixed(100), Fixed(50)), 0, 0, 5, 6},
        {"centre", Rectangle(Fixed(0), Fixed(0), Fixed(100), Fixed(50)), 2, 2, 34, 19},
        {"right bottom", Rectangle(Fixed(0), Fixed(0), Fixed(100), Fixed(50)), 1, 1, 69, 38},
        {"unknown alignments", Rectangle(Fixed(7), Fixed(8), Fixed(100), Fixed(50)), 3, 9, 7, 8},
        // 10.5 - 31 = -20.5: the whole-part rule takes it to -22.
        {"right of a narrow rectangle", Rectangle(Fixed(0), Fixed(0), Fixed(10.5), Fixed(0)), 1, 0, -22, 0},
        {"negative quarter", Rectangle(Fixed(-1.25), Fixed(-1.75), Fixed(0), Fixed(0)), 0, 0, -3, -2},
        // At a point the rectangle is the point: centred on it, or left of it.
        {"centred on a point", Rectangle(Fixed(50), Fixed(50), Fixed(50), Fixed(50)), 2, 2, 34, 44},
        {"left of a point", Rectangle(Fixed(50), Fixed(50), Fixed(50), Fixed(50)), 1, 1, 19, 38},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TextSurface s;
        // A fresh surface per case, so each case's run is the only one, at index 0.
        s.Initialise(100, 50, 4);
        TextProperties p = m_props;
        p.hAlign = c.h;
        p.vAlign = c.v;
        s.DrawText("w", m_font.get(), c.rect, p);
        ASSERT_EQ(s.GetRuns().size(), 1u);
        EXPECT_EQ(s.GetRuns()[0].x, Fixed(c.x));
        EXPECT_EQ(s.GetRuns()[0].y, Fixed(c.y));
        EXPECT_EQ(s.GetRuns()[0].width, Fixed(31));
        EXPECT_EQ(s.GetRuns()[0].height, Fixed(12));
    }
    TextSurface s;
    s.Initialise(100, 50, 4);
    TextProperties p = m_props;
    p.hAlign = 2;
    p.vAlign = 2;
    // Drawing at a point places the text as a zero-size rectangle at that point does, and the run
    // keeps that rectangle.
    s.DrawText("w", m_font.get(), Fixed(50), Fixed(50), p);
    EXPECT_EQ(s.GetRuns()[0].x, Fixed(34));
    EXPECT_EQ(s.GetRuns()[0].rectangle, Rectangle(Fixed(50), Fixed(50), Fixed(50), Fixed(50)));
}

TEST_F(TextSurfaceTest, TheShadowIsDrawnFirstAtItsOffsetAndCountsTwice)
{
    BeginFrame();
    TextSurface s;
    s.Initialise(320, 240, 8);
    TextProperties p = m_props;
    p.colour = bv::Vector3(Fixed(0), Fixed(1), Fixed(0));
    p.shadowColour = bv::Vector3(Fixed(1), Fixed(0), Fixed(0));
    p.shadowAlpha = Fixed(1);
    p.shadowOffsetX = 3;
    p.shadowOffsetY = -2;
    p.shadow = 1;
    // Drawn at (10, 20) on a surface placed at (100.75, 50.25). The sums 110.75 and 70.25 are cut
    // to 110 and 70, the glyph's corner used below.
    s.DrawText("G", m_font.get(), Fixed(10), Fixed(20), p);
    s.SetPosition(bv::Vector3(Fixed(100.75), Fixed(50.25), Fixed(0)));
    stat_num_draw = 0;
    stat_num_triangles = 0;
    s.Draw();
    EXPECT_EQ(stat_num_draw, 1u);
    // One draw call of four triangles: two for the shadow and two for the glyph.
    EXPECT_EQ(stat_num_triangles, 4u);

    // The glyph covers x 110..115, y 70..81; the shadow x 113..118, y 68..79.
    const bvtest::Rgba text = bvtest::ReadPixel(111, 75);
    EXPECT_EQ(text.g, 255);
    EXPECT_EQ(text.r, 0);
    const bvtest::Rgba shadowOnly = bvtest::ReadPixel(117, 69);
    EXPECT_EQ(shadowOnly.r, 255);
    EXPECT_EQ(shadowOnly.g, 0);
    // Inside both the glyph and its shadow the pixel is green, which shows the glyph is drawn
    // after its shadow.
    const bvtest::Rgba over = bvtest::ReadPixel(114, 75);
    EXPECT_EQ(over.g, 255);
    EXPECT_EQ(over.r, 0);
    // Pixels just below, left of and right of the covered areas stay dark, so cutting to whole
    // pixels does not widen what is drawn.
    EXPECT_EQ(bvtest::ReadPixel(110, 82).g, 0);
    EXPECT_EQ(bvtest::ReadPixel(109, 75).g, 0);
    EXPECT_EQ(bvtest::ReadPixel(119, 69).r, 0);

    // Hidden: nothing drawn, nothing counted.
    s.SetVisible(false);
    s.Draw();
    EXPECT_EQ(stat_num_draw, 1u);
}

TEST_F(TextSurfaceTest, ABlankRunDrawsNothingButCountsADraw)
{
    BeginFrame();
    TextSurface s;
    s.Initialise(320, 240, 8);
    s.DrawText("   ", m_font.get(), Fixed(0), Fixed(0), m_props);
    stat_num_draw = 0;
    stat_num_triangles = 0;
    s.Draw();
    EXPECT_EQ(stat_num_draw, 1u);
    // The blank run still makes one draw call, with no triangles and nothing visible.
    EXPECT_EQ(stat_num_triangles, 0u);
    EXPECT_EQ(bvtest::ReadPixel(1, 1).g, 0);
    // An empty surface does not reach GL at all.
    s.Clear();
    s.Draw();
    EXPECT_EQ(stat_num_draw, 1u);
}

TEST_F(TextSurfaceTest, HitTestIncludesTheRightAndBottomEdges)
{
    TextSurface s;
    // A 30 by 40 surface placed at (10, 20): hits run from x 10 to 40 and y 20 to 60, both ends
    // included. The z of 5 plays no part, since the tests pass only x and y.
    s.Initialise(30, 40, 1);
    s.SetPosition(bv::Vector3(Fixed(10), Fixed(20), Fixed(5)));
    const struct {
        double x, y;
        bool hit;
    } cases[] = {{10, 20, true},    {40, 60, true},       {25, 40, true},        {9.99, 30, false},
                 {40.01, 30, false}, {20, 60.0001, false}, {20, 19.9999, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.x << ", " << c.y);
        // HitTest and HitTestBounds must agree for the plain surface in every case.
        EXPECT_EQ(s.HitTest(bv::Vector2(Fixed(c.x), Fixed(c.y))), c.hit);
        EXPECT_EQ(s.HitTestBounds(bv::Vector2(Fixed(c.x), Fixed(c.y))), c.hit);
    }
}

TEST_F(TextSurfaceTest, ClearColourIsOnlyStoredAndASecondInitialiseReplacesTheArrays)
{
    TextSurface s;
    EXPECT_EQ(s.GetClearAlpha(), Fixed(0));
    s.SetClearColor(bv::Vector3(Fixed(1), Fixed(0.5), Fixed(0)));
    s.SetClearAlpha(Fixed(0.25));
    EXPECT_EQ(s.GetClearColor(), bv::Vector3(Fixed(1), Fixed(0.5), Fixed(0)));
    EXPECT_EQ(s.GetClearAlpha(), Fixed(0.25));
    // Initialising again while runs are queued drops the old runs and takes the new size. The new
    // capacity of five glyphs then gives 10 used.
    s.Initialise(10, 20, 2);
    s.DrawText("ab", m_font.get(), Fixed(0), Fixed(0), m_props);
    s.Initialise(30, 40, 5);
    EXPECT_EQ(s.GetWidth(), 30u);
    EXPECT_EQ(s.GetHeight(), 40u);
    EXPECT_TRUE(s.GetRuns().empty());
    s.DrawText("abcde", m_font.get(), Fixed(0), Fixed(0), m_props);
    EXPECT_EQ(s.GetUsed(), 10u);
}

TEST_F(TextSurfaceTest, QueuingAndDrawingASteadyFrameAllocatesNothing)
{
    // Counting needs an allocation hook that some builds lack, so the test is skipped there rather
    // than reported as passed.
    if (!bvtest::AllocationCounter::Available())
        GTEST_SKIP() << "no allocation hook in this build";
    BeginFrame();
    TextSurface s;
    s.Initialise(320, 240, 64);
    auto frame = [&] {
        s.Clear();
        s.DrawText("abc def", m_font.get(), Fixed(4), Fixed(4), m_props);
        s.DrawText("ghijk", m_font.get(), Fixed(4), Fixed(30), m_props);
        s.Draw();
    };
    // The first frame may allocate while sizes settle. Only the second, identical frame is
    // counted, from the counter's construction on.
    frame();
    bvtest::AllocationCounter counter;
    frame();
    EXPECT_EQ(counter.Count(), 0);
}

}  // namespace
