// The clue hunt on the real title and the placeholder content: a scripted
// child finds the three treasures (the crew member walks to each, the villain
// comes once, the X shows where the last one was), then taps the X or leaves
// it for 10 s and gets the round's collectible; the wrong-answer and hint
// escalations; touches during a hint, dead clicks and the stylus prompt.

#include "common/GameBadge.h"
#include "common/GameSaveGame.h"
#include "common/activity/a5/A5S2Character.h"
#include "common/activity/a5/A5S2QuestionManager.h"
#include "common/activity/a5/A5S2Scene.h"
#include "common/activity/a5/A5S2TreasureSpot.h"
#include "device/DeviceControl.h"
#include "engine/foundation/Settings.h"
#include "engine/foundation/HashString.h"
#include "engine/graphics/AnimInfo.h"
#include "engine/graphics/TileAnimation.h"
#include "framework/SequencerItem.h"
#include "tests/common/activity/a5/A5S2SceneFixture.h"
#include "tests/support/ActivityDriver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>


BV_ACTIVITY_STATIC_RESET(A5S2Scene)
{
    game::A5S2Character::s_bPlayAnim = true;
    game::A5S2QuestionManager::s_bDebugTreasureApplied = false;
}

namespace {

using bvfw::QuestionManager;
using bvtest::ActivityDriver;
using game::A5S2Scene;
using game::A5S2TreasureSpot;

constexpr bv::u32 kScene = 17;
constexpr bv::u32 kVoice = 1;
constexpr bv::u32 kEffect = 10;

class A5S2HuntTest : public bvtest::ActivityTest {
protected:
    ActivityDriver::Options DriverOptions() const override
    {
        ActivityDriver::Options options;
        // Longer frames: the same script in fewer sanitised frames.
        options.frameMs = 100;
        return options;
    }

    /// Starts the title (once), sets the hunt's map and the last treasure
    /// won, seeds rand and opens the scene.
    A5S2Scene& Open(bv::u32 treasure = 0xFFFFFFFFu, bool extra = false, unsigned seed = 1)
    {
        ActivityDriver& d = Driver();
        if (!d.Entered())
            d.Start();
        game::GameSaveGame* save = game::GameSaveGame::s_pSaveGame;
        save->SetData_HuntLocation(1);
        save->SetData_CurrentTreasure(treasure);
        save->SetData_ExtraTreasures(extra);
        std::srand(seed);
        EXPECT_TRUE(d.Open(kScene));
        A5S2Scene* scene = d.SceneAs<A5S2Scene>();
        EXPECT_NE(scene, nullptr);
        return *scene;
    }

    bool Alive(A5S2Scene& scene) { return Driver().Scene() == static_cast<bv::Scene*>(&scene); }

    /// Input unlocked and no script running: the scene takes a tap.
    static bool Ready(A5S2Scene& scene)
    {
        return !scene.IsInputLocked() && scene.GetQuestionManager().GetSequencer().IsEmpty();
    }

    bool WaitReady(A5S2Scene& scene)
    {
        return Driver().StepUntil([&] { return !Alive(scene) || Ready(scene); }, 900) >= 0 && Alive(scene);
    }

    /// Taps the asked spot and waits for the crew member to reach it.
    bool FindNext(A5S2Scene& scene)
    {
        if (!WaitReady(scene))
            return false;
        const bv::u32 found = scene.GetCorrectCollected();
        A5S2TreasureSpot* spot = scene.GetSeqTreasureList()[found];
        if (!Driver().TapAnimation(*spot->GetTileAnimation()))
            return false;
        return Driver().StepUntil([&] { return scene.GetCorrectCollected() == found + 1; }, 900) >= 0;
    }

    /// A placed spot that is not the asked one.
    static A5S2TreasureSpot* WrongSpot(A5S2Scene& scene)
    {
        A5S2TreasureSpot* asked = scene.GetSeqTreasureList()[scene.GetCorrectCollected()];
        for (bv::u32 i = 0; i < A5S2Scene::kPlacedSpots; ++i)
            if (scene.GetTreasureSpots()[i].get() != asked)
                return scene.GetTreasureSpots()[i].get();
        return nullptr;
    }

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
    static size_t IndexOf(const std::vector<std::string>& names, const std::string& name)
    {
        return size_t(std::find(names.begin(), names.end(), name) - names.begin());
    }

    /// Where the pixie-dust place stands in the asked order.
    static size_t PixieDustTurn(A5S2Scene& scene)
    {
        const std::vector<A5S2TreasureSpot*>& asked = scene.GetSeqTreasureList();
        for (size_t n = 0; n < asked.size(); ++n)
            if (asked[n]->GetIsPixieDustLocation())
                return n;
        return asked.size();
    }

    /// A placed spot that is none of the treasures.
    static A5S2TreasureSpot* EmptySpot(A5S2Scene& scene)
    {
        for (bv::u32 i = 0; i < A5S2Scene::kPlacedSpots; ++i)
            if (!scene.GetTreasureSpots()[i]->GetHasTreasure())
                return scene.GetTreasureSpots()[i].get();
        return nullptr;
    }
};

/// A kept step that counts its runs.
class KeptProbe : public bvfw::SequencerItem {
public:
    explicit KeptProbe(int& runs) : m_runs(runs) { Keep(); }
    void Initialize() override { ++m_runs; }

private:
    int& m_runs;
};

const char* const kPraise[3] = {"QTQN0053", "QTQN0054", "QTQN0055"};

TEST_F(A5S2HuntTest, ThreeTreasuresTheXAndTheCollectibleEndTheRound)
{
    ActivityDriver& d = Driver();
    A5S2Scene& scene = Open();
    game::GameSaveGame* save = game::GameSaveGame::s_pSaveGame;
    ASSERT_EQ(1, scene.GetLevelID());
    ASSERT_EQ(10u, scene.GetTreasureSpots().size());
    ASSERT_EQ(3u, scene.GetSeqTreasureList().size());
    d.Watch(scene.GetCharacters()->GetTileAnimation(), "crew");

    for (bv::u32 n = 0; n < 3; ++n) {
        SCOPED_TRACE(n);
        ASSERT_TRUE(FindNext(scene));
        // It stops within reach of the spot, not on it.
        const A5S2TreasureSpot* target = scene.GetCharacters()->GetTarget();
        ASSERT_EQ(scene.GetSeqTreasureList()[n], target);
        EXPECT_FALSE(scene.GetCharacters()->GetSeek());
    }
    ASSERT_TRUE(d.StepUntil([&] { return scene.GetXEnabled(); }, 900) >= 0);
    // The X stands at the X point of the third treasure's place.
    const A5S2TreasureSpot* last = scene.GetSeqTreasureList()[2];
    const std::string point =
        last->GetIsPixieDustLocation() ? "XPoint_Tree" : "XPoint_" + std::to_string(last->GetBGPointID());
    const bv::Vector3 expected =
        scene.GetBackground()->GetPoint(bv::HashString(point.c_str()), -1, bv::AnimInfo::kCurrentSequence);
    EXPECT_EQ(expected.x, scene.GetXSpot()->GetPosition().x);
    EXPECT_EQ(expected.y, scene.GetXSpot()->GetPosition().y);
    EXPECT_TRUE(scene.GetXSpot()->IsVisible());

    ASSERT_TRUE(WaitReady(scene));
    ASSERT_TRUE(d.TapAnimation(*scene.GetXSpot()));
    // The wipe, then the scene's end (after which the scene is gone).
    const bv::TileAnimation* wipe = scene.GetQuestionManager().GetWipe();
    ASSERT_GT(d.StepUntil([&] { return wipe->GetCurrentSequenceHash() == bv::HashString("FadeOut"); }, 900), 0);
    const auto played = d.Sequences();
    d.UnwatchAll();
    ASSERT_GT(d.StepUntil([&] { return !d.DoneReasons().empty(); }, 900), 0);
    EXPECT_EQ(std::vector<bvfw::ExitReason::eExitReason>{bvfw::ExitReason::eDone}, d.DoneReasons());

    const std::vector<std::string> voice = ClipsOf(kVoice);
    const std::vector<std::string> effects = ClipsOf(kEffect);
    // The clues in order, praised in the list's order.
    EXPECT_LT(IndexOf(voice, "QTQN0042"), IndexOf(voice, "QTTV0054"));
    EXPECT_LT(IndexOf(voice, "QTTV0054"), IndexOf(voice, "QTQN0043"));
    EXPECT_LT(IndexOf(voice, "QTQN0053"), IndexOf(voice, "QTQN0054"));
    EXPECT_LT(IndexOf(voice, "QTQN0054"), IndexOf(voice, "QTQN0055"));
    EXPECT_EQ(0u, Count(voice, "QTQN0056"));
    // The villain once, between the first and third praise.
    EXPECT_EQ(1u, Count(voice, "QTGW0019"));
    EXPECT_LT(IndexOf(voice, "QTQN0053"), IndexOf(voice, "QTGW0019"));
    EXPECT_LT(IndexOf(voice, "QTGW0019"), IndexOf(voice, "QTQN0055"));
    // The X, then collectible 0's name, the reward and the round's end.
    EXPECT_LT(IndexOf(voice, "QTNA1000"), IndexOf(voice, "QTTV0062"));
    EXPECT_LT(IndexOf(voice, "QTTV0062"), IndexOf(voice, "QTTV0057"));
    EXPECT_EQ(1u, Count(voice, "QTTV0058"));
    EXPECT_EQ(3u, Count(effects, "h_OROM_CorrectAnswerSfx_6"));
    EXPECT_EQ(1u, Count(effects, "L_OROM_MenuSelectSfx_6"));
    EXPECT_EQ(1u, Count(effects, "SFX_TreasureOverlay"));
    EXPECT_EQ(1u, Count(effects, "SFX_ScreenTransition"));
    EXPECT_EQ(0u, Count(effects, "PEL_WrongAnswerSfx"));

    // The collectible is recorded, and the pixie-dust place gave its badge.
    EXPECT_EQ(0u, save->GetData_CurrentTreasure());
    EXPECT_TRUE(save->GetData_NewRoomTreasure());
    EXPECT_TRUE(save->GetData_NewTreasureNotice());
    EXPECT_TRUE(ActivityDriver::BadgeEarned(game::GameBadge::eBadge14));
    EXPECT_NE(played.end(), std::find(played.begin(), played.end(),
                                      ActivityDriver::Played{"crew", bv::HashString("LookUp")}));

    // The next visit, the X left alone for 10 s: the same reward without the
    // menu-select sound, and the next collectible.
    d.ClearClips();
    d.ClearDoneReasons();
    A5S2Scene& again = Open(0);
    EXPECT_EQ(bv::HashString("Scooter"), again.GetTreasureOverlay()->GetCurrentSequenceHash());
    for (bv::u32 n = 0; n < 3; ++n)
        ASSERT_TRUE(FindNext(again));
    ASSERT_TRUE(d.StepUntil([&] { return again.GetXEnabled(); }, 900) >= 0);
    const int frames = d.StepUntil([&] { return !again.GetXEnabled(); }, 300);
    EXPECT_GE(frames, 95);
    ASSERT_GT(d.StepUntil([&] { return !d.DoneReasons().empty(); }, 900), 0);
    // A new visit praises from the start of the list again.
    const std::vector<std::string> voiceAgain = ClipsOf(kVoice);
    for (const char* praise : {"QTQN0053", "QTQN0054", "QTQN0055"})
        EXPECT_EQ(1u, Count(voiceAgain, praise)) << praise;
    EXPECT_EQ(1u, Count(voiceAgain, "QTQN0057"));
    EXPECT_EQ(0u, Count(ClipsOf(kEffect), "L_OROM_MenuSelectSfx_6"));
    EXPECT_EQ(1u, save->GetData_CurrentTreasure());
}

TEST_F(A5S2HuntTest, RemindersPromptDeadClicksWrongTapsAndHintsEscalate)
{
    ActivityDriver& d = Driver();
    A5S2Scene& scene = Open();
    // The timers run from the unlock (the script's last items take a frame each).
    ASSERT_GE(d.StepUntil([&] { return !scene.IsInputLocked(); }, 900), 0);
    const std::string clue = scene.GetSeqTreasureList()[0]->GetTolloTargetVO();

    // Idle: the first reminder 10 s after input was first unlocked, then
    // every 30 s (the clue line starts each). A 100 ms frame counts as
    // 100 x 65 / 65536 s on the scene's timers.
    auto framesFor = [](double seconds) { return std::ceil(seconds * 65536.0 / (100.0 * 65.0)); };
    size_t mark = d.Clips().size();
    const int firstReminder = d.StepUntil([&] { return Count(ClipsOf(kVoice, mark), clue) == 1; }, 300);
    EXPECT_NEAR(framesFor(10), firstReminder, 1);
    const int nextReminder = d.StepUntil([&] { return Count(ClipsOf(kVoice, mark), clue) == 2; }, 600);
    EXPECT_NEAR(framesFor(30), nextReminder, 1);
    ASSERT_TRUE(WaitReady(scene));
    EXPECT_EQ(2u, Count(ClipsOf(kVoice, mark), "QTNA0220"));

    // A D-pad press runs the prompt, which locks input in the same frame.
    mark = d.Clips().size();
    d.Hold(ActivityDriver::kRight);
    d.Step();
    EXPECT_TRUE(scene.IsInputLocked());
    d.Release(ActivityDriver::kRight);
    d.Press(ActivityDriver::kLeft);
    ASSERT_TRUE(WaitReady(scene));
    EXPECT_EQ(1u, Count(ClipsOf(kVoice, mark), "QTNA0228"));

    // A tap on nothing.
    mark = d.Clips().size();
    d.Tap(300, 225);
    EXPECT_EQ(std::vector<std::string>{"h_OROM_DeadClickSfx_6"}, ClipsOf(kEffect, mark));

    // Wrong taps: the line; the clue again with a 3 s highlight; the staying
    // highlight with its line; then from the start.
    const char* const wrongLines[] = {"QTNA0194a", "QTTV0056", "QTNA0219", "QTNA0194a"};
    for (int w = 0; w < 4; ++w) {
        SCOPED_TRACE("wrong tap " + std::to_string(w));
        ASSERT_TRUE(WaitReady(scene));
        mark = d.Clips().size();
        ASSERT_TRUE(d.TapAnimation(*WrongSpot(scene)->GetTileAnimation()));
        // Shown from the second wrong tap on; it stays until a right answer.
        EXPECT_EQ(w >= 1, scene.GetHighlight()->IsVisible());
        if (w == 1) {
            const int frames = d.StepUntil([&] { return !scene.GetHighlight()->IsVisible(); }, 100);
            EXPECT_NEAR(30, frames, 2);
        }
        ASSERT_TRUE(WaitReady(scene));
        const std::vector<std::string> voice = ClipsOf(kVoice, mark);
        ASSERT_FALSE(voice.empty());
        EXPECT_EQ(wrongLines[w], voice.front());
        EXPECT_EQ(w == 1 ? 1u : 0u, Count(voice, clue));
        EXPECT_EQ(1u, Count(ClipsOf(kEffect, mark), "PEL_WrongAnswerSfx"));
        EXPECT_EQ(w == 1 || w == 2 ? 1u : 0u, Count(ClipsOf(kEffect, mark), "SFX_PixieDust"));
        EXPECT_EQ(w >= 2, scene.GetHighlight()->IsVisible());
        EXPECT_EQ(0u, scene.GetCorrectCollected());
    }

    // Hints: the clue with its closing line; the clue after "QTTV0056"; the
    // highlight with its line, repeated after that.
    scene.GetHighlight()->SetVisible(false);
    // The starfish's clue brings its extra line.
    std::vector<std::string> clueLines = {clue};
    if (clue == "QTTL0053")
        clueLines.push_back("QTQN0052");
    std::vector<std::string> first = clueLines, second = {"QTTV0056"};
    first.push_back("QTNA0220");
    second.insert(second.end(), clueLines.begin(), clueLines.end());
    const std::vector<std::vector<std::string>> hintLines = {first, second, {"QTNA0219"}, {"QTNA0219"}};
    for (size_t h = 0; h < hintLines.size(); ++h) {
        SCOPED_TRACE("hint " + std::to_string(h));
        ASSERT_TRUE(WaitReady(scene));
        mark = d.Clips().size();
        d.Press(ActivityDriver::kHint);
        ASSERT_TRUE(WaitReady(scene));
        EXPECT_EQ(hintLines[h], ClipsOf(kVoice, mark));
        EXPECT_EQ(h >= 2, scene.GetHighlight()->IsVisible());
    }

    // A touch while a hint plays cuts it short and is no answer.
    scene.GetQuestionManager().GetSequencer().Empty();
    ASSERT_TRUE(WaitReady(scene));
    game::A5S2SceneInspector::SkipHints(scene);
    d.Press(ActivityDriver::kHint);
    d.Step(2);
    ASSERT_TRUE(scene.IsInputLocked());
    mark = d.Clips().size();
    ASSERT_TRUE(d.TapAnimation(*WrongSpot(scene)->GetTileAnimation()));
    EXPECT_FALSE(scene.IsInputLocked());
    EXPECT_TRUE(scene.GetQuestionManager().GetSequencer().IsEmpty());
    EXPECT_EQ(0u, Count(ClipsOf(kEffect, mark), "PEL_WrongAnswerSfx"));
    EXPECT_EQ(0u, Count(ClipsOf(kEffect, mark), "h_OROM_DeadClickSfx_6"));
    EXPECT_TRUE(Alive(scene));
}

TEST_F(A5S2HuntTest, TreasureIndexDecidesTheCollectibleTheXAndTheAllWonLines)
{
    ActivityDriver& d = Driver();
    game::GameSaveGame* save = nullptr;
    const struct {
        bv::u32 index;
        bool extra;
        bool x;
        bool achievement;
        std::vector<std::string> lines;
        bv::u32 after;
    } rows[] = {
        {25, false, true, false, {"QTTV0070"}, 26},
        {26, false, false, true, {"QTNA1125"}, 26},
        {26, true, true, true, {"QTTV0071"}, 27},
        {28, true, true, true, {"QTTL0088"}, 29},
        {29, true, false, true, {"QTNA1060", "QTNA1065"}, 29},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE("index " + std::to_string(row.index) + (row.extra ? " extra" : ""));
        A5S2Scene& scene = Open(row.index, row.extra);
        save = game::GameSaveGame::s_pSaveGame;
        save->SetData_AllTreasuresFound(false);
        save->SetData_Achievements(14, false);
        ASSERT_TRUE(WaitReady(scene));
        d.ClearClips();
        d.ClearDoneReasons();
        const auto achievementsBefore = ActivityDriver::AchievementsLogged().size();
        game::A5S2SceneInspector::SkipToTheX(scene, scene.GetTreasureSpots()[1].get());
        EXPECT_EQ(row.x, scene.GetXEnabled());
        EXPECT_EQ(!row.x, save->GetData_AllTreasuresFound());
        if (row.x) {
            ASSERT_TRUE(WaitReady(scene));
            ASSERT_TRUE(d.TapAnimation(*scene.GetXSpot()));
        }
        ASSERT_GT(d.StepUntil([&] { return !d.DoneReasons().empty(); }, 900), 0);
        const std::vector<std::string> voice = ClipsOf(kVoice);
        for (const std::string& line : row.lines)
            EXPECT_EQ(1u, Count(voice, line)) << line;
        const auto logged = ActivityDriver::AchievementsLogged();
        EXPECT_EQ(row.achievement ? 1u : 0u, logged.size() - achievementsBefore);
        EXPECT_EQ(row.after, save->GetData_CurrentTreasure());
    }

    // Collectible 2 has its own line in "en-gb" only.
    for (const char* locale : {"en-gb", "en-us"}) {
        SCOPED_TRACE(locale);
        device::SetLocale(locale);
        A5S2Scene& scene = Open(1);
        ASSERT_TRUE(WaitReady(scene));
        d.ClearClips();
        d.ClearDoneReasons();
        game::A5S2SceneInspector::SkipToTheX(scene, scene.GetTreasureSpots()[4].get());
        ASSERT_TRUE(WaitReady(scene));
        ASSERT_TRUE(d.TapAnimation(*scene.GetXSpot()));
        ASSERT_GT(d.StepUntil([&] { return !d.DoneReasons().empty(); }, 900), 0);
        const std::vector<std::string> voice = ClipsOf(kVoice);
        const bool gb = std::string(locale) == "en-gb";
        EXPECT_EQ(gb ? 1u : 0u, Count(voice, "QTTL0080a"));
        EXPECT_EQ(gb ? 0u : 1u, Count(voice, "QTTL0080"));
    }

    // The debug start treasure applies to the first hunt of a run only.
    bv::Settings::s_pSettings->SetU32Value("TTH Current Treasure", 5);
    game::A5S2QuestionManager::s_bDebugTreasureApplied = false;
    A5S2Scene& first = Open();
    EXPECT_EQ(5u, save->GetData_CurrentTreasure());
    EXPECT_EQ(bv::HashString("Guitar"), first.GetTreasureOverlay()->GetCurrentSequenceHash());
    A5S2Scene& second = Open();
    EXPECT_EQ(0xFFFFFFFFu, save->GetData_CurrentTreasure());
    EXPECT_EQ(bv::HashString("Skateboard"), second.GetTreasureOverlay()->GetCurrentSequenceHash());
    bv::Settings::s_pSettings->SetU32Value("TTH Current Treasure", 0);
}

// From a right tap on, input stays locked until the praise and the next clue
// (or the X) are out; a wrong tap in the very frame input is free again is a
// plain wrong answer and the round still ends. The pixie-dust place is asked
// last, so its own script comes right before the X.
TEST_F(A5S2HuntTest, ATapInTheFirstFreeFrameAfterEachClueOrPraiseLosesNothing)
{
    ActivityDriver& d = Driver();
    A5S2Scene& scene = Open(0xFFFFFFFFu, false, 4);
    ASSERT_EQ(2u, PixieDustTurn(scene));
    const std::vector<A5S2TreasureSpot*> asked = scene.GetSeqTreasureList();
    bv::TileAnimation* crew = scene.GetCharacters()->GetTileAnimation();
    // The first clue's script.
    ASSERT_GE(d.StepUntil([&] { return scene.IsInputLocked(); }, 100), 0);
    ASSERT_GE(d.StepUntil([&] { return !scene.IsInputLocked(); }, 900), 0);
    for (bv::u32 n = 0; n < 3; ++n) {
        SCOPED_TRACE(n);
        // A wrong tap in the first free frame after the clue: the crew
        // still gets back to its looping idle.
        size_t mark = d.Clips().size();
        ASSERT_TRUE(d.TapAnimation(*EmptySpot(scene)->GetTileAnimation()));
        ASSERT_TRUE(WaitReady(scene));
        EXPECT_EQ(1u, Count(ClipsOf(kEffect, mark), "PEL_WrongAnswerSfx"));
        EXPECT_EQ(bv::HashString("Idle"), crew->GetCurrentSequenceHash());
        EXPECT_TRUE(crew->GetLoop());

        mark = d.Clips().size();
        ASSERT_TRUE(d.TapAnimation(*asked[n]->GetTileAnimation()));
        ASSERT_GE(d.StepUntil([&] { return !scene.IsInputLocked(); }, 900), 0);
        const std::vector<std::string> voice = ClipsOf(kVoice, mark);
        EXPECT_EQ(n + 1, scene.GetCorrectCollected());
        EXPECT_EQ(1u, Count(voice, kPraise[n]));
        if (n < 2) {
            EXPECT_EQ(1u, Count(voice, asked[n + 1]->GetTolloTargetVO()));
        } else {
            EXPECT_TRUE(scene.GetXEnabled());
        }
    }
    // A tap on a spot while the X waits is no answer either.
    size_t mark = d.Clips().size();
    ASSERT_TRUE(d.TapAnimation(*EmptySpot(scene)->GetTileAnimation()));
    EXPECT_EQ(0u, Count(ClipsOf(kEffect, mark), "PEL_WrongAnswerSfx"));
    ASSERT_TRUE(d.TapAnimation(*scene.GetXSpot()));
    ASSERT_GT(d.StepUntil([&] { return !d.DoneReasons().empty(); }, 900), 0);
    EXPECT_EQ(std::vector<bvfw::ExitReason::eExitReason>{bvfw::ExitReason::eDone}, d.DoneReasons());
    EXPECT_EQ(0u, game::GameSaveGame::s_pSaveGame->GetData_CurrentTreasure());
}

// Input that cuts a script short (Sequencer::Interrupt) in any frame of the
// right-answer, reward and closing scripts never loses the badge, the
// villain's exit, the X, the collectible or the scene's end.
TEST_F(A5S2HuntTest, AnInterruptInEveryFrameOfTheRoundsEndStillEndsIt)
{
    ActivityDriver& d = Driver();
    A5S2Scene& scene = Open();
    bvfw::Sequencer& script = scene.GetQuestionManager().GetSequencer();
    const std::vector<A5S2TreasureSpot*> asked = scene.GetSeqTreasureList();
    for (bv::u32 n = 0; n < 3; ++n) {
        SCOPED_TRACE(n);
        ASSERT_TRUE(WaitReady(scene));
        ASSERT_TRUE(d.TapAnimation(*asked[n]->GetTileAnimation()));
        ASSERT_GE(d.StepUntil([&] { return scene.GetCorrectCollected() == n + 1; }, 900), 0);
        // From the arrival until the next clue starts, or the X is up.
        ASSERT_GE(d.StepUntil(
                      [&] {
                          if (scene.GetQuestionManager().GetState() == QuestionManager::eSetupQuestion ||
                              scene.GetXEnabled())
                              return true;
                          script.Interrupt();
                          return false;
                      },
                      900),
                  0);
        EXPECT_FALSE(scene.GetGrawAnim()->IsVisible());
        if (asked[n]->GetIsPixieDustLocation()) {
            EXPECT_TRUE(ActivityDriver::BadgeEarned(game::GameBadge::eBadge14));
        }
    }
    EXPECT_TRUE(scene.GetQuestionManager().GetGrawShown());
    ASSERT_TRUE(scene.GetXEnabled());
    ASSERT_TRUE(d.TapAnimation(*scene.GetXSpot()));
    ASSERT_GT(d.StepUntil(
                  [&] {
                      if (!d.DoneReasons().empty())
                          return true;
                      script.Interrupt();
                      return false;
                  },
                  900),
              0);
    EXPECT_EQ(std::vector<bvfw::ExitReason::eExitReason>{bvfw::ExitReason::eDone}, d.DoneReasons());
    EXPECT_EQ(0u, game::GameSaveGame::s_pSaveGame->GetData_CurrentTreasure());
    EXPECT_TRUE(game::GameSaveGame::s_pSaveGame->GetData_NewRoomTreasure());
    if (Alive(scene)) {
        EXPECT_FALSE(scene.GetTreasureOverlay()->IsVisible());
        EXPECT_FALSE(scene.GetXSpot()->IsVisible());
    }
}

// A tap is an answer only while a clue is asked: not while the crew walks to
// the treasure just found, even with input free.
TEST_F(A5S2HuntTest, ATapWhileTheCrewWalksIsNoAnswer)
{
    ActivityDriver& d = Driver();
    A5S2Scene& scene = Open();
    ASSERT_TRUE(WaitReady(scene));
    const std::vector<A5S2TreasureSpot*> asked = scene.GetSeqTreasureList();
    ASSERT_TRUE(d.TapAnimation(*asked[0]->GetTileAnimation()));
    ASSERT_TRUE(scene.GetCharacters()->GetSeek());
    ASSERT_EQ(QuestionManager::eWaitForAnswer, scene.GetQuestionManager().GetState());
    const size_t mark = d.Clips().size();
    for (A5S2TreasureSpot* tapped : {EmptySpot(scene), asked[1]}) {
        scene.UnlockInput();
        ASSERT_TRUE(d.TapAnimation(*tapped->GetTileAnimation()));
        EXPECT_EQ(QuestionManager::eWaitForAnswer, scene.GetQuestionManager().GetState());
        EXPECT_EQ(asked[0], scene.GetCharacters()->GetTarget());
    }
    EXPECT_EQ(0u, Count(ClipsOf(kEffect, mark), "PEL_WrongAnswerSfx"));
    EXPECT_EQ(0u, Count(ClipsOf(kEffect, mark), "h_OROM_CorrectAnswerSfx_6"));
    ASSERT_GE(d.StepUntil([&] { return scene.GetCorrectCollected() == 1; }, 900), 0);
    ASSERT_TRUE(WaitReady(scene));
    EXPECT_EQ(1u, Count(ClipsOf(kVoice, mark), kPraise[0]));
}

// A tap that stops the idle reminder, or a touch that cuts a hint short,
// keeps the kept steps queued behind it.
TEST_F(A5S2HuntTest, StoppingTheReminderOrAHintKeepsKeptSteps)
{
    ActivityDriver& d = Driver();
    A5S2Scene& scene = Open();
    bvfw::Sequencer& script = scene.GetQuestionManager().GetSequencer();
    for (const char* what : {"reminder", "hint"}) {
        SCOPED_TRACE(what);
        ASSERT_TRUE(WaitReady(scene));
        if (std::string(what) == "reminder") {
            ASSERT_GE(d.StepUntil([&] { return game::A5S2SceneInspector::ReminderPlaying(scene); }, 600), 0);
        } else {
            game::A5S2SceneInspector::SkipHints(scene);
            d.Press(ActivityDriver::kHint);
            ASSERT_EQ(QuestionManager::ePlayHint, scene.GetQuestionManager().GetState());
        }
        ASSERT_FALSE(script.IsEmpty());
        int runs = 0;
        script.AppendItem(new KeptProbe(runs));
        // A tap on nothing.
        d.Tap(300, 225);
        ASSERT_TRUE(WaitReady(scene));
        EXPECT_EQ(1, runs);
        EXPECT_FALSE(game::A5S2SceneInspector::ReminderPlaying(scene));
    }
}

}  // namespace
