/*
 * Tests Screen and ScreenManager: fixed-point rounding to whole pixels, mapping between device and
 * virtual pixels in the four orientations, and the per-id touch state list. It also covers
 * following the accelerometer for auto-orientation, the manager singleton and presenting a frame.
 * The pure mapping tests build a 320 x 240 Screen directly and set its fields, while the
 * ScreenTest fixture uses screen 0 of the display that DisplayTest sets up. The accelerometer
 * tests create Input first, and several check that a following screen's subscription goes with it
 * through copies, assignments and destruction, including after Input is gone.
 */
#include "engine/foundation/GameHost.h"
#include "engine/foundation/WholePixels.h"
#include "engine/graphics/OpenGLWrapper.h"
#include "engine/graphics/Screen.h"
#include "engine/graphics/ScreenManager.h"
#include "engine/graphics/Window.h"
#include "engine/graphics/WindowManager.h"
#include "engine/input/Accelerometer.h"
#include "engine/input/Input.h"
#include "tests/support/FrameCapture.h"
#include "tests/support/GLFixture.h"
#include "tests/support/TempDir.h"

#include <GLES/gl.h>

#include <memory>

using bv::Fixed;
using bv::Screen;
using bv::Vector2;

namespace {

// Builds a Fixed from its raw 16.16 word, for values no literal gives.
Fixed Raw(int32_t r) { return Fixed::FromRaw(r); }

TEST(WholePixels, WholePartTakesOneMoreOffNegativesWithBit15)
{
    // WholePart matches floor except for negatives whose fraction bits have bit 15 set, which lose
    // one whole more. In two's complement, -100.25 is -101 plus 0.75, bit 15 set, so it gives
    // -102; -100.75 is -101 plus 0.25, so it gives -101. The INT32_MIN + 0x8000 row floors to
    // INT32_MIN, and the extra whole step gives raw 0x7FFF0000.
    const struct {
        Fixed in;
        Fixed whole;
        Fixed floor;
    } table[] = {
        {Fixed(-100.25), Fixed(-102), Fixed(-101)},
        {Fixed(-100.75), Fixed(-101), Fixed(-101)},
        {Fixed(-100.5), Fixed(-102), Fixed(-101)},
        {Fixed(-100), Fixed(-100), Fixed(-100)},
        {Fixed(100.75), Fixed(100), Fixed(100)},
        {Fixed(0.5), Fixed(0), Fixed(0)},
        {Raw(-1), Raw(-0x20000), Raw(-0x10000)},
        {Raw(INT32_MIN), Raw(INT32_MIN), Raw(INT32_MIN)},
        {Raw(INT32_MIN + 0x8000), Raw(0x7FFF0000), Raw(INT32_MIN)},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.in.raw);
        EXPECT_EQ(bv::WholePart(row.in), row.whole);
        EXPECT_EQ(bv::FloorWhole(row.in), row.floor);
    }
}

TEST(ScreenMapping, SidewaysSwapsTheRectangleExactly)
{
    Screen screen(0, 320, 240, 320, 240);
    // Orientations 1 and 2 swap the mapping's right and bottom; 0 and 3 keep them.
    const struct {
        uint32_t orientation;
        int r, b;
    } table[] = {{0, 320, 240}, {1, 240, 320}, {2, 240, 320}, {3, 320, 240}};
    for (const auto& row : table) {
        SCOPED_TRACE(row.orientation);
        screen.m_orientation = row.orientation;
        bv::Rectangle m;
        screen.GetVirtualPixelMapping(m);
        EXPECT_EQ(m, bv::Rectangle(Fixed(0), Fixed(0), Fixed(row.r), Fixed(row.b)));
    }
    // Left and top scale the same way.
    screen.m_virtualRect = bv::Rectangle(Fixed(32), Fixed(24), Fixed(352), Fixed(264));
    // In orientation 1, left reads the stored top and top reads the stored left.
    screen.m_orientation = 1;
    EXPECT_EQ(screen.GetVirtualPixelLeft(), Fixed(24));
    EXPECT_EQ(screen.GetVirtualPixelTop(), Fixed(32));
    screen.m_orientation = 0;
    EXPECT_EQ(screen.GetVirtualPixelLeft(), Fixed(32));
}

TEST(ScreenMapping, StoredRectangleSizeIsTheWholeAbsoluteExtent)
{
    Screen screen(0, 320, 240, 320, 240);
    // Edges given in reverse and with fractions: 100.75 - 0.5 = 100.25 wide,
    // 40.5 high, both cut to whole pixels.
    screen.m_virtualRect = bv::Rectangle(Fixed(100.75), Fixed(50.5), Fixed(0.5), Fixed(10));
    screen.m_orientation = 1;  // the stored rectangle does not turn
    EXPECT_EQ(screen.GetVirtualRectWidth(), Fixed(100));
    EXPECT_EQ(screen.GetVirtualRectHeight(), Fixed(40));
}

TEST(ScreenMapping, DevicePixelsMapToVirtualPixelsInEveryOrientation)
{
    Screen screen(0, 320, 240, 320, 240);
    // The rows fit vx = dx, vy = dy for orientation 0; vx = dy, vy = 319 - dx for 1; vx = 239 -
    // dy, vy = dx for 2; and vx = 319 - dx, vy = 239 - dy for 3. For example, device (319, 239) in
    // orientation 1 gives (239, 0).
    const struct {
        uint32_t orientation;
        int dx, dy, vx, vy;
    } table[] = {
        {0, 0, 0, 0, 0},       {0, 319, 239, 319, 239}, {0, 160, 120, 160, 120},
        {1, 0, 0, 0, 319},     {1, 319, 0, 0, 0},       {1, 319, 239, 239, 0},
        {2, 0, 239, 0, 0},     {2, 0, 0, 239, 0},       {3, 319, 239, 0, 0},
        {3, 0, 0, 319, 239},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(::testing::Message() << "orientation " << row.orientation << " device " << row.dx << ","
                                          << row.dy);
        screen.m_orientation = row.orientation;
        const Vector2 v = screen.GetVirtualPixelFromDevicePixel(Fixed(row.dx), Fixed(row.dy));
        EXPECT_EQ(v.x, Fixed(row.vx));
        EXPECT_EQ(v.y, Fixed(row.vy));
    }
}

TEST(ScreenMapping, LeftOfTheScreenCutsByTheWholePartRule)
{
    Screen screen(0, 320, 240, 320, 240);
    // nx such that 320 * (nx + 1) / 2 = -100.25 and -100.75.
    const Vector2 a = screen.GetVirtualPixelFromDeviceNormalizedPixel(Fixed(-1.0 - 100.25 / 160.0), Fixed(0));
    const Vector2 b = screen.GetVirtualPixelFromDeviceNormalizedPixel(Fixed(-1.0 - 100.75 / 160.0), Fixed(0));
    // Both x values equal WholePart of -100.25 and -100.75 from the first test, not their floor of
    // -101.
    EXPECT_EQ(a.x, Fixed(-102));
    EXPECT_EQ(b.x, Fixed(-101));
}

TEST(ScreenMapping, VirtualToDeviceUsesTheStoredRectangle)
{
    Screen screen(0, 320, 240, 320, 240);
    screen.m_orientation = 1;
    // Although orientation 1 is set, (160, 60) comes back unchanged. No turn is applied, and the
    // stored 320 x 240 rectangle over the 320 x 240 device gives a scale of one.
    const Vector2 d = screen.GetDevicePixelFromVirtualPixel(Fixed(160), Fixed(60));
    EXPECT_EQ(d.x, Fixed(160));
    EXPECT_EQ(d.y, Fixed(60));
}

class ScreenTest : public bvtest::DisplayTest {
protected:
    Screen& Screen0() { return *bv::ScreenManager::Get()->GetScreen(0); }

    // Builds the record for screen pixel (x, y). Normalized coordinates sample the pixel centre,
    // with x rising from -1 at the left edge and y falling from +1 at the top; x = 10 gives (10.5
    // - 160) / 160 = -0.934375. Pressure is 1 only while pressed.
    static bv::TouchStateData Touch(bool pressed, int x, int y, uint32_t id = 0, uint16_t taps = 1)
    {
        bv::TouchStateData d;
        d.normalizedX = (Fixed(x) + Fixed(0.5) - Fixed(160)) / Fixed(160);
        d.normalizedY = (Fixed(120) - Fixed(y) - Fixed(0.5)) / Fixed(120);
        d.rawX = int16_t(x);
        d.rawY = int16_t(y);
        d.touchId = id;
        d.tapCount = taps;
        d.pressure = pressed ? Fixed(1) : Fixed(0);
        d.pressed = pressed;
        return d;
    }
};

TEST_F(ScreenTest, ATouchTriggersThenReleasesForOneUpdateAndIsThenRemoved)
{
    Screen& s = Screen0();
    // The clock moves before the first touch and the time is read from the host afterwards, so the
    // stored time is compared with the clock the state used.
    device::AdvanceClock(100);
    s.UpdateTouchState(Touch(true, 10, 20));
    ASSERT_EQ(s.m_touchStates.size(), 1u);
    const uint32_t t0 = bv::GameHost::s_pGameHost->GetCurrentMilliseconds();
    EXPECT_TRUE(s.m_touchStates[0].triggered);
    EXPECT_TRUE(s.m_touchStates[0].pressed);
    EXPECT_EQ(s.m_touchStates[0].start, Vector2(Fixed(10), Fixed(20)));
    EXPECT_EQ(s.m_touchStates[0].current, Vector2(Fixed(10), Fixed(20)));
    EXPECT_EQ(s.m_touchStates[0].time, t0);

    device::AdvanceClock(16);
    // A later pressed record for the same id clears triggered, keeps start, and moves last and
    // time on.
    s.UpdateTouchState(Touch(true, 30, 40));
    EXPECT_FALSE(s.m_touchStates[0].triggered);
    EXPECT_EQ(s.m_touchStates[0].start, Vector2(Fixed(10), Fixed(20)));
    EXPECT_EQ(s.m_touchStates[0].last, Vector2(Fixed(30), Fixed(40)));
    EXPECT_EQ(s.m_touchStates[0].time, t0 + 16);

    // Releasing records end but leaves current at the last pressed position. The tap count of 2 is
    // what makes WasTouchDoubleTap true.
    s.UpdateTouchState(Touch(false, 31, 41, 0, 2));
    ASSERT_EQ(s.m_touchStates.size(), 1u);
    EXPECT_TRUE(s.m_touchStates[0].IsTouchReleased());
    EXPECT_FALSE(s.m_touchStates[0].pressed);
    EXPECT_EQ(s.m_touchStates[0].end, Vector2(Fixed(31), Fixed(41)));
    EXPECT_EQ(s.m_touchStates[0].current, Vector2(Fixed(30), Fixed(40)));
    EXPECT_TRUE(s.WasTouchDoubleTap());

    // The next record of any kind removes the released state first.
    s.UpdateTouchState(Touch(false, 0, 0));
    ASSERT_EQ(s.m_touchStates.size(), 1u);
    EXPECT_FALSE(s.m_touchStates[0].released);
    EXPECT_FALSE(s.m_touchStates[0].triggered);
    EXPECT_EQ(s.m_touchStates[0].end, Vector2());
    EXPECT_FALSE(s.WasTouchDoubleTap());
}

TEST_F(ScreenTest, ASecondTouchIdIsAppendedAfterTheStylus)
{
    Screen& s = Screen0();
    s.UpdateTouchState(Touch(true, 1, 1, 0));
    s.UpdateTouchState(Touch(true, 2, 2, 7));
    ASSERT_EQ(s.m_touchStates.size(), 2u);
    EXPECT_EQ(s.m_touchStates[0].id, 0u);
    EXPECT_EQ(s.m_touchStates[1].id, 7u);
    // The list holds room for at least five states once touches arrive.
    EXPECT_GE(s.m_touchStates.capacity(), 5u);
    s.ResetTouchState();
    EXPECT_TRUE(s.m_touchStates.empty());
}

TEST_F(ScreenTest, SidewaysTouchesFallInTheTurnedRange)
{
    Screen& s = Screen0();
    s.m_orientation = 1;
    // Each record uses id 0, so state 0 is the one updated and holds the latest position.
    for (int x = 0; x < 320; x += 53)
        for (int y = 0; y < 240; y += 47) {
            s.UpdateTouchState(Touch(true, x, y));
            const Vector2 p = s.m_touchStates[0].current;
            EXPECT_TRUE(p.x >= Fixed(0) && p.x < Fixed(240)) << x << "," << y;
            EXPECT_TRUE(p.y >= Fixed(0) && p.y < Fixed(320)) << x << "," << y;
        }
}

TEST_F(ScreenTest, AutoOrientationFollowsAllowedOrientationEventsOnly)
{
    bv::Input::Create(1);
    bv::Accelerometer& acc = bv::Input::s_pInput->GetAccelerometer();
    Screen& s = Screen0();
    s.EnableAutoOrientation(true);
    // Switching on twice must not subscribe twice, as the single switch-off at the end shows.
    s.EnableAutoOrientation(true);
    EXPECT_TRUE(s.IsAutoOrientationEnabled());

    // A forwarded sample (type word 0) changes nothing by itself.
    bv::AccelerometerState sample(Fixed(0.1), Fixed(0.1), Fixed(-1.0), Fixed(0));
    acc.FireAccelerometerEvent(sample);
    EXPECT_EQ(s.m_orientation, 0u);

    // From these tilts, (0, 0.7) gives orientation 3, (-0.7, 0) gives 1 and (0, -0.7) gives 0.
    acc.UpdateAccelerometerState(bv::AccelerometerState(Fixed(0.0), Fixed(0.7), Fixed(-1.0), Fixed(0)));
    EXPECT_EQ(s.m_orientation, 3u);

    // Mask 1 admits orientation 0 but not 1: the accelerometer reports 1 while the screen stays at
    // 3 until the tilt that gives 0.
    s.SetAllowedOrientations(1);
    acc.UpdateAccelerometerState(bv::AccelerometerState(Fixed(-0.7), Fixed(0.0), Fixed(-1.0), Fixed(0)));
    EXPECT_EQ(acc.GetOrientation(), 1u);
    EXPECT_EQ(s.m_orientation, 3u);
    acc.UpdateAccelerometerState(bv::AccelerometerState(Fixed(0.0), Fixed(-0.7), Fixed(-1.0), Fixed(0)));
    EXPECT_EQ(s.m_orientation, 0u);

    // Subscribed once despite two switches on: one switch off stops it.
    s.SetAllowedOrientations(Screen::kAllOrientations);
    s.EnableAutoOrientation(false);
    // This tilt gives orientation 2, as the last accelerometer test shows; the screen keeps 0
    // because it no longer follows.
    acc.UpdateAccelerometerState(bv::AccelerometerState(Fixed(0.7), Fixed(0.0), Fixed(-1.0), Fixed(0)));
    EXPECT_EQ(s.m_orientation, 0u);
}

TEST_F(ScreenTest, AScreenFollowingTheAccelerometerOutlivesInput)
{
    bv::Input::Create(1);
    Screen0().EnableAutoOrientation(true);
    {
        Screen copy(5, 320, 240, 320, 240);
        copy.EnableAutoOrientation(true);
        // Input goes while both screens still follow, so the copy's destructor and screen 0's
        // later switch-off run with no accelerometer.
        bv::Input::Destroy();
    }  // the copy switches off with no input left: nothing is touched
    EXPECT_TRUE(Screen0().IsAutoOrientationEnabled());
    Screen0().EnableAutoOrientation(false);
    EXPECT_FALSE(Screen0().IsAutoOrientationEnabled());
}

// The accelerometer holds a following screen's address. Under AddressSanitizer
// an orientation event after any of these screens is gone would be a
// use-after-free: the subscription must go and come with the object.
TEST_F(ScreenTest, TheAccelerometerSubscriptionFollowsCopiesAndAssignments)
{
    bv::Input::Create(1);
    bv::Accelerometer& acc = bv::Input::s_pInput->GetAccelerometer();
    const auto tilt = [&acc](double x, double y) {
        acc.UpdateAccelerometerState(bv::AccelerometerState(Fixed(x), Fixed(y), Fixed(-1.0), Fixed(0)));
    };

    // Assigned over: the old value's subscription ends with it.
    std::unique_ptr<Screen> assigned(new Screen(5, 320, 240, 320, 240));
    assigned->EnableAutoOrientation(true);
    *assigned = Screen(6, 320, 240, 320, 240);
    // Assigning a temporary that does not follow ends the subscription the assigned screen had,
    // and the screen takes id 6.
    EXPECT_EQ(assigned->GetId(), 6u);
    EXPECT_FALSE(assigned->IsAutoOrientationEnabled());
    assigned.reset();
    // Any tilt after a reset would reach a destroyed screen if its subscription were left behind.
    tilt(0.0, 0.7);

    // Copied and assigned from a following screen: each copy follows on its
    // own and leaves when it goes.
    std::unique_ptr<Screen> original(new Screen(7, 320, 240, 320, 240));
    original->EnableAutoOrientation(true);
    // Copy construction and copy assignment from a following screen each subscribe the new object.
    std::unique_ptr<Screen> copy(new Screen(*original));
    std::unique_ptr<Screen> target(new Screen());
    *target = *original;
    EXPECT_TRUE(copy->IsAutoOrientationEnabled());
    EXPECT_TRUE(target->IsAutoOrientationEnabled());
    EXPECT_EQ(target->GetId(), 7u);
    original.reset();
    tilt(-0.7, 0.0);
    EXPECT_EQ(copy->m_orientation, 1u);
    EXPECT_EQ(target->m_orientation, 1u);
    copy.reset();
    tilt(0.0, -0.7);
    EXPECT_EQ(target->m_orientation, 0u);
    // Self-assignment must keep the subscription rather than drop it.
    const Screen& same = *target;
    *target = same;
    EXPECT_TRUE(target->IsAutoOrientationEnabled());
    target.reset();
    tilt(0.7, 0.0);
    // With every screen gone, the accelerometer still turns and reports orientation 2.
    EXPECT_EQ(acc.GetOrientation(), 2u);
}

TEST_F(ScreenTest, ManagerIsOneSingletonWithScreenZeroAndTheWrapper)
{
    bv::ScreenManager* m = bv::ScreenManager::Get();
    EXPECT_EQ(bv::ScreenManager::GetPtr(), m);
    // A second Create keeps the existing instance.
    bv::ScreenManager::Create();
    EXPECT_EQ(bv::ScreenManager::Get(), m);
    EXPECT_EQ(m->GetScreenCount(), 1u);
    EXPECT_EQ(m->GetScreen(1), nullptr);
    EXPECT_EQ(bv::ScreenManager::GetMainScreen(), m->GetScreen(0));
    const Screen& s = *m->GetScreen(0);
    EXPECT_EQ(s.GetId(), 0u);
    EXPECT_EQ(s.GetDeviceWidth(), 320);
    EXPECT_EQ(s.GetDeviceHeight(), 240);
    EXPECT_EQ(s.m_virtualRect, bv::Rectangle(Fixed(0), Fixed(0), Fixed(320), Fixed(240)));
    EXPECT_NE(bv::OpenGLWrapper::sm_pInstance, nullptr);
    EXPECT_EQ(device::LastSwapInterval(), 1);

    bv::Screen* out = nullptr;
    Vector2 local;
    // Screen 0 covers the origin, so the global point maps to it with the same coordinates.
    EXPECT_TRUE(m->GlobalToScreen(Vector2(Fixed(3), Fixed(4)), out, local));
    EXPECT_EQ(out, m->GetScreen(0));
    EXPECT_EQ(local, Vector2(Fixed(3), Fixed(4)));

    // An id with no screen leaves the viewport at screen 0's 320 x 240.
    m->SetActiveScreen(99);
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[2], 320);
    EXPECT_EQ(viewport[3], 240);

    bv::ScreenManager::Destroy();
    EXPECT_EQ(bv::ScreenManager::Get(), nullptr);
    EXPECT_EQ(bv::ScreenManager::GetMainScreen(), nullptr);
    EXPECT_EQ(bv::OpenGLWrapper::sm_pInstance, nullptr);
    // Destroying again with no instance must be harmless.
    bv::ScreenManager::Destroy();
}

// A frame drawn through the window manager and presented by the screen
// manager is written as PNG and decodes back to the pixels GL drew.
struct Stripes : bv::Window {
    // Clears only the left 100 columns to (0, 0.5, 1) through the scissor, then turns the scissor
    // off so later clears reach the whole frame.
    void Draw() override
    {
        glEnable(GL_SCISSOR_TEST);
        glScissor(0, 0, 100, 240);
        glClearColor(0.0f, 0.5f, 1.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        glDisable(GL_SCISSOR_TEST);
    }
};

TEST_F(ScreenTest, PresentedFrameIsWrittenAsAPngThatDecodesToTheSamePixels)
{
    bv::WindowManager::Create();
    Stripes stripes;
    bv::WindowManager::sm_pInstance->OpenWindow(&stripes, false);
    // Presented frames are kept so the swap below can be read back as a Frame.
    device::KeepPresentedFrames(true);
    bv::WindowManager::sm_pInstance->m_clearColour[0] = Fixed(1);
    bv::WindowManager::sm_pInstance->Clear();
    bv::WindowManager::sm_pInstance->Draw();
    // The frame buffer is read before SwapBuffers, giving the pixels GL drew to compare with the
    // presented frame.
    const std::vector<bvtest::Rgba> drawn = bvtest::ReadFrameBuffer();
    bv::ScreenManager::Get()->SwapBuffers(0);
    bv::WindowManager::sm_pInstance->CloseWindow(&stripes);

    EXPECT_EQ(device::PresentedFrameCount(), 1u);
    device::Frame frame;
    ASSERT_TRUE(device::LastPresentedFrame(frame));
    const bvtest::TempDir dir;
    const std::string path = dir / "presented.png";
    ASSERT_TRUE(device::WriteFramePng(frame, path));
    bvtest::DecodedPng png;
    ASSERT_TRUE(bvtest::DecodePng(path, png));
    ASSERT_EQ(png.width, 320u);
    ASSERT_EQ(png.height, 240u);
    int wrong = 0;
    // The PNG holds three bytes a pixel in the same order as the read-back, so pixel i starts at
    // rgb[i * 3]. Only the first three mismatches are reported.
    for (size_t i = 0; i < drawn.size(); ++i) {
        const bool same = png.rgb[i * 3] == drawn[i].r && png.rgb[i * 3 + 1] == drawn[i].g &&
                          png.rgb[i * 3 + 2] == drawn[i].b;
        if (!same && wrong++ < 3)
            ADD_FAILURE() << "pixel " << i % 320 << "," << i / 320;
    }
    EXPECT_EQ(wrong, 0);
    // Left stripe from the window, the rest the manager's red clear.
    EXPECT_EQ(drawn[0].b, 255);
    // Pixel 200 lies in row 0 past column 100, outside the window's stripe.
    EXPECT_EQ(drawn[200].r, 255);
}

}  // namespace
