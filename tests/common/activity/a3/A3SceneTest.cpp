// The bubble-popping scene on the real title and the placeholder content: a
// scripted child plays it through (ten questions, the bonus round, the tally,
// Graw's closing line, the scene's end and what it leaves in the log and the
// save record); Graw's visit under seeded rand; hints, idle reminders and the
// stylus prompt; the bubble field's rules; the sound categories.

#include "common/GameBadge.h"
#include "common/GameSaveGame.h"
#include "common/activity/a3/A3QuestionManager.h"
#include "common/activity/a3/A3Scene.h"
#include "common/activity/a3/BubbleObject.h"
#include "engine/foundation/HashString.h"
#include "engine/foundation/Settings.h"
#include "engine/graphics/TileAnimation.h"
#include "tests/support/ActivityDriver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace game {

/// The field's state, for the tests.
struct A3SceneInspector {
    explicit A3SceneInspector(A3Scene& s) : scene(s) {}
    A3Scene& scene;

    bool& Spawning() { return scene.m_bSpawning; }
    bool& Rising() { return scene.m_bRising; }
    bool& Bonus() { return scene.m_bBonusActive; }
    bool& BonusDone() { return scene.m_bBonusDone; }
    bool& Ending() { return scene.m_bEnding; }
    bool& GrawPending() { return scene.m_bGrawPending; }
    bool& GrawVisited() { return scene.m_bGrawVisited; }
    bool HighlightShown() const { return scene.m_bHighlightShown; }
    bv::u32& Highlighted() { return scene.m_iHighlightedBubble; }
    bv::u32& HintPresses() { return scene.m_iHintPresses; }
    bv::u32& IdleTime() { return scene.m_iIdleTime; }
    bv::u32& Counter() { return scene.m_iQuestionCounter; }
    bv::u32& Level() { return scene.m_iLevel; }
    bv::u32& Sublevel() { return scene.m_iSublevel; }
    bv::u32& BonusPops() { return scene.m_iBonusPops; }
    bv::u32& BonusRemaining() { return scene.m_iBonusRemaining; }
    bv::u32& BonusElapsed() { return scene.m_iBonusElapsed; }
    std::vector<bv::u32>& Popped() { return scene.m_PoppedList; }
    std::vector<bv::u32>& Respawning() { return scene.m_RespawnList; }
    bv::TileAnimation* Graw() { return scene.m_pGraw.get(); }
    bv::TileAnimation* Stylus() { return scene.m_pStylus.get(); }
    bv::TileAnimation* Highlight() { return scene.m_pHighlight.get(); }
    bv::TileAnimation* Tally() { return scene.m_pTally.get(); }
    A3QuestionData& Question() { return scene.m_QuestionData; }
    A3Scene::Area& PlayArea() { return scene.m_PlayArea; }
    A3Scene::Area& SpawnArea() { return scene.m_SpawnArea; }

    void DrawPlacement(bv::u32 column, bv::u32 w, bv::u32 ws, bool byColumn, bv::Vector2& start,
                       bv::Vector2& target)
    {
        scene.DrawPlacement(column, w, ws, byColumn, start, target);
    }
    void UnloadAnims() { scene.UnloadAnims(); }
    void LoadAnims() { scene.LoadAnims(); }
    void UpdateRise(bv::u32 dt) { scene.UpdateRise(dt); }
    void UpdateBonusRound(bv::u32 dt) { scene.UpdateBonusRound(dt); }
    void UpdateEnding() { scene.UpdateEnding(); }
    void LoadGrawAnim(bool visit) { scene.LoadGrawAnim(visit); }
    void PlayFeedback(bv::u32 value) { scene.PlayFeedback(value); }
};

}  // namespace game

namespace {

using bvfw::QuestionManager;
using bvtest::ActivityDriver;
using game::A3Scene;
using game::A3SceneInspector;
using game::BubbleObject;

constexpr bv::u32 kScene = 14;

class A3SceneTest : public bvtest::ActivityTest {
protected:
    ActivityDriver::Options DriverOptions() const override
    {
        ActivityDriver::Options options;
        // Longer frames: the same script in fewer sanitised frames.
        options.frameMs = 100;
        return options;
    }

    /// Opens the scene (optionally at a debug level pair) and waits for the
    /// first question's bubbles.
    A3Scene& Open(bv::u32 level = 0, bv::u32 sublevel = 1)
    {
        ActivityDriver& d = Driver();
        d.Start();
        if (level != 0) {
            bv::Settings::s_pSettings->SetU32Value("ZimbleVally Level", level);
            bv::Settings::s_pSettings->SetU32Value("ZimbleVally SubLevel", sublevel);
        }
        EXPECT_TRUE(d.Open(kScene));
        A3Scene* scene = d.SceneAs<A3Scene>();
        EXPECT_NE(scene, nullptr);
        return *scene;
    }

    static A3SceneInspector Inspect(A3Scene& scene) { return A3SceneInspector(scene); }

    /// The manager takes a tap now.
    static bool Ready(A3Scene& scene)
    {
        game::A3QuestionManager& m = scene.GetQuestionManager();
        return m.GetState() == QuestionManager::eWaitForAnswer && m.GetSequencer().IsEmpty();
    }

    /// The index a right tap takes: by position for the ordinal question,
    /// else the bubble that looks right.
    static bv::u32 RightBubble(A3Scene& scene)
    {
        game::A3QuestionData& q = scene.GetQuestionData();
        if (scene.GetLevel() == 2 && scene.GetSublevel() == 3)
            return q.m_iNumber;
        for (bv::u32 i = 0; i < scene.GetBubbleCount(); ++i)
            if (scene.GetObject(i)->GetDescription() == q.m_CorrectAnswer)
                return i;
        return A3Scene::kNoBubble;
    }

    /// A bubble other than the right one.
    static bv::u32 WrongBubble(A3Scene& scene)
    {
        const bv::u32 right = RightBubble(scene);
        for (bv::u32 i = 0; i < scene.GetBubbleCount(); ++i)
            if (i != right && scene.GetObject(i)->IsActive())
                return i;
        return A3Scene::kNoBubble;
    }

    /// Waits until the current question takes a tap, then taps the bubble
    /// and waits until the question is over (the next counted).
    bool Answer(A3Scene& scene, bool right)
    {
        ActivityDriver& d = Driver();
        if (d.StepUntil([&] { return Ready(scene); }, 900) < 0)
            return false;
        const bv::u32 counter = scene.GetQuestionCounter();
        const bv::u32 index = right ? RightBubble(scene) : WrongBubble(scene);
        if (index == A3Scene::kNoBubble || !d.TapAnimation(*scene.GetObject(index)->GetBackground()))
            return false;
        return d.StepUntil([&] { return scene.GetQuestionCounter() != counter; }, 900) >= 0;
    }

    /// The names of the clips of a category, from position from on.
    std::vector<std::string> ClipsOf(bv::u32 category, size_t from = 0)
    {
        std::vector<std::string> names;
        const auto& clips = Driver().Clips();
        for (size_t i = from; i < clips.size(); ++i)
            if (clips[i].category == category)
                names.push_back(clips[i].name);
        return names;
    }

    static size_t Count(const std::vector<std::string>& names, const std::string& name)
    {
        return size_t(std::count(names.begin(), names.end(), name));
    }
};

TEST_F(A3SceneTest, TenQuestionsTheBonusRoundTheTallyAndGrawEndTheActivity)
{
    ActivityDriver& d = Driver();
    A3Scene& scene = Open();
    A3SceneInspector field = Inspect(scene);
    game::GameSaveGame* save = game::GameSaveGame::s_pSaveGame;
    const bv::u32 levelBefore = save->GetData_ActivityLevel(2) * 10u + save->GetData_ActivitySublevel(2);

    for (bv::u32 q = 0; q < 10; ++q) {
        SCOPED_TRACE(q);
        ASSERT_EQ(scene.GetQuestionCounter(), q);
        ASSERT_TRUE(Answer(scene, true));
    }
    ASSERT_EQ(scene.GetLevel(), 4u);
    ASSERT_TRUE(scene.IsBonusRound());

    // Pop whatever can be popped until the 15 s run out.
    bv::u32 taps = 0;
    while (scene.IsBonusRound()) {
        if (Ready(scene)) {
            for (bv::u32 i = 0; i < scene.GetBubbleCount(); ++i) {
                BubbleObject* b = scene.GetObject(i);
                if (b->IsActive() && b->GetBackground()->IsVisible() && d.TapAnimation(*b->GetBackground())) {
                    ++taps;
                    break;
                }
            }
        }
        d.Step();
        ASSERT_LT(d.Frames(), 20000u);
    }
    const bv::u32 pops = field.BonusPops();
    EXPECT_GT(pops, 5u);
    EXPECT_LE(pops, taps);
    const size_t tallyFrom = d.Clips().size();

    ASSERT_GT(d.StepUntil([&] { return !d.DoneReasons().empty(); }, 3000), 0);
    EXPECT_EQ(d.DoneReasons().front(), bvfw::ExitReason::eDone);

    const std::vector<std::string> voice = ClipsOf(1, tallyFrom);
    const auto start = std::find(voice.begin(), voice.end(), "QTNA0153");
    ASSERT_NE(start, voice.end());
    ASSERT_GE(voice.end() - start, 5);
    EXPECT_EQ(start[1], scene.GetQuestionData().GetVoFromNumber(std::min(pops, 99u), false));
    EXPECT_EQ(start[2], pops == 1 ? "QTNA0154_b" : "QTNA0154");
    EXPECT_EQ(start[3], "QTTL0019");
    EXPECT_EQ(start[4], "QTGW0015");
    EXPECT_EQ(Count(voice, "QTGW0015"), 1u);
    // Ten right answers in a row: the pop-star badge.
    EXPECT_TRUE(ActivityDriver::BadgeEarned(game::GameBadge::eBadge23));

    // The scene is left: its exit record carries the pops.
    ASSERT_GT(d.StepUntil([&] { return !ActivityDriver::LogRecords("ActivityExit").empty(); }, 600), 0);
    EXPECT_EQ(ActivityDriver::LogRecords("ActivityExit").back().Number("activityBonus"), int64_t(pops));
    // The round's ten right answers moved the level on.
    const bv::u32 levelAfter = save->GetData_ActivityLevel(2) * 10u + save->GetData_ActivitySublevel(2);
    EXPECT_GT(levelAfter, levelBefore);
}

}  // namespace
