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
#include "tests/support/ActivityClips.h"
#include "tests/support/ActivityDriver.h"
#include "tests/support/story/BubbleAnswers.h"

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

    // Each accessor returns a reference into the scene, so a test can read a flag and also force
    // it, for example setting Rising or Ending by hand before calling one update step directly.
    bool& Spawning() { return scene.m_bSpawning; }
    bool& Rising() { return scene.m_bRising; }
    bool& Bonus() { return scene.m_bBonusActive; }
    bool& BonusDone() { return scene.m_bBonusDone; }
    bool& Ending() { return scene.m_bEnding; }
    bool& GrawPending() { return scene.m_bGrawPending; }
    bool& GrawVisited() { return scene.m_bGrawVisited; }
    bool& GrawLineHeard() { return scene.m_bGrawLineHeard; }
    // Reaches the back button's animation so a test can tap it the way a child would, through the
    // driver.
    bv::TileAnimation* BackButton() { return scene.m_pBackButton->GetAnimation(); }
    bool HighlightShown() const { return scene.m_bHighlightShown; }
    // Reads A3Scene::kNoBubble while no bubble is highlighted; the hint test expects it back after
    // the right bubble is popped.
    bv::u32& Highlighted() { return scene.m_iHighlightedBubble; }
    bv::u32& HintPresses() { return scene.m_iHintPresses; }
    bv::u32& IdleTime() { return scene.m_iIdleTime; }
    bv::u32& Counter() { return scene.m_iQuestionCounter; }
    bv::u32& Level() { return scene.m_iLevel; }
    bv::u32& Sublevel() { return scene.m_iSublevel; }
    bv::u32& BonusPops() { return scene.m_iBonusPops; }
    bv::u32& BonusRemaining() { return scene.m_iBonusRemaining; }
    bv::u32& BonusElapsed() { return scene.m_iBonusElapsed; }
    // Popped keeps the bonus pops of the current period in pop order; when the period ends they
    // move to Respawning in that same order, as the one-period test checks with {4, 1, 2}.
    std::vector<bv::u32>& Popped() { return scene.m_PoppedList; }
    std::vector<bv::u32>& Respawning() { return scene.m_RespawnList; }
    // Graw stays null until a visit loads his animation; the back-button test relies on that to
    // show he never came.
    bv::TileAnimation* Graw() { return scene.m_pGraw.get(); }
    bv::TileAnimation* Stylus() { return scene.m_pStylus.get(); }
    bv::TileAnimation* Highlight() { return scene.m_pHighlight.get(); }
    bv::TileAnimation* Tally() { return scene.m_pTally.get(); }
    A3QuestionData& Question() { return scene.m_QuestionData; }
    // The tests fill an Area as the x range, then the y range: {0, 40, 20, 200} gives targets with
    // y between 20 + 29 and 200 - 29.
    typedef A3Scene::Area Area;
    Area& PlayArea() { return scene.m_PlayArea; }
    Area& SpawnArea() { return scene.m_SpawnArea; }

    // Draws one bubble's start and target for a column w pixels wide. With byColumn set, start.x
    // also stays inside that column, less the margin, as the second half of the placement test
    // checks.
    void DrawPlacement(bv::u32 column, bv::u32 w, bv::u32 ws, bool byColumn, bv::Vector2& start,
                       bv::Vector2& target)
    {
        scene.DrawPlacement(column, w, ws, byColumn, start, target);
    }
    // These forward private steps so a test can run one stage of the scene with a chosen frame
    // length, without stepping whole frames.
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

// The scene id handed to the driver's Open; it is used nowhere else.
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
        // The seed is set after Start and before Open, so every draw the scene makes while opening
        // follows from it.
        d.Start();
        // The title seeds from the clock: a fixed seed makes every run the same.
        srand(1);
        // Level 0 leaves the settings untouched, so the scene opens at the level it would pick
        // itself.
        if (level != 0) {
            bv::Settings::s_pSettings->SetU32Value("ZimbleVally Level", level);
            bv::Settings::s_pSettings->SetU32Value("ZimbleVally SubLevel", sublevel);
        }
        // EXPECT rather than ASSERT, because gtest's ASSERT macros can only be used in functions
        // returning void, and this one returns a reference.
        EXPECT_TRUE(d.Open(kScene));
        A3Scene* scene = d.SceneAs<A3Scene>();
        EXPECT_NE(scene, nullptr);
        return *scene;
    }

    // Returned by value; the copy only holds a reference to the same scene.
    static A3SceneInspector Inspect(A3Scene& scene) { return A3SceneInspector(scene); }

    /// The scene is still the current one (a stray tap on the back button
    /// would end it).
    bool Alive(A3Scene& scene) { return Driver().Scene() == static_cast<bv::Scene*>(&scene); }

    /// The manager takes a tap now.
    static bool Ready(A3Scene& scene)
    {
        // Both must hold before the tests tap: the manager is waiting for an answer and no script
        // entry is still queued.
        game::A3QuestionManager& m = scene.GetQuestionManager();
        return m.GetState() == QuestionManager::eWaitForAnswer && m.GetSequencer().IsEmpty();
    }

    // Both come from the story support helpers. Answer treats A3Scene::kNoBubble from them as a
    // failure.
    static bv::u32 RightBubble(A3Scene& scene) { return bvtest::RightBubble(scene); }
    static bv::u32 WrongBubble(A3Scene& scene) { return bvtest::WrongBubble(scene); }

    /// Waits until the current question takes a tap, then taps the bubble
    /// and waits until the question is over (the next counted).
    bool Answer(A3Scene& scene, bool right)
    {
        ActivityDriver& d = Driver();
        // 900 frames of 100 ms give 90 s of game time. StepUntil returns a negative count on
        // timeout, and that fails the answer, as does the scene having ended.
        if (d.StepUntil([&] { return !Alive(scene) || Ready(scene); }, 900) < 0 || !Alive(scene))
            return false;
        // The counter is read before the tap; the second wait ends only when it has moved on.
        const bv::u32 counter = scene.GetQuestionCounter();
        const bv::u32 index = right ? RightBubble(scene) : WrongBubble(scene);
        // Fails when no bubble fits the wanted answer, or when the driver's tap did not land on
        // that bubble's background.
        if (index == A3Scene::kNoBubble || !d.TapAnimation(*scene.GetObject(index)->GetBackground()))
            return false;
        return d.StepUntil([&] { return !Alive(scene) || scene.GetQuestionCounter() != counter; }, 900) >= 0 &&
               Alive(scene);
    }

    /// Skips to the last question and answers it: the bonus round follows
    /// whichever way it is answered.
    bool ToBonusRound(A3Scene& scene, bool right)
    {
        // With the counter at 9, the next answer is the tenth. The call succeeds only if the bonus
        // round has started once that question is over.
        Inspect(scene).Counter() = 9;
        return Answer(scene, right) && scene.IsBonusRound();
    }

    std::vector<std::string> ClipsOf(bv::u32 category, size_t from = 0)
    {
        return bvtest::ClipsOf(Driver(), category, from);
    }

    static size_t Count(const std::vector<std::string>& names, const std::string& name)
    {
        return bvtest::CountOf(names, name);
    }
};

TEST_F(A3SceneTest, TenQuestionsTheBonusRoundTheTallyAndGrawEndTheActivity)
{
    ActivityDriver& d = Driver();
    A3Scene& scene = Open();
    A3SceneInspector field = Inspect(scene);
    game::GameSaveGame* save = game::GameSaveGame::s_pSaveGame;
    // Level and sublevel fold into one number, level * 10 + sublevel (level 2, sublevel 3 gives
    // 23), so a step in either raises it.
    const bv::u32 levelBefore = save->GetData_ActivityLevel(2) * 10u + save->GetData_ActivitySublevel(2);

    // Ten right answers, with the counter expected to read 0 to 9 before each one.
    for (bv::u32 q = 0; q < 10; ++q) {
        SCOPED_TRACE(q);
        ASSERT_EQ(scene.GetQuestionCounter(), q);
        ASSERT_TRUE(Answer(scene, true));
    }
    ASSERT_EQ(scene.GetLevel(), 4u);
    ASSERT_TRUE(scene.IsBonusRound());

    // Pop whatever can be popped until the 15 s run out.
    bv::u32 taps = 0;
    // Taps at most one active, visible bubble in each frame where the manager is ready, then steps
    // one frame. It stops when the bonus round ends or the scene is gone.
    while (Alive(scene) && scene.IsBonusRound()) {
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
        // Caps the loop at 20000 frames, so a round that never ends fails instead of hanging.
        ASSERT_LT(d.Frames(), 20000u);
    }
    ASSERT_TRUE(Alive(scene));
    const bv::u32 pops = field.BonusPops();
    EXPECT_GT(pops, 5u);
    // Every counted pop needs a tap, but a tap the driver reports may not count as a pop, so pops
    // can only be at most taps.
    EXPECT_LE(pops, taps);
    // Clips recorded from this index on belong to the tally and the ending.
    const size_t tallyFrom = d.Clips().size();

    // Waits up to 3000 frames (300 s) for the scene to report it is done.
    ASSERT_GT(d.StepUntil([&] { return !d.DoneReasons().empty(); }, 3000), 0);
    EXPECT_EQ(d.DoneReasons().front(), bvfw::ExitReason::eDone);

    // From the tally's first clip, QTNA0153, the next four are checked in order: the number line
    // for the pops, a variant chosen by whether pops is exactly 1, and two closing clips. The last
    // of these, QTGW0015, must be heard exactly once.
    const std::vector<std::string> voice = ClipsOf(1, tallyFrom);
    const auto start = std::find(voice.begin(), voice.end(), "QTNA0153");
    ASSERT_NE(start, voice.end());
    ASSERT_GE(voice.end() - start, 5);
    // The number is capped at 99, so 120 pops would ask for the line of 99.
    EXPECT_EQ(start[1], scene.GetQuestionData().GetVoFromNumber(std::min(pops, 99u), false));
    EXPECT_EQ(start[2], pops == 1 ? "QTNA0154_b" : "QTNA0154");
    EXPECT_EQ(start[3], "QTTL0019");
    EXPECT_EQ(start[4], "QTGW0015");
    EXPECT_EQ(Count(voice, "QTGW0015"), 1u);

    // Graw came once, after the fifth or the sixth answer.
    std::vector<std::string> all;
    for (const ActivityDriver::Clip& c : d.Clips())
        all.push_back(c.name);
    EXPECT_EQ(Count(all, "QTGW0014"), 1u);
    const auto visit = std::find(all.begin(), all.end(), "QTGW0014");
    // Counts the pop sounds heard before the first QTGW0014; the count must be 5 or 6.
    const size_t popsBefore = size_t(std::count(all.begin(), visit, "SFX_GasPop"));
    EXPECT_TRUE(popsBefore == 5 || popsBefore == 6) << popsBefore;
    // The scene's own sounds keep to their categories.
    for (const ActivityDriver::Clip& c : d.Clips()) {
        if (c.name == "SFX_GasPop" || c.name == "SFX_BubblesFloatUp" || c.name == "SFX_GrawPropLoop") {
            EXPECT_EQ(c.category, 2u) << c.name;
        }
        if (c.name == "SFX_SwampAmbientLoop") {
            EXPECT_EQ(c.category, 12u);
        }
    }
    // Ten right answers in a row: the pop-star badge.
    EXPECT_TRUE(ActivityDriver::BadgeEarned(game::GameBadge::eBadge23));

    // The scene is left: its exit record carries the pops.
    ASSERT_GT(d.StepUntil([&] { return !ActivityDriver::LogRecords("ActivityExit").empty(); }, 600), 0);
    // The record's activityBonus field must equal the bonus pops counted above.
    EXPECT_EQ(ActivityDriver::LogRecords("ActivityExit").back().Number("activityBonus"), int64_t(pops));
    // The round's ten right answers moved the level on.
    const bv::u32 levelAfter = save->GetData_ActivityLevel(2) * 10u + save->GetData_ActivitySublevel(2);
    EXPECT_GT(levelAfter, levelBefore);
}

TEST_F(A3SceneTest, ABonusRoundWithoutAPopShowsNoTallyAndStillEnds)
{
    ActivityDriver& d = Driver();
    A3Scene& scene = Open(1, 1);
    A3SceneInspector field = Inspect(scene);
    ASSERT_TRUE(ToBonusRound(scene, true));
    // tallyShown is latched over every waited frame, so a tally shown and hidden again between two
    // checks is still caught.
    bool tallyShown = false;
    ASSERT_GT(d.StepUntil(
                  [&] {
                      tallyShown = tallyShown || field.Tally()->IsVisible();
                      return !d.DoneReasons().empty();
                  },
                  1500),
              0);
    EXPECT_EQ(d.DoneReasons().front(), bvfw::ExitReason::eDone);
    EXPECT_FALSE(tallyShown);
    const std::vector<std::string> voice = ClipsOf(1);
    // With no pops, the tally's opening clip never plays, yet the closing clip QTGW0015 is still
    // heard once.
    EXPECT_EQ(Count(voice, "QTNA0153"), 0u);
    EXPECT_EQ(Count(voice, "QTGW0015"), 1u);
    ASSERT_GT(d.StepUntil([&] { return !ActivityDriver::LogRecords("ActivityExit").empty(); }, 600), 0);
    // The exit record still carries the bonus field, and here it is 0.
    EXPECT_EQ(ActivityDriver::LogRecords("ActivityExit").back().Number("activityBonus"), 0);
}

TEST_F(A3SceneTest, GrawVisitsOnceAfterTheFifthOrSixthQuestionByTheFirstDraw)
{
    A3Scene& scene = Open(1, 1);
    A3SceneInspector field = Inspect(scene);
    bool sawFifth = false, sawSixth = false;
    // Each of sixteen seeds must give exactly one visit. Across all of them, both the
    // fifth-question and the sixth-question outcome must occur.
    for (unsigned seed = 1; seed <= 16; ++seed) {
        SCOPED_TRACE(seed);
        // The oracle: the visit comes after the fifth question when the
        // first draw below 2 (glibc rand) is 0.
        srand(seed);
        // An even first draw gives counter 4 (after the fifth question) and an odd one gives 5.
        // Reseeding lets the scene make the same first draw the oracle just made.
        const bv::u32 expected = rand() % 2 == 0 ? 4u : 5u;
        srand(seed);
        // Cleared for each seed, since the previous seed's visit left it set.
        field.GrawVisited() = false;
        std::vector<bv::u32> visits;
        for (bv::u32 counter = 0; counter < 10; ++counter) {
            field.Counter() = counter;
            // Cleared before each rise, so a pending visit is put on the counter whose RiseBubbles
            // set it.
            field.GrawPending() = false;
            scene.RiseBubbles();
            EXPECT_TRUE(field.Rising());
            // Put back by hand, so each RiseBubbles call starts from a field that is not rising.
            field.Rising() = false;
            if (field.GrawPending())
                visits.push_back(counter);
        }
        ASSERT_EQ(visits.size(), 1u);
        EXPECT_EQ(visits[0], expected);
        (expected == 4 ? sawFifth : sawSixth) = true;
    }
    EXPECT_TRUE(sawFifth);
    EXPECT_TRUE(sawSixth);
    // Leaves the scene with no visit pending and the counter back at 0.
    field.GrawPending() = false;
    field.Counter() = 0;
}

TEST_F(A3SceneTest, LeavingByTheBackButtonAtTheFifthQuestionMeetsNoGraw)
{
    ActivityDriver& d = Driver();
    A3Scene& scene = Open(1, 1);
    A3SceneInspector field = Inspect(scene);
    for (bv::u32 q = 0; q < 4; ++q) {
        SCOPED_TRACE(q);
        // Alternates right and wrong answers for four questions, reaching counter 4 before the
        // fifth answer.
        ASSERT_TRUE(Answer(scene, q % 2 == 0));
    }
    ASSERT_EQ(scene.GetQuestionCounter(), 4u);
    ASSERT_GT(d.StepUntil([&] { return Ready(scene); }, 900), 0);
    // The back button is tapped while the fifth question waits. The scene ends with eLeave, no
    // visit drawn and his animation never loaded.
    ASSERT_TRUE(d.TapAnimation(*field.BackButton()));
    ASSERT_GT(d.StepUntil([&] { return !d.DoneReasons().empty(); }, 300), 0);
    EXPECT_EQ(d.DoneReasons().front(), bvfw::ExitReason::eLeave);
    EXPECT_FALSE(field.GrawVisited());
    EXPECT_EQ(field.Graw(), nullptr);
    std::vector<std::string> all;
    for (const ActivityDriver::Clip& c : d.Clips())
        all.push_back(c.name);
    // Neither Graw's visit line nor his loop sound was ever played.
    EXPECT_EQ(Count(all, "QTGW0014"), 0u);
    EXPECT_EQ(Count(all, "SFX_GrawPropLoop"), 0u);
}

TEST_F(A3SceneTest, HintsRepeatTheQuestionThenHighlightTheRightBubble)
{
    ActivityDriver& d = Driver();
    A3Scene& scene = Open(1, 1);
    A3SceneInspector field = Inspect(scene);

    // While the question is being asked the script is busy: only the idle
    // time goes back to 0.
    ASSERT_GT(d.StepUntil([&] { return !scene.GetQuestionManager().GetSequencer().IsEmpty(); }, 100), 0);
    // Idle time is set high so the press can be seen resetting it. The check allows under 300 ms
    // for what Press itself may advance.
    field.IdleTime() = 5000;
    d.ClearClips();
    d.Press(ActivityDriver::kHint);
    EXPECT_LT(field.IdleTime(), 300u);
    EXPECT_EQ(field.HintPresses(), 0u);
    EXPECT_EQ(Count(ClipsOf(6), "h_OROM_HintButtonSfx_6"), 0u);

    // First press: the question again.
    ASSERT_GT(d.StepUntil([&] { return Ready(scene); }, 900), 0);
    d.ClearClips();
    d.Press(ActivityDriver::kHint);
    EXPECT_EQ(field.HintPresses(), 1u);
    ASSERT_GT(d.StepUntil([&] { return Ready(scene); }, 300), 0);
    // The voice clips after the first press are exactly the question's voice-over list, in order.
    EXPECT_EQ(ClipsOf(1), field.Question().m_vVoiceOvers);
    EXPECT_EQ(Count(ClipsOf(6), "h_OROM_HintButtonSfx_6"), 1u);
    EXPECT_FALSE(field.HighlightShown());

    // Second press: the right bubble sparkles, with its line and its loop.
    d.ClearClips();
    d.Press(ActivityDriver::kHint);
    ASSERT_GT(d.StepUntil([&] { return Ready(scene); }, 300), 0);
    const bv::u32 right = RightBubble(scene);
    EXPECT_EQ(field.Highlighted(), right);
    EXPECT_TRUE(field.HighlightShown());
    EXPECT_TRUE(field.Highlight()->IsVisible());
    // After the second press, the only voice clip is QTNA0155.
    EXPECT_EQ(ClipsOf(1), std::vector<std::string>{"QTNA0155"});
    EXPECT_EQ(Count(ClipsOf(10), "SFX_PixieDust"), 1u);
    // One frame lets the sparkle follow its bubble; its x and y then match the bubble's position.
    d.Step();
    const bv::Vector3& sparkle = field.Highlight()->GetPosition();
    EXPECT_EQ(bv::Vector2(sparkle.x, sparkle.y), scene.GetObject(right)->GetPosition());

    // The pop ends the highlight and the count of presses.
    ASSERT_TRUE(d.TapAnimation(*scene.GetObject(right)->GetBackground()));
    // Popping the right bubble clears the highlight within 30 frames and resets the press count.
    ASSERT_GT(d.StepUntil([&] { return !field.HighlightShown(); }, 30), 0);
    EXPECT_EQ(field.HintPresses(), 0u);
    EXPECT_EQ(field.Highlighted(), A3Scene::kNoBubble);
    EXPECT_FALSE(field.Highlight()->IsVisible());
}

// Hint presses count per question: the next question's first press repeats
// it, whatever the last one saw.
TEST_F(A3SceneTest, AWrongAnswerCarriesNoHintPressToTheNextQuestion)
{
    ActivityDriver& d = Driver();
    A3Scene& scene = Open(1, 1);
    A3SceneInspector field = Inspect(scene);
    ASSERT_GT(d.StepUntil([&] { return Ready(scene); }, 900), 0);
    // One press made on this question; a wrong answer then ends it.
    d.Press(ActivityDriver::kHint);
    ASSERT_EQ(field.HintPresses(), 1u);
    ASSERT_TRUE(Answer(scene, false));

    ASSERT_GT(d.StepUntil([&] { return Ready(scene); }, 900), 0);
    d.ClearClips();
    d.Press(ActivityDriver::kHint);
    // The new question starts counting from zero, so this press is its first and repeats the
    // question.
    EXPECT_EQ(field.HintPresses(), 1u);
    ASSERT_GT(d.StepUntil([&] { return Ready(scene); }, 300), 0);
    EXPECT_FALSE(field.HighlightShown());
    EXPECT_EQ(ClipsOf(1), field.Question().m_vVoiceOvers);
}

// The answered question's bubbles float away: a hint then is about no
// question, and the next one does not wait for its lines.
TEST_F(A3SceneTest, AHintWhileTheAnsweredBubblesRiseIsIgnored)
{
    ActivityDriver& d = Driver();
    A3Scene& scene = Open(1, 1);
    A3SceneInspector field = Inspect(scene);
    ASSERT_GT(d.StepUntil([&] { return Ready(scene); }, 900), 0);
    const bv::u32 counter = scene.GetQuestionCounter();
    ASSERT_TRUE(d.TapAnimation(*scene.GetObject(WrongBubble(scene))->GetBackground()));
    // Waits for the rise to end or the script to empty, whichever comes first. The next checks
    // require that the bubbles are still rising and the counter has not moved on.
    ASSERT_GT(d.StepUntil([&] { return !field.Rising() || scene.GetQuestionManager().GetSequencer().IsEmpty(); }, 300),
              0);
    ASSERT_TRUE(field.Rising());
    ASSERT_EQ(scene.GetQuestionCounter(), counter);
    d.ClearClips();
    d.Press(ActivityDriver::kHint);
    // Nothing is counted, no hint sound plays and nothing is queued.
    EXPECT_EQ(field.HintPresses(), 0u);
    EXPECT_EQ(Count(ClipsOf(6), "h_OROM_HintButtonSfx_6"), 0u);
    EXPECT_TRUE(scene.GetQuestionManager().GetSequencer().IsEmpty());
}

TEST_F(A3SceneTest, OrdinalHintsGoByPositionAndAHintWithNoMatchingBubbleQueuesNothing)
{
    ActivityDriver& d = Driver();
    A3Scene& scene = Open(2, 3);
    A3SceneInspector field = Inspect(scene);
    // The debug pair 2, 3 opens the question whose logging id is 23.
    ASSERT_EQ(field.Question().m_iLoggingId, 23u);
    ASSERT_GT(d.StepUntil([&] { return Ready(scene); }, 900), 0);
    // Set to 1, so this press counts as the second and highlights the bubble at the question's
    // ordinal position, m_iNumber.
    field.HintPresses() = 1;
    d.Press(ActivityDriver::kHint);
    ASSERT_GT(d.StepUntil([&] { return Ready(scene); }, 300), 0);
    EXPECT_EQ(field.Highlighted(), field.Question().m_iNumber);
    EXPECT_TRUE(field.HighlightShown());

    // A question whose right look no bubble has: neither sparkle nor line.
    A3Scene& other = scene;
    // Level 3, sublevel 2, with a correct answer set by hand.
    field.Level() = 3;
    field.Sublevel() = 2;
    game::A3QuestionData& q = field.Question();
    q.m_CorrectAnswer = game::A3TypeData{game::A3Types::Letter26, game::A3Types::Size4, game::A3Types::Pattern_10};
    bv::u32 before = field.Highlighted();
    d.ClearClips();
    d.Press(ActivityDriver::kHint);
    EXPECT_TRUE(other.GetQuestionManager().GetSequencer().IsEmpty());
    // Three frames give any queued line time to start; none does, and the highlight is unchanged.
    d.Step(3);
    EXPECT_EQ(Count(ClipsOf(1), "QTNA0155"), 0u);
    EXPECT_EQ(field.Highlighted(), before);
}

TEST_F(A3SceneTest, BonusRoundHintsOnlyRepeatTheQuestionAndAfterItNothingHappens)
{
    ActivityDriver& d = Driver();
    A3Scene& scene = Open(1, 1);
    A3SceneInspector field = Inspect(scene);
    // The bonus round follows a wrong last answer too.
    ASSERT_TRUE(ToBonusRound(scene, false));
    ASSERT_GT(d.StepUntil([&] { return Ready(scene); }, 900), 0);
    // Each of three presses is counted and plays the hint sound, but never highlights and never
    // plays QTNA0155.
    for (int press = 0; press < 3; ++press) {
        SCOPED_TRACE(press);
        d.ClearClips();
        d.Press(ActivityDriver::kHint);
        d.Step(2);
        EXPECT_EQ(field.HintPresses(), bv::u32(press + 1));
        EXPECT_EQ(Count(ClipsOf(6), "h_OROM_HintButtonSfx_6"), 1u);
        EXPECT_FALSE(field.HighlightShown());
        EXPECT_EQ(Count(ClipsOf(1), "QTNA0155"), 0u);
    }
    // Once the round is done, a press only puts the idle time back; the count and the hint sound
    // stay as they were.
    ASSERT_GT(d.StepUntil([&] { return field.BonusDone(); }, 400), 0);
    const bv::u32 presses = field.HintPresses();
    field.IdleTime() = 4000;
    d.ClearClips();
    d.Press(ActivityDriver::kHint);
    EXPECT_LT(field.IdleTime(), 300u);
    EXPECT_EQ(field.HintPresses(), presses);
    EXPECT_EQ(Count(ClipsOf(6), "h_OROM_HintButtonSfx_6"), 0u);
}

TEST_F(A3SceneTest, TheQuestionIsRepeatedTenSecondsAfterTheBubblesSettleThenEveryThirty)
{
    ActivityDriver& d = Driver();
    A3Scene& scene = Open(1, 1);
    A3SceneInspector field = Inspect(scene);
    // The bubbles have settled once spawning stops; reminders are timed in frames from here.
    ASSERT_GT(d.StepUntil([&] { return !field.Spawning(); }, 300), 0);
    const uint32_t settled = d.Frames();
    const std::string first = field.Question().m_vVoiceOvers.front();
    const size_t asked = Count(ClipsOf(1), first);
    std::vector<uint32_t> reminders;
    // Watches up to 500 frames (50 s) for the first voice-over line to play beyond the count at
    // settle; each extra play is one reminder.
    while (reminders.size() < 2 && d.Frames() < settled + 500) {
        d.Step();
        if (Count(ClipsOf(1), first) > asked + reminders.size())
            reminders.push_back(d.Frames() - settled);
    }
    ASSERT_EQ(reminders.size(), 2u);
    // 100 ms frames: the reminder is queued in the frame the idle time passes
    // its mark and starts in the next one.
    EXPECT_GE(reminders[0] * 100, 10000u);
    EXPECT_LE(reminders[0] * 100, 10300u);
    EXPECT_GE((reminders[1] - reminders[0]) * 100, 29900u);
    EXPECT_LE((reminders[1] - reminders[0]) * 100, 30200u);
}

TEST_F(A3SceneTest, ADPadPressWithAnEmptyScriptShowsTheStylusPromptForASecond)
{
    ActivityDriver& d = Driver();
    A3Scene& scene = Open(1, 1);
    A3SceneInspector field = Inspect(scene);
    ASSERT_GT(d.StepUntil([&] { return Ready(scene); }, 900), 0);
    bv::TileAnimation* stylus = field.Stylus();
    ASSERT_FALSE(stylus->IsVisible());
    // Watch records the stylus animation's sequences, so the one it played can be checked once it
    // hides.
    d.Watch(stylus, "Stylus");
    d.ClearClips();
    d.Press(ActivityDriver::kLeft);
    // Left on the D-pad, with an empty script, shows the stylus within 10 frames, and input stays
    // unlocked.
    ASSERT_GT(d.StepUntil([&] { return stylus->IsVisible(); }, 10), 0);
    EXPECT_FALSE(scene.IsInputLocked());
    ASSERT_GT(d.StepUntil([&] { return !stylus->IsVisible(); }, 300), 0);
    d.UnwatchAll();
    ASSERT_FALSE(d.Sequences().empty());
    EXPECT_EQ(d.Sequences().front().sequence, bv::HashString("Show"));
    // The prompt plays QTNA0228 and nothing else; afterwards the manager is ready for a tap again.
    EXPECT_EQ(ClipsOf(1), std::vector<std::string>{"QTNA0228"});
    EXPECT_TRUE(Ready(scene));
}

// --- The field's rules, on a running scene through the inspector --------

TEST_F(A3SceneTest, TargetsKeepTheMarginEvenInColumnsNarrowerThanIt)
{
    A3Scene& scene = Open(1, 1);
    A3SceneInspector field = Inspect(scene);
    // A 40-pixel play area split into five columns of 8, narrower than the 29-pixel margin.
    // Targets must still lie at x of at least 29 and at y between 49 and 171.
    field.PlayArea() = {0, 40, 20, 200};
    field.SpawnArea() = {0, 320, 170, 240};
    // Fixed seed, so the 250 draws are the same on every run.
    srand(3);
    for (int draw = 0; draw < 50; ++draw)
        for (bv::u32 column = 0; column < 5; ++column) {
            bv::Vector2 start, target;
            field.DrawPlacement(column, 8, 64, false, start, target);
            ASSERT_GE(target.x, bv::Fixed(29)) << column;
            ASSERT_GE(target.y, bv::Fixed(49));
            ASSERT_LE(target.y, bv::Fixed(171));
        }
    // Wide columns: the target stays inside its own column, less the margin.
    field.PlayArea() = {0, 320, 20, 200};
    for (int draw = 0; draw < 50; ++draw)
        for (bv::u32 column = 0; column < 5; ++column) {
            bv::Vector2 start, target;
            field.DrawPlacement(column, 64, 64, true, start, target);
            ASSERT_GE(target.x, bv::Fixed(bv::s32(64 * column + 29)));
            ASSERT_LE(target.x, bv::Fixed(bv::s32(64 * column + 64 - 29)));
            ASSERT_GE(start.x, bv::Fixed(bv::s32(64 * column + 29)));
            ASSERT_LE(start.x, bv::Fixed(bv::s32(64 * column + 64 - 29)));
        }
}

TEST_F(A3SceneTest, OrdinalBubblesKeepTheirLeftToRightOrder)
{
    ActivityDriver& d = Driver();
    A3Scene& scene = Open(2, 3);
    A3SceneInspector field = Inspect(scene);
    // The debug pair 2, 3 puts five bubbles on screen; they are checked on every one of 150 frames
    // (15 s).
    ASSERT_EQ(scene.GetBubbleCount(), 5u);
    for (int frame = 0; frame < 150; ++frame) {
        d.Step();
        for (bv::u32 i = 0; i + 1 < scene.GetBubbleCount(); ++i)
            ASSERT_LT(scene.GetObject(i)->GetPosition().x, scene.GetObject(i + 1)->GetPosition().x)
                << "frame " << frame << " bubble " << i;
    }
    EXPECT_FALSE(field.Spawning());
    // They hover: only the vertical part of the direction is left.
    for (bv::u32 i = 0; i < scene.GetBubbleCount(); ++i)
        EXPECT_EQ(scene.GetObject(i)->GetDirection().x.raw, 0);
}

TEST_F(A3SceneTest, TheNextQuestionWaitsForEveryActiveBubbleAboveAndAnEmptyScript)
{
    ActivityDriver& d = Driver();
    A3Scene& scene = Open(1, 1);
    A3SceneInspector field = Inspect(scene);
    ASSERT_GT(d.StepUntil([&] { return Ready(scene); }, 900), 0);
    // Rising by hand: one bubble popped (out of play), the rest just below the line.
    scene.CorrectAnswer(0);
    scene.GetQuestionManager().GetSequencer().Empty();
    field.Rising() = true;
    scene.GetObject(0)->SetPosition(bv::Vector2(bv::Fixed(100), bv::Fixed(100)));
    for (bv::u32 i = 1; i < scene.GetBubbleCount(); ++i)
        scene.GetObject(i)->SetPosition(bv::Vector2(bv::Fixed(50), bv::Fixed::FromRaw(-50 * 65536 + 1)));
    field.UpdateRise(0);
    EXPECT_EQ(scene.GetQuestionCounter(), 0u);
    EXPECT_TRUE(field.Rising());
    // Idle time stays 0 while the bubbles rise.
    EXPECT_EQ(field.IdleTime(), 0u);

    for (bv::u32 i = 1; i < scene.GetBubbleCount(); ++i)
        scene.GetObject(i)->SetPosition(bv::Vector2(bv::Fixed(50), bv::Fixed(-50)));
    // All bubbles are now at the line, but a queued 1000 ms wait still holds the next question
    // back.
    scene.GetQuestionManager().SeqWait(1000);
    field.UpdateRise(0);
    EXPECT_EQ(scene.GetQuestionCounter(), 0u);

    // With the script empty and every active bubble at the line, the rise ends: the counter goes
    // to 1 and the next bubbles start spawning.
    scene.GetQuestionManager().GetSequencer().Empty();
    field.UpdateRise(0);
    EXPECT_EQ(scene.GetQuestionCounter(), 1u);
    EXPECT_FALSE(field.Rising());
    // The next question's bubbles are on their way.
    EXPECT_TRUE(field.Spawning());
    EXPECT_TRUE(scene.GetObject(0)->IsSpawning());
}

TEST_F(A3SceneTest, BonusPopsOfOnePeriodComeBackTogetherOneColumnEach)
{
    ActivityDriver& d = Driver();
    A3Scene& scene = Open(1, 1);
    A3SceneInspector field = Inspect(scene);
    ASSERT_TRUE(ToBonusRound(scene, true));
    ASSERT_GT(d.StepUntil([&] { return Ready(scene) && !field.Spawning(); }, 900), 0);
    // Six bubbles in the bonus round.
    ASSERT_EQ(scene.GetBubbleCount(), 6u);
    // Everything by hand from here: no frames.
    for (bv::u32 i = 0; i < scene.GetBubbleCount(); ++i)
        scene.GetObject(i)->Setup(true);
    // The pop period starts now, so the next two calls add up to 1100 ms into it.
    field.BonusElapsed() = 0;
    for (bv::u32 index : {4u, 1u, 2u})
        scene.CorrectAnswer(index);
    EXPECT_EQ(field.BonusPops(), 3u);
    EXPECT_EQ(field.Popped(), (std::vector<bv::u32>{4, 1, 2}));

    const bv::u32 remaining = field.BonusRemaining();
    // After 600 ms the period is still running, and the pops wait.
    field.UpdateBonusRound(600);
    EXPECT_EQ(field.Popped().size(), 3u);
    // At 1100 ms the period has ended. Both calls came off the remaining time, the elapsed time
    // went back to 0, and the pops moved to Respawning.
    field.UpdateBonusRound(500);
    EXPECT_EQ(field.BonusRemaining(), remaining - 1100);
    EXPECT_EQ(field.BonusElapsed(), 0u);
    EXPECT_TRUE(field.Popped().empty());
    EXPECT_EQ(field.Respawning(), (std::vector<bv::u32>{4, 1, 2}));
    // Three columns of (334 - (-14)) / 3 = 116 pixels, in pop order.
    const auto play = field.PlayArea();
    // (334 - (-14)) / 3 = 116. Bubble 4, popped first, lands in column 0 between -14 + 29 = 15 and
    // -14 + 116 - 29 = 73.
    const bv::s32 w = (play.maxX - play.minX) / 3;
    const bv::u32 order[3] = {4, 1, 2};
    for (bv::u32 k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        BubbleObject* b = scene.GetObject(order[k]);
        EXPECT_TRUE(b->IsSpawning());
        EXPECT_TRUE(b->GetBackground()->IsVisible());
        EXPECT_GE(b->GetTarget().x, bv::Fixed(play.minX + w * bv::s32(k) + 29));
        EXPECT_LE(b->GetTarget().x, bv::Fixed(play.minX + w * bv::s32(k + 1) - 29));
    }
}

TEST_F(A3SceneTest, AFrameAsLongAsTheRemainingBonusTimeEndsTheRoundUncounted)
{
    ActivityDriver& d = Driver();
    A3Scene& scene = Open(1, 1);
    A3SceneInspector field = Inspect(scene);
    ASSERT_TRUE(ToBonusRound(scene, true));
    ASSERT_GT(d.StepUntil([&] { return Ready(scene) && !field.Spawning(); }, 900), 0);
    // Bubble 3 is popped and waits to come back when the round ends.
    scene.CorrectAnswer(3);
    field.BonusRemaining() = 500;
    field.BonusElapsed() = 200;
    // 499 of the remaining 500 ms pass, leaving 1 ms, and the elapsed time grows from 200 to 699.
    field.UpdateBonusRound(499);
    EXPECT_TRUE(field.Bonus());
    EXPECT_EQ(field.BonusRemaining(), 1u);
    EXPECT_EQ(field.BonusElapsed(), 699u);
    // A 1 ms frame equals the remaining time. The round ends without taking it off, so both
    // counters stay at 1 and 699, and the manager returns to eInstruction.
    field.UpdateBonusRound(1);
    EXPECT_FALSE(field.Bonus());
    EXPECT_TRUE(field.BonusDone());
    EXPECT_TRUE(field.Rising());
    EXPECT_FALSE(field.Spawning());
    EXPECT_EQ(field.BonusRemaining(), 1u);
    EXPECT_EQ(field.BonusElapsed(), 699u);
    EXPECT_EQ(scene.GetQuestionManager().GetState(), QuestionManager::eInstruction);
    // The popped bubble waiting to come back rises with the rest, hidden.
    EXPECT_TRUE(scene.GetObject(3)->IsActive());
    EXPECT_FALSE(scene.GetObject(3)->GetBackground()->IsVisible());
}

TEST_F(A3SceneTest, ARunOfTenAtTheEndGivesThePopStarBadgeAndBringsTheRoundCountToTwo)
{
    A3Scene& scene = Open(1, 1);
    A3SceneInspector field = Inspect(scene);
    game::A3QuestionManager& m = scene.GetQuestionManager();
    const struct {
        bv::u32 rounds;
        bv::u32 caRun;
        bv::u32 roundsAfter;  // two calls from 0 end a window: back to 0
        bool badge;
    } rows[] = {{0, 9, 1, false}, {0, 10, 0, true}, {1, 10, 0, true}, {3, 10, 3, true}};
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << row.rounds << " rounds, run " << row.caRun);
        // Each row starts from an empty script and zero right and wrong counts, with only the run
        // and round count varied.
        m.GetSequencer().Empty();
        m.SetCaCount(0);
        m.SetWaCount(0);
        m.SetCaRun(row.caRun);
        m.SetRoundCount(row.rounds);
        field.Ending() = true;
        // Marked as already heard; the Ending flag then clears within this single call.
        field.GrawLineHeard() = true;
        field.UpdateEnding();
        EXPECT_FALSE(field.Ending());
        EXPECT_EQ(m.GetRoundCount(), row.roundsAfter);
        EXPECT_EQ(ActivityDriver::BadgeEarned(game::GameBadge::eBadge23), row.badge);
    }
    // The ending steps reported done, and the first reason given is eDone.
    EXPECT_FALSE(Driver().DoneReasons().empty());
    EXPECT_EQ(Driver().DoneReasons().front(), bvfw::ExitReason::eDone);
}

TEST_F(A3SceneTest, OnlyGrawsClosingLineIsPlayedFromHisCallbacks)
{
    A3Scene& scene = Open(1, 1);
    A3SceneInspector field = Inspect(scene);
    // The script is emptied first, so any entry queued afterwards can only come from the feedback
    // calls.
    scene.GetQuestionManager().GetSequencer().Empty();
    // Graw's visit line, given as feedback, neither marks his line heard nor queues anything.
    field.PlayFeedback(bv::HashString("QTGW0014"));
    EXPECT_FALSE(field.GrawLineHeard());
    EXPECT_TRUE(scene.GetQuestionManager().GetSequencer().IsEmpty());
    // The closing line marks it heard and leaves an entry queued.
    field.PlayFeedback(bv::HashString("QTGW0015"));
    EXPECT_TRUE(field.GrawLineHeard());
    EXPECT_FALSE(scene.GetQuestionManager().GetSequencer().IsEmpty());
}

}  // namespace
