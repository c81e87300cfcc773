#include "engine/input/Input.h"
#include "engine/input/ScriptController.h"
#include "tests/engine/input/InputFixture.h"
#include "tests/support/AllocationCounter.h"

#include "device/DeviceControl.h"

#include <gtest/gtest.h>

using namespace bv;

namespace {

constexpr u32 kUp = 0x001, kRight = 0x004, kLeft = 0x008, kA = 0x010, kB = 0x020;

class InputTest : public bvtest::InputFixture {
protected:
    // The virtual pixel screen 0 gives a device pixel, by the screen's own
    // conversion: the oracle for what input feeds it.
    static Vector2 V(int x, int y) { return Screen0()->GetVirtualPixelFromDevicePixel(Fixed(x), Fixed(y)); }
    static void Press(int x, int y, uint16_t pressure = 100) { device::PostTouchEvent(pressure, int16_t(x), int16_t(y)); }
    static void Release(int x, int y) { device::PostTouchEvent(0, int16_t(x), int16_t(y)); }
};

TEST_F(InputTest, CornersMapToVirtualPixels)
{
    // Upright the device pixel is the virtual pixel; a quarter turn puts the
    // device's top-left at the bottom-left of the 240 x 320 view.
    struct Row {
        u32 orientation;
        int x, y;
        int vx, vy;
    } rows[] = {{0, 0, 0, 0, 0}, {0, 319, 239, 319, 239}, {1, 0, 0, 0, 319}};
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.orientation << " (" << r.x << ", " << r.y << ")");
        SetOrientation(r.orientation);
        Press(r.x, r.y);
        Frame();
        EXPECT_EQ(Stylus().start, Vector2(Fixed(r.vx), Fixed(r.vy)));
        Release(r.x, r.y);
        Frame();
        Frame();
    }
}

TEST_F(InputTest, TouchPositionsInEveryOrientation)
{
    // Expected virtual pixels worked out apart from the engine, in 16.16 with
    // the half-pixel offset and the whole-part cut; off-screen samples give
    // positions outside the view.
    struct Row {
        int x, y;
        int v[4][2];  // per orientation 0 to 3
    } rows[] = {
        {0, 0, {{0, 0}, {0, 319}, {239, 0}, {319, 239}}},
        {1, 1, {{1, 1}, {1, 318}, {238, 1}, {318, 238}}},
        {37, 211, {{37, 211}, {211, 282}, {28, 37}, {282, 28}}},
        {159, 119, {{159, 119}, {119, 160}, {120, 159}, {160, 120}}},
        {160, 120, {{160, 120}, {120, 159}, {119, 160}, {159, 119}}},
        {250, 3, {{250, 3}, {3, 69}, {236, 250}, {69, 236}}},
        {319, 239, {{319, 239}, {239, 0}, {0, 319}, {0, 0}}},
        {-3, 250, {{-4, 250}, {250, 322}, {-11, -4}, {322, -12}}},
    };
    for (u32 o = 0; o < 4; ++o) {
        SetOrientation(o);
        for (const Row& r : rows) {
            SCOPED_TRACE(testing::Message() << "orientation " << o << " (" << r.x << ", " << r.y << ")");
            const Vector2 expected(Fixed(r.v[o][0]), Fixed(r.v[o][1]));
            Press(r.x, r.y);
            Frame();
            EXPECT_EQ(Stylus().start, expected);
            EXPECT_EQ(Stylus().current, expected);
            Release(r.x, r.y);
            Frame();
            EXPECT_EQ(Stylus().end, expected);
            Frame();
        }
    }
}

TEST_F(InputTest, PressMoveMoveReleaseTakeTwoFrames)
{
    FrameAt(1000);  // clear of the first-release double tap
    Press(10, 20);
    Press(30, 40);
    Press(50, 60);
    Release(55, 65);

    // Frame 1: the press alone; it changes the stylus from up to down.
    Frame();
    ASSERT_EQ(Screen0()->m_touchStates.size(), 1u);
    EXPECT_TRUE(Stylus().pressed);
    EXPECT_TRUE(Stylus().triggered);
    EXPECT_FALSE(Stylus().released);
    EXPECT_EQ(Stylus().start, V(10, 20));
    EXPECT_EQ(Stylus().current, V(10, 20));

    // Frame 2: both moves and the release.
    Frame();
    ASSERT_EQ(Screen0()->m_touchStates.size(), 1u);
    EXPECT_FALSE(Stylus().pressed);
    EXPECT_FALSE(Stylus().triggered);
    EXPECT_TRUE(Stylus().released);
    EXPECT_EQ(Stylus().start, V(10, 20));
    EXPECT_EQ(Stylus().current, V(50, 60));
    EXPECT_EQ(Stylus().end, V(55, 65));
    EXPECT_EQ(Stylus().last, V(55, 65));
    EXPECT_EQ(Stylus().tapCount, 1);
    EXPECT_EQ(Stylus().time, GameHost::s_pGameHost->currentTime);
}

TEST_F(InputTest, PressWithNoFurtherEventIsReleasedNextFrameWhereItWent)
{
    Press(100, 50);
    Frame();
    EXPECT_TRUE(Stylus().triggered);
    Frame();
    EXPECT_TRUE(Stylus().released);
    EXPECT_FALSE(Stylus().pressed);
    EXPECT_EQ(Stylus().end, V(100, 50));
}

TEST_F(InputTest, AfterAReleaseAndAQuietFrameTheStateIsIdle)
{
    FrameAt(1000);  // clear of the first-release double tap
    Press(100, 50);
    Frame();
    Release(120, 70);
    Frame();
    EXPECT_TRUE(Stylus().released);
    Frame();
    ASSERT_EQ(Screen0()->m_touchStates.size(), 1u);
    const Screen::MultiTouchState& s = Stylus();
    EXPECT_FALSE(s.pressed);
    EXPECT_FALSE(s.triggered);
    EXPECT_FALSE(s.released);
    EXPECT_EQ(s.start, Vector2());
    EXPECT_EQ(s.current, Vector2());
    EXPECT_EQ(s.end, Vector2());
    EXPECT_EQ(s.tapCount, 1);  // the last record's
    // Nothing more happens in quiet frames.
    Frame();
    EXPECT_FALSE(Stylus().released || Stylus().triggered || Stylus().pressed);
}

TEST_F(InputTest, PressureIsScaledToOne)
{
    struct Row {
        uint16_t raw;
        int32_t fixedRaw;
    } rows[] = {{100, 0x10000}, {50, 0x8000}, {1, 655}, {65535, 42949017}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.raw);
        Press(5, 5, r.raw);
        Frame();
        EXPECT_EQ(Stylus().pressure.raw, r.fixedRaw);
        Release(5, 5);
        Frame();
        Frame();
    }
}

TEST_F(InputTest, DoubleTapWithin499MsOfThePreviousRelease)
{
    struct Row {
        u32 gap;
        s16 tapCount;
    } rows[] = {{499, 2}, {500, 1}, {100, 2}, {5000, 1}};
    u32 t = 10000;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.gap);
        Press(40, 40);
        FrameAt(t - 20);
        Release(40, 40);
        FrameAt(t);
        Press(40, 40);
        FrameAt(t + 10);
        Release(40, 40);
        FrameAt(t + r.gap);
        EXPECT_TRUE(Stylus().released);
        EXPECT_EQ(Stylus().tapCount, r.tapCount);
        EXPECT_EQ(Screen0()->WasTouchDoubleTap(), r.tapCount == 2);
        t += 10000;
    }
}

TEST_F(InputTest, FirstReleaseNearClockZeroCountsAsDoubleTap)
{
    // The last release starts at 0: kept as the device behaved.
    struct Row {
        u32 at;
        s16 tapCount;
    } rows[] = {{499, 2}, {500, 1}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.at);
        TearDown();
        SetUp();
        Press(1, 1);
        FrameAt(r.at / 2);
        Release(1, 1);
        FrameAt(r.at);
        EXPECT_EQ(Stylus().tapCount, r.tapCount);
    }
}

TEST_F(InputTest, ResumeReleasesAHeldStylusOnceAtItsLastPosition)
{
    Press(10, 20);
    Frame();
    Press(30, 40);
    Release(50, 60);
    Press(70, 80);
    Release(90, 90);
    In().Resume();
    ASSERT_EQ(Screen0()->m_touchStates.size(), 1u);
    EXPECT_TRUE(Stylus().released);
    EXPECT_FALSE(Stylus().pressed);
    // The moves were dropped unread: the release is where the stylus was last seen.
    EXPECT_EQ(Stylus().end, V(10, 20));
    // The queue is empty: the next frame sees no press, only the idle state.
    Frame();
    EXPECT_FALSE(Stylus().pressed || Stylus().triggered || Stylus().released);
}

TEST_F(InputTest, ResumeWithoutAQueuedReleaseOnlyEmptiesTheQueue)
{
    Press(10, 20);
    Frame();
    Press(30, 40);
    In().Suspend();
    In().Resume();
    EXPECT_TRUE(Stylus().pressed);
    EXPECT_TRUE(Stylus().triggered);
    EXPECT_EQ(Stylus().current, V(10, 20));

    // With the stylus up, a queued release is dropped too.
    Release(10, 20);
    Frame();
    Frame();
    Release(10, 20);
    In().Resume();
    EXPECT_FALSE(Stylus().released);
}

TEST_F(InputTest, ButtonsReachTheActiveController)
{
    device::SetButtons(kA);
    Frame();
    Controller* c = In().GetController(0);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(In().m_buttonState.buttons, kA);
    EXPECT_EQ(c->triggered, kA);
    Frame();
    EXPECT_EQ(c->held, kA);
    device::SetButtons(kB);
    Frame();
    EXPECT_EQ(c->released, kA);
    EXPECT_EQ(c->triggered, kB);
}

TEST_F(InputTest, EveryPlayersActiveControllerIsUpdated)
{
    Input::Create(2);
    ScriptController script(false);
    script.SetButtonPressed(kB, true);
    In().PushController(1, &script);
    device::SetButtons(kA);
    Frame();
    EXPECT_EQ(In().GetController(0)->triggered, kA);
    // Player 1's script controller ignores the real buttons.
    EXPECT_EQ(script.current, kB);
    EXPECT_EQ(script.triggered, kB);
    In().PopController(1);
    Frame();
    EXPECT_EQ(In().GetController(1)->triggered, kA);
    EXPECT_EQ(In().GetController(0)->held, kA);
}

TEST_F(InputTest, PushedControllerHidesAndClearsTheActiveOne)
{
    Controller* base = In().GetController(0);
    device::SetButtons(kA);
    Frame();
    Frame();
    EXPECT_EQ(base->held, kA);

    Controller pushed;
    In().PushController(0, &pushed);
    EXPECT_EQ(In().GetController(0), &pushed);
    EXPECT_EQ(base->current | base->held | base->triggered, 0u);
    Frame();
    EXPECT_EQ(pushed.triggered, kA);
    EXPECT_EQ(base->current, 0u);  // not updated while hidden

    In().PopController(0);
    EXPECT_EQ(In().GetController(0), base);
    Frame();
    // Nothing leaked from before: the down button is simply triggered anew.
    EXPECT_EQ(base->triggered, kA);
    EXPECT_EQ(base->held, 0u);
}

TEST_F(InputTest, RemoveControllerTakesItsFirstEntryOnly)
{
    Controller* base = In().GetController(0);
    Controller a, b;
    In().PushController(0, &a);
    In().PushController(0, &b);
    In().PushController(0, &a);
    In().RemoveController(0, &a);
    EXPECT_EQ(In().GetController(0), &b);
    In().RemoveController(0, &b);
    EXPECT_EQ(In().GetController(0), &a);
    In().RemoveController(0, &b);  // not there: nothing changes
    In().PopController(0);
    EXPECT_EQ(In().GetController(0), base);
}

TEST_F(InputTest, PlayersOutOfRangeAndEmptiedStacksAreIgnored)
{
    Controller c;
    EXPECT_EQ(In().GetController(1), nullptr);
    In().PushController(1, &c);
    In().PopController(1);
    In().RemoveController(1, &c);
    In().PopController(0);
    EXPECT_EQ(In().GetController(0), nullptr);
    In().PopController(0);
    Frame();  // no active controller: nothing to update
}

TEST_F(InputTest, ScriptControllerOnTheStackMergesWithTheRealButtons)
{
    ScriptController script(true);
    In().PushController(0, &script);
    script.SetButtonPressed(kA, true);
    device::SetButtons(kB);
    Frame();
    EXPECT_EQ(script.current, kA | kB);
    EXPECT_EQ(In().m_buttonState.buttons, kB);
    In().RemoveController(0, &script);
}

TEST_F(InputTest, CreateReplacesTheExistingInput)
{
    Controller pushed;
    In().PushController(0, &pushed);
    EXPECT_EQ(device::EventListenerCount(), 1u);
    Input::Create(2);
    // The old input unregistered its queue; its controllers are gone (the
    // leak checker would see them otherwise).
    EXPECT_EQ(device::EventListenerCount(), 1u);
    EXPECT_EQ(In().GetPlayerCount(), 2);
    EXPECT_NE(In().GetController(0), &pushed);
    EXPECT_NE(In().GetController(1), nullptr);
    EXPECT_NE(In().GetController(0), In().GetController(1));
    Input::Destroy();
    EXPECT_EQ(Input::s_pInput, nullptr);
    EXPECT_EQ(device::EventListenerCount(), 0u);
    Input::Destroy();
}

TEST_F(InputTest, CloseAppTellsEveryListener)
{
    struct Listener : EventListener<Input> {
        int told = 0;
        EventData last{99, 99};
        void OnEventOccurred(Input*, const EventData* d) override
        {
            ++told;
            last = *d;
        }
    } a, b;
    In().AddListener(&a);
    In().AddListener(&b);
    In().CloseApp();
    EXPECT_EQ(a.told, 1);
    EXPECT_EQ(b.told, 1);
    EXPECT_EQ(a.last.type, 0u);
    EXPECT_EQ(a.last.data, 0u);
    In().RemoveListener(&a);
    In().RemoveListener(&b);
}

TEST_F(InputTest, SteadyFramesAllocateNothing)
{
    if (!bvtest::AllocationCounter::Available())
        GTEST_SKIP() << "needs the sanitizer runtime's malloc hook";
    {
        // The counter works.
        bvtest::AllocationCounter probe;
        char* volatile bytes = new char[3];
        delete[] bytes;
        ASSERT_EQ(probe.Count(), 1);
    }

    device::StylusDown(100, 100);
    device::SetButtons(kA);
    for (int i = 0; i < 4; ++i)
        Frame();
    bvtest::AllocationCounter counter;
    for (int i = 0; i < 50; ++i) {
        device::StylusMove(int16_t(100 + i), 100);
        device::SetButtons(i % 2 ? kA : kA | kB);
        Frame();
    }
    for (int i = 0; i < 50; ++i)
        Frame();
    EXPECT_TRUE(Stylus().pressed);
    // Taps: each release gives way to an idle state and each press to a new one.
    for (int i = 0; i < 10; ++i) {
        device::StylusUp();
        Frame();
        Frame();
        device::StylusDown(int16_t(20 + i), 30);
        Frame();
        Frame();
    }
    EXPECT_EQ(counter.Count(), 0);
    EXPECT_TRUE(Stylus().pressed);
}

// The whole path through the device stand-in's control interface: a scripted
// stylus stroke and buttons, frames stepped on the virtual clock.
TEST_F(InputTest, ScriptedStrokeAndButtonsThroughTheDevice)
{
    Controller* pad = In().GetController(0);
    struct Step {
        const char* what;
        void (*act)();
        bool pressed, triggered, released;
        int cx, cy;  // expected current (or end, on release), device pixels
        u32 current, triggeredMask, releasedMask;
    } steps[] = {
        {"press at (40, 30) with A", [] { device::StylusDown(40, 30); device::PressButtons(kA); },
         true, true, false, 40, 30, kA, kA, 0},
        {"move to (80, 60)", [] { device::StylusMove(80, 60); }, true, false, false, 80, 60, kA, 0, 0},
        {"hold, nothing new", [] {}, true, false, false, 80, 60, kA, 0, 0},
        {"hold again", [] {}, true, false, false, 80, 60, kA, 0, 0},
        {"lift with right", [] { device::StylusUp(); device::PressButtons(kRight); },
         false, false, true, 80, 60, kA | kRight, kRight, 0},
        {"all up", [] { device::SetButtons(0); }, false, false, false, 0, 0, 0, 0, kA | kRight},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        s.act();
        Frame();
        ASSERT_EQ(Screen0()->m_touchStates.size(), 1u);
        const Screen::MultiTouchState& t = Stylus();
        EXPECT_EQ(t.pressed, s.pressed);
        EXPECT_EQ(t.triggered, s.triggered);
        EXPECT_EQ(t.released, s.released);
        if (s.released) {
            EXPECT_EQ(t.end, V(s.cx, s.cy));
        } else if (s.pressed) {
            EXPECT_EQ(t.current, V(s.cx, s.cy));
        }
        EXPECT_EQ(pad->current, s.current);
        EXPECT_EQ(pad->triggered, s.triggeredMask);
        EXPECT_EQ(pad->released, s.releasedMask);
    }
    EXPECT_EQ(Stylus().start, Vector2());  // idle after the release

    // Turned a quarter: right comes out as up, and a touch lands in the 240 x 320 view.
    SetOrientation(1);
    device::PressButtons(kRight | kLeft);
    device::StylusDown(0, 0);
    Frame();
    EXPECT_EQ(pad->triggered, kUp | 0x002u);
    EXPECT_EQ(Stylus().start, Vector2(Fixed(0), Fixed(319)));
}

}  // namespace
