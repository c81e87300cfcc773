// The counting scene on the real title and the placeholder content: the
// reward round after rock hopping (one speaker, the total line, the doubloons
// counted up into the save record, the end only after the count-up, the
// scene tables leading on); the mini game from the exploration screens
// (speakers in turn, nothing won, the end as soon as the lines are over);
// taps on overlapping and counted pieces and during the intro; hints and
// reminders; the count-line rule; a round for an unknown previous scene.

#include "common/GameSaveGame.h"
#include "common/GameSceneManager.h"
#include "common/activity/a1/ExplorationScene.h"
#include "common/activity/a8/A8QuestionManager.h"
#include "common/activity/a8/A8Scene.h"
#include "common/activity/a8/TreasureObject.h"
#include "engine/foundation/HashString.h"
#include "engine/graphics/TileAnimation.h"
#include "engine/sound/SoundManager.h"
#include "framework/Button.h"
#include "tests/support/ActivityClips.h"
#include "tests/support/ActivityDriver.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace game {

/// The scene's state, for the tests.
struct A8SceneInspector {
    explicit A8SceneInspector(A8Scene& s) : scene(s) {}
    A8Scene& scene;

    bool& Reward() { return scene.m_bReward; }
    bool& Done() { return scene.m_bDone; }
    bv::u32& Speaker() { return scene.m_iSpeaker; }
    bv::u32& IdleTime() { return scene.m_iIdleTime; }
    bv::u32& HintPresses() { return scene.m_iHintPresses; }
    bv::u32& Total() { return scene.m_iTotal; }
    bv::u32& Count() { return scene.m_iCount; }
    A8QuestionData& Round() { return scene.m_QuestionData; }
    bv::TileAnimation* BackButton() { return scene.m_pBackButton->GetAnimation(); }
};

}  // namespace game

namespace {

using bvfw::QuestionManager;
using bvtest::ActivityDriver;
using game::A8Scene;
using game::A8SceneInspector;
using game::TreasureObject;
namespace T = game::A8Types;

constexpr bv::u32 kScene = 20;
const char* const kHintSfx = "h_OROM_HintButtonSfx_6";

std::string Numbered(const char* prefix, unsigned n)
{
    char name[16];
    std::snprintf(name, sizeof name, "%s%04u", prefix, n);
    return name;
}
// By number counted (1 to 10) and by total (2 to 10).
std::string CrewCount(unsigned n) { return Numbered("QTTL", 88 + n); }
std::string HeroCount(unsigned n) { return Numbered("QTTV", 72 + n); }
std::string HeroineCount(unsigned n) { return Numbered("QTQN", 67 + n); }
std::string HeroTotal(unsigned n) { return Numbered("QTTV", 3 + n); }
std::string HeroineTotal(unsigned n) { return Numbered("QTQN", 1 + n); }

class A8SceneTest : public bvtest::ActivityTest {
protected:
    ActivityDriver::Options DriverOptions() const override
    {
        ActivityDriver::Options options;
        // Longer frames: the same script in fewer sanitised frames.
        options.frameMs = 100;
        return options;
    }

    /// Ends the scene id (built or not) with reason 2 through the scene
    /// manager and waits for the counting scene the tables lead to.
    A8Scene* EnterAfter(bv::u32 previous)
    {
        ActivityDriver& d = Driver();
        d.Start();
        // Built or not (rock hopping has no class: its record is current
        // without a scene), the scene ends through the manager.
        d.Open(previous);
        if (previous == 12)
            game::GameSceneManager::m_iExplorationNextScene = 6;
        EXPECT_EQ(d.Scenes().GetSceneId(), previous);
        d.Scenes().DoneScene(bvfw::ExitReason::eDone);
        EXPECT_EQ(d.Scenes().GetLastFinishedScene(), previous);
        // The pile appears in the scene's first update, during the fade-in.
        if (d.StepUntil(
                [&] {
                    m_scene = d.SceneAs<A8Scene>();
                    return m_scene != nullptr && m_scene->GetObjectCount() != 0;
                },
                200) < 0)
            return nullptr;
        m_shownFrame = d.Frames();
        if (d.StepUntil([&] { return !d.Switching(); }, 200) < 0)
            return nullptr;
        d.ClearDoneReasons();
        return m_scene;
    }

    /// The pile is out and takes taps.
    bool Loaded()
    {
        return m_scene->GetTotal() != 0 && m_scene->GetObjectCount() == m_scene->GetTotal() &&
               m_scene->GetQuestionManager().GetState() == QuestionManager::eWaitForAnswer;
    }
    static bool EffectsPlaying() { return bv::SoundManager::sm_pInstance->IsPlaying(10); }
    bool Quiet() { return m_scene->GetQuestionManager().GetSequencer().IsEmpty(); }
    bool Tap(bv::u32 i) { return Driver().TapAnimation(*m_scene->GetObject(i)->GetAnimation()); }

    std::vector<std::string> ClipsOf(bv::u32 category) { return bvtest::ClipsOf(Driver(), category); }
    static size_t Count(const std::vector<std::string>& names, const std::string& name)
    {
        return bvtest::CountOf(names, name);
    }

    A8Scene* m_scene = nullptr;
    uint32_t m_shownFrame = 0;
};

TEST_F(A8SceneTest, ARewardRoundAfterRockHoppingIsCountedByOneSpeakerAndPaysTheDoubloons)
{
    ActivityDriver& d = Driver();
    d.Start();
    game::GameSaveGame* save = game::GameSaveGame::s_pSaveGame;
    save->SetData_Dubloons(5);
    A8Scene* scene = EnterAfter(13);
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->GetPreviousScene(), 13u);
    EXPECT_TRUE(scene->IsRewarded());
    ASSERT_GT(d.StepUntil([&] { return Loaded(); }, 30), 0);
    const bv::u32 total = scene->GetTotal();
    ASSERT_GE(total, 2u);
    ASSERT_LE(total, 7u);
    for (bv::u32 i = 0; i < total; ++i) {
        EXPECT_EQ(scene->GetQuestionData().m_vObjects[i], T::Dubloon);
        bv::TileAnimation* a = scene->GetObject(i)->GetAnimation();
        EXPECT_EQ(a->GetCurrentSequenceHash(), bv::HashString("Dubloon"));
        EXPECT_TRUE(a->GetLoop());
        EXPECT_TRUE(a->IsVisible());
    }

    ASSERT_GT(d.StepUntil([&] { return Quiet(); }, 200), 0);
    EXPECT_EQ(ClipsOf(1), (std::vector<std::string>{"QTQN0001", "QTQN0002"}));
    // A reward round restarts the exploring music.
    EXPECT_EQ(d.Scenes().GetBackgroundMusic().GetName(), "MUS_Exploring");
    EXPECT_TRUE(d.Scenes().GetBackgroundMusic().IsPlaying());
    d.ClearClips();
    for (bv::u32 i = 0; i < total; ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(Tap(i));
        EXPECT_EQ(scene->GetCount(), i + 1);
        EXPECT_TRUE(scene->GetObject(i)->IsCounted());
        if (i + 1 < total) {
            EXPECT_EQ(scene->GetObject(i)->GetAnimation()->GetCurrentSequenceHash(),
                      bv::HashString("Dubloon_Selected"));
            // The next tap once this count line has started (it cuts it off)
            // and the sparkle is over (the effects' category holds two).
            ASSERT_GT(d.StepUntil([&] { return ClipsOf(1).size() == i + 1 && !EffectsPlaying(); }, 50), 0);
        }
    }
    // The last tap: the pile drops at once, the sparkle, the count and the total follow.
    EXPECT_TRUE(scene->IsDone());
    // No reminder once the last piece is counted.
    A8SceneInspector(*scene).IdleTime() = 29950;
    for (bv::u32 i = 0; i < total; ++i) {
        bv::TileAnimation* a = scene->GetObject(i)->GetAnimation();
        EXPECT_EQ(a->GetCurrentSequenceHash(), bv::HashString("Dubloon_Drop")) << i;
        EXPECT_FALSE(a->GetLoop());
    }
    bool sawCountUp = false;
    ASSERT_GT(d.StepUntil(
                  [&] {
                      if (!d.DoneReasons().empty())
                          return true;
                      sawCountUp = sawCountUp || scene->GetDubloonCounter().IsRunning();
                      return false;
                  },
                  400),
              0);
    // It ended only once the lines were over and the count-up had stopped.
    EXPECT_TRUE(sawCountUp);
    EXPECT_FALSE(scene->GetDubloonCounter().IsRunning());
    EXPECT_TRUE(Quiet());
    EXPECT_EQ(d.DoneReasons(), std::vector<bvfw::ExitReason::eExitReason>{bvfw::ExitReason::eDone});
    EXPECT_EQ(save->GetData_Dubloons(), 5u + total);
    EXPECT_EQ(scene->GetDubloonCounter().GetShownCount(), 5u + total);

    // One speaker, the heroine, counted every number; the hero said the total.
    std::vector<std::string> voice;
    for (bv::u32 n = 1; n <= total; ++n)
        voice.push_back(HeroineCount(n));
    voice.push_back(HeroTotal(total));
    EXPECT_EQ(ClipsOf(1), voice);
    const std::vector<std::string> effects = ClipsOf(10);
    ASSERT_EQ(effects.size(), total + 1);
    EXPECT_EQ(Count(effects, "SFX_TinklingDrop"), 1u);
    // The drop plays at the tap, before the last sparkle starts.
    EXPECT_EQ(effects[total - 1], "SFX_TinklingDrop");
    for (const std::string& e : effects) {
        if (e == "SFX_TinklingDrop")
            continue;
        EXPECT_EQ(e.substr(0, 17), "SFX_CountTwinkle0");
        EXPECT_TRUE(e.size() == 18 && e[17] >= '1' && e[17] <= '9') << e;
    }

    // The tables lead back to the exploration screens, or in activity mode
    // to the picker.
    EXPECT_EQ(d.Scenes().GetPendingSceneData().id, 12u);
    d.Scenes().SetGameMode(game::GameSceneManager::eActivityMode);
    EXPECT_EQ(d.Scenes().GetNextScene(bvfw::ExitReason::eDone).id, 32u);
    d.Scenes().SetGameMode(game::GameSceneManager::eStoryMode);
    EXPECT_EQ(d.Scenes().GetLastFinishedScene(), kScene);
}

TEST_F(A8SceneTest, AMiniGameFromTheExplorationScreensTakesTurnsAndPaysNothing)
{
    ActivityDriver& d = Driver();
    d.Start();
    game::GameSaveGame* save = game::GameSaveGame::s_pSaveGame;
    save->SetData_Dubloons(5);
    A8Scene* scene = EnterAfter(12);
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->GetPreviousScene(), 12u);
    EXPECT_FALSE(scene->IsRewarded());
    ASSERT_GT(d.StepUntil([&] { return Loaded(); }, 30), 0);
    const bv::u32 total = scene->GetTotal();
    ASSERT_GE(total, 2u);
    ASSERT_LE(total, 10u);
    const bool doubloons = scene->GetQuestionData().m_vObjects.front() == T::Dubloon;
    A8SceneInspector(*scene).Speaker() = 2;
    ASSERT_GT(d.StepUntil([&] { return Quiet(); }, 200), 0);
    d.ClearClips();

    for (bv::u32 i = 0; i < total; ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(Tap(i));
        if (i + 1 < total) {
            ASSERT_GT(d.StepUntil([&] { return ClipsOf(1).size() == i + 1; }, 50), 0);
        }
    }
    // No reward: the scene ends in the frame its last line is over.
    bool sawCountUp = false;
    ASSERT_GT(d.StepUntil(
                  [&] {
                      sawCountUp = sawCountUp || scene->GetDubloonCounter().IsRunning();
                      return Quiet();
                  },
                  200),
              0);
    EXPECT_EQ(d.DoneReasons(), std::vector<bvfw::ExitReason::eExitReason>{bvfw::ExitReason::eDone});
    EXPECT_FALSE(sawCountUp);
    EXPECT_EQ(save->GetData_Dubloons(), 5u);

    // Third crew member, hero, heroine, and round again from a start at 2.
    std::vector<std::string> voice;
    for (bv::u32 n = 1; n <= total; ++n) {
        const bv::u32 speaker = n % 3;
        voice.push_back(speaker == 1 ? CrewCount(n) : speaker == 2 ? HeroCount(n) : HeroineCount(n));
    }
    voice.push_back(doubloons ? HeroTotal(total) : HeroineTotal(total));
    EXPECT_EQ(ClipsOf(1), voice);
}

TEST_F(A8SceneTest, TapsCountTheEarlierOfTwoPiecesFallThroughCountedOnesAndCutTheIntro)
{
    ActivityDriver& d = Driver();
    A8Scene* scene = EnterAfter(13);
    ASSERT_NE(scene, nullptr);
    ASSERT_GT(d.StepUntil([&] { return Loaded(); }, 30), 0);
    A8SceneInspector field(*scene);
    ASSERT_FALSE(Quiet());

    // The highlight members find no animation: nothing moves or hides.
    const bv::Vector2 before = scene->GetObject(0)->GetPosition();
    scene->HighlightObject(0);
    d.Step();
    scene->UnHighlightObject(0);
    EXPECT_EQ(scene->GetObject(0)->GetPosition(), before);
    EXPECT_TRUE(scene->GetObject(0)->GetAnimation()->IsVisible());

    // Piece 1 on top of piece 0, drawn there once before the taps.
    TreasureObject* first = scene->GetObject(0);
    TreasureObject* second = scene->GetObject(1);
    second->SetPosition(first->GetPosition());
    d.Step();
    ASSERT_FALSE(Quiet());
    ASSERT_TRUE(Tap(0));
    EXPECT_EQ(scene->GetCount(), 1u);
    EXPECT_TRUE(first->IsCounted());
    EXPECT_FALSE(second->IsCounted());
    ASSERT_TRUE(Tap(0));
    EXPECT_EQ(scene->GetCount(), 2u);
    EXPECT_TRUE(second->IsCounted());
    // Both counted: nothing left under the point.
    ASSERT_TRUE(Tap(0));
    EXPECT_EQ(scene->GetCount(), 2u);

    ASSERT_GT(d.StepUntil([&] { return Quiet() || !d.DoneReasons().empty(); }, 200), 0);
    const std::vector<std::string> voice = ClipsOf(1);
    // The first tap cut the intro after its first line.
    EXPECT_EQ(Count(voice, "QTQN0001"), 1u);
    EXPECT_EQ(Count(voice, "QTQN0002"), 0u);
    EXPECT_EQ(Count(voice, HeroineCount(1)), 1u);
    EXPECT_EQ(Count(voice, HeroineCount(2)), 1u);
    EXPECT_EQ(Count(ClipsOf(10), "SFX_TinklingDrop"), field.Total() == 2 ? 1u : 0u);
}

TEST_F(A8SceneTest, CountLinesFollowTheRewardTheSpeakerAndTheKindOfPile)
{
    ActivityDriver& d = Driver();
    A8Scene* scene = EnterAfter(14);
    ASSERT_NE(scene, nullptr);
    ASSERT_GT(d.StepUntil([&] { return Loaded(); }, 30), 0);
    A8SceneInspector field(*scene);
    // After bubble popping: the third crew member counts every number.
    EXPECT_EQ(scene->GetSpeaker(), 0u);
    EXPECT_EQ(scene->GetQuestionData().m_vIntroVoiceOvers, (std::vector<std::string>{"QTTL0001", "QTTL0003"}));

    // Nothing in here runs a frame: the rule alone, on a pile of ten.
    field.Total() = 10;
    field.Round().m_vObjects.assign(10, T::Dubloon);
    for (bv::u32 p = 0; p < 10; ++p) {
        field.Count() = p;
        EXPECT_EQ(scene->GetCAVo(), CrewCount(p + 1)) << p;
    }
    field.Count() = 10;
    EXPECT_EQ(scene->GetCAVo(), HeroTotal(10));
    EXPECT_EQ(HeroTotal(10), "QTTV0013");
    field.Total() = field.Count() = 2;
    EXPECT_EQ(scene->GetCAVo(), "QTTV0005");
    EXPECT_EQ(scene->GetSpeaker(), 0u);

    // Without reward the speaker moves on before each count line; the total
    // is the hero's for doubloons, the heroine's for gems.
    field.Reward() = false;
    field.Speaker() = 2;
    field.Total() = 10;
    const std::string turns[] = {CrewCount(1), HeroCount(2), HeroineCount(3), CrewCount(4)};
    for (bv::u32 p = 0; p < 4; ++p) {
        field.Count() = p;
        EXPECT_EQ(scene->GetCAVo(), turns[p]) << p;
    }
    field.Count() = 10;
    EXPECT_EQ(scene->GetCAVo(), "QTTV0013");
    field.Round().m_vObjects.assign(10, T::Gem2);
    EXPECT_EQ(scene->GetCAVo(), "QTQN0011");
    field.Total() = field.Count() = 2;
    EXPECT_EQ(scene->GetCAVo(), "QTQN0003");
    // Only the wrong-answer path would ask for this one.
    EXPECT_EQ(scene->GetWAVo(), "TODOVO");
    EXPECT_EQ(scene->GetQuestionManager().GetActivityId(), kScene);
}

TEST_F(A8SceneTest, HintsAndRemindersFollowTheQueueTheRewardAndTheIdleTime)
{
    ActivityDriver& d = Driver();
    A8Scene* scene = EnterAfter(13);
    ASSERT_NE(scene, nullptr);
    ASSERT_GT(d.StepUntil([&] { return Loaded(); }, 30), 0);
    const uint32_t shown = m_shownFrame;
    A8SceneInspector field(*scene);
    game::GameSaveGame* save = game::GameSaveGame::s_pSaveGame;

    // While the intro plays a hint is only the title's sound and count.
    const uint32_t pressesBefore = save->GetData_HintPresses();
    d.ClearClips();
    d.Press(ActivityDriver::kHint);
    EXPECT_EQ(Count(ClipsOf(6), kHintSfx), 1u);
    EXPECT_EQ(save->GetData_HintPresses(), pressesBefore + 1);
    EXPECT_EQ(field.HintPresses(), 0u);

    // The first reminder comes 10 s after the pile appeared.
    ASSERT_GT(d.StepUntil([&] { return Count(ClipsOf(1), "QTNA0100") != 0; }, 200), 0);
    const uint32_t after = (d.Frames() - shown) * 100;
    EXPECT_GE(after, 10000u);
    EXPECT_LE(after, 10400u);
    ASSERT_GT(d.StepUntil([&] { return Quiet(); }, 100), 0);

    // Hints with the line queue empty: the reminder, again with reward.
    for (bv::u32 press = 1; press <= 2; ++press) {
        SCOPED_TRACE(press);
        d.ClearClips();
        d.Press(ActivityDriver::kHint);
        EXPECT_EQ(field.HintPresses(), press);
        ASSERT_GT(d.StepUntil([&] { return Quiet(); }, 100), 0);
        EXPECT_EQ(ClipsOf(1), std::vector<std::string>{"QTNA0100"});
        EXPECT_EQ(field.BackButton()->GetCurrentSequenceHash(), bv::HashString("Active"));
    }
    // Without reward the back button lights up while its line plays.
    field.Reward() = false;
    d.ClearClips();
    d.Press(ActivityDriver::kHint);
    EXPECT_EQ(field.BackButton()->GetCurrentSequenceHash(), bv::HashString("Select"));
    ASSERT_GT(d.StepUntil([&] { return Quiet(); }, 100), 0);
    EXPECT_EQ(ClipsOf(1), std::vector<std::string>{"QTNA0113"});
    EXPECT_EQ(field.BackButton()->GetCurrentSequenceHash(), bv::HashString("Active"));
    field.Reward() = true;
    // A gem pile's first hint names gems.
    field.HintPresses() = 0;
    field.Round().m_vObjects.front() = T::Gem0;
    d.ClearClips();
    d.Press(ActivityDriver::kHint);
    ASSERT_GT(d.StepUntil([&] { return Quiet(); }, 100), 0);
    EXPECT_EQ(ClipsOf(1), std::vector<std::string>{"QTNA0112"});
    field.Round().m_vObjects.front() = T::Dubloon;

    // A count puts the idle time back to 0; 30 s later the reminder again.
    ASSERT_TRUE(Tap(0));
    // Two frames of 100 ms since the count.
    EXPECT_LE(field.IdleTime(), 200u);
    ASSERT_GT(d.StepUntil([&] { return Quiet(); }, 100), 0);
    field.IdleTime() = 29800;
    d.ClearClips();
    ASSERT_GT(d.StepUntil([&] { return Count(ClipsOf(1), "QTNA0100") != 0; }, 5), 0);
    ASSERT_GT(d.StepUntil([&] { return Quiet(); }, 100), 0);

    // A hint with the queue empty once the round is over (as after the
    // last line, the counter idle): the end waits for the hint's line.
    field.Done() = true;
    d.ClearClips();
    d.Press(ActivityDriver::kHint);
    ASSERT_FALSE(Quiet());
    EXPECT_TRUE(d.DoneReasons().empty());
    bool lineStarted = false;
    ASSERT_GT(d.StepUntil(
                  [&] {
                      if (d.DoneReasons().empty()) {
                          lineStarted = lineStarted || Count(ClipsOf(1), "QTNA0100") != 0;
                          EXPECT_FALSE(Quiet() && !scene->GetDubloonCounter().IsRunning());
                          return false;
                      }
                      return true;
                  },
                  100),
              0);
    EXPECT_TRUE(lineStarted);
    EXPECT_TRUE(Quiet());
    EXPECT_EQ(d.DoneReasons(), std::vector<bvfw::ExitReason::eExitReason>{bvfw::ExitReason::eDone});
}

// A count cuts the hint's line that lights the back button, but the button
// still goes back to its plain look.
TEST_F(A8SceneTest, ACountDuringTheBackButtonHintPutsTheButtonBack)
{
    ActivityDriver& d = Driver();
    A8Scene* scene = EnterAfter(13);
    ASSERT_NE(scene, nullptr);
    ASSERT_GT(d.StepUntil([&] { return Loaded(); }, 30), 0);
    A8SceneInspector field(*scene);
    ASSERT_GT(d.StepUntil([&] { return Quiet(); }, 200), 0);
    field.Reward() = false;
    field.HintPresses() = 1;
    d.Press(ActivityDriver::kHint);
    ASSERT_EQ(field.BackButton()->GetCurrentSequenceHash(), bv::HashString("Select"));
    ASSERT_FALSE(Quiet());
    ASSERT_TRUE(Tap(0));
    EXPECT_EQ(scene->GetCount(), 1u);
    ASSERT_GT(d.StepUntil([&] { return Quiet(); }, 200), 0);
    EXPECT_EQ(field.BackButton()->GetCurrentSequenceHash(), bv::HashString("Active"));
}

TEST_F(A8SceneTest, AnUnknownPreviousSceneGivesAnEmptyRoundThatEndsAtOnce)
{
    ActivityDriver& d = Driver();
    d.Start();
    game::GameSaveGame* save = game::GameSaveGame::s_pSaveGame;
    const uint32_t doubloons = save->GetData_Dubloons();
    ASSERT_EQ(d.Scenes().GetLastFinishedScene(), game::GameSceneManager::kNoScene);
    d.ClearClips();
    d.ClearDoneReasons();
    // Open steps on until a scene plays: the round ends and the tables lead
    // to the exploration screens.
    ASSERT_TRUE(d.Open(kScene));
    EXPECT_NE(d.SceneAs<game::ExplorationScene>(), nullptr);
    EXPECT_EQ(d.DoneReasons(), std::vector<bvfw::ExitReason::eExitReason>{bvfw::ExitReason::eDone});
    EXPECT_EQ(d.Scenes().GetLastFinishedScene(), kScene);
    EXPECT_EQ(save->GetData_Dubloons(), doubloons);
    // Nothing to count, so nothing to remind of.
    std::vector<std::string> names = d.ClipNames();
    EXPECT_EQ(Count(names, "QTNA0100") + Count(names, "QTNA0112"), 0u);
}

}  // namespace
