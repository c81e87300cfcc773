// The story mode walked on the real title and the placeholder content, from
// power-on on a fresh save: the logos, the title card, the main menu's
// adventure, tap training, the exploration hub, then an activity of the
// story table (one test per row, in the table's order), reached through the
// hub's portals and played to its own end by a player that reads the answers
// from the scene (one hint, one wrong answer, then right answers). After the
// activity the save record on disk holds what the scene manager and the
// level rules give, and the title powered on again on that record resumes at
// the hub without tap training, the activity starting at the levels the
// record holds. A second walk leaves each activity by Home and comes back.
//
// Activities without a player yet are passed by unchecked.

#include "common/GameBadge.h"
#include "common/GameSaveGame.h"
#include "common/GameSaveGameData.h"
#include "common/GameSceneData.h"
#include "common/GameSceneManager.h"
#include "common/GameTitle.h"
#include "common/MainMenu.h"
#include "common/TapTrainingMenu.h"
#include "common/activity/a1/ExplorationScene.h"
#include "common/activity/a2/A2QuestionManager.h"
#include "common/activity/a2/A2Scene.h"
#include "common/activity/a3/A3Scene.h"
#include "common/activity/a4/A4Scene.h"
#include "engine/foundation/GameHost.h"
#include "engine/graphics/TileAnimation.h"
#include "engine/graphics/Window.h"
#include "framework/Button.h"
#include "framework/ExitReason.h"
#include "tests/support/ActivityDriver.h"
#include "tests/support/story/ActivityPlayer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

BV_ACTIVITY_STATIC_RESET(StoryWalkPraiseToggle) { game::A2QuestionManager::ResetPraiseToggle(); }

namespace {

using bvtest::ActivityDriver;
using bvtest::ActivityPlayer;
using game::GameSaveGameData;

constexpr bv::u32 kExploration = 12;
constexpr bv::u32 kRockHopping = 13;
constexpr bv::u32 kBubbles = 14;
constexpr bv::u32 kTangram = 15;
constexpr bv::u32 kMapPuzzle = 16;
constexpr bv::u32 kClueHunt = 17;
constexpr bv::u32 kTreasureRoom = 18;
constexpr bv::u32 kSandTracing = 19;
constexpr bv::u32 kTapTraining = 36;
constexpr bv::u32 kMainMenu = game::GameTitle::kMainMenuScene;

/// The activity scenes in the order of the story table's rows.
std::vector<bv::u32> StoryOrder()
{
    std::vector<bv::u32> ids;
    for (const bvfw::SceneData& row : game::GameSceneData::StoryMode)
        if (row.id >= 12 && row.id <= 20)
            ids.push_back(row.id);
    return ids;
}

/// The record as stored; all zero when the file is not a whole record.
GameSaveGameData Record(const std::string& bytes)
{
    GameSaveGameData r;
    std::memset(&r, 0, sizeof r);
    if (bytes.size() == sizeof r)
        std::memcpy(&r, bytes.data(), sizeof r);
    return r;
}

/// The badge awarded by the scene manager when the activity ends by itself.
int CompletionBadge(bv::u32 id)
{
    switch (id) {
    case kRockHopping: return game::GameBadge::eBadge19;
    case kBubbles: return game::GameBadge::eBadge22;
    case kTangram: return game::GameBadge::eBadge16;
    default: return -1;
    }
}

/// Frames in the activities, as their own tests step them; the menus,
/// cut-scenes and hub scripts before them are only waited through, in long
/// frames, so that a walk fits the time one test may take.
constexpr uint32_t kActivityFrameMs = 100;
constexpr uint32_t kWaitFrameMs = 500;
/// Every power-on of the walk draws from this seed.
constexpr unsigned kSeed = 1;

/// Rock hopping's sub-levels per level (levels 1 to 3).
constexpr bv::u32 kRockSublevels[4] = {0, 5, 4, 4};

class StoryModeWalkTest : public bvtest::ActivityTest, public ::testing::WithParamInterface<bv::u32> {
protected:
    ActivityDriver::Options DriverOptions() const override
    {
        ActivityDriver::Options options;
        options.frameMs = kActivityFrameMs;
        return options;
    }

    /// A failure names the seed, the frame and the command that replays it.
    void TearDown() override
    {
        if (HasFailure()) {
            const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
            ADD_FAILURE() << "seed " << kSeed << ", frame " << (m_driver ? m_driver->Frames() : 0u)
                          << "; replay: test_common_activity --gtest_filter=" << test->test_suite_name() << "."
                          << test->name();
        }
        bvtest::ActivityTest::TearDown();
    }

    ActivityDriver& D() { return Driver(); }
    GameSaveGameData Saved() { return Record(D().SaveBytes()); }

    bool Settled() { return !D().Switching() && D().Scene() != nullptr; }
    bv::u32 SceneId() { return D().Scenes().GetSceneId(); }
    /// Steps until the title plays scene id with no switch under way.
    bool ReachScene(bv::u32 id, int limit = 3000)
    {
        return D().StepUntil([&] { return Settled() && SceneId() == id; }, limit) >= 0;
    }
    bool MenuReady(bv::u32 id)
    {
        return D().StepUntil(
                   [&] {
                       bvfw::Menu* menu = D().Scenes().GetCurrentMenu();
                       return Settled() && SceneId() == id && menu != nullptr && !menu->IsInputLocked();
                   },
                   3000) >= 0;
    }

    /// Power-on: the logos and the title card play out to the main menu.
    bool PowerOnToMainMenu()
    {
        D().SetFrameMs(kWaitFrameMs);
        // The driver swaps in its recording scene manager after the title's
        // start; the first scene is built again as the title's start does.
        if (!D().Open(game::GameSceneManager::kFirstScene))
            return false;
        // The title seeds from the clock; a fixed seed makes every run the same.
        bv::GameHost::SetRandomSeed(kSeed);
        EXPECT_EQ(SceneId(), game::GameSceneManager::kFirstScene);
        return MenuReady(kMainMenu);
    }

    /// The main menu's adventure, through tap training when the record says
    /// it was never done, to the exploration hub.
    bool Adventure(bool expectTapTraining)
    {
        auto* menu = dynamic_cast<game::MainMenu*>(D().Scenes().GetCurrentMenu());
        if (menu == nullptr || !D().TapAnimation(*menu->GetButton(game::MainMenu::eAdventure)->GetAnimation()))
            return false;
        if (D().StepUntil([&] { return Settled() && SceneId() != kMainMenu; }, 600) < 0)
            return false;
        EXPECT_EQ(SceneId(), expectTapTraining ? kTapTraining : kExploration);
        if (SceneId() == kTapTraining) {
            if (!MenuReady(kTapTraining))
                return false;
            auto* training = dynamic_cast<game::TapTrainingMenu*>(D().Scenes().GetCurrentMenu());
            for (bv::u32 i = 0; training != nullptr && i < game::TapTrainingMenu::kDoubloons; ++i) {
                EXPECT_TRUE(D().TapAnimation(*training->GetDubloon(i)));
                D().Step(10);
            }
        }
        const bool atHub = ReachScene(kExploration) && D().SceneAs<game::ExplorationScene>() != nullptr;
        // The hub's welcome plays out before the walk goes on.
        const bool ready = atHub && D().StepUntil([&] { return !D().Scene()->IsInputLocked(); }, 600) >= 0;
        D().SetFrameMs(kActivityFrameMs);
        return ready;
    }

    /// The title powered off and on again on the record the last one wrote.
    void Restart()
    {
        const std::string bytes = D().SaveBytes();
        m_driver.reset();
        m_driver.reset(new ActivityDriver(DriverOptions()));
        D().WriteSave(bytes);
    }

    /// From the hub, the portal to the activity, and the activity playing.
    bool EnterFromHub(bv::u32 id)
    {
        std::unique_ptr<ActivityPlayer> hub = bvtest::MakeExplorationPlayer();
        hub->SetNextActivity(id);
        D().ClearDoneReasons();
        if (!hub->WaitForQuestion(D()) || !hub->AnswerRight(D()))
            return false;
        // An intro cut-scene may come first.
        D().SetFrameMs(kWaitFrameMs);
        const bool reached = ReachScene(id, 600);
        D().SetFrameMs(kActivityFrameMs);
        return reached;
    }

    /// From the hub to the activity playing.
    bool Reach(bv::u32 id)
    {
        if (id != kClueHunt)
            return EnterFromHub(id);
        std::unique_ptr<ActivityPlayer> map = bvtest::MakeActivityPlayer(kMapPuzzle);
        if (!EnterFromHub(kMapPuzzle))
            return false;
        D().ClearDoneReasons();
        PlayRight(*map);
        return !HasFatalFailure() && ReachScene(kClueHunt);
    }

    /// One hint, one wrong answer, then right answers until the activity
    /// ends by itself.
    void PlayToItsEnd(ActivityPlayer& player)
    {
        ASSERT_TRUE(player.WaitForQuestion(D()));
        EXPECT_TRUE(player.AskHint(D()));
        ASSERT_TRUE(player.WaitForQuestion(D()));
        EXPECT_TRUE(player.AnswerWrong(D()));
        PlayRight(player);
    }

    /// Right answers until the activity ends by itself.
    void PlayRight(ActivityPlayer& player)
    {
        const uint32_t start = D().Frames();
        while (!player.Finished(D())) {
            ASSERT_LT(D().Frames() - start, 20000u) << "the activity never ended";
            if (player.WaitForQuestion(D(), 300) && !player.AnswerRight(D()))
                D().Step();
        }
    }

    /// Levels the activity's question manager starts with.
    bool LevelsAtEntry(bv::u32 id, bv::u32& level, bv::u32& sublevel)
    {
        if (auto* a2 = D().SceneAs<game::A2Scene>()) {
            level = a2->GetQuestionManager().GetLevel();
            sublevel = a2->GetQuestionManager().GetSublevel();
        } else if (auto* a3 = D().SceneAs<game::A3Scene>()) {
            level = a3->GetLevel();
            sublevel = a3->GetSublevel();
        } else if (auto* a4 = D().SceneAs<game::A4Scene>()) {
            level = a4->GetLevel();
            sublevel = a4->GetSublevel();
        } else {
            return false;
        }
        return id >= 13 && id <= 15;
    }
};

// --- Walk 1: each activity played to its own end --------------------------
//
// One test per activity of the story table, each from power-on on a fresh
// save (the whole walk is longer than one test may take).

TEST_P(StoryModeWalkTest, PlaysToItsOwnEndAndTheTitleResumesFromTheSave)
{
    const bv::u32 id = GetParam();
    std::unique_ptr<ActivityPlayer> player = bvtest::MakeActivityPlayer(id);
    ASSERT_NE(player, nullptr);

    ASSERT_TRUE(PowerOnToMainMenu());
    ASSERT_TRUE(Adventure(true));
    const GameSaveGameData before = Saved();
    EXPECT_EQ(before.TapTrainingDone, 1u);
    EXPECT_EQ(before.Dubloons, game::TapTrainingMenu::kDoubloons);
    if (id != kExploration) {
        ASSERT_TRUE(Reach(id));
    }
    // The levels come from the record.
    bv::u32 level = 0, sublevel = 0;
    const int index = int(id) - 12;
    const bool levelled = LevelsAtEntry(id, level, sublevel);
    if (levelled) {
        EXPECT_EQ(level, before.framework.activityLevel[index]);
        EXPECT_EQ(sublevel, before.framework.activitySublevel[index]);
    }
    D().ClearDoneReasons();
    // The hub's own end is the portal to the story's next activity.
    player->SetNextActivity(StoryOrder()[1]);
    PlayToItsEnd(*player);
    if (HasFatalFailure())
        return;

    // It ended by its own flow, not by the back button or Home; the record
    // was written when the scene was left.
    // The treasure room asks nothing and has no end of its own: it is left
    // by its back button once every found treasure has been looked at.
    ASSERT_FALSE(D().DoneReasons().empty());
    EXPECT_EQ(D().DoneReasons().front(), id == kTreasureRoom ? bvfw::ExitReason::eLeave : bvfw::ExitReason::eDone);
    ASSERT_GE(D().StepUntil([&] { return Settled() && SceneId() != id; }, 3000), 0);
    const GameSaveGameData r = Saved();
    if (id != kTreasureRoom) {
        EXPECT_EQ(r.framework.sceneCount[id], before.framework.sceneCount[id] + 1);
    }
    EXPECT_EQ(r.HintPresses, before.HintPresses + 1);
    // The achievement for a second press of the hint button.
    EXPECT_EQ(r.Achievements[game::GameBadge::eAchievement1], before.HintPresses >= 1 ? 1u : 0u);
    EXPECT_EQ(r.TapTrainingDone, 1u);
    if (id == kExploration) {
        EXPECT_EQ(r.FirstExplorationVisit, 0u);
        EXPECT_NE(r.VisitedScreens & (1u << 2), 0u);
    }
    if (CompletionBadge(id) >= 0) {
        EXPECT_EQ(r.framework.badge[CompletionBadge(id)], 1u);
        EXPECT_EQ(r.framework.sceneCompleted[id], 1u);
        EXPECT_EQ(r.framework.sceneUnlocked[id], 1u);
        EXPECT_EQ(r.ActivityEntries[index - 1], before.ActivityEntries[index - 1] + 1);
    }
    const int right = player->RightAnswers(), wrong = player->WrongAnswers();
    EXPECT_EQ(wrong, 1);
    bv::u32 nextLevel = level, nextSublevel = sublevel;
    if (id == kRockHopping) {
        // Every round is judged by itself: at least 80 % right moves one
        // sub-level on (or to the next level), and the counts start again.
        ASSERT_GE(right * 100 / (right + wrong), 80);
        ++nextSublevel;
        if (nextSublevel > kRockSublevels[level]) {
            nextSublevel = level < 3 ? 1 : sublevel;
            nextLevel = level < 3 ? level + 1 : level;
        }
        EXPECT_EQ(r.framework.activityRound[index], 0u);
        EXPECT_EQ(r.framework.activityCa[index], 0u);
        EXPECT_EQ(r.framework.activityWa[index], 0u);
    } else if (id == kBubbles || id == kTangram) {
        // The first round of a two-round window: no step, the counts kept.
        EXPECT_EQ(r.framework.activityRound[index], 1u);
        EXPECT_EQ(r.framework.activityCa[index], right);
        EXPECT_EQ(r.framework.activityWa[index], wrong);
    }
    if (levelled) {
        EXPECT_EQ(r.framework.activityLevel[index], nextLevel);
        EXPECT_EQ(r.framework.activitySublevel[index], nextSublevel);
    }
    if (id == kClueHunt) {
        // A finished treasure hunt is counted; the first earns its badge.
        EXPECT_EQ(r.HuntsDone, before.HuntsDone + 1);
        EXPECT_EQ(r.framework.badge[game::GameBadge::eBadge8], 1u);
    }
    if (id == kSandTracing) {
        EXPECT_EQ(r.TracingsDone, before.TracingsDone + 1);
    }
    if (id == kTreasureRoom) {
        // Entering the room earns its badge.
        EXPECT_EQ(r.framework.badge[game::GameBadge::eBadge1], 1u);
    }
    if (id == kTangram) {
        // The first mate's badge wants a visit without a wrong drop.
        EXPECT_EQ(r.framework.badge[game::GameBadge::eBadge17], 0u);
    }

    // Powered on again on that record: the adventure resumes at the middle
    // screen of the hub without tap training, and the activity starts at
    // the levels the record holds.
    Restart();
    ASSERT_TRUE(PowerOnToMainMenu());
    ASSERT_TRUE(Adventure(false));
    EXPECT_EQ(D().SceneAs<game::ExplorationScene>()->GetScreen(), 2);
    if (levelled) {
        ASSERT_TRUE(Reach(id));
        bv::u32 l = 0, s = 0;
        ASSERT_TRUE(LevelsAtEntry(id, l, s));
        EXPECT_EQ(l, nextLevel);
        EXPECT_EQ(s, nextSublevel);
    }
}

// --- Walk 2: each activity left by Home and come back to -----------------

TEST_P(StoryModeWalkTest, LeftByHomeAndComeBackToLosesNothing)
{
    const bv::u32 id = GetParam();
    std::unique_ptr<ActivityPlayer> player = bvtest::MakeActivityPlayer(id);
    ASSERT_NE(player, nullptr);

    ASSERT_TRUE(PowerOnToMainMenu());
    ASSERT_TRUE(Adventure(true));
    if (id != kExploration) {
        ASSERT_TRUE(Reach(id));
    }
    const int index = int(id) - 12;
    D().ClearDoneReasons();
    ASSERT_TRUE(player->WaitForQuestion(D()));
    const GameSaveGameData before = Record(D().SaveBytes());
    const uint8_t level = game::GameSaveGame::s_pSaveGame->GetData_ActivityLevel(index);
    const uint8_t sublevel = game::GameSaveGame::s_pSaveGame->GetData_ActivitySublevel(index);

    // Home: the exit pop-up when the title asks, answered Yes.
    D().Press(ActivityDriver::kHome);
    if (D().Scenes().GetExitPopUp().GetWindowState() != bv::Window::eClosed) {
        D().Press(ActivityDriver::kUp);
        D().Press(ActivityDriver::kA);
    }
    ASSERT_GE(D().StepUntil([&] { return Settled() && SceneId() != id; }, 600), 0);
    ASSERT_FALSE(D().DoneReasons().empty());
    EXPECT_EQ(D().DoneReasons().front(), bvfw::ExitReason::eLeave);
    // The hub goes back to the main menu, an activity to the hub.
    EXPECT_EQ(SceneId(), id == kExploration ? kMainMenu : kExploration);

    // Leaving counts nothing as done and loses nothing.
    const GameSaveGameData r = Saved();
    EXPECT_EQ(r.TapTrainingDone, 1u);
    EXPECT_EQ(r.Dubloons >= before.Dubloons, true);
    EXPECT_EQ(r.framework.sceneCount[id], before.framework.sceneCount[id]);
    if (CompletionBadge(id) >= 0) {
        EXPECT_EQ(r.framework.badge[CompletionBadge(id)], 0u);
        EXPECT_EQ(r.framework.sceneCompleted[id], 0u);
        EXPECT_EQ(r.ActivityEntries[index - 1], 1u);
        EXPECT_EQ(r.framework.activityLevel[index], level);
        EXPECT_EQ(r.framework.activitySublevel[index], sublevel);
    }

    // Back again: the activity starts afresh at the same levels and asks.
    if (id == kExploration) {
        ASSERT_TRUE(MenuReady(kMainMenu));
        ASSERT_TRUE(Adventure(false));
        // Home keeps the middle screen for the next visit.
        EXPECT_EQ(D().SceneAs<game::ExplorationScene>()->GetScreen(), 2);
    } else {
        ASSERT_TRUE(Reach(id));
        bv::u32 l = 0, s = 0;
        if (CompletionBadge(id) >= 0) {
            ASSERT_TRUE(LevelsAtEntry(id, l, s));
            EXPECT_EQ(l, level);
            EXPECT_EQ(s, sublevel);
        }
    }
    std::unique_ptr<ActivityPlayer> again = bvtest::MakeActivityPlayer(id);
    D().ClearDoneReasons();
    EXPECT_TRUE(again->WaitForQuestion(D()));
    EXPECT_TRUE(D().DoneReasons().empty());
    if (CompletionBadge(id) >= 0) {
        EXPECT_EQ(game::GameSaveGame::s_pSaveGame->GetData_ActivityEntries(index - 1), 2u);
    }
}

INSTANTIATE_TEST_SUITE_P(StoryOrder, StoryModeWalkTest, ::testing::ValuesIn(StoryOrder()),
                         [](const ::testing::TestParamInfo<bv::u32>& info) {
                             return "Scene" + std::to_string(info.param);
                         });

}  // namespace
