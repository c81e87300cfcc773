#include "common/TapTrainingMenu.h"

#include "common/GameSaveGame.h"
#include "engine/foundation/PathRegistry.h"
#include "tests/common/MenuSceneFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

namespace {

using bvtest::AnimFileBuilder;

constexpr bv::u32 kScene = 36;

class TapTrainingMenuTest : public gametest::MenuSceneTest {
protected:
    void SetUp() override
    {
        MenuSceneTest::SetUp();
        AnimFileBuilder bg;
        bg.AddSequence("Idle").AddFrames(1, 16, 16, {0, 0, 64, 255}).AddRect("_bounds", 0, 0, 320, 240);
        WriteAnim(bg, "M6_Background");
        // The doubloon's tiles and hotspot sit 150 px right of its position:
        // doubloon i covers x 90 + 60 i to 110 + 60 i, y 32 to 52.
        AnimFileBuilder coin;
        coin.AddSequence("Active").AddFrames(16, 20, 20, {255, 200, 0, 255}).AddRect("Hotspot0", 150, 0, 170, 20)
            .AddRect("_bounds", 150, 0, 170, 20);
        coin.AddSequence("Trigger").AddFrames(4, 20, 20, {255, 255, 255, 255}).AddRect("Hotspot0", 150, 0, 170, 20)
            .AddRect("_bounds", 150, 0, 170, 20);
        WriteAnim(coin, "M6_TapDubloon");
        AnimFileBuilder wipe;
        wipe.AddSequence("Idle").AddFrames(1, 16, 16, {0, 0, 0, 0});
        wipe.AddSequence("FadeOut").AddFrames(3, 16, 16, {0, 0, 0, 255});
        WriteAnim(wipe, "M6_ScreenWipe");
        for (const char* clip : {"QTTV0014", "QTNA0100", "QTTV0015", "QTTV0073", "QTTV0074", "QTTV0075",
                                 "SFX_Shimmer.ogg", "SFX_ScreenTransition.ogg", "SFX_CountTwinkle01.ogg",
                                 "SFX_CountTwinkle02.ogg", "SFX_CountTwinkle03.ogg", "h_OROM_DefaultClickSfx_6",
                                 "h_OROM_HintButtonSfx_6"})
            AddClip(clip);
        gametest::MenuSceneManager::Install(kScene, [](bool first) -> bvfw::Menu* {
            return new game::TapTrainingMenu(first, nullptr, nullptr);
        });
        device::ClearAudioCalls();
        ASSERT_TRUE(Scenes().Jump(kScene));
        ASSERT_TRUE(Settle());
    }

    game::TapTrainingMenu& Menu() { return *static_cast<game::TapTrainingMenu*>(Scenes().GetCurrentMenu()); }

    /// Steps until the instructions have been heard and input unlocks.
    void WaitForInstructions()
    {
        Step();
        for (int i = 0; i < 100 && Menu().IsInputLocked(); ++i)
            Step();
        ASSERT_FALSE(Menu().IsInputLocked());
    }

    static int Count(const std::vector<std::string>& v, const char* name)
    {
        return int(std::count(v.begin(), v.end(), std::string(name)));
    }
};

TEST_F(TapTrainingMenuTest, InstructionsPlayWithInputLockedThenUnlock)
{
    WaitForInstructions();
    std::vector<std::string> s = Started();
    s.erase(std::remove(s.begin(), s.end(), "MUS_Exploring"), s.end());
    EXPECT_EQ(s, (std::vector<std::string>{"SFX_Shimmer", "QTTV0014"}));
}

TEST_F(TapTrainingMenuTest, ThreeDoubloonTapsCountWipeAndEndAsDone)
{
    WaitForInstructions();
    const uint32_t before = Save().GetData_Dubloons();
    device::ClearAudioCalls();
    // Right, left, middle: the count lines follow the number of taps.
    const int xs[] = {220, 100, 160};
    for (int x : xs) {
        Tap(x, 40);
        if (x != xs[2])
            Step(10);  // the count line (200 ms) is heard out
    }
    const std::vector<std::string> s = Started();
    const std::vector<std::string> expected = {"SFX_CountTwinkle01", "QTTV0073", "SFX_CountTwinkle02",
                                               "QTTV0074", "SFX_CountTwinkle03", "QTTV0075"};
    std::vector<std::string> got;
    for (const std::string& n : s)
        if (n != "SFX_ScreenTransition")
            got.push_back(n);
    EXPECT_EQ(got, expected);
    // The transition sound starts with the third tap, before its count line.
    const auto transition = std::find(s.begin(), s.end(), "SFX_ScreenTransition");
    ASSERT_NE(transition, s.end());
    EXPECT_LT(transition - s.begin(), std::find(s.begin(), s.end(), "QTTV0075") - s.begin());
    EXPECT_TRUE(Menu().IsInputLocked());

    EXPECT_TRUE(Save().GetData_TapTrainingDone());
    EXPECT_EQ(Save().GetData_Dubloons(), before + 3);

    // The wipe fades out, then the scene ends with exit reason 2; the change
    // of scene writes the record: offset 300 holds 1, offset 308 the total.
    int frames = 0;
    while (frames < 100 && !Scenes().SwitchRunning()) {
        Step();
        ++frames;
    }
    EXPECT_GT(frames, 1);  // the wipe ran first
    const auto& reasons = static_cast<gametest::MenuSceneManager&>(Scenes()).m_reasons;
    ASSERT_EQ(reasons.size(), 1u);
    EXPECT_EQ(reasons[0], bvfw::ExitReason::eDone);
    ASSERT_TRUE(Settle());
    EXPECT_NE(Scenes().GetSceneId(), kScene);
    const std::string file =
        bvtest::TempDir::ReadFile(bv::PathRegistry::sm_pInstance->m_playerDataPath + "/SaveGame.bin");
    ASSERT_GE(file.size(), 312u);
    EXPECT_EQ(uint8_t(file[300]), 1u);
    uint32_t total = 0;
    std::memcpy(&total, file.data() + 308, 4);
    EXPECT_EQ(total, before + 3);
}

TEST_F(TapTrainingMenuTest, ReminderAfterTenSecondsThenEveryThirty)
{
    WaitForInstructions();
    device::ClearAudioCalls();
    m_stepper->SetFrameMs(500);
    // A frame either side of each expiry: 10 s, then 30 s later.
    Step(18);
    EXPECT_EQ(Count(Started(), "QTNA0100"), 0);
    Step(4);
    EXPECT_EQ(Count(Started(), "QTNA0100"), 1);
    Step(56);
    EXPECT_EQ(Count(Started(), "QTNA0100"), 1);
    Step(4);
    EXPECT_EQ(Count(Started(), "QTNA0100"), 2);
}

TEST_F(TapTrainingMenuTest, TapBesideTheDoubloonsRemindsOnceThenClicks)
{
    WaitForInstructions();
    device::ClearAudioCalls();
    Tap(20, 200);
    Step(10);
    Tap(20, 200);
    Press(0x10);  // A only clicks
    const std::vector<std::string> s = Started();
    EXPECT_EQ(s, (std::vector<std::string>{"QTTV0015", "h_OROM_DefaultClickSfx_6", "h_OROM_DefaultClickSfx_6"}));
    EXPECT_FALSE(Save().GetData_TapTrainingDone());
}

TEST_F(TapTrainingMenuTest, ATappedDoubloonIsIgnored)
{
    WaitForInstructions();
    device::ClearAudioCalls();
    Tap(220, 40);
    ASSERT_EQ(Started(), (std::vector<std::string>{"SFX_CountTwinkle01", "QTTV0073"}));
    // Again while its count line is spoken, and again after: nothing counts,
    // nothing is cut off, no reminder.
    device::ClearAudioCalls();
    Tap(220, 40);
    Step(10);
    Tap(220, 40);
    Step(10);
    const std::vector<device::AudioCall> calls = device::AudioCalls();
    EXPECT_TRUE(std::none_of(calls.begin(), calls.end(), [](const device::AudioCall& c) {
        return c.kind == device::AudioCall::StartFile || c.kind == device::AudioCall::Stop;
    }));
    EXPECT_FALSE(Menu().IsInputLocked());
    EXPECT_FALSE(Save().GetData_TapTrainingDone());

    // The other two still count on from two.
    device::ClearAudioCalls();
    Tap(100, 40);
    Step(10);
    Tap(160, 40);
    const std::vector<std::string> s = Started();
    EXPECT_EQ(Count(s, "QTTV0074"), 1);
    EXPECT_EQ(Count(s, "QTTV0075"), 1);
    EXPECT_TRUE(Save().GetData_TapTrainingDone());
}

TEST_F(TapTrainingMenuTest, TappingACountedDoubloonKeepsTheReminderAwayButCountsNothing)
{
    WaitForInstructions();
    Tap(220, 40);
    device::ClearAudioCalls();
    m_stepper->SetFrameMs(500);
    // 30 s of taps on the one counted doubloon, 5 s apart: each touch starts
    // the 10 s count-down again.
    for (int i = 0; i < 6; ++i) {
        Step(8);
        Tap(220, 40);
    }
    std::vector<std::string> s = Started();
    EXPECT_EQ(Count(s, "QTNA0100"), 0);
    EXPECT_EQ(Count(s, "QTTV0074"), 0);
    EXPECT_FALSE(Save().GetData_TapTrainingDone());
    // Then nothing: the reminder 10 s after the last touch.
    Step(17);
    EXPECT_EQ(Count(Started(), "QTNA0100"), 0);
    Step(4);
    EXPECT_EQ(Count(Started(), "QTNA0100"), 1);
}

TEST_F(TapTrainingMenuTest, InputAfterTheThirdTapIsIgnoredEvenWhenUnlocked)
{
    // Whatever reopens input during the closing wipe, neither a tap on a
    // doubloon, nor one beside them, nor Hint reads past the three count
    // lines or empties the closing script.
    WaitForInstructions();
    const uint32_t before = Save().GetData_Dubloons();
    for (int x : {100, 160, 220}) {
        Tap(x, 40);
        Step(10);
    }
    ASSERT_TRUE(Save().GetData_TapTrainingDone());
    Menu().UnlockInput();
    device::ClearAudioCalls();
    Tap(220, 40);
    Tap(20, 200);
    Press(0x200);
    EXPECT_TRUE(Started().empty());
    EXPECT_EQ(Save().GetData_Dubloons(), before + 3);
    int frames = 0;
    while (frames < 100 && !Scenes().SwitchRunning()) {
        Step();
        ++frames;
    }
    const auto& reasons = static_cast<gametest::MenuSceneManager&>(Scenes()).m_reasons;
    ASSERT_EQ(reasons.size(), 1u);
    EXPECT_EQ(reasons[0], bvfw::ExitReason::eDone);
}

TEST_F(TapTrainingMenuTest, SuspendAndResumeKeepTheLessonsOwnLock)
{
    // During the instructions and during the closing wipe the lesson has
    // locked itself; a suspend and resume leave it locked.
    ASSERT_TRUE(Menu().IsInputLocked());
    Scenes().PauseScene();
    Scenes().ResumeScene();
    EXPECT_TRUE(Menu().IsInputLocked());
    WaitForInstructions();

    const uint32_t before = Save().GetData_Dubloons();
    for (int x : {100, 160, 220}) {
        Tap(x, 40);
        Step(10);
    }
    ASSERT_TRUE(Menu().IsInputLocked());
    ASSERT_FALSE(Scenes().SwitchRunning());
    Scenes().PauseScene();
    EXPECT_TRUE(Scenes().IsScenePaused());
    Scenes().ResumeScene();
    EXPECT_FALSE(Scenes().IsScenePaused());
    EXPECT_TRUE(Menu().IsInputLocked());

    device::ClearAudioCalls();
    Tap(220, 40);
    EXPECT_TRUE(Started().empty());
    int frames = 0;
    while (frames < 100 && !Scenes().SwitchRunning()) {
        Step();
        ++frames;
    }
    const auto& reasons = static_cast<gametest::MenuSceneManager&>(Scenes()).m_reasons;
    ASSERT_EQ(reasons.size(), 1u);
    EXPECT_EQ(reasons[0], bvfw::ExitReason::eDone);
    EXPECT_TRUE(Save().GetData_TapTrainingDone());
    EXPECT_EQ(Save().GetData_Dubloons(), before + 3);
}

TEST_F(TapTrainingMenuTest, TheThirdTapWritesTheRecordBeforeTheSceneChanges)
{
    // A suspend that never comes back (the battery runs out) after the third
    // tap must not lose the lesson or its doubloons.
    WaitForInstructions();
    const uint32_t before = Save().GetData_Dubloons();
    const std::string path = bv::PathRegistry::sm_pInstance->m_playerDataPath + "/SaveGame.bin";
    auto onDisk = [&path](uint8_t& trained, uint32_t& total) {
        const std::string file = bvtest::TempDir::ReadFile(path);
        trained = 0;
        total = 0;
        if (file.size() < 312u)
            return false;
        trained = uint8_t(file[300]);
        std::memcpy(&total, file.data() + 308, 4);
        return true;
    };
    uint8_t trained = 0;
    uint32_t total = 0;
    Tap(100, 40);
    Step(10);
    Tap(160, 40);
    Step(10);
    if (onDisk(trained, total)) {
        ASSERT_EQ(trained, 0u);
    }
    Tap(220, 40);
    ASSERT_FALSE(Scenes().SwitchRunning());
    ASSERT_EQ(Scenes().GetSceneId(), kScene);
    ASSERT_TRUE(onDisk(trained, total));
    EXPECT_EQ(trained, 1u);
    EXPECT_EQ(total, before + 3);
}

}  // namespace
