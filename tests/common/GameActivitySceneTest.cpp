// The title's activity layer in a running scene: the back button, the click
// and hint sounds with the hint counter and its achievement, the three hidden
// animations and the training overlay, the invalid-input operations, and a
// small activity played through real taps across rounds and two visits, its
// counts kept in the save file between them.

#include "common/GameActivityScene.h"

#include "common/GameQuestionManager.h"
#include "common/GameSaveGame.h"
#include "common/GameSceneManager.h"
#include "common/GameSoundManager.h"
#include "device/DeviceControl.h"
#include "engine/foundation/GameHost.h"
#include "engine/foundation/HashString.h"
#include "engine/foundation/Settings.h"
#include "engine/graphics/TileAnimation.h"
#include "engine/graphics/WindowManager.h"
#include "engine/input/Input.h"
#include "engine/sound/Sound.h"
#include "engine/sound/SoundManager.h"
#include "engine/sound/SoundPlayer.h"
#include "framework/Logger.h"
#include "framework/WaitSeqItem.h"
#include "tests/support/AnimFixture.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

using bv::Fixed;
using bv::Vector2;
using bvfw::QuestionManager;
using game::GameSaveGame;

constexpr bv::u32 kRockHopping = 13;
constexpr int kIndex = int(kRockHopping) - 12;

// Notes every scene end instead of switching.
class RecordingScenes : public game::GameSceneManager {
public:
    std::vector<bvfw::ExitReason::eExitReason> reasons;
    void DoneScene(bvfw::ExitReason::eExitReason reason) override { reasons.push_back(reason); }
};

// Two questions a round; a tap on the left half answers right, on the right
// half wrong; every answer ends its question.
class TapRules : public game::GameQuestionManager {
public:
    TapRules()
    {
        SetMaxLevel(3);
        for (bv::u32 level = 1; level <= 3; ++level)
            SetSublevelsPerLevel(level, 3);
    }
    bv::u32 GetActivityId() override { return kRockHopping; }
    void Setup() override
    {
        GameQuestionManager::Setup();
        SetState(eSetupQuestion);
    }
    void SetupQuestion() override
    {
        GameQuestionManager::SetupQuestion();
        SetState(eAskQuestion);
    }
    void AskQuestion() override
    {
        GameQuestionManager::AskQuestion();
        SetState(eWaitForAnswer);
    }
    void Answer(bool right)
    {
        if (GetState() != eWaitForAnswer)
            return;
        SetState(eProcessAnswer);
        SetState(right ? eFeedbackCa : eFeedbackWa);
        SetState(eFeedbackComplete);
    }
    void RoundComplete() override
    {
        GameQuestionManager::RoundComplete();
        SetQuestionCount(0);
        SetState(eSetupQuestion);
    }
};

class TestActivity : public game::GameActivityScene {
public:
    explicit TestActivity(bool withRules = false) : game::GameActivityScene(true)
    {
        if (withRules)
            rules.reset(new TapRules());
    }
    void Enter() override
    {
        GameActivityScene::Enter();
        if (rules)
            rules->SetState(QuestionManager::eSetup);
    }
    void Update(bv::u32 ms) override
    {
        GameActivityScene::Update(ms);
        if (rules)
            rules->Update(ms);
    }
    void StylusDown(Vector2 position) override
    {
        GameActivityScene::StylusDown(position);
        if (rules && position.y > Fixed(60))
            rules->Answer(position.x < Fixed(160));
    }

    void PromptStylus(bvfw::Sequencer& script, bool keepHide)
    {
        PromptStylusOnDPad(script, m_pStylusAnimation.get(), keepHide);
    }

    bv::TileAnimation* DPad() { return m_pDPadAnimation.get(); }
    bv::TileAnimation* Stylus() { return m_pStylusAnimation.get(); }
    bv::TileAnimation* Overlay() { return m_pTrainingOverlay.get(); }
    bvfw::Button& Back() { return *m_pBackButton; }
    bvfw::Sequencer& Script() { return m_sequencer; }
    bv::Window& InvalidInput() { return m_invalidInputWindow; }

    std::unique_ptr<TapRules> rules;
};

class GameActivitySceneTest : public bvtest::AnimTest {
protected:
    void SetUp() override
    {
        bvtest::AnimTest::SetUp();
        device::SetCurrentPlayer(0);
        device::SetPlayerGrade(0, 1);
        bv::Input::Create(1);
        bv::WindowManager::Create();
        bv::Settings::Create();
        bv::Settings* settings = bv::Settings::s_pSettings;
        settings->RegisterU32("Sound Duck Amount", 15, 0, 100, 5, "1.Global");
        settings->RegisterU32("Sound Duck Step", 5, 1, 10, 1, "1.Global");
        settings->RegisterU32("Background Music Level", 60, 0, 100, 5, "1.Global");
        bv::SoundPlayer::Create(16, false);
        bv::SoundPlayer::m_pSoundPlayer->Initialize("Audio/");
        game::GameSoundManager::Create();
        bvfw::Logger::Create();
        GameSaveGame::Create();
        (void)GameSaveGame::s_pSaveGame->ReadAllData();
        scenes_ = new RecordingScenes();
        bvfw::SceneManager::sm_pInstance = scenes_;
        bvfw::SceneData row{};
        row.id = kRockHopping;
        scenes_->SetSceneData(row);
        WriteAnimations();
    }
    void TearDown() override
    {
        Leave();
        game::GameSceneManager::Destroy();
        GameSaveGame::Destroy();
        bvfw::Logger::Destroy();
        bv::SoundManager::Destroy();
        bv::SoundPlayer::m_pSoundPlayer->Shutdown();
        bv::SoundPlayer::Destroy();
        bv::Settings::Destroy();
        bvtest::AnimTest::TearDown();
    }

    void WriteAnimations()
    {
        auto plain = [this](const char* name, std::vector<std::pair<const char*, int>> sequences) {
            bvtest::AnimFileBuilder b;
            for (const auto& s : sequences)
                b.AddSequence(s.first).AddFrames(s.second, 8, 8, {255, 255, 255, 255}).AddPoint("Origin", 0, 0);
            Write(b, name);
        };
        plain("DPad", {{"Idle", 1}, {"IdleHighlight", 1}});
        plain("Stylus", {{"Show", 1}, {"Blank", 1}});
        plain("TrainingOverlay", {{"Idle", 2}, {"Flash", 3}});
        bvtest::AnimFileBuilder button;
        for (const char* state : {"Active", "Inactive", "Trigger"})
            button.AddSequence(state)
                .AddFrames(1, 32, 32, {0, 255, 0, 255})
                .AddPoint("Origin", 0, 0)
                .AddRect("Hotspot0", 0, 0, 32, 32)
                .AddRect("_bounds", 0, 0, 32, 32);
        Write(button, "BackButton");
    }
    void Clip(const std::string& name)
    {
        bvtest::TempDir::WriteFile(tree_->Title("Audio/" + name + ".ogg"),
                                   bvtest::TempDir::ReadFile(std::string(BV_SOURCE_DIR) +
                                                             "/tests/data/sound/tone_mono.ogg"));
    }

    /// Makes the scene and enters it as the scene manager would.
    TestActivity& Visit(bool withRules = false)
    {
        scene_.reset(new TestActivity(withRules));
        bv::WindowManager::sm_pInstance->OpenWindow(scene_->GetView(0), false);
        scene_->Enter();
        return *scene_;
    }
    void Leave()
    {
        if (!scene_)
            return;
        scene_->Leave();
        bv::WindowManager::sm_pInstance->CloseWindow(scene_->GetView(0));
        scene_.reset();
    }

    /// One frame of the title: clock, host, input, windows' input, then the
    /// scene manager (which updates nothing else here), the scene and sound.
    void Frame(bv::u32 ms = 33)
    {
        device::AdvanceClock(ms);
        device::AdvanceAudio(ms);
        bv::GameHost::s_pGameHost->Update();
        bv::Input::s_pInput->Update(0);
        bv::SoundPlayer::m_pSoundPlayer->Update(ms);
        bv::WindowManager::sm_pInstance->HandleInput();
        scenes_->Update(ms);
        if (scene_)
            scene_->Update(ms);
        bv::SoundManager::sm_pInstance->Update(ms);
    }
    void Tap(int x, int y)
    {
        device::StylusDown(int16_t(x), int16_t(y));
        Frame();
        device::StylusUp();
        Frame();
    }
    static std::string Playing(bv::u32 category)
    {
        bv::Sound* sound = bv::SoundManager::sm_pInstance->GetSound(category);
        return sound ? sound->GetName() : std::string();
    }
    static int Achievements(int64_t id)
    {
        int n = 0;
        for (const device::ActivityLogRecord& r : device::ActivityLog())
            n += r.kind == "AchievementEarned" && r.Number("achievementId") == id;
        return n;
    }

    RecordingScenes* scenes_ = nullptr;
    std::unique_ptr<TestActivity> scene_;
};

TEST_F(GameActivitySceneTest, NewSceneShowsNoneOfItsAnimations)
{
    TestActivity& scene = Visit();
    EXPECT_FALSE(scene.DPad()->IsVisible());
    EXPECT_FALSE(scene.Stylus()->IsVisible());
    EXPECT_FALSE(scene.Overlay()->IsVisible());
    EXPECT_EQ(scene.DPad()->GetCurrentSequenceHash(), bv::HashString("Idle"));
    EXPECT_EQ(scene.Stylus()->GetCurrentSequenceHash(), bv::HashString("Show"));
    EXPECT_STREQ(scene.Back().GetState(), "Active");
}

TEST_F(GameActivitySceneTest, BackButtonAsksForTheWayOutOnce)
{
    Clip("h_OROM_BackSfx_6");
    TestActivity& scene = Visit();

    // Outside the hotspot, hidden or locked: nothing.
    Tap(100, 100);
    scene.Back().SetVisible(false);
    Tap(10, 10);
    scene.Back().SetVisible(true);
    scene.Back().SetLocked(true);
    Tap(10, 10);
    scene.Back().SetLocked(false);
    Frame();
    EXPECT_TRUE(scenes_->reasons.empty());
    EXPECT_EQ(Playing(11), "");
    EXPECT_STREQ(scene.Back().GetState(), "Active");

    device::StylusDown(10, 10);
    Frame();
    EXPECT_EQ(Playing(11).find("h_OROM_BackSfx_6"), 0u) << Playing(11);
    EXPECT_STREQ(scene.Back().GetState(), "Trigger");
    device::StylusUp();
    Frame();
    Frame();
    EXPECT_EQ(scenes_->reasons, (std::vector<bvfw::ExitReason::eExitReason>{bvfw::ExitReason::eLeave}));

    // Resume makes the button active again.
    scene.Pause();
    scene.Resume();
    EXPECT_STREQ(scene.Back().GetState(), "Active");
}

TEST_F(GameActivitySceneTest, HintCountsAndAwardsAchievementOneFromTheSecondPress)
{
    Clip("h_OROM_HintButtonSfx_6");
    Visit();
    GameSaveGame& save = *GameSaveGame::s_pSaveGame;
    ASSERT_EQ(save.GetData_HintPresses(), 0u);

    device::SetButtons(0x200);
    Frame();
    device::SetButtons(0);
    Frame();
    EXPECT_EQ(Playing(6).find("h_OROM_HintButtonSfx_6"), 0u) << Playing(6);
    EXPECT_EQ(save.GetData_HintPresses(), 1u);
    EXPECT_FALSE(save.GetData_Achievements(1));
    EXPECT_EQ(Achievements(31), 0);

    for (uint32_t press = 2; press <= 3; ++press) {
        SCOPED_TRACE(press);
        device::SetButtons(0x200);
        Frame();
        device::SetButtons(0);
        Frame();
        EXPECT_EQ(save.GetData_HintPresses(), press);
        EXPECT_TRUE(save.GetData_Achievements(1));
        // Granted once, logged as platform id 31.
        EXPECT_EQ(Achievements(31), 1);
    }
}

TEST_F(GameActivitySceneTest, ButtonsClickInCategorySix)
{
    Clip("h_OROM_DefaultClickSfx_6");
    Visit();
    for (bv::u32 bit : {0x10u, 0x20u, 0x40u, 0x80u, 0x1u}) {
        SCOPED_TRACE(bit);
        bv::SoundManager::sm_pInstance->Stop(6);
        device::SetButtons(bit);
        Frame();
        device::SetButtons(0);
        EXPECT_EQ(Playing(6).find("h_OROM_DefaultClickSfx_6"), 0u) << Playing(6);
        Frame();
    }
}

TEST_F(GameActivitySceneTest, TrainingOverlayCutsOffTheScriptAndFlashes)
{
    TestActivity& scene = Visit();
    scene.Script().AppendItem(new bvfw::WaitSeqItem(60000));
    Frame();
    scene.ShowTrainingOverlay(true);
    EXPECT_TRUE(scene.Overlay()->IsVisible());
    Frame();
    EXPECT_EQ(scene.Overlay()->GetCurrentSequenceHash(), bv::HashString("Flash"));
    bool sawIdle = false;
    for (int i = 0; i < 60 && !scene.Script().IsEmpty(); ++i) {
        Frame();
        sawIdle = sawIdle || scene.Overlay()->GetCurrentSequenceHash() == bv::HashString("Idle");
    }
    EXPECT_TRUE(scene.Script().IsEmpty());
    EXPECT_TRUE(sawIdle);

    // Hiding leaves the script alone.
    scene.Script().AppendItem(new bvfw::WaitSeqItem(60000));
    scene.ShowTrainingOverlay(false);
    EXPECT_FALSE(scene.Overlay()->IsVisible());
    EXPECT_FALSE(scene.Script().IsEmpty());
}

// The stylus prompt the activities queue when the D-pad is pressed: into an
// empty script only; its hide step outlives an interrupt only when kept.
TEST_F(GameActivitySceneTest, TheDPadQueuesTheStylusPromptIntoAnEmptyScriptOnly)
{
    Clip("QTNA0228");
    TestActivity& scene = Visit();
    bv::TileAnimation& stylus = *scene.Stylus();
    auto items = [](bvfw::Sequencer& script) { return std::distance(script.begin(), script.end()); };
    for (bool keepHide : {false, true}) {
        SCOPED_TRACE(keepHide);
        bvfw::Sequencer script;
        Frame();
        scene.PromptStylus(script, keepHide);
        EXPECT_TRUE(script.IsEmpty()) << "no D-pad press";
        device::SetButtons(0x8);
        Frame();
        device::SetButtons(0);
        script.AppendItem(new bvfw::WaitSeqItem(1));
        scene.PromptStylus(script, keepHide);
        EXPECT_EQ(items(script), 1) << "the script is busy";
        script.Empty();
        scene.PromptStylus(script, keepHide);
        EXPECT_EQ(items(script), 5);

        // Played out: shown with "Show" and the line, hidden a second after it.
        bv::u32 shownMs = 0;
        bool heard = false;
        for (int frame = 0; frame < 200 && !script.IsEmpty(); ++frame) {
            Frame();
            script.Update(33);
            shownMs += stylus.IsVisible() ? 33 : 0;
            heard = heard || Playing(1).find("QTNA0228") == 0;
            EXPECT_TRUE(!stylus.IsVisible() || stylus.GetCurrentSequenceHash() == bv::HashString("Show"));
        }
        EXPECT_TRUE(script.IsEmpty());
        EXPECT_TRUE(heard);
        EXPECT_GE(shownMs, 1000u);
        EXPECT_FALSE(stylus.IsVisible());

        // Cut short while showing: the stylus hides only with the kept step.
        device::SetButtons(0x1);
        Frame();
        device::SetButtons(0);
        scene.PromptStylus(script, keepHide);
        script.Update(33);
        ASSERT_TRUE(stylus.IsVisible());
        script.Interrupt();
        script.Update(33);
        EXPECT_EQ(stylus.IsVisible(), !keepHide);
        stylus.SetVisible(false);
        script.Empty();
    }
}

TEST_F(GameActivitySceneTest, InvalidInputWindowPausesAndCloses)
{
    TestActivity& scene = Visit();
    // Closing a closed window does not resume a paused scene.
    scene.Pause();
    scene.CloseActivityInvalidInputWindow();
    EXPECT_TRUE(scene.IsPaused());
    scene.Resume();

    scene.DPadIsInvalid();
    EXPECT_TRUE(scene.IsPaused());
    EXPECT_NE(scene.InvalidInput().GetWindowState(), bv::Window::eClosed);
    scene.CloseActivityInvalidInputWindow();
    EXPECT_FALSE(scene.IsPaused());
    EXPECT_EQ(scene.InvalidInput().GetWindowState(), bv::Window::eClosed);

    // A pause while it is open closes it and the scene stays paused.
    scene.StylusIsInvalid();
    EXPECT_NE(scene.InvalidInput().GetWindowState(), bv::Window::eClosed);
    scene.Pause();
    EXPECT_EQ(scene.InvalidInput().GetWindowState(), bv::Window::eClosed);
    EXPECT_TRUE(scene.IsPaused());
}

TEST_F(GameActivitySceneTest, CountsPersistAcrossRoundsAndVisits)
{
    GameSaveGame& save = *GameSaveGame::s_pSaveGame;
    ASSERT_EQ(save.GetData_ActivityLevel(kIndex), 2u);
    ASSERT_EQ(save.GetData_ActivitySublevel(kIndex), 1u);
    auto answer = [this](bool right) { Tap(right ? 80 : 240, 150); };

    // Visit 1: round 1 both right; round 2 one wrong (3 of 4, 75 %: a new
    // window); round 3 both right, the first round of the next window.
    Visit(true);
    for (bool right : {true, true, true, false, true, true})
        answer(right);
    EXPECT_EQ(save.GetData_ActivityRound(kIndex), 1u);
    EXPECT_EQ(save.GetData_ActivityCa(kIndex), 2u);
    EXPECT_EQ(save.GetData_ActivityWa(kIndex), 0u);
    EXPECT_EQ(save.GetData_ActivitySublevel(kIndex), 1u);
    Leave();
    ASSERT_TRUE(save.WriteAllData());

    // The record comes back from the file.
    GameSaveGame::Destroy();
    GameSaveGame::Create();
    ASSERT_TRUE(GameSaveGame::s_pSaveGame->ReadAllData());
    GameSaveGame& again = *GameSaveGame::s_pSaveGame;
    EXPECT_EQ(again.GetData_ActivityRound(kIndex), 1u);
    EXPECT_EQ(again.GetData_ActivityCa(kIndex), 2u);

    // Visit 2 finishes the window begun in visit 1: 4 of 4 steps up.
    device::ClearActivityLog();
    TestActivity& scene = Visit(true);
    EXPECT_EQ(scene.rules->GetRoundCount(), 1u);
    answer(true);
    answer(true);
    EXPECT_EQ(scene.rules->GetLevel(), 2u);
    EXPECT_EQ(scene.rules->GetSublevel(), 2u);
    EXPECT_EQ(again.GetData_ActivitySublevel(kIndex), 2u);
    EXPECT_EQ(again.GetData_ActivityRound(kIndex), 0u);
    EXPECT_EQ(again.GetData_ActivityCa(kIndex), 0u);
    int levelUps = 0;
    for (const device::ActivityLogRecord& r : device::ActivityLog())
        levelUps += r.kind == "LevelUp" && r.Text("levelText") == "2.2";
    EXPECT_EQ(levelUps, 1);
    // The taps on the answers never reached the back button.
    EXPECT_TRUE(scenes_->reasons.empty());
}

}  // namespace
