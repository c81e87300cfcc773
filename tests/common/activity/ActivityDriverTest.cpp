// The activity driver on a scene that already exists, the main menu: the
// real title on the placeholder folder, the menu built by the title's
// factory, its spoken tour, a tap aimed at a button's hotspot, the scene end
// it asks for, Home back to the system, and what the title leaves behind.

#include "common/GameSaveGame.h"
#include "common/GameTitle.h"
#include "common/MainMenu.h"
#include "engine/foundation/HashString.h"
#include "engine/graphics/TileAnimation.h"
#include "framework/Button.h"
#include "tests/support/ActivityDriver.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using bvtest::ActivityDriver;

int s_resets = 0;
BV_ACTIVITY_STATIC_RESET(DriverSelfTest) { ++s_resets; }

class ActivityDriverTest : public bvtest::ActivityTest {};

TEST_F(ActivityDriverTest, MainMenuTourThenATapOnAdventureEndsTheSceneTowardTapTraining)
{
    ActivityDriver& d = Driver();
    const int resets = s_resets;
    ASSERT_TRUE(d.Open(game::GameTitle::kMainMenuScene));
    EXPECT_EQ(d.Scenes().GetSceneId(), 31u);
    auto* menu = dynamic_cast<game::MainMenu*>(d.Scenes().GetCurrentMenu());
    ASSERT_NE(menu, nullptr);
    bv::TileAnimation* adventure = menu->GetButton(game::MainMenu::eAdventure)->GetAnimation();
    ASSERT_NE(adventure, nullptr);
    d.Watch(adventure, "Adventure");

    // The first opening since power-on speaks the four buttons, in the
    // dialogue category, then frees input.
    ASSERT_GT(d.StepUntil([&] { return !menu->IsInputLocked(); }, 1500), 0);
    std::vector<ActivityDriver::Clip> tour;
    for (const ActivityDriver::Clip& c : d.Clips())
        if (c.name.rfind("QTNA", 0) == 0)
            tour.push_back(c);
    ASSERT_EQ(tour.size(), 4u);
    const char* kTour[] = {"QTNA0010", "QTNA0011", "QTNA0008", "QTNA0009"};
    for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(tour[i].name, kTour[i]);
        EXPECT_EQ(tour[i].category, tour[0].category);
    }

    d.ClearClips();
    EXPECT_TRUE(d.DoneReasons().empty());
    ASSERT_TRUE(d.TapAnimation(*adventure));
    ASSERT_GT(d.StepUntil([&] { return !d.DoneReasons().empty(); }), 0);
    EXPECT_EQ(d.DoneReasons().front(), bvfw::ExitReason::eDone);
    EXPECT_FALSE(d.Clips().empty());
    EXPECT_FALSE(d.Sequences().empty());
    for (const ActivityDriver::Played& p : d.Sequences())
        EXPECT_EQ(p.label, "Adventure");
    d.UnwatchAll();
    // Tap training was never completed: it comes next.
    ASSERT_GT(d.StepUntil([&] { return !d.Switching() && d.Scene() != nullptr; }), 0);
    EXPECT_EQ(d.Scenes().GetSceneId(), 36u);
    EXPECT_EQ(s_resets, resets);
}

TEST_F(ActivityDriverTest, HomeOnTheMainMenuReturnsToTheSystemAndTheExitLeavesItsRecords)
{
    ActivityDriver& d = Driver();
    ASSERT_TRUE(d.Open(game::GameTitle::kMainMenuScene));
    const uint32_t pops = device::PopAppCount();
    d.Press(ActivityDriver::kHome);
    ASSERT_GT(d.StepUntil([] { return device::PopAppCount() != 0; }, 600), 0);
    EXPECT_EQ(device::PopAppCount(), pops + 1);

    const int resets = s_resets;
    d.Exit();
    EXPECT_EQ(s_resets, resets + 1);
    EXPECT_FALSE(d.Entered());
    const std::vector<device::ActivityLogRecord> log = ActivityDriver::LogRecords();
    ASSERT_GE(log.size(), 2u);
    EXPECT_EQ(log.front().kind, "TitleStart");
    EXPECT_EQ(log.back().kind, "TitleExit");
    EXPECT_EQ(ActivityDriver::LogRecords("TitleExit").size(), 1u);
    // The save record written at the exit counts this start.
    EXPECT_EQ(d.SaveBytes().size(), 404u);
    EXPECT_EQ(d.SaveWord(316), 1u);
}

TEST_F(ActivityDriverTest, FramesAreReadBackAndAimsFollowTheCamera)
{
    ActivityDriver& d = Driver();
    ASSERT_TRUE(d.Open(game::GameTitle::kMainMenuScene));
    d.Step(2);
    device::Frame frame;
    ASSERT_TRUE(d.LastFrame(frame));
    EXPECT_EQ(frame.width, 320u);
    EXPECT_EQ(frame.height, 240u);
    EXPECT_EQ(d.Pixel(5, 5), frame.At(5, 5));
    auto* menu = dynamic_cast<game::MainMenu*>(d.Scenes().GetCurrentMenu());
    ASSERT_NE(menu, nullptr);
    bv::TileAnimation* adventure = menu->GetButton(game::MainMenu::eAdventure)->GetAnimation();
    int x = 0, y = 0;
    ActivityDriver::AimAt(*adventure, nullptr, x, y);
    EXPECT_TRUE(adventure->HitTestBounds(bv::Vector2(bv::Fixed(x), bv::Fixed(y))));
}

}  // namespace

TEST_F(ActivityDriverTest, AFrameDrawnOnTheScreenOnlyWhenReadIsTheFrameTheApplicationPresents)
{
    // The same steps twice: every frame drawn onto the screen's surface,
    // then onto the one-pixel surface with the last drawn again when read.
    device::Frame frames[2];
    uint32_t presented[2] = {0, 0};
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run == 0 ? "every frame" : "when read");
        ActivityDriver::Options options;
        options.drawEveryFrame = run == 0;
        m_driver.reset();
        device::Reset(device::ClockMode::Virtual);
        device::CaptureDebugOutput(true);
        device::TeeDebugOutput(false);
        m_driver.reset(new ActivityDriver(options));
        ActivityDriver& d = Driver();
        ASSERT_TRUE(d.Open(game::GameTitle::kMainMenuScene));
        d.Step(40);
        const uint32_t before = device::PresentedFrameCount();
        ASSERT_TRUE(d.LastFrame(frames[run]));
        presented[run] = device::PresentedFrameCount() - before;
        d.Pixel(0, 0);
        EXPECT_EQ(device::PresentedFrameCount() - before, presented[run]) << "a second read draws again";
    }
    EXPECT_EQ(presented[0], 0u);
    EXPECT_EQ(presented[1], 1u);
    ASSERT_EQ(frames[0].width, frames[1].width);
    ASSERT_EQ(frames[0].height, frames[1].height);
    int differing = 0;
    for (uint32_t y = 0; y < frames[0].height; ++y)
        for (uint32_t x = 0; x < frames[0].width; ++x)
            differing += frames[0].At(x, y) != frames[1].At(x, y) ? 1 : 0;
    EXPECT_EQ(differing, 0);
}
