/*
 * Checks the on-screen gamepad on screen 0: its default layout of eight squares (four D-pad
 * directions, A, B and two shoulders) is hit-tested against the touches SetTouches writes,
 * HandleInput hands the pressed bits to the input system's virtual button state turned for the
 * screen orientation, and Frame passes them on to controller 0. Further tests cover borders,
 * overlapping and circular areas, the colours Draw produces read back from GL against a reference
 * quad, and allocations in steady frames. SetUp attaches the screen and builds the default layout
 * before each test; TearDown empties screen 0's touches.
 */
#include "framework/VirtualGamepadOverlay.h"

#include "engine/input/Controller.h"
#include "tests/framework/ButtonFixture.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/GLFixture.h"

#include <GLES/gl.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

using bv::Fixed;
using bv::Rectangle;
using bv::Vector2;

namespace {

// One bit per button, so the expected state for several pressed areas is the OR of their bits.
constexpr bv::u32 kUp = 0x1, kDown = 0x2, kRight = 0x4, kLeft = 0x8, kA = 0x10, kB = 0x20, kLeftShoulder = 0x40,
                  kRightShoulder = 0x80;

class VirtualGamepadOverlayTest : public bvtest::ButtonTestBase {
protected:
    void SetUp() override
    {
        ButtonTestBase::SetUp();
        overlay_.SetScreen(Screen0());
        overlay_.InitializeWithDefaultLayout();
    }
    void TearDown() override
    {
        // Screen 0's touches are cleared so none carries into the next test.
        Screen0()->m_touchStates.clear();
        ButtonTestBase::TearDown();
    }

    /// Screen 0 holds exactly these touches, pressed or not.
    static void SetTouches(const std::vector<std::pair<Vector2, bool>>& touches)
    {
        auto& states = Screen0()->m_touchStates;
        states.clear();
        // Ids run from 0 in list order; start equals current, so every touch is stationary.
        bv::u32 id = 0;
        for (const auto& t : touches) {
            bv::Screen::MultiTouchState s;
            s.id = id++;
            s.start = s.current = t.first;
            s.pressed = t.second;
            states.push_back(s);
        }
    }
    static Vector2 P(int x, int y) { return Vector2(Fixed(x), Fixed(y)); }

    /// A point and the bit of the area that holds it (found false: none).
    struct Hit {
        Vector2 p;
        bool found;
        bv::u32 bit;
    };
    /// GetButtonForPoint for every row; a miss leaves the bit untouched.
    void ExpectHits(const std::vector<Hit>& rows)
    {
        for (const Hit& r : rows) {
            SCOPED_TRACE(testing::Message() << r.p.x.ToFloat() << ", " << r.p.y.ToFloat());
            // A sentinel: a miss must leave the out parameter at 0xABCD.
            bv::u32 bit = 0xABCD;
            EXPECT_EQ(overlay_.GetButtonForPoint(r.p, bit), r.found);
            EXPECT_EQ(bit, r.found ? r.bit : 0xABCDu);
        }
    }
    // The bits the overlay handed to input; Pad shows what controller 0 made of them after a
    // Frame.
    static bv::u32 Handed() { return bv::Input::s_pInput->m_virtualButtonState.buttons; }
    static bv::Controller& Pad() { return *bv::Input::s_pInput->GetController(0); }

    /// The overlay drawn the way the window manager leaves GL: blending with
    /// source alpha over a black frame, identity model-view.
    void DrawOverlay()
    {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glDisable(GL_DEPTH_TEST);
        // Blending itself is not enabled here; the colour test checks that Draw leaves it disabled
        // afterwards.
        glDisable(GL_TEXTURE_2D);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        overlay_.Draw();
    }
    /// What GL makes of a colour with alpha 128 blended over black: a quad
    /// drawn through the plain colour path, read back.
    static bvtest::Rgba Reference(GLubyte r, GLubyte g, GLubyte b)
    {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        // Identity projection and model-view stretch the quad over the whole viewport, so the
        // pixel read at 160, 120 lies inside it.
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glColor4ub(r, g, b, 128);
        const GLfloat quad[] = {-1, -1, 1, -1, -1, 1, 1, 1};
        glEnableClientState(GL_VERTEX_ARRAY);
        glVertexPointer(2, GL_FLOAT, 0, quad);
        glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
        glDisableClientState(GL_VERTEX_ARRAY);
        glDisable(GL_BLEND);
        // Blending off and the colour back to white, so later drawing does not inherit this state.
        glColor4ub(255, 255, 255, 255);
        return bvtest::ReadPixel(160, 120);
    }
    static void ExpectPixel(int x, int y, const bvtest::Rgba& want)
    {
        SCOPED_TRACE(testing::Message() << "pixel " << x << ", " << y);
        // Only red, green and blue are compared; alpha is ignored.
        const bvtest::Rgba got = bvtest::ReadPixel(x, y);
        EXPECT_EQ(got.r, want.r);
        EXPECT_EQ(got.g, want.g);
        EXPECT_EQ(got.b, want.b);
    }

    bvfw::VirtualGamepadOverlay overlay_;
};

TEST_F(VirtualGamepadOverlayTest, TouchedSquaresReportTheirBitsTurnedForTheOrientation)
{
    // Centres of the eight squares of the default layout.
    const Vector2 left = P(72, 122), down = P(122, 172), right = P(172, 122), up = P(122, 72), a = P(272, 122),
                  b = P(322, 122), ls = P(22, 72), rs = P(222, 72);
    // At orientation 1 each D-pad square reports the next direction round (left gives up, right
    // down, down left, up right), orientations 2 and 3 turn further, and A, B and the shoulders
    // are reported unturned.
    struct Row {
        bv::u32 orientation;
        Vector2 at;
        bv::u32 reported;
    } rows[] = {
        {0, left, kLeft}, {0, right, kRight}, {0, down, kDown}, {0, up, kUp},
        {1, left, kUp},   {1, right, kDown},  {1, down, kLeft}, {1, up, kRight},
        {2, left, kDown}, {2, right, kUp},    {2, down, kRight}, {2, up, kLeft},
        {3, left, kRight}, {3, right, kLeft}, {3, down, kUp},   {3, up, kDown},
        {1, a, kA},       {2, b, kB},         {3, ls, kLeftShoulder}, {3, rs, kRightShoulder},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << "orientation " << r.orientation << " at " << r.at.x.ToInt() << ", "
                                        << r.at.y.ToInt());
        Screen0()->m_orientation = r.orientation;
        SetTouches({{r.at, true}});
        // HandleInput returns false here even though a square is pressed.
        EXPECT_FALSE(overlay_.HandleInput());
        EXPECT_EQ(Handed(), r.reported);
    }
}

TEST_F(VirtualGamepadOverlayTest, EverySquareReachesTheGameAsItselfInEveryOrientation)
{
    // Through input's own turning, each D-pad square is its own direction on
    // a turned screen; only the controllers' shoulder swap at orientation 3
    // is left.
    struct Square {
        Vector2 at;
        bv::u32 bit;
    } squares[] = {{P(72, 122), kLeft},  {P(122, 172), kDown}, {P(172, 122), kRight}, {P(122, 72), kUp},
                   {P(272, 122), kA},    {P(322, 122), kB},    {P(22, 72), kLeftShoulder}, {P(222, 72), kRightShoulder}};
    for (bv::u32 o = 0; o < 4; ++o) {
        for (const Square& s : squares) {
            SCOPED_TRACE(testing::Message() << "orientation " << o << " bit 0x" << std::hex << s.bit);
            Screen0()->m_orientation = o;
            SetTouches({{s.at, true}});
            overlay_.HandleInput();
            // Frame runs the input system, which moves the virtual buttons onto controller 0.
            Frame();
            bv::u32 want = s.bit;
            if (o == 3 && (s.bit == kLeftShoulder || s.bit == kRightShoulder))
                want = s.bit ^ (kLeftShoulder | kRightShoulder);
            EXPECT_EQ(Pad().current, want);
            // Triggered equals current because nothing was pressed on the previous frame.
            EXPECT_EQ(Pad().triggered, want);
            // The overlay not run: nothing stays pressed.
            SetTouches({});
            Frame();
            EXPECT_EQ(Pad().current, 0u);
        }
    }
}

TEST_F(VirtualGamepadOverlayTest, BordersCountAsInsideAndTheDpadCentreIsEmpty)
{
    // The smallest Fixed step, one raw unit.
    const Fixed e = Fixed::FromRaw(1);
    // The left square spans x 50 to 95 and y 100 to 145 with both edges inside, so one raw unit
    // beyond either edge misses; 120, 120 lies in the D-pad's empty middle, and the right shoulder
    // ends at x 245.
    ExpectHits({
        {P(50, 100), true, kLeft},
        {P(95, 145), true, kLeft},
        {P(95, 100), true, kLeft},
        {Vector2(Fixed(50) - e, Fixed(120)), false, 0},
        {Vector2(Fixed(70), Fixed(145) + e), false, 0},
        {P(120, 120), false, 0},
        {P(100, 150), true, kDown},
        {P(345, 145), true, kB},
        {P(0, 50), true, kLeftShoulder},
        {Vector2(Fixed(245) + e, Fixed(60)), false, 0},
    });
}

TEST_F(VirtualGamepadOverlayTest, OverlappingAreasPressOnlyTheFirst)
{
    overlay_.ClearButtonArea();
    // The two rectangles overlap from 50 to 100 on both axes.
    overlay_.AddRectButtonArea(kA, Rectangle(Fixed(0), Fixed(0), Fixed(100), Fixed(100)));
    overlay_.AddRectButtonArea(kB, Rectangle(Fixed(50), Fixed(50), Fixed(150), Fixed(150)));
    SetTouches({{P(75, 75), true}});
    overlay_.HandleInput();
    // 75, 75 lies in both; A was added first and wins.
    EXPECT_EQ(Handed(), kA);
    SetTouches({{P(125, 125), true}});
    overlay_.HandleInput();
    // Only B holds 125, 125, and the earlier A bit is gone: each HandleInput replaces the handed
    // state.
    EXPECT_EQ(Handed(), kB);
}

TEST_F(VirtualGamepadOverlayTest, SeveralTouchesPressSeveralAreas)
{
    // The third touch is not pressed and the fourth lies in the D-pad's empty middle, so only left
    // and A count.
    SetTouches({{P(72, 122), true}, {P(272, 122), true}, {P(122, 72), false}, {P(120, 120), true}});
    EXPECT_FALSE(overlay_.HandleInput());
    EXPECT_EQ(Handed(), kLeft | kA);
}

TEST_F(VirtualGamepadOverlayTest, CircularAreasHitUpToTheRadius)
{
    overlay_.ClearButtonArea();
    overlay_.AddCirculaturButtonArea(kA, P(100, 100), Fixed(5));
    // Raw INT32_MAX is the largest radius Fixed holds, one raw unit under 32768, and the centre
    // lies far off-screen, so the checks below work at the ends of the Fixed range.
    overlay_.AddCirculaturButtonArea(kB, P(-32000, -32000), Fixed::FromRaw(INT32_MAX));
    // A zero radius still hits its exact centre.
    overlay_.AddCirculaturButtonArea(kUp, P(200, 200), Fixed(0));
    const Fixed e = Fixed::FromRaw(1);
    ExpectHits({
        {P(103, 104), true, kA},                      // distance exactly 5
        {Vector2(Fixed(103), Fixed(104) + e), false, 0},
        {P(95, 100), true, kA},
        {P(100, 100), true, kA},
        {P(200, 200), true, kUp},                     // radius 0: the centre only
        {Vector2(Fixed(200) + e, Fixed(200)), false, 0},
        {P(-32000 + 30000, -32000), true, kB},        // within 32768 of the far centre
        {P(32000, 32000), false, 0},                  // 90 509 away: no wrap makes it near
    });
}

TEST_F(VirtualGamepadOverlayTest, UpAreasDrawWhiteAndPressedAreasRed)
{
    // The expectations come from GL itself, so they carry its own rounding of alpha 128 over
    // black.
    const bvtest::Rgba white = Reference(255, 255, 255);
    const bvtest::Rgba red = Reference(255, 0, 0);
    const bvtest::Rgba black = {0, 0, 0, 255};
    // These guards make sure white and red differ in the green channel before any pixel is
    // compared.
    ASSERT_GT(white.g, 0);
    ASSERT_EQ(red.g, 0);
    ASSERT_GT(red.r, 0);

    // Nothing touched: every square white.
    SetTouches({});
    overlay_.HandleInput();
    EXPECT_EQ(Handed(), 0u);
    DrawOverlay();
    // Centres of all eight squares, with 310, 122 inside B.
    for (const Vector2& c : {P(72, 122), P(122, 172), P(172, 122), P(122, 72), P(272, 122), P(22, 72), P(222, 72),
                             P(310, 122)})
        ExpectPixel(c.x.ToInt(), c.y.ToInt(), white);
    // The D-pad's empty middle draws nothing over the black frame.
    ExpectPixel(120, 120, black);

    // A and left held: those two red, the rest white.
    SetTouches({{P(272, 122), true}, {P(72, 122), true}});
    overlay_.HandleInput();
    DrawOverlay();
    ExpectPixel(272, 122, red);
    ExpectPixel(72, 122, red);
    ExpectPixel(172, 122, white);
    // The square's edges: pixel centres from 50.5 to 94.5 lie inside 50 to 95.
    ExpectPixel(50, 100, red);
    ExpectPixel(94, 144, red);
    ExpectPixel(49, 120, black);
    ExpectPixel(95, 120, black);
    ExpectPixel(72, 99, black);
    ExpectPixel(72, 145, black);
    // Draw leaves blending disabled and the blend function at source alpha.
    EXPECT_EQ(glIsEnabled(GL_BLEND), GL_FALSE);
    EXPECT_EQ(bvtest::GetInteger(GL_BLEND_SRC), GL_SRC_ALPHA);

    // Released: white again.
    SetTouches({{P(272, 122), false}});
    overlay_.HandleInput();
    DrawOverlay();
    ExpectPixel(272, 122, white);
}

}  // namespace

namespace {

TEST_F(VirtualGamepadOverlayTest, SteadyFramesAllocateNothing)
{
    // Without the hook the counter cannot see allocations.
    if (!bvtest::AllocationCounter::Available())
        GTEST_SKIP() << "no allocation hook in this build";
    SetTouches({{P(72, 122), true}, {P(272, 122), true}});
    // One frame runs before counting, so an allocation made only on the first frame falls outside
    // the count.
    overlay_.HandleInput();
    DrawOverlay();
    bvtest::AllocationCounter counter;
    overlay_.HandleInput();
    overlay_.Draw();
    EXPECT_EQ(counter.Count(), 0);
}

}  // namespace
