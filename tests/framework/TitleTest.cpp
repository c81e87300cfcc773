// The framework title headless under the virtual clock, with a test title
// and a small test scene manager: start-up and shutdown, the frame time and
// its stall replacement, throttling, the developer hot-keys and stylus
// corners, the accelerometer simulator, the statistics lines and the gizmo.

#include "framework/BadgeManager.h"
#include "framework/SceneManager.h"
#include "framework/ScreenTransition.h"
#include "framework/Title.h"
#include "framework/UpdateStats.h"

#include "engine/3d/ModelManager.h"
#include "engine/foundation/DownloadManager.h"
#include "engine/foundation/EventListener.h"
#include "engine/foundation/GameHost.h"
#include "engine/foundation/PathRegistry.h"
#include "engine/foundation/Settings.h"
#include "engine/graphics/DebugOverlay.h"
#include "engine/graphics/FontManager.h"
#include "engine/graphics/RenderStats.h"
#include "engine/graphics/Screen.h"
#include "engine/graphics/ScreenManager.h"
#include "engine/graphics/WindowManager.h"
#include "engine/input/Accelerometer.h"
#include "engine/input/Input.h"
#include "engine/sound/SoundPlayer.h"
#include "tests/support/TestScene.h"
#include "tests/support/TestSceneManager.h"
#include "tests/support/TitleFixture.h"

#include "device/DeviceControl.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using bv::Fixed;
using bvtest::SceneLog;
using bvtest::TestSceneManager;

// The scene that the test scene manager is running now.
bvtest::TestScene* Scene()
{
    return TestSceneManager::Get()->GetTestScene();
}

class TitleTest : public bvtest::TitleTest {
protected:
    // Both accessors dereference globals that the title creates on entering; they are null after
    // Leave.
    bv::Settings& Settings() { return *bv::Settings::s_pSettings; }
    bv::GameHost& Host() { return *bv::GameHost::s_pGameHost; }

    // Lets the first scene play and the screen clear.
    void Settle()
    {
        // Returns once the screen is neither faded nor in a transition, which is when the first
        // scene gets input and updates.
        m_stepper->StepUntil([] { return !bvfw::ScreenTransition::sm_pInstance->IsFadedOrTransitioning(); });
    }
};

TEST_F(TitleTest, EnterCreatesTheServicesAndOpensTheTransitionOnTop)
{
    EXPECT_NE(bv::GameHost::s_pGameHost, nullptr);
    EXPECT_NE(bv::PathRegistry::sm_pInstance, nullptr);
    EXPECT_NE(bv::ScreenManager::Get(), nullptr);
    EXPECT_NE(bv::Settings::s_pSettings, nullptr);
    EXPECT_NE(bv::WindowManager::sm_pInstance, nullptr);
    EXPECT_NE(bv::Input::s_pInput, nullptr);
    EXPECT_NE(bv::FontManager::sm_pInstance, nullptr);
    EXPECT_NE(bv::DebugOverlay::sm_pInstance, nullptr);
    EXPECT_NE(bv::DownloadManager::sm_pInstance, nullptr);
    EXPECT_NE(bv::SoundPlayer::m_pSoundPlayer, nullptr);
    EXPECT_NE(bvfw::BadgeManager::sm_pInstance, nullptr);
    EXPECT_NE(bv::ModelManager::sm_pInstance, nullptr);
    ASSERT_NE(bvfw::ScreenTransition::sm_pInstance, nullptr);
    const auto& top = bv::WindowManager::sm_pInstance->GetTopWindows();
    ASSERT_EQ(top.size(), 1u);
    EXPECT_EQ(top[0], bvfw::ScreenTransition::sm_pInstance);
    EXPECT_EQ(bvfw::ScreenTransition::sm_pInstance->GetModelName(), "") << "no model folder holds the file";
}

TEST_F(TitleTest, LeaveDestroysEveryService)
{
    // Leave alone is not what is checked: the title is also destroyed before every global pointer
    // is expected to be null.
    m_title->Leave();
    m_title.reset();
    EXPECT_EQ(bv::GameHost::s_pGameHost, nullptr);
    EXPECT_EQ(bv::PathRegistry::sm_pInstance, nullptr);
    EXPECT_EQ(bv::ScreenManager::Get(), nullptr);
    EXPECT_EQ(bv::Settings::s_pSettings, nullptr);
    EXPECT_EQ(bv::WindowManager::sm_pInstance, nullptr);
    EXPECT_EQ(bv::Input::s_pInput, nullptr);
    EXPECT_EQ(bv::FontManager::sm_pInstance, nullptr);
    EXPECT_EQ(bv::DebugOverlay::sm_pInstance, nullptr);
    EXPECT_EQ(bv::DownloadManager::sm_pInstance, nullptr);
    EXPECT_EQ(bv::SoundPlayer::m_pSoundPlayer, nullptr);
    EXPECT_EQ(bvfw::BadgeManager::sm_pInstance, nullptr);
    EXPECT_EQ(bv::ModelManager::sm_pInstance, nullptr);
    EXPECT_EQ(bvfw::ScreenTransition::sm_pInstance, nullptr);
    EXPECT_EQ(bvfw::SceneManager::sm_pInstance, nullptr);
}

TEST_F(TitleTest, RegistersTheFrameworkSettings)
{
    struct Row {
        const char* name;
        const char* group;
        bv::u32 type;
        bv::s32 value, minimum, maximum, step;
    };
    const bv::u32 B = bv::Setting::kBool, U = bv::Setting::kU32;
    const Row rows[] = {
        {"Sound Duck Amount", "1.Global", U, 10, 0, 100, 5},
        {"Sound Duck Step", "1.Global", U, 4, 1, 10, 1},
        {"Background Music Level", "1.Global", U, 60, 0, 100, 5},
        {"Award All Badges", "1.Global", B, 0, 0, 0, 0},
        {"Disable Random Exhaustive Shuffling", "1.Global", B, 0, 0, 0, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        const auto& cat = Settings().GetCategories().at(r.group);
        bv::Setting* s = Settings().Find(r.name);
        ASSERT_NE(s, nullptr);
        // The setting must appear in its own group's list, not only be findable by name.
        EXPECT_NE(std::find(cat.begin(), cat.end(), s), cat.end());
        EXPECT_EQ(s->type, r.type);
        EXPECT_EQ(s->value, Fixed(r.value));
        // Bool settings carry no range, so minimum, maximum and step are checked only for the U32
        // rows.
        if (r.type == U) {
            EXPECT_EQ(s->minimum, Fixed(r.minimum));
            EXPECT_EQ(s->maximum, Fixed(r.maximum));
            EXPECT_EQ(s->step, Fixed(r.step));
        }
    }
    const std::vector<std::string> debug = {
        "Throttle Framerate", "Erase Save Game", "Print FPS", "Draw Physics", "Print Playing Sounds",
        "Kill All Sounds", "Print Entity Names", "Print Update Times", "Print Textures", "Print Fonts",
        "Print Paths", "Run Automated Test", "Show Animation Test Scene", "Show Sound Test Scene", "Panic Now",
        "Auto orientation", "Accelerometer simulator", "Print GL Stats", "Print Texture Stats"};
    const auto& cat = Settings().GetCategories().at("2.Debug");
    ASSERT_EQ(cat.size(), debug.size());
    for (size_t i = 0; i < debug.size(); ++i) {
        SCOPED_TRACE(debug[i]);
        // The Debug group keeps the order of registration, so this compares index by index.
        EXPECT_EQ(cat[i]->name, debug[i]) << "registration order";
        EXPECT_EQ(cat[i]->type, bv::Setting::kBool);
        EXPECT_EQ(cat[i]->value, Fixed(0));
    }
    // The Global group holds exactly the five rows above and nothing more.
    EXPECT_EQ(Settings().GetCategories().at("1.Global").size(), 5u);
}

TEST_F(TitleTest, AutoOrientationSettingSwitchesTheMainScreen)
{
    bv::Screen* screen = bv::ScreenManager::GetMainScreen();
    EXPECT_FALSE(screen->IsAutoOrientationEnabled());
    Settings().SetBoolValue("Auto orientation", true);
    EXPECT_TRUE(screen->IsAutoOrientationEnabled());
    Settings().SetBoolValue("Auto orientation", false);
    EXPECT_FALSE(screen->IsAutoOrientationEnabled());
}

// 1000 ms passes as it is; above that the frame is a stall and advances
// frames-per-tick x 1/60 s, whole part: 0 for the title's 2.
TEST_F(TitleTest, FrameTimeAndTheStallReplacement)
{
    // Two frames per tick, so a stalled frame is replaced by the whole part of 2/60 s, which is 0.
    Host().framesPerTick = 2;
    Settle();
    struct Case {
        bv::u32 delta;
        bv::u32 expected;
    };
    // 1000 is the largest delta that passes through unchanged; 1001 and 60000 become 0, and 0
    // stays 0.
    const Case cases[] = {{33, 33}, {1000, 1000}, {1001, 0}, {60000, 0}, {0, 0}, {17, 17}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.delta);
        Step(c.delta);
        EXPECT_EQ(m_title->LastFrameMs(), c.expected);
        EXPECT_EQ(Scene()->UpdateTimes().back(), c.expected) << "the scene sees the same time";
    }
    // A host with 60 frames per tick still gets 0; 61 give 1.
    Host().framesPerTick = 61;
    // 5000 ms is above the 1000 ms limit, so the replacement applies with 61 frames per tick.
    Step(5000);
    EXPECT_EQ(m_title->LastFrameMs(), 1u);
}

TEST_F(TitleTest, UpdateZeroesTheDrawCounters)
{
    Settle();
    // Seeded with a nonzero value so that the zeroing done by Update is visible.
    stat_num_texture_binds = stat_num_triangles = stat_num_draw = 7;
    stat_num_tileanim_triangles = stat_num_tileanims = stat_num_tileanim_draw = 7;
    m_title->Update();
    EXPECT_EQ(stat_num_texture_binds, 0u);
    EXPECT_EQ(stat_num_triangles, 0u);
    EXPECT_EQ(stat_num_draw, 0u);
    EXPECT_EQ(stat_num_tileanim_triangles, 0u);
    EXPECT_EQ(stat_num_tileanims, 0u);
    EXPECT_EQ(stat_num_tileanim_draw, 0u);
}

TEST_F(TitleTest, ThrottleSleepsOutTheFramePeriod)
{
    // A target of 30 frames per second gives a period of 1000 / 30 = 33 ms in whole milliseconds.
    Host().targetFrameRate = 30;
    Step(10);
    const bv::u32 before = device::ClockNow();
    Step(10);
    EXPECT_EQ(device::ClockNow() - before, 10u) << "off: no sleep";

    Settings().SetBoolValue("Throttle Framerate", true);
    Step(10);
    // After the first throttled frame the mark equals the host clock, and no sleep has happened
    // yet.
    EXPECT_EQ(m_title->LastThrottleTime(), Host().GetCurrentMilliseconds()) << "the first frame only sets the mark";
    bv::u32 mark = device::ClockNow();
    Step(10);
    // The frame takes 10 ms and the throttle sleeps the other 23 ms, so the virtual clock moves by
    // the whole 33.
    EXPECT_EQ(device::ClockNow() - mark, 33u) << "1000 / 30 = 33 ms per frame";
    mark = device::ClockNow();
    Step(33);
    EXPECT_EQ(device::ClockNow() - mark, 33u) << "a frame of the whole period does not sleep";
    mark = device::ClockNow();
    Step(50);
    // A frame longer than the period is not shortened: the clock moves by 50, and the mark moves
    // up to the new time.
    EXPECT_EQ(device::ClockNow() - mark, 50u);
    EXPECT_EQ(m_title->LastThrottleTime(), Host().GetCurrentMilliseconds());
}

TEST_F(TitleTest, WindowsGetNoInputWhileTheScreenFades)
{
    Settle();
    const bv::u32 before = Scene()->InputCount();
    // Each settled frame gives the scene one input call.
    Step();
    EXPECT_EQ(Scene()->InputCount(), before + 1);
    // Ending the scene starts the fade-out on the next update, and input stops reaching windows
    // from then on.
    TestSceneManager::Get()->DoneScene(bvfw::ExitReason::eDone);
    Step();  // input comes first; the fade-out starts in this frame's update
    EXPECT_EQ(Scene()->InputCount(), before + 2);
    Step();
    Step();
    EXPECT_EQ(Scene()->InputCount(), before + 2) << "the fade-out runs";
}

// --- Developer aids ---------------------------------------------------------

class CheatsTitleTest : public TitleTest {
protected:
    // Turns cheats on for every test built on this fixture; HotKeysNeedCheats switches the device
    // flag back off before settling.
    bool CheatsEnabled() const override { return true; }

    // Two steps make the bits down both this frame and the last, which is what counts as held.
    void Hold(bv::u32 bits)
    {
        device::SetButtons(bits);
        Step();
        Step();
    }

    // A stylus touch at virtual (x, y) held for ms, then released.
    void Tap(int x, int y, bv::u32 ms)
    {
        // The first step registers the touch. The second then advances by ms, and Step(0) lets the
        // release be seen without adding time, so the touch lasts exactly ms.
        device::StylusDown(int16_t(x), int16_t(y));
        Step();
        Step(ms);
        device::StylusUp();
        Step(0);
    }
};

TEST_F(CheatsTitleTest, ShouldersAndHintRequestTheSettingsScene)
{
    Settle();
    // Holding both shoulders for two frames requests nothing on its own.
    Hold(0x40 | 0x80);
    EXPECT_EQ(m_title->SettingsRequests(), 0u);
    // Adding the hint button while both shoulders are still held is what sends the request.
    device::SetButtons(0x40 | 0x80 | 0x200);
    Step();
    EXPECT_EQ(m_title->SettingsRequests(), 1u);
    // The request queues scene 3 and records scene 10, the scene logged as locked below, as the
    // previous one.
    EXPECT_EQ(TestSceneManager::Get()->GetPendingSceneData().id, 3u);
    EXPECT_EQ(TestSceneManager::Get()->GetPendingSceneData().previousScene, 10u);
    EXPECT_EQ(TestSceneManager::Get()->GetSceneData().nextScene[1], 3u) << "slot 1 set before the end";
    EXPECT_EQ(SceneLog().back(), "10:Lock");
}

TEST_F(CheatsTitleTest, RightShoulderAndHintAloneAreTheDumpKeys)
{
    Settle();
    // With only the right shoulder held, adding the hint is handled as a dump key and requests no
    // settings.
    Hold(0x80);
    device::SetButtons(0x80 | 0x200);
    Step();
    EXPECT_EQ(m_title->SettingsRequests(), 0u);
}

TEST_F(CheatsTitleTest, HotKeysNeedCheats)
{
    // The device flag is cleared before settling, so the hot keys stay off even though the fixture
    // enabled cheats.
    device::SetCheatsEnabled(false);
    Settle();
    Hold(0x40 | 0x80);
    device::SetButtons(0x40 | 0x80 | 0x200);
    Step();
    EXPECT_EQ(m_title->SettingsRequests(), 0u);
}

TEST_F(CheatsTitleTest, HotKeysAreIgnoredWhileTheScreenFades)
{
    Settle();
    TestSceneManager::Get()->DoneScene(bvfw::ExitReason::eDone);
    Step();
    // Guards the premise: if the fade had not started, the hot keys would be live and the check
    // below would test something else.
    ASSERT_TRUE(bvfw::ScreenTransition::sm_pInstance->IsFadedOrTransitioning());
    device::SetButtons(0x40 | 0x80);
    Step();
    device::SetButtons(0x40 | 0x80 | 0x200);
    Step();
    EXPECT_EQ(m_title->SettingsRequests(), 0u);
    device::SetButtons(0);
}

TEST_F(CheatsTitleTest, StylusHeldInTheBottomRightCorner)
{
    Settle();
    struct Case {
        const char* what;
        int x, y;
        bv::u32 ms;
        bv::u32 requests;
    };
    // The touch goes down in one frame and comes up ms later.
    const Case cases[] = {
        {"3000 ms is not enough", 310, 230, 3000, 0},
        {"3001 ms is", 310, 230, 3001, 1},
        {"x at right - 15 is outside", 305, 230, 4000, 0},
        {"y at bottom - 15 is outside", 310, 225, 4000, 0},
        {"bottom-left corner dumps", 5, 230, 4000, 0},
    };
    // Each case counts only the requests it adds, so the cases can share one title.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const bv::u32 before = m_title->SettingsRequests();
        Tap(c.x, c.y, c.ms);
        EXPECT_EQ(m_title->SettingsRequests() - before, c.requests);
        // A case that requested settings starts a scene switch, and the next tap must wait until
        // both the fade and the sequencer are finished.
        if (c.requests != 0) {
            // Let the switch finish before the next case.
            m_stepper->StepUntil([] { return !bvfw::ScreenTransition::sm_pInstance->IsFadedOrTransitioning() &&
                                             bvfw::SceneManager::sm_pInstance->GetTransitionSequencer().IsEmpty(); });
        }
    }
}

struct AccelerometerSpy : bv::EventListener<bv::Accelerometer> {
    // Orientation events (type 1) are smaller records; only samples are kept.
    void OnEventOccurred(bv::Accelerometer*, const bv::EventData* data) override
    {
        // Type 0 is the sample record; a type 1 event cast to AccelerometerState would read past
        // its smaller record.
        if (data->type == 0)
            samples.push_back(*static_cast<const bv::AccelerometerState*>(data));
    }
    std::vector<bv::AccelerometerState> samples;
};

TEST_F(CheatsTitleTest, SimulatorTurnsWithTheDPadWhileHintIsHeld)
{
    Settle();
    Settings().SetBoolValue("Accelerometer simulator", true);
    struct Case {
        const char* what;
        Fixed x, y, z;
        bv::u32 buttons;
        Fixed ex, ey, ez;
    };
    // Each turning frame moves an angle by 3 degrees. Subtracting wraps 0 to 357 and 3 to 360,
    // while adding wraps 357 to 0 and 358 to 1, so a decrease can land on 360 but an increase
    // never does.
    const Case cases[] = {
        {"left: Y minus from 0", 0, 0, 0, 0x008, 0, 357, 0},
        {"right: Y plus from 357 wraps to 0", 0, 357, 0, 0x004, 0, 0, 0},
        {"left: Y minus from 3 gives 360", 0, 3, 0, 0x008, 0, 360, 0},
        {"down: X plus", 10, 0, 0, 0x002, 13, 0, 0},
        {"up: X minus", 10, 0, 0, 0x001, 7, 0, 0},
        {"right shoulder: Z minus", 0, 0, 10, 0x080, 0, 0, 7},
        {"left shoulder: Z plus", 0, 0, 358, 0x040, 0, 0, 1},
        {"no hint, no turn", 0, 0, 0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        device::SetButtons(0);
        Step();
        // The angles are set before the press frame and again before the turning frame, so the
        // checked turn starts from the case's values whatever the press frame did to them.
        m_title->SetSimulatorAngles(c.x, c.y, c.z);
        // Held means down this frame and the last: one frame to press, one
        // that turns.
        device::SetButtons(c.buttons | (c.buttons != 0 ? 0x200u : 0u));
        Step();
        m_title->SetSimulatorAngles(c.x, c.y, c.z);
        Step();
        EXPECT_EQ(m_title->GetSimulatorAngleX(), c.ex);
        EXPECT_EQ(m_title->GetSimulatorAngleY(), c.ey);
        EXPECT_EQ(m_title->GetSimulatorAngleZ(), c.ez);
    }
    device::SetButtons(0);
}

// The controller turns the D-pad with the screen; the simulator's rows turn
// it back, so each device key turns the device the same way in every
// orientation.
TEST_F(CheatsTitleTest, SimulatorKeysKeepTheirSenseInEveryOrientation)
{
    Settle();
    Settings().SetBoolValue("Accelerometer simulator", true);
    struct Key {
        bv::u32 bits;
        Fixed ex, ey;
    };
    // For each key the change is the same in all four orientations: right raises Y by 3, left
    // lowers it, down raises X and up lowers it.
    const Key keys[] = {{0x004, 10, 13}, {0x008, 10, 7}, {0x002, 13, 10}, {0x001, 7, 10}};
    for (bv::u32 orientation = 0; orientation < 4; ++orientation) {
        for (const Key& k : keys) {
            SCOPED_TRACE(testing::Message() << "orientation " << orientation << " key " << k.bits);
            // The orientation is written straight into the main screen, and it is put back to 0 at
            // the end.
            bv::ScreenManager::GetMainScreen()->m_orientation = orientation;
            device::SetButtons(0);
            Step();
            device::SetButtons(0x200 | k.bits);
            Step();
            m_title->SetSimulatorAngles(10, 10, 0);
            Step();
            EXPECT_EQ(m_title->GetSimulatorAngleX(), k.ex);
            EXPECT_EQ(m_title->GetSimulatorAngleY(), k.ey);
        }
    }
    bv::ScreenManager::GetMainScreen()->m_orientation = 0;
    device::SetButtons(0);
}

TEST_F(CheatsTitleTest, SimulatorSendsTheTurnedGravityVector)
{
    Settle();
    Settings().SetBoolValue("Accelerometer simulator", true);
    AccelerometerSpy spy;
    bv::Input::s_pInput->GetAccelerometer().AddListener(&spy);
    struct Case {
        double x, y, z;
    };
    const Case cases[] = {{0, 90, 0}, {30, 0, 0}, {0, 45, 0}, {20, 40, 60}, {300, 200, 100}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "/" << c.y << "/" << c.z);
        m_title->SetSimulatorAngles(Fixed(c.x), Fixed(c.y), Fixed(c.z));
        device::SetButtons(0x200);
        Step();
        spy.samples.clear();
        // Reset again after the press frame, so the single sample taken from the next frame is for
        // exactly these angles.
        m_title->SetSimulatorAngles(Fixed(c.x), Fixed(c.y), Fixed(c.z));
        Step();
        ASSERT_EQ(spy.samples.size(), 1u);
        // (0, 0, -1) about Y by -y, then about X by -x, then about Z by -z.
        const long double r = 3.14159265358979323846L / 180;
        long double vx = 0, vy = 0, vz = -1;
        long double a = -c.y * r;
        long double nx = vx * std::cos(a) + vz * std::sin(a), nz = -vx * std::sin(a) + vz * std::cos(a);
        vx = nx;
        vz = nz;
        a = -c.x * r;
        long double ny = vy * std::cos(a) - vz * std::sin(a);
        nz = vy * std::sin(a) + vz * std::cos(a);
        vy = ny;
        vz = nz;
        a = -c.z * r;
        nx = vx * std::cos(a) - vy * std::sin(a);
        ny = vx * std::sin(a) + vy * std::cos(a);
        const bv::AccelerometerState& s = spy.samples[0];
        EXPECT_NEAR(s.x.ToFloat(), double(nx), 2e-3);
        EXPECT_NEAR(s.y.ToFloat(), double(ny), 2e-3);
        EXPECT_NEAR(s.z.ToFloat(), double(nz), 2e-3);
        EXPECT_EQ(s.type, 0u);
        EXPECT_EQ(s.data, 0u);
        // The sample time is the host clock in 16.16 seconds; for example, 1500 ms gives 1500 *
        // 65536 / 1000 = 98304.
        const bv::s64 expectSeconds = (bv::s64(Host().GetCurrentMilliseconds()) << 16) / 1000;
        EXPECT_EQ(s.time.raw, bv::s32(expectSeconds));
    }
    device::SetButtons(0);
    bv::Input::s_pInput->GetAccelerometer().RemoveListener(&spy);
}

TEST_F(CheatsTitleTest, SimulatorWithBothShouldersRequestsSettingsAndTurnsNothing)
{
    Settle();
    Settings().SetBoolValue("Accelerometer simulator", true);
    AccelerometerSpy spy;
    bv::Input::s_pInput->GetAccelerometer().AddListener(&spy);
    // Both shoulders and hint are held together with left on the D-pad.
    device::SetButtons(0x200 | 0x40 | 0x80 | 0x008);
    Step();
    Step();
    // The settings request wins: Y stays at 0 and no sample is sent, so the D-pad does not turn
    // anything in the same frame.
    EXPECT_EQ(m_title->SettingsRequests(), 1u);
    EXPECT_EQ(m_title->GetSimulatorAngleY(), Fixed(0));
    EXPECT_TRUE(spy.samples.empty());
    bv::Input::s_pInput->GetAccelerometer().RemoveListener(&spy);
    device::SetButtons(0);
}

// --- Statistics ---------------------------------------------------------------

TEST_F(CheatsTitleTest, FrameRateLineColourFollowsTheRate)
{
    Settings().SetBoolValue("Print FPS", true);
    struct Case {
        bv::u32 frameMs;
        bv::u32 rate;
        Fixed r, g, b;
    };
    // From the rows: 30 fps and above is green, 20 to 29 is yellow and below 20 is white. 33 ms
    // gives 1000 / 33 = 30 fps, 34 gives 29, 50 gives 20 and 51 gives 19.
    const Case cases[] = {
        {33, 30, 0, 1, 0}, {34, 29, 1, 1, 0}, {50, 20, 1, 1, 0}, {51, 19, 1, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frameMs);
        m_stepper->SetFrameMs(c.frameMs);
        // The rate is read after 45 frames that all use the same frame time.
        m_stepper->Steps(45);
        EXPECT_EQ(m_title->GetFrameRate(), c.rate);
        m_title->PrintStatistics();
        const auto& strings = bv::DebugOverlay::sm_pInstance->GetScreenStrings();
        // Only Print FPS is on, so exactly one line is expected.
        ASSERT_EQ(strings.size(), 1u);
        EXPECT_EQ(strings[0].text, "FPS: " + std::to_string(c.rate));
        EXPECT_EQ(strings[0].colour.x, c.r);
        EXPECT_EQ(strings[0].colour.y, c.g);
        EXPECT_EQ(strings[0].colour.z, c.b);
        EXPECT_FALSE(strings[0].persistent);
        Step();  // the overlay's draw removes the line
    }
}

TEST_F(CheatsTitleTest, StatisticsLinesInOrder)
{
    Step();
    for (const char* key : {"Print FPS", "Print Update Times", "Print GL Stats", "Print Texture Stats", "Print Paths"})
        Settings().SetBoolValue(key, true);
    // Counters are seeded to known values so that every line's numbers can be predicted.
    stat_update_background = 4;
    stat_num_triangles = 12;
    stat_num_draw = 3;
    stat_num_tileanims = 5;
    stat_num_tileanim_triangles = 10;
    stat_num_tileanim_draw = 2;
    // The texture counters are saved here and restored right after printing, while the others are
    // simply reset.
    const bv::u32 textures = stat_num_textures, total = stat_total_used_texture_memory,
                  max = stat_max_used_texture_memory;
    stat_num_textures = 6;
    stat_num_texture_binds = 9;
    // 1.5 MiB and 2 MiB, which print as 1.50 MB and 2.00 MB.
    stat_total_used_texture_memory = 3 * 1024 * 1024 / 2;
    stat_max_used_texture_memory = 2 * 1024 * 1024;
    m_title->PrintStatistics();
    stat_num_textures = textures;
    stat_total_used_texture_memory = total;
    stat_max_used_texture_memory = max;
    stat_update_background = 0;
    std::vector<std::string> texts;
    for (const bv::DebugString& s : bv::DebugOverlay::sm_pInstance->GetScreenStrings())
        texts.push_back(s.text);
    EXPECT_EQ(texts, (std::vector<std::string>{"FPS: 0", "u.bck(ms): 4", "u.plr(ms): 0", "u.agt(ms): 0",
                                               "u.ani(ms): 0", "#tri/#draw: 12/3", "#TA/#tri/#draw: 5/10/2",
                                               "#tex/#bind: 6/9", "TexMem tot/max: 1.50 MB/2.00 MB"}));
    // No frames have been timed, so the rate is 0, which is below 20 and draws white.
    EXPECT_EQ(bv::DebugOverlay::sm_pInstance->GetScreenStrings()[0].colour.x, Fixed(1)) << "0 fps: white";
}

TEST_F(TitleTest, NoStatisticsWithoutCheats)
{
    Settings().SetBoolValue("Print FPS", true);
    Step();
    // Update and Draw are called directly, with Print FPS on but cheats off, and still no line
    // reaches the overlay.
    m_title->Update();
    m_title->Draw();
    EXPECT_TRUE(bv::DebugOverlay::sm_pInstance->GetScreenStrings().empty());
}

// --- Gizmo --------------------------------------------------------------------

TEST_F(TitleTest, GizmoDrawsOverTheFrameWhenTheSimulatorIsOn)
{
    Settle();
    // Keeps presented frames so that LastPresentedFrame can return the one just shown.
    device::KeepPresentedFrames(true);
    Step();
    device::Frame plain;
    ASSERT_TRUE(device::LastPresentedFrame(plain));
    EXPECT_EQ(plain.At(160, 120), 0u) << "nothing but black without the gizmo";
    Settings().SetBoolValue("Accelerometer simulator", true);
    Step();
    device::Frame gizmo;
    ASSERT_TRUE(device::LastPresentedFrame(gizmo));
    // The centre pixel is lit only after the simulator is turned on, and the corner stays black.
    EXPECT_NE(gizmo.At(160, 120), 0u) << "the slab covers the centre";
    EXPECT_EQ(gizmo.At(5, 5), 0u) << "and not the corners";
}

}  // namespace
