// The exit pop-up: its answers by B, A and touch for each kind of exit, the
// clicks that come before what they announce, navigation, and an answer
// given once per opening.

#include "common/GameExitPopUp.h"

#include "engine/foundation/HashString.h"
#include "engine/graphics/ScreenManager.h"
#include "engine/graphics/TileAnimation.h"
#include "framework/Button.h"
#include "tests/common/TitleSceneFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using bvfw::ExitReason;
using bvtest::AnimFileBuilder;

constexpr bv::u32 kUp = 0x1, kRight = 0x4, kLeft = 0x8;
constexpr bv::u32 kA = 0x10, kB = 0x20, kL = 0x40, kMenu = 0x100, kHint = 0x200;

const AnimFileBuilder::Colour kGrey = {128, 128, 128, 255};

class PopUp : public game::GameExitPopUp {
public:
    bvfw::Button* Yes() { return m_pYes.get(); }
    bvfw::Button* No() { return m_pNo.get(); }
    bv::TileAnimation* Caption() { return m_pCaption.get(); }
};

/// Notes scene ends and resumes.
class Scenes : public bvtest::SceneDoneRecorder {
public:
    int resumed = 0;
    void ResumeScene() override { ++resumed; }
};

class Below : public bv::Window {
public:
    int offered = 0;
    void Draw() override {}
    bool HandleInput() override
    {
        ++offered;
        return true;
    }
};

class GameExitPopUpTest : public bvtest::TitleSceneTest {
protected:
    void SetUp() override
    {
        bvtest::TitleSceneTest::SetUp();
        scenes_.reset();
        scenes_.reset(new Scenes);
        AnimFileBuilder background;
        background.AddSequence("Idle")
            .AddFrames(1, 64, 64, kGrey)
            .AddRect("_bounds", 0, 0, 320, 240)
            .AddPoint("Text", 160, 60)
            .AddPoint("YesButton", 100, 160)
            .AddPoint("NoButton", 220, 160);
        Write(background, "ExitPopUp");
        for (const char* name : {"YesButton", "NoButton"}) {
            AnimFileBuilder button;
            for (const char* state : {"Active", "Inactive", "Select", "Trigger", "Activate", "Prompt"})
                button.AddSequence(state).AddFrames(1, 40, 30, kGrey).AddRect("Hotspot0", 0, 0, 40, 30).AddRect("_bounds", 0, 0, 40, 30);
            Write(button, name);
        }
        AnimFileBuilder caption;
        for (const char* question : {"Exit", "Main", "Activity"})
            caption.AddSequence(question).AddFrames(1, 60, 20, kGrey);
        Write(caption, "ExitPopUpText");
        Clips({"h_OROM_MenuSelectSfx_6", "h_OROM_DefaultClickSfx_6", "h_OROM_BackSfx_6", "CANA0058", "CANA0059",
               "CANA0061"});
        bv::WindowManager::sm_pInstance->OpenWindow(&below_, false);
    }
    void TearDown() override
    {
        bv::WindowManager::sm_pInstance->CloseWindow(&below_);
        bvtest::TitleSceneTest::TearDown();
    }

    Scenes& Recorded() { return static_cast<Scenes&>(*scenes_); }

    /// Asks the question and opens the pop-up over the window below, then
    /// draws once (touches hit only what has been drawn).
    void Ask(PopUp& popUp, bv::u32 kind)
    {
        popUp.ExitPrompt(kind);
        popUp.SetScreen(bv::ScreenManager::GetMainScreen());
        bv::WindowManager::sm_pInstance->OpenWindow(&popUp, false);
        Step();
        bv::WindowManager::sm_pInstance->Draw();
        device::ClearAudioCalls();
        below_.offered = 0;
    }

    /// One frame with these buttons down (and a new touch at x, y when x >= 0),
    /// then everything released.
    void Press(bv::u32 buttons, int x = -1, int y = -1, bool settle = true)
    {
        device::SetButtons(buttons);
        if (x >= 0)
            device::StylusDown(x, y);
        Step();
        device::SetButtons(0);
        device::StylusUp();
        // Long enough for a click to end: a click does not cut the one before.
        for (int i = 0; settle && i < 8; ++i)
            Step();
    }

    static bool IsListed(bv::Window* window)
    {
        const auto& normal = bv::WindowManager::sm_pInstance->GetNormalWindows();
        return std::find(normal.begin(), normal.end(), window) != normal.end();
    }

    Below below_;
};

TEST_F(GameExitPopUpTest, AnswersByKind)
{
    enum Answer { kByB, kByA, kTouchYes, kTouchNo };
    const struct Case {
        const char* what;
        bv::u32 kind;
        Answer answer;
        const char* click;
        uint32_t pops;
        std::vector<ExitReason::eExitReason> reasons;
        int resumed;
        bool closed;
        bool passedBelow;
    } cases[] = {
        {"B on kind 31", 31, kByB, "h_OROM_BackSfx_6", 0, {}, 1, true, true},
        {"touch on No, kind 1", 1, kTouchNo, "h_OROM_BackSfx_6", 0, {}, 1, true, true},
        {"A on Yes, kind 1", 1, kByA, "h_OROM_MenuSelectSfx_6", 1, {}, 0, false, false},
        {"touch on Yes, kind 1", 1, kTouchYes, "h_OROM_MenuSelectSfx_6", 1, {}, 0, false, true},
        {"A on Yes, kind 31", 31, kByA, "h_OROM_MenuSelectSfx_6", 0, {ExitReason::eLeave}, 0, true, false},
        {"touch on Yes, kind 32", 32, kTouchYes, "h_OROM_MenuSelectSfx_6", 0, {ExitReason::eLeave}, 0, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Reasons().clear();
        Recorded().resumed = 0;
        const uint32_t popsBefore = device::PopAppCount();
        PopUp popUp;
        Ask(popUp, c.kind);
        const bool yes = c.click == std::string("h_OROM_MenuSelectSfx_6");
        if (yes)
            bv::SoundManager::sm_pInstance->PlayBackgroundMusic("CANA0058", true);
        if (c.answer == kByA) {
            Press(kRight);  // selects Yes
            EXPECT_EQ(popUp.GetSelectedId(), game::GameExitPopUp::kYesId);
            device::ClearAudioCalls();
            below_.offered = 0;
        }
        const int stopsBefore = Count(device::AudioCall::Stop) + Count(device::AudioCall::StopAll);
        switch (c.answer) {
        case kByB:
            Press(kB, -1, -1, false);
            break;
        case kByA:
            Press(kA, -1, -1, false);
            break;
        case kTouchYes:
            Press(0, 110, 170, false);
            break;
        case kTouchNo:
            Press(0, 230, 170, false);
            break;
        }
        EXPECT_TRUE(popUp.IsInputLocked());
        EXPECT_EQ(below_.offered, c.passedBelow ? 1 : 0);
        if (yes) {  // the music stopped with the answer
            EXPECT_GT(Count(device::AudioCall::Stop) + Count(device::AudioCall::StopAll), stopsBefore);
        }

        // Nothing acts until the click has played to its end.
        bool acted = false;
        for (int i = 0; i < 30; ++i) {
            const bool voices = device::PlayingVoiceCount() > 0;
            Step();
            const bool actsNow = device::PopAppCount() != popsBefore || !Reasons().empty() || Recorded().resumed != 0;
            if (actsNow && !acted) {
                EXPECT_FALSE(voices) << "acted while the click played";
            }
            acted |= actsNow;
        }
        std::vector<std::string> started = StartedClips();
        EXPECT_EQ(std::count(started.begin(), started.end(), std::string(c.click)), 1);
        EXPECT_EQ(device::PopAppCount() - popsBefore, c.pops);
        EXPECT_EQ(Reasons(), c.reasons);
        EXPECT_EQ(Recorded().resumed, c.resumed);
        EXPECT_EQ(popUp.GetWindowState() == bv::Window::eClosed, c.closed);
        EXPECT_EQ(IsListed(&popUp), !c.closed);
        bv::WindowManager::sm_pInstance->CloseWindow(&popUp);
    }
}

TEST_F(GameExitPopUpTest, FirstDirectionSelectsYesThenSidewaysSwitches)
{
    PopUp popUp;
    Ask(popUp, 31);
    EXPECT_EQ(popUp.GetSelected(), nullptr);
    Press(kUp);
    EXPECT_EQ(popUp.GetSelected(), popUp.Yes());
    EXPECT_EQ(StartedClips(), std::vector<std::string>{"h_OROM_MenuSelectSfx_6"});
    Press(kUp);
    EXPECT_EQ(popUp.GetSelected(), popUp.Yes());
    Press(kRight);
    EXPECT_EQ(popUp.GetSelected(), popUp.No());
    Press(kL);
    EXPECT_EQ(popUp.GetSelected(), popUp.Yes());
    Press(kLeft);
    EXPECT_EQ(popUp.GetSelected(), popUp.No());
    EXPECT_EQ(StartedClips().size(), 4u);
    EXPECT_FALSE(popUp.IsInputLocked());
    bv::WindowManager::sm_pInstance->CloseWindow(&popUp);
}

TEST_F(GameExitPopUpTest, TouchBesideTheButtonsAndHintOnlyClick)
{
    PopUp popUp;
    Ask(popUp, 32);
    Press(0, 10, 10);
    Press(kHint);
    EXPECT_EQ(popUp.GetSelected(), nullptr);
    EXPECT_FALSE(popUp.IsInputLocked());
    EXPECT_EQ(StartedClips(), (std::vector<std::string>{"h_OROM_DefaultClickSfx_6", "h_OROM_DefaultClickSfx_6"}));
    bv::WindowManager::sm_pInstance->CloseWindow(&popUp);
}

TEST_F(GameExitPopUpTest, MenuButtonGoesBackAndThePopUpStaysOpen)
{
    PopUp popUp;
    Ask(popUp, 31);
    Press(kMenu);
    EXPECT_EQ(Reasons(), std::vector<ExitReason::eExitReason>{ExitReason::eBack});
    for (int i = 0; i < 5; ++i)
        Step();
    EXPECT_TRUE(IsListed(&popUp));
    EXPECT_EQ(popUp.GetWindowState(), bv::Window::eOpen);
    bv::WindowManager::sm_pInstance->CloseWindow(&popUp);
}

TEST_F(GameExitPopUpTest, AfterAnAnswerInputIsTakenUntilOpenedAgain)
{
    PopUp popUp;
    Ask(popUp, 1);
    Press(kRight);
    Press(kA);  // Yes: the pop-up stays open for the system to end the title
    for (int i = 0; i < 20; ++i)
        Step();
    below_.offered = 0;
    Reasons().clear();
    const uint32_t pops = device::PopAppCount();
    for (bv::u32 buttons : {kA, kB, kMenu, kLeft})
        Press(buttons);
    Press(0, 230, 170);
    for (int i = 0; i < 20; ++i)
        Step();
    EXPECT_EQ(below_.offered, 0);
    EXPECT_TRUE(Reasons().empty());
    EXPECT_EQ(device::PopAppCount(), pops);

    popUp.Open();
    EXPECT_FALSE(popUp.IsInputLocked());
    EXPECT_STREQ(popUp.Yes()->GetState(), "Active");
    EXPECT_STREQ(popUp.No()->GetState(), "Active");
    Press(kB);
    for (int i = 0; i < 20; ++i)
        Step();
    EXPECT_EQ(Recorded().resumed, 1);
    bv::WindowManager::sm_pInstance->CloseWindow(&popUp);
}

TEST_F(GameExitPopUpTest, ATouchAnswerTakesNothingElseFromItsFrame)
{
    // A child taps a button while pressing A in the same frame: the touched
    // answer is the one answer. A second answer from the A press would call
    // PopApp twice (the pop-up stays open for kind 1); for the other kinds
    // the closing step drops it only because it comes first.
    const struct Case {
        const char* what;
        bv::u32 kind;
        bv::u32 buttons;
        int x;
        uint32_t pops;
        std::vector<ExitReason::eExitReason> reasons;
        int resumed;
    } cases[] = {
        {"A and Yes, kind 1", 1, kA, 110, 1, {}, 0},
        {"A and Yes, kind 31", 31, kA, 110, 0, {ExitReason::eLeave}, 0},
        {"A and No", 31, kA, 230, 0, {}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Reasons().clear();
        Recorded().resumed = 0;
        const uint32_t popsBefore = device::PopAppCount();
        PopUp popUp;
        Ask(popUp, c.kind);
        Press(c.buttons, c.x, 170);
        for (int i = 0; i < 30; ++i)
            Step();
        EXPECT_EQ(device::PopAppCount() - popsBefore, c.pops);
        EXPECT_EQ(Reasons(), c.reasons);
        EXPECT_EQ(Recorded().resumed, c.resumed);
        bv::WindowManager::sm_pInstance->CloseWindow(&popUp);
    }
}

TEST_F(GameExitPopUpTest, QuestionFollowsTheKindAndIsNotSpoken)
{
    const struct {
        bv::u32 kind;
        const char* sequence;
    } cases[] = {{31, "Main"}, {32, "Activity"}, {1, "Exit"}, {7, "Exit"}, {0, "Exit"}};
    PopUp popUp;
    for (const auto& c : cases) {
        SCOPED_TRACE("kind " + std::to_string(c.kind));
        popUp.ExitPrompt(c.kind);
        EXPECT_EQ(popUp.GetExitKind(), c.kind);
        EXPECT_EQ(popUp.Caption()->GetCurrentSequenceHash(), bv::HashString(c.sequence));
    }
    bv::WindowManager::sm_pInstance->OpenWindow(&popUp, false);
    for (int i = 0; i < 10; ++i)
        Step();
    EXPECT_TRUE(StartedClips().empty());
    bv::WindowManager::sm_pInstance->CloseWindow(&popUp);

    EXPECT_STREQ(game::ExitPopUpDialogue::PromptFor(1), "CANA0058");
    EXPECT_STREQ(game::ExitPopUpDialogue::PromptFor(31), "CANA0059");
    EXPECT_STREQ(game::ExitPopUpDialogue::PromptFor(32), "CANA0061");
    EXPECT_EQ(game::ExitPopUpDialogue::PromptFor(2), nullptr);
}

}  // namespace
