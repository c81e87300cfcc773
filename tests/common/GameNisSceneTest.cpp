// The title's cut-scene buttons: Home leaves, the other buttons click, a
// skip silences everything, clicks and completes.

#include "common/GameNisScene.h"

#include "common/GameTitleCardNis.h"
#include "common/IntroA1Scene.h"
#include "tests/common/CutSceneFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using bvfw::ExitReason;
using bvtest::AnimFileBuilder;

constexpr bv::u32 kUp = 0x1, kDown = 0x2, kRight = 0x4, kLeft = 0x8;
constexpr bv::u32 kA = 0x10, kB = 0x20, kL = 0x40, kR = 0x80, kMenu = 0x100, kHint = 0x200;

const AnimFileBuilder::Colour kBlue = {0, 0, 255, 255};

const char kClick[] = "h_OROM_DefaultClickSfx_6";
const char kHome[] = "h_OROM_HomeSfx_6";

class GameNisSceneTest : public bvtest::CutSceneTest {
protected:
    void SetUp() override
    {
        bvtest::CutSceneTest::SetUp();
        AnimFileBuilder card;
        card.AddSequence("Idle").AddFrames(2, 16, 16, kBlue);
        Write(card, "GameTitleCard");
        AnimFileBuilder film;
        film.AddSequence("A1_Intro1").AddFrames(40, 16, 16, kBlue);
        Write(film, "IntroOutro");
        Clips({kClick, kHome, "QTNA0005"});
    }

    /// One frame with the buttons (and a new touch when asked) down, then
    /// everything released for a frame.
    static void Press(bvfw::NisScene& scene, bv::u32 buttons, bool touch)
    {
        device::SetButtons(buttons);
        if (touch)
            device::StylusDown(100, 100);
        Run(scene);
        device::SetButtons(0);
        device::StylusUp();
        Run(scene);
    }
};

TEST_F(GameNisSceneTest, TitleButtonsOnAnUnskippableCutScene)
{
    const struct Case {
        const char* what;
        bv::u32 buttons;
        bool touch;
        std::vector<std::string> clips;
        std::vector<ExitReason::eExitReason> reasons;
    } cases[] = {
        {"A", kA, false, {}, {}},
        {"shoulders", kL | kR, false, {}, {}},
        {"a touch", 0, true, {}, {}},
        {"B", kB, false, {kClick}, {}},
        {"D-pad", kUp | kDown | kLeft | kRight, false, {kClick}, {}},
        {"Hint", kHint, false, {kClick}, {}},
        {"Home", kMenu, false, {kHome}, {ExitReason::eLeave}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Reasons().clear();
        game::GameTitleCardNis card;
        card.SetSkippable(false);
        Start(card);
        Run(card);
        Run(card);  // the title line has started
        StartedClips();
        Press(card, c.buttons, c.touch);
        const int stops = Count(device::AudioCall::Stop) + Count(device::AudioCall::StopAll);
        EXPECT_EQ(StartedClips(), c.clips);
        EXPECT_EQ(Reasons(), c.reasons);
        EXPECT_FALSE(card.IsComplete());
        if (c.buttons == kMenu) {  // Home stops the title line
            EXPECT_GT(stops, 0);
        }
        Stop(card);
    }
}

TEST_F(GameNisSceneTest, SkipEmptiesTheScriptSilencesClicksAndCompletes)
{
    const struct {
        const char* what;
        bv::u32 buttons;
        int clicks;
    } cases[] = {{"A", kA, 1}, {"B", kB, 2}, {"a shoulder", kR, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Reasons().clear();
        game::GameTitleCardNis card;
        card.SetSkippable(true);
        Start(card);
        Run(card);
        Run(card);
        ASSERT_GT(device::PlayingVoiceCount(), 0u);
        StartedClips();
        device::SetButtons(c.buttons);
        Run(card);
        device::SetButtons(0);
        EXPECT_TRUE(card.IsComplete());
        EXPECT_EQ(Reasons(), std::vector<ExitReason::eExitReason>{ExitReason::eDone});
        // B skips, then clicks again as a click button.
        EXPECT_EQ(StartedClips(), std::vector<std::string>(size_t(c.clicks), kClick));
        for (int i = 0; i < 60; ++i)
            Run(card);
        // The script was emptied: its own completion never reports.
        EXPECT_EQ(Reasons().size(), 1u);
        Stop(card);
    }
}

TEST_F(GameNisSceneTest, SkipAndHomeInOneFrameSkipFirst)
{
    game::IntroA1Scene intro;
    intro.SetSkippable(true);
    Start(intro);
    device::SetButtons(kA | kMenu);
    Run(intro);
    device::SetButtons(0);
    ASSERT_FALSE(Reasons().empty());
    EXPECT_EQ(Reasons().front(), ExitReason::eDone);
    EXPECT_TRUE(intro.IsComplete());
    Stop(intro);
}

}  // namespace
