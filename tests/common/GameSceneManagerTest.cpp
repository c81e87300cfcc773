// The title's scene flow: the start chain, the menus' choices, the activity
// picker's chain, switches without fades, awards, music, view frames and the
// consistency of the tables themselves.

#include "common/DoneSceneSeqItem.h"
#include "common/GameSaveGame.h"
#include "common/GameSceneData.h"
#include "common/GameSceneManager.h"
#include "device/DeviceControl.h"
#include "engine/agent/Scene.h"
#include "engine/foundation/HashString.h"
#include "engine/sound/SoundManager.h"
#include "framework/Sequencer.h"
#include "framework/WaitSeqItem.h"
#include "tests/common/GameSceneFlowFixture.h"
#include "tests/support/TestScene.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <set>
#include <string>

using bvfw::ExitReason;
using game::GameSceneData;
using game::GameSceneManager;
using gametest::SceneFlowTest;

namespace {

// True when any captured debug line holds needle as a substring.
bool Logged(const std::string& needle)
{
    for (const std::string& line : device::DebugLines())
        if (line.find(needle) != std::string::npos)
            return true;
    return false;
}

}  // namespace

TEST_F(SceneFlowTest, StartChainRunsFromTheLicensorLogoThroughTheTitleCardToTheMainMenu)
{
    // The chain starts at 11, and each eDone moves it on: 11 to 10, then 10 to the main menu 31.
    ASSERT_TRUE(Scenes().Start(GameSceneManager::kFirstScene));
    EXPECT_EQ(Scenes().GetSceneId(), 11u);
    EXPECT_EQ(Finish(ExitReason::eDone), 10u);
    EXPECT_EQ(Finish(ExitReason::eDone), 31u);
    EXPECT_NE(Scenes().Menu(), nullptr);
    EXPECT_EQ(Scenes().GetGameMode(), GameSceneManager::eStoryMode);
    // The reward pop-up opened with the first scene and stays open.
    EXPECT_NE(Scenes().GetRewardPopUp().GetWindowState(), bv::Window::eClosed);
}

TEST_F(SceneFlowTest, MainMenuChoicesFollowTapTrainingAndSwitchTheMode)
{
    // One case: the tap-training flag in the save, the main menu choice, the expected next id and
    // the mode after the switch.
    struct Row {
        bool tapTrainingDone;
        bv::u32 selection;
        bv::u32 next;
        GameSceneManager::GameMode mode;
    };
    // Choice 1 leads to tap training (36) until it is done and to exploration (12) after; 2 enters
    // the treasure room in activity mode; 4 and 5 reach menus 34 and 33 with the flag clear.
    const Row rows[] = {
        {false, 1, 36, GameSceneManager::eStoryMode},    {true, 1, 12, GameSceneManager::eStoryMode},
        {true, 2, 18, GameSceneManager::eActivityMode},  {false, 4, 34, GameSceneManager::eStoryMode},
        {false, 5, 33, GameSceneManager::eStoryMode},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE("selection " + std::to_string(r.selection) + (r.tapTrainingDone ? " trained" : ""));
        Save().SetData_TapTrainingDone(r.tapTrainingDone);
        // Each row jumps to 31 again, so each Choose goes to a freshly built FlowMenu.
        ASSERT_TRUE(Scenes().Jump(31));
        Scenes().Menu()->Choose(r.selection);
        EXPECT_EQ(Finish(ExitReason::eDone), r.next);
        EXPECT_EQ(Scenes().GetGameMode(), r.mode);
    }
}

TEST_F(SceneFlowTest, TapTrainingLeadsToExplorationInStoryMode)
{
    ASSERT_TRUE(Scenes().Jump(36));
    EXPECT_EQ(Finish(ExitReason::eBack), 12u);
    EXPECT_EQ(Scenes().GetGameMode(), GameSceneManager::eStoryMode);
}

// Whatever the reason, even left (a lesson that cannot be given): back on
// the main menu, adventure would lead into the lesson again and again.
TEST_F(SceneFlowTest, TapTrainingLeadsToExplorationWhateverTheReason)
{
    // Each integer from eLeave to eSameScene is cast back to an exit reason and used once.
    for (int reason = ExitReason::eLeave; reason <= ExitReason::eSameScene; ++reason) {
        SCOPED_TRACE("reason " + std::to_string(reason));
        // Activity mode is set before each jump, so the check shows that leaving 36 is what brings
        // story mode back.
        Scenes().SetGameMode(GameSceneManager::eActivityMode);
        ASSERT_TRUE(Scenes().Jump(36));
        EXPECT_EQ(Finish(ExitReason::eExitReason(reason)), 12u);
        EXPECT_EQ(Scenes().GetGameMode(), GameSceneManager::eStoryMode);
        // The story row, taken after the switch (the activity row gives 14).
        EXPECT_EQ(Scenes().GetSceneData().nextScene[ExitReason::eDone], 12u);
    }
}

TEST_F(SceneFlowTest, TreasureRoomReturnsToWhereItWasEnteredFrom)
{
    // From the main menu: the story row was taken before activity mode, and
    // any end goes back to the menu.
    ASSERT_TRUE(Scenes().Jump(31));
    // Choice 2 enters 18, and the mode turns to activity only after 18's row was taken from the
    // story table.
    Scenes().Menu()->Choose(2);
    ASSERT_EQ(Finish(ExitReason::eDone), 18u);
    EXPECT_EQ(Scenes().GetSceneData().nextScene[ExitReason::eDone], 12u);
    EXPECT_EQ(Finish(ExitReason::eBack), 31u);

    // Through exploration portal 4: back returns to 12, done takes row 18's slot.
    ASSERT_TRUE(Scenes().Jump(12));
    // Portal index 4 sends exploration's eDone to 18.
    GameSceneManager::m_iExplorationNextScene = 4;
    ASSERT_EQ(Finish(ExitReason::eDone), 18u);
    // From 18, eLeave returns to 12, and so does eDone on the second visit, taken through row 18's
    // slot.
    EXPECT_EQ(Finish(ExitReason::eLeave), 12u);
    ASSERT_EQ(Finish(ExitReason::eDone), 18u);
    EXPECT_EQ(Finish(ExitReason::eDone), 12u);
}

TEST_F(SceneFlowTest, ExplorationPortalsLeadToTheirScenes)
{
    // Portal index n leads to expected[n]: 0 to 13, 3 to 16, 6 to 20.
    const bv::u32 expected[] = {13, 25, 27, 16, 18, 19, 20};
    for (int portal = 0; portal < 7; ++portal) {
        SCOPED_TRACE(portal);
        ASSERT_TRUE(Scenes().Jump(12));
        GameSceneManager::m_iExplorationNextScene = portal;
        EXPECT_EQ(Finish(ExitReason::eDone), expected[portal]);
    }
}

TEST_F(SceneFlowTest, ActivityModeChainEndsAtThePicker)
{
    // Jumping to the picker 32 is enough to set activity mode.
    ASSERT_TRUE(Scenes().Jump(32));
    EXPECT_EQ(Scenes().GetGameMode(), GameSceneManager::eActivityMode);
    // Choice 5 leads to 16; eDone goes on to 17, eLeave to 30, eLeave again to 20, and eQuit back
    // to the picker.
    Scenes().Menu()->Choose(5);
    EXPECT_EQ(Finish(ExitReason::eDone), 16u);
    EXPECT_EQ(Finish(ExitReason::eDone), 17u);
    EXPECT_EQ(Finish(ExitReason::eLeave), 30u);
    EXPECT_EQ(Finish(ExitReason::eLeave), 20u);
    EXPECT_EQ(Finish(ExitReason::eQuit), 32u);

    // Activity 8 from the picker knows where it came from.
    Scenes().Menu()->Choose(8);
    EXPECT_EQ(Finish(ExitReason::eDone), 20u);
    EXPECT_EQ(Scenes().GetLastFinishedScene(), 32u);
    EXPECT_EQ(Finish(ExitReason::eDone), 32u);
}

TEST_F(SceneFlowTest, PickerChoicesAndItsBackButton)
{
    // Pairs of picker choice and the id it builds; choice 9 goes back to the main menu 31.
    const bv::u32 choices[][2] = {{1, 12}, {2, 13}, {3, 14}, {4, 15}, {5, 16}, {7, 19}, {8, 20}, {9, 31}};
    for (const auto& c : choices) {
        SCOPED_TRACE(c[0]);
        ASSERT_TRUE(Scenes().Jump(32));
        Scenes().Menu()->Choose(c[0]);
        EXPECT_EQ(Finish(ExitReason::eDone), c[1]);
    }
}

TEST_F(SceneFlowTest, SeamlessPairsNeverDrawAFrameWithoutAScene)
{
    // Each triple is the start id, the id expected next and the exit reason, stored as an integer
    // and cast back before DoneScene.
    const bv::u32 pairs[][3] = {{12, 12, ExitReason::eSameScene}, {25, 14, ExitReason::eDone},
                                {16, 17, ExitReason::eDone}, {17, 30, ExitReason::eDone}};
    for (const auto& p : pairs) {
        SCOPED_TRACE(std::to_string(p[0]) + " to " + std::to_string(p[1]));
        ASSERT_TRUE(Scenes().Jump(p[0]));
        ASSERT_TRUE(Settle());
        // A new scene is told by its build, not its address: the allocator
        // may hand the old one's memory straight back.
        const size_t builds = Scenes().Builds().size();
        Scenes().DoneScene(ExitReason::eExitReason(p[2]));
        // The leave, destroy and create steps run within the next frame.
        m_stepper->Step();
        EXPECT_EQ(Scenes().GetSceneId(), p[1]);
        ASSERT_NE(Scenes().GetScene(), nullptr);
        ASSERT_EQ(Scenes().Builds().size(), builds + 1);
        EXPECT_EQ(Scenes().Builds().back().id, p[1]);
        // Five more frames must each still have a scene and must finish the switch, so no fade gap
        // follows.
        for (int i = 0; i < 5; ++i) {
            m_stepper->Step();
            EXPECT_NE(Scenes().GetScene(), nullptr);
        }
        EXPECT_FALSE(Scenes().SwitchRunning());
    }
}

TEST_F(SceneFlowTest, OtherSwitchesFadeThroughFramesWithoutAScene)
{
    ASSERT_TRUE(Scenes().Jump(12));
    ASSERT_TRUE(Settle());
    Scenes().DoneScene(ExitReason::eLeave);
    int withoutScene = 0;
    // The loop stops once the switch ends or after 60 frames, and counts the frames that had no
    // scene.
    for (int i = 0; i < 60 && Scenes().SwitchRunning(); ++i) {
        m_stepper->Step();
        withoutScene += Scenes().GetScene() == nullptr ? 1 : 0;
    }
    EXPECT_EQ(Scenes().GetSceneId(), 31u);
    // Unlike the seamless pairs, a fading switch leaves at least one frame without a scene.
    EXPECT_GT(withoutScene, 0);
}

TEST_F(SceneFlowTest, SceneEndsDuringASwitchAreIgnored)
{
    ASSERT_TRUE(Scenes().Jump(19));
    ASSERT_TRUE(Settle());
    // With 2 tracings done, finishing 19 makes it 3; any second count from the ignored ends would
    // show as 4.
    Save().SetData_TracingsDone(2);
    Scenes().DoneScene(ExitReason::eDone);
    // The pending target after the first end; the later ends must not replace it.
    const bvfw::SceneData pending = Scenes().GetPendingSceneData();
    Scenes().DoneScene(ExitReason::eQuit);
    Scenes().DoneScene(ExitReason::eDone);
    EXPECT_EQ(Save().GetData_TracingsDone(), 3u);
    EXPECT_EQ(Scenes().GetPendingSceneData().id, pending.id);
    // A scene count of 1 shows that only the first end was counted.
    EXPECT_EQ(Save().GetData_SceneCount(19), 1u);
    EXPECT_TRUE(Settle());
    EXPECT_EQ(Scenes().GetSceneId(), 12u);
}

TEST_F(SceneFlowTest, FinishingScenesAwardsTheirBadges)
{
    // One case: the scene finished, the hunt and tracing count before it, and the single badge
    // expected, or -1 for none.
    struct Row {
        bv::u32 scene;
        uint32_t countBefore;  ///< hunts or tracings done before
        int badge;             ///< -1: none
    };
    // 17 awards 8 on its first hunt, 9 when the count reaches 10 and 10 when it reaches 30; 19
    // awards 12 only when tracings go from 2 to 3.
    const Row rows[] = {
        {13, 0, 19}, {14, 0, 22}, {15, 0, 16}, {17, 0, 8}, {17, 1, -1}, {17, 9, 9},
        {17, 29, 10}, {19, 1, -1}, {19, 2, 12}, {19, 3, -1},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::to_string(r.scene) + " after " + std::to_string(r.countBefore));
        // Each row starts with no badge earned, so only this row's award can show.
        ClearBadges();
        Save().SetData_HuntsDone(r.countBefore);
        // Both counters get the same value; only the one the scene counts matters to its row.
        Save().SetData_TracingsDone(r.countBefore);
        ASSERT_TRUE(Scenes().Jump(r.scene));
        Scenes().DoneScene(ExitReason::eDone);
        ASSERT_TRUE(Settle());
        for (bv::u32 b = 0; b < 31; ++b) {
            // Entering the treasure room (18) is not among these rows.
            EXPECT_EQ(Earned(b), int(b) == r.badge) << "badge " << b;
            // The save record must agree with the badge table on every badge.
            EXPECT_EQ(Save().GetData_Badge(int(b)), int(b) == r.badge) << "badge " << b;
        }
        if (r.scene == 17) {
            EXPECT_EQ(Save().GetData_HuntsDone(), r.countBefore + 1);
        }
        if (r.scene == 19) {
            EXPECT_EQ(Save().GetData_TracingsDone(), r.countBefore + 1);
        }
    }
}

TEST_F(SceneFlowTest, StoryActivitiesAreMarkedCompletedAndCounted)
{
    ASSERT_TRUE(Scenes().Jump(14));
    // eNoCorrectAnswer still counts as finishing the activity.
    Scenes().DoneScene(ExitReason::eNoCorrectAnswer);
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(Save().GetData_SceneCompleted(14));
    EXPECT_TRUE(Save().GetData_SceneUnlocked(14));
    EXPECT_EQ(Save().GetData_SceneCount(14), 1u);
    // Leaving is not finishing.
    ASSERT_TRUE(Scenes().Jump(15));
    Scenes().DoneScene(ExitReason::eLeave);
    ASSERT_TRUE(Settle());
    EXPECT_FALSE(Save().GetData_SceneCompleted(15));
    EXPECT_EQ(Save().GetData_SceneCount(15), 0u);
}

TEST_F(SceneFlowTest, EnteringAnActivityTheFifthTimeAwardsItsAchievement)
{
    // Scenes 13, 14 and 15 map to achievements 6, 7 and 8 through the index scene - 13.
    const bv::u32 achievements[] = {6, 7, 8};
    for (bv::u32 scene = 13; scene <= 15; ++scene) {
        SCOPED_TRACE(scene);
        const bv::u32 n = achievements[scene - 13];
        for (int entry = 1; entry <= 5; ++entry) {
            ASSERT_TRUE(Scenes().Jump(scene));
            // Only the fifth entry awards the achievement; entries 1 to 4 leave it unset.
            EXPECT_EQ(Save().GetData_Achievements(int(n)), entry == 5) << "entry " << entry;
        }
        // The save keeps one entry counter per activity, indexed as scene - 13.
        EXPECT_EQ(Save().GetData_ActivityEntries(int(scene - 13)), 5u);
    }
    // The treasure room's badge comes with every entry, once.
    ASSERT_TRUE(Scenes().Jump(18));
    EXPECT_TRUE(Earned(1));
}

TEST_F(SceneFlowTest, ActivityEntriesAndExitsReachTheActivityLog)
{
    // The level and sublevel are set so the log text can be searched for them below.
    Save().SetData_ActivityLevel(2, 2);
    Save().SetData_ActivitySublevel(2, 3);
    device::ClearActivityLog();
    ASSERT_TRUE(Scenes().Jump(14));
    // The bonus set before the end must reach the log and then read 0 once the switch has run.
    Scenes().SetActivityBonus(7);
    Scenes().DoneScene(ExitReason::eDone);
    ASSERT_TRUE(Settle());
    const std::vector<device::ActivityLogRecord> log = device::ActivityLog();
    // The entry into 14 and its exit each add a record.
    ASSERT_GE(log.size(), 2u);
    std::string all;
    for (const device::ActivityLogRecord& r : log)
        all += device::ActivityLogJson(r) + "\n";
    EXPECT_NE(all.find("2.3"), std::string::npos) << all;
    EXPECT_NE(all.find("\"2\""), std::string::npos) << all;
    EXPECT_NE(all.find("7"), std::string::npos) << all;
    EXPECT_EQ(Scenes().GetActivityBonus(), 0u);
}

TEST_F(SceneFlowTest, DoubloonThresholdsAskForTheHighestBadgeOnly)
{
    // Pairs of doubloon total and the one badge expected: below 20 none, then 25 from 20, 26 from
    // 40, 27 from 75, 28 from 100, 29 from 200 and 15 from 500 up.
    const int rows[][2] = {{0, -1},  {19, -1}, {20, 25},  {39, 25},  {40, 26},  {74, 26},  {75, 27},
                           {99, 27}, {100, 28}, {199, 28}, {200, 29}, {499, 29}, {500, 15}, {100000, 15}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r[0]);
        ClearBadges();
        Save().CheckBadgeDubloons(uint32_t(r[0]));
        for (bv::u32 b = 0; b < 31; ++b)
            EXPECT_EQ(Earned(b), int(b) == r[1]) << "badge " << b;
    }
    // 15 to 45 in one step: only 26, and 25 is never asked for later.
    ClearBadges();
    Save().CheckBadgeDubloons(15);
    Save().CheckBadgeDubloons(45);
    // 60 still falls in 26's band (40 to 74), so nothing new is asked for.
    Save().CheckBadgeDubloons(60);
    EXPECT_TRUE(Earned(26));
    EXPECT_FALSE(Earned(25));
}

TEST_F(SceneFlowTest, TheThirtiethBadgeBringsTheBadgeForAllOthers)
{
    ClearBadges();
    // Badges 0 to 28 are each new, so each of these 29 awards succeeds.
    for (bv::u32 b = 0; b < 29; ++b)
        ASSERT_TRUE(Scenes().AwardBadge(game::GameBadge::eGameBadge(b)));
    // 29 earned badges are not yet enough for badge 30.
    EXPECT_FALSE(Earned(30));
    // Earned before: nothing, while fewer than 30 are earned.
    EXPECT_FALSE(Scenes().AwardBadge(game::GameBadge::eBadge3));
    // Badge 29 makes 30 earned, and badge 30 follows in the same call, bringing the count to 31.
    EXPECT_TRUE(Scenes().AwardBadge(game::GameBadge::eBadge29));
    EXPECT_TRUE(Earned(30));
    EXPECT_TRUE(Save().GetData_Badge(30));
    EXPECT_EQ(bvfw::BadgeManager::sm_pInstance->m_EarnedCount, 31u);
    // Once every badge is earned, awarding one again is refused.
    EXPECT_FALSE(Scenes().AwardBadge(game::GameBadge::eBadge3));
}

TEST_F(SceneFlowTest, AnEarnedBadgeWithExactlyThirtyEarnedAwardsBadgeThirty)
{
    ClearBadges();
    for (bv::u32 b = 0; b < 30; ++b) {
        // The flags and the count are set directly, without AwardBadge, to reach exactly 30
        // earned; then even the already earned badge 0 brings badge 30.
        m_title->m_badges[b].earned = true;
    }
    bvfw::BadgeManager::sm_pInstance->m_EarnedCount = 30;
    EXPECT_TRUE(Scenes().AwardBadge(game::GameBadge::eBadge0));
    EXPECT_TRUE(Earned(30));
}

TEST_F(SceneFlowTest, AchievementsAreLoggedOnceAsPlatformIds)
{
    device::ClearActivityLog();
    // The first award of an achievement succeeds; a repeat is refused.
    EXPECT_TRUE(Scenes().AwardAchievement(game::GameBadge::eAchievement1));
    EXPECT_FALSE(Scenes().AwardAchievement(game::GameBadge::eAchievement1));
    EXPECT_TRUE(Scenes().AwardAchievement(game::GameBadge::eAchievement21));
    // No flag exists outside 1 to 21: refused, nothing logged or written.
    EXPECT_FALSE(Scenes().AwardAchievement(game::GameBadge::eGameAchievement(0)));
    EXPECT_FALSE(Scenes().AwardAchievement(game::GameBadge::eGameAchievement(22)));
    const std::vector<device::ActivityLogRecord> log = device::ActivityLog();
    // Only the two successful awards are logged.
    ASSERT_EQ(log.size(), 2u);
    // Each record's JSON must hold the platform id the test expects for that achievement.
    EXPECT_NE(device::ActivityLogJson(log[0]).find("31"), std::string::npos) << device::ActivityLogJson(log[0]);
    EXPECT_NE(device::ActivityLogJson(log[1]).find("51"), std::string::npos) << device::ActivityLogJson(log[1]);
}

TEST_F(SceneFlowTest, ViewFramesFollowTheScenes)
{
    // "Default" right after construction asks nothing.
    ASSERT_TRUE(Scenes().Jump(31));
    EXPECT_TRUE(device::ViewFrameChanges().empty());
    // Scene id as text and the frame it should select; neighbouring scenes that share a frame add
    // no change.
    const char* const frames[][2] = {{"13", "DiraDeza"}, {"16", "DiraDeza"}, {"17", "DiraDeza"},
                                     {"14", "ZimbleValley"}, {"25", "ZimbleValley"}, {"15", "RiduVariv"},
                                     {"27", "RiduVariv"}, {"18", "TreasureRoom"}, {"12", "Default"}};
    for (const auto& f : frames) {
        SCOPED_TRACE(f[0]);
        ASSERT_TRUE(Scenes().Jump(bv::u32(std::stoul(f[0]))));
        EXPECT_EQ(Scenes().GetViewFrameName(), f[1]);
    }
    const std::vector<device::ViewFrameChange> changes = device::ViewFrameChanges();
    // One change per run of equal frames in the list: 13, 14, 15, 18, then 12.
    ASSERT_EQ(changes.size(), 5u);
    const char* const expected[] = {"DiraDeza", "ZimbleValley", "RiduVariv", "TreasureRoom", "Default"};
    EXPECT_EQ(changes[0].name, expected[0]);
    EXPECT_EQ(changes[1].name, "ZimbleValley");
    EXPECT_EQ(changes[2].name, "RiduVariv");
    EXPECT_EQ(changes[3].name, "TreasureRoom");
    EXPECT_EQ(changes[4].name, "Default");
    // Every change names Default as its fallback.
    for (const device::ViewFrameChange& c : changes)
        EXPECT_EQ(c.fallback, "Default");
}

TEST_F(SceneFlowTest, UnbuiltScenesBuildNothingAndAreAskedForAgain)
{
    // The exploration's fourth portal leads to the map puzzle, classless here.
    GameSceneManager::m_iExplorationNextScene = 3;
    // 16 is made classless, so the build that portal 3 leads to fails.
    Scenes().Classless().insert(16);
    ASSERT_TRUE(Scenes().Start(12));
    Scenes().DoneScene(ExitReason::eDone);
    // Sixty frames give the switch time to reach the build.
    for (int i = 0; i < 60; ++i)
        m_stepper->Step();
    EXPECT_EQ(Scenes().GetSceneId(), 16u);
    EXPECT_EQ(Scenes().GetScene(), nullptr);
    // The failed build leaves the switch queued, so the build is asked for again on later frames.
    EXPECT_TRUE(Scenes().SwitchRunning());
    int lines = 0;
    for (const std::string& line : device::DebugLines())
        lines += line.find("[16] no scene class") != std::string::npos ? 1 : 0;
    // The message appears once: only the first attempt is a first visit.
    EXPECT_EQ(lines, 1);
    // 28 and ids past the tables build nothing either.
    EXPECT_FALSE(Scenes().CreateScene(28));
    EXPECT_TRUE(Logged("[28] no scene class"));
    EXPECT_FALSE(Scenes().CreateScene(40));
    EXPECT_FALSE(Scenes().CreateScene(1000));
    // An id past the tables gets a different message from a classless one.
    EXPECT_TRUE(Logged("[1000] no such scene"));
}

TEST_F(SceneFlowTest, FirstVisitsAndMainMenuNotices)
{
    // Past the first scene: the badge count is kept from the main menu on.
    ASSERT_TRUE(Scenes().Start(11));
    ASSERT_EQ(Finish(ExitReason::eDone), 10u);
    // Two visits to 36: build 2 is a first visit and build 3 is not.
    ASSERT_TRUE(Scenes().Jump(36));
    ASSERT_TRUE(Scenes().Jump(36));
    // 38 is built as 35 and counts as a first visit of 35.
    ASSERT_TRUE(Scenes().Jump(38));
    const std::vector<gametest::Build>& b = Scenes().Builds();
    ASSERT_EQ(b.size(), 5u);
    EXPECT_TRUE(b[2].firstVisit);
    EXPECT_FALSE(b[3].firstVisit);
    EXPECT_EQ(b[4].id, 35u);  // play-again records are built as 35
    EXPECT_TRUE(b[4].firstVisit);

    // A badge earned since the main menu was last built is news once.
    ASSERT_TRUE(Scenes().Jump(31));
    EXPECT_FALSE(Scenes().Builds().back().newBadges);
    // One badge earned between two main menu builds is reported by the next one only.
    Scenes().AwardBadge(game::GameBadge::eBadge4);
    ASSERT_TRUE(Scenes().Jump(31));
    EXPECT_TRUE(Scenes().Builds().back().newBadges);
    ASSERT_TRUE(Scenes().Jump(31));
    EXPECT_FALSE(Scenes().Builds().back().newBadges);
}

TEST_F(SceneFlowTest, ExitPromptEndsTheSceneAtTheNextUpdate)
{
    ASSERT_TRUE(Scenes().Jump(13));
    ASSERT_TRUE(Settle());
    Scenes().ExitPrompt();
    // ExitPrompt only asks; the pending target still names 13 until the next update.
    EXPECT_EQ(Scenes().GetPendingSceneData().id, 13u);
    m_stepper->Step();
    // The scene end that ran in that frame locked input and set 13's exit target, 12.
    EXPECT_TRUE(game::GameTitle::m_bLockInput);
    EXPECT_EQ(Scenes().GetPendingSceneData().id, 12u);
    EXPECT_TRUE(Settle());
    EXPECT_EQ(Scenes().GetSceneId(), 12u);
}

TEST_F(SceneFlowTest, ExitPromptDoesNothingWhileTheScreenFades)
{
    ASSERT_TRUE(Scenes().Jump(13));
    ASSERT_TRUE(Settle());
    Scenes().DoneScene(ExitReason::eLeave);
    m_stepper->Step();  // the fade-out has begun
    // Input is unlocked, so only the running fade, and not the lock, can stop the prompt.
    game::GameTitle::UnlockInput();
    Scenes().ExitPrompt();
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Scenes().GetSceneId(), 12u);
    // Three more frames start no second switch.
    for (int i = 0; i < 3; ++i)
        m_stepper->Step();
    EXPECT_EQ(Scenes().GetSceneId(), 12u);
    EXPECT_FALSE(Scenes().SwitchRunning());
}

TEST_F(SceneFlowTest, SceneEndingItemEndsTheSceneTheFrameAfterItsWait)
{
    ASSERT_TRUE(Scenes().Jump(13));
    ASSERT_TRUE(Settle());
    bvfw::Sequencer script;
    // A 1000 ms wait fed 100 ms per update ends in the tenth update.
    script.AppendItem(new bvfw::WaitSeqItem(1000));
    script.AppendItem(new game::DoneSceneSeqItem(ExitReason::eDone));
    int frame = 0;
    // The input lock shows that the scene-ending item ran; the loop gives up after 100 frames.
    while (!game::GameTitle::m_bLockInput && frame < 100) {
        script.Update(100);
        ++frame;
    }
    // The wait ends in frame 10; the item starts in frame 11.
    EXPECT_EQ(frame, 11);
    EXPECT_TRUE(script.IsEmpty());
    // The item ended 13 with eDone, whose target is 20.
    EXPECT_EQ(Scenes().GetPendingSceneData().id, 20u);
    ASSERT_TRUE(Settle());

    // Cancelled by its id before it runs.
    bvfw::Sequencer cancelled;
    cancelled.AppendItem(new bvfw::WaitSeqItem(100));
    cancelled.AppendItem(new game::DoneSceneSeqItem(ExitReason::eDone));
    // Terminating by the item's id removes it before it can run, so five updates never lock input.
    cancelled.TerminateItemID(game::DoneSceneSeqItem::kId, true);
    for (int i = 0; i < 5; ++i)
        cancelled.Update(100);
    EXPECT_FALSE(game::GameTitle::m_bLockInput);
}

TEST_F(SceneFlowTest, PauseAndResumeReachTheMenuOrTheScene)
{
    ASSERT_TRUE(Scenes().Jump(31));
    // With a menu current, pausing reaches the menu; with a scene current, it reaches the scene.
    Scenes().PauseScene();
    EXPECT_TRUE(Scenes().Menu()->IsPaused());
    EXPECT_TRUE(Scenes().IsScenePaused());
    Scenes().ResumeScene();
    EXPECT_FALSE(Scenes().IsScenePaused());
    ASSERT_TRUE(Scenes().Jump(13));
    Scenes().PauseScene();
    EXPECT_TRUE(Scenes().GetScene()->IsPaused());
    Scenes().ResumeScene();
    EXPECT_FALSE(Scenes().IsScenePaused());
}

// --- The tables ------------------------------------------------------------

TEST(GameSceneTables, EveryNextSceneIsBuildableAndInTheTable)
{
    // Ids 1, 2 and 3 are seeded as valid targets that are not rows of the story table.
    std::set<bv::u32> ids = {1, 2, 3};
    for (const bvfw::SceneData& row : GameSceneData::StoryMode)
        EXPECT_TRUE(ids.insert(row.id).second) << "story id " << row.id << " twice";
    auto check = [&](const bvfw::SceneData& row) {
        SCOPED_TRACE(row.name);
        // The name must end within its fixed array.
        EXPECT_LT(std::strlen(row.name), sizeof row.name);
        EXPECT_EQ(row.previousScene, 0u);
        for (bv::u32 slot = 0; slot < bvfw::ExitReason::kSlotCount; ++slot) {
            const bv::u32 next = row.nextScene[slot];
            // A slot of 0 is empty and names no scene.
            if (next == 0)
                continue;
            // Targets are checked against the story ids only, so each activity-table target must
            // also exist in the story table.
            EXPECT_TRUE(ids.count(next) != 0) << "slot " << slot << " names " << next;
            // The factory builds nothing for these.
            EXPECT_TRUE(next != 1 && next != 2 && next != 28 && next < GameSceneManager::kSceneIdCount)
                << "slot " << slot << " names " << next;
        }
    };
    for (const bvfw::SceneData& row : GameSceneData::StoryMode)
        check(row);
    for (const bvfw::SceneData& row : GameSceneData::ActivityMode)
        check(row);
    // The mode switch relies on the story table beginning with 12 to 20, and
    // the activity table holding exactly those.
    for (bv::u32 i = 0; i < GameSceneData::kActivityCount; ++i) {
        EXPECT_EQ(GameSceneData::StoryMode[i].id, 12 + i);
        EXPECT_EQ(GameSceneData::ActivityMode[i].id, 12 + i);
    }
    // Id 39 sits at index 29; searching only the first kActivityCount rows does not find 31.
    EXPECT_EQ(game::FindSceneDataIndex(GameSceneData::StoryMode, GameSceneData::kStoryCount, 39), 29);
    EXPECT_EQ(game::FindSceneDataIndex(GameSceneData::StoryMode, GameSceneData::kActivityCount, 31), -1);

    std::set<bv::u32> music;
    for (const game::SceneData& row : GameSceneData::GameData) {
        SCOPED_TRACE(row.sceneId);
        // Each scene id has at most one music row.
        EXPECT_TRUE(music.insert(row.sceneId).second);
        // 35 has no record of its own; the play-again records are built as it.
        EXPECT_TRUE(ids.count(row.sceneId) != 0 || row.sceneId == 35);
        EXPECT_NE(row.music, nullptr);
        EXPECT_NE(row.logName, nullptr);
        const bool logged = GameSceneManager::IsActivity(row.sceneId);
        // A row has a non-empty log name exactly when its scene is an activity.
        EXPECT_EQ(row.logName[0] != '\0', logged);
    }
    // These ids have no music row; the music tests below expect each of them to stop the music.
    for (bv::u32 id : {9u, 10u, 11u, 29u, 30u, 37u, 38u, 39u})
        EXPECT_EQ(music.count(id), 0u) << id;
}

TEST_F(SceneFlowTest, ModeSwitchRepointsOnlyTheActivityRows)
{
    Scenes().SetGameMode(GameSceneManager::eActivityMode);
    // In activity mode the rows for 12 to 20 come from the activity table, while 31 keeps its
    // story row.
    for (bv::u32 id = 12; id <= 20; ++id)
        EXPECT_STREQ(Scenes().GetSceneDataFromTable(id).name, GameSceneData::ActivityMode[id - 12].name);
    EXPECT_STREQ(Scenes().GetSceneDataFromTable(31).name, "MainMenu");
    Scenes().SetGameMode(GameSceneManager::eStoryMode);
    for (bv::u32 id = 12; id <= 20; ++id)
        EXPECT_STREQ(Scenes().GetSceneDataFromTable(id).name, GameSceneData::StoryMode[id - 12].name);
}

// --- Music -----------------------------------------------------------------

namespace {

/// Starts of clips whose path holds name since the last clear.
int Starts(const std::string& name)
{
    // Counts only StartFile calls whose path contains name.
    int n = 0;
    for (const device::AudioCall& c : device::AudioCalls())
        n += c.kind == device::AudioCall::StartFile && c.path.find(name) != std::string::npos ? 1 : 0;
    return n;
}

class SceneMusicTest : public SceneFlowTest {
protected:
    void SetUp() override
    {
        SceneFlowTest::SetUp();
        // One mono tone is copied under each clip's name, so every clip file the scenes ask for
        // exists.
        const std::string tone = std::string(BV_SOURCE_DIR) + "/tests/data/sound/tone_mono.ogg";
        std::filesystem::create_directories(m_tree->Title("Audio"));
        for (const char* clip : {"MUS_Menu", "MUS_Exploring", "MUS_DiraDeza", "MUS_TeamTreasureHunt", "MUS_Menu_MOD",
                                 "SFX_BeachBgAmbLoop"})
            std::filesystem::copy_file(tone, m_tree->Title("Audio") + "/" + clip + ".ogg");
        // The calls made during setup are cleared, so Starts counts only the plays a test makes.
        device::ClearAudioCalls();
    }
    bv::StreamingSound& Music() { return Scenes().GetBackgroundMusic(); }
    /// Builds the scene and runs the frame in which it starts playing.
    void Play(bv::u32 id)
    {
        ASSERT_TRUE(Scenes().Jump(id));
        ASSERT_TRUE(Settle());
    }
};

}  // namespace

TEST_F(SceneMusicTest, MenusShareTheMenuMusicWithoutRestarting)
{
    Play(31);
    EXPECT_EQ(Music().GetName(), "MUS_Menu.ogg");
    EXPECT_TRUE(Music().IsPlaying());
    // Every menu keeps the same clip playing, so it is started exactly once.
    for (bv::u32 id : {32u, 33u, 34u, 31u}) {
        SCOPED_TRACE(id);
        Play(id);
        EXPECT_EQ(Music().GetName(), "MUS_Menu.ogg");
        EXPECT_TRUE(Music().IsPlaying());
    }
    EXPECT_EQ(Starts("MUS_Menu"), 1);
}

TEST_F(SceneMusicTest, ScenesWithoutARowStopTheMusic)
{
    // Each id follows a fresh main menu, so music is playing before the scene without a row.
    for (bv::u32 id : {9u, 10u, 11u, 29u, 30u}) {
        SCOPED_TRACE(id);
        Play(31);
        ASSERT_TRUE(Music().IsPlaying());
        Play(id);
        EXPECT_FALSE(Music().IsPlaying());
    }
}

TEST_F(SceneMusicTest, RestartRowsStartTheirClipAgain)
{
    // 13's row restarts its clip, so entering it twice starts the clip twice.
    Play(13);
    Play(13);
    EXPECT_EQ(Starts("MUS_DiraDeza"), 2);
    // No music of its own and no restart: the clip goes on.
    Play(14);
    EXPECT_EQ(Music().GetName(), "MUS_DiraDeza.ogg");
    EXPECT_TRUE(Music().IsPlaying());
    // 16 brings its own clip and starts it once.
    Play(16);
    EXPECT_EQ(Music().GetName(), "MUS_TeamTreasureHunt");
    EXPECT_EQ(Starts("MUS_TeamTreasureHunt"), 1);
}

TEST_F(SceneMusicTest, TheBeachScreenPlaysItsAmbienceAtHalfVolume)
{
    // Exploration screen 1 selects the beach ambience at volume 50; screen 2 brings back the
    // exploring music.
    GameSceneManager::m_iExplorationScreen = 1;
    Play(12);
    EXPECT_EQ(Music().GetName(), "SFX_BeachBgAmbLoop");
    EXPECT_EQ(Music().GetVolume(), 50u);
    GameSceneManager::m_iExplorationScreen = 2;
    Play(12);
    EXPECT_EQ(Music().GetName(), "MUS_Exploring.ogg");
}

TEST_F(SceneMusicTest, ThePirateRockModPlaysInEveryScene)
{
    // With this hash saved, every scene, menus and activities alike, plays the same clip, started
    // once.
    Save().SetData_MusicHash(bv::HashString("PirateRock"));
    for (bv::u32 id : {11u, 31u, 13u, 14u, 30u}) {
        SCOPED_TRACE(id);
        Play(id);
        EXPECT_EQ(Music().GetName(), "MUS_Menu_MOD");
        EXPECT_TRUE(Music().IsPlaying());
    }
    EXPECT_EQ(Starts("MUS_Menu_MOD"), 1);
    // The beach ambience wins over the mod.
    GameSceneManager::m_iExplorationScreen = 1;
    // On the beach screen the ambience is chosen over the saved clip.
    Play(12);
    EXPECT_EQ(Music().GetName(), "SFX_BeachBgAmbLoop");
}
