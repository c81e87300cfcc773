// The story players of the treasure-hunt activities, the treasure room, sand
// tracing and counting, each on its own scene of the running title on a
// fresh save: a hint, one wrong answer, then right answers read from the
// scene until the activity ends by its own flow; then the save record read
// back from the disk holds what the activity awards.

#include "common/GameBadge.h"
#include "common/GameSaveGame.h"
#include "common/GameSaveGameData.h"
#include "common/GameSceneManager.h"
#include "common/activity/a5/A5S1QuestionManager.h"
#include "common/activity/a5/A5S1Scene.h"
#include "common/activity/a5/A5S2Scene.h"
#include "common/activity/a6/A6Scene.h"
#include "common/activity/a7/A7Scene.h"
#include "common/activity/a8/A8Scene.h"
#include "framework/ExitReason.h"
#include "tests/support/ActivityDriver.h"
#include "tests/support/story/ActivityPlayer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

namespace {

using bvfw::ExitReason;
using bvtest::ActivityDriver;
using bvtest::ActivityPlayer;
using game::GameSaveGameData;

const char* const kWrongSfx = "PEL_WrongAnswerSfx";
const char* const kHintSfx = "h_OROM_HintButtonSfx_6";

class StoryPlayersTest : public bvtest::ActivityTest {
protected:
    ActivityDriver::Options DriverOptions() const override
    {
        ActivityDriver::Options options;
        // Longer frames: the same scripts in fewer sanitised frames.
        options.frameMs = 100;
        return options;
    }

    game::GameSaveGame& Save() { return *game::GameSaveGame::s_pSaveGame; }

    /// Waits for the first question, asks for a hint, gives one wrong answer
    /// (what the scene said and played in between is from position
    /// m_wrongFrom of the clips on), then right answers until the player
    /// reports the end. The right answers given.
    int Play(ActivityPlayer& player)
    {
        ActivityDriver& d = Driver();
        int rights = 0;
        EXPECT_TRUE(player.WaitForQuestion(d));
        m_hintFrom = d.Clips().size();
        EXPECT_TRUE(player.AskHint(d));
        EXPECT_TRUE(player.WaitForQuestion(d));
        m_wrongFrom = d.Clips().size();
        EXPECT_TRUE(player.AnswerWrong(d));
        EXPECT_FALSE(player.Finished(d));
        while (!player.Finished(d) && rights < 60) {
            if (!player.WaitForQuestion(d))
                break;
            if (!player.AnswerRight(d)) {
                ADD_FAILURE() << "no right answer after " << rights;
                break;
            }
            ++rights;
        }
        // The closing script may still run after the last answer.
        d.StepUntil([&] { return player.Finished(d); }, 3000);
        EXPECT_TRUE(player.Finished(d)) << "after " << rights << " right answers";
        return rights;
    }

    /// The scene end the activity asked for: exactly one since its start.
    ExitReason::eExitReason EndReason(size_t before)
    {
        const auto& reasons = Driver().DoneReasons();
        EXPECT_EQ(reasons.size(), before + 1);
        return reasons.size() > before ? reasons[before] : ExitReason::eExitReason(-1);
    }

    /// Lets the switch that follows finish, leaves the title (which writes
    /// the record once more) and reads the record back from the disk.
    GameSaveGameData SavedRecord()
    {
        ActivityDriver& d = Driver();
        d.StepUntil([&] { return !d.Switching() && d.Scene() != nullptr; }, 600);
        d.Exit();
        const std::string bytes = d.SaveBytes();
        GameSaveGameData record;
        std::memset(&record, 0, sizeof record);
        EXPECT_EQ(bytes.size(), sizeof record);
        std::memcpy(&record, bytes.data(), std::min(bytes.size(), sizeof record));
        return record;
    }

    size_t HeardSince(size_t from, const std::string& name) const
    {
        size_t n = 0;
        const auto& clips = m_driver->Clips();
        for (size_t i = from; i < clips.size(); ++i)
            n += clips[i].name == name ? 1u : 0u;
        return n;
    }

    size_t m_hintFrom = 0;
    size_t m_wrongFrom = 0;
};

TEST_F(StoryPlayersTest, MapPuzzleIsRebuiltAndTheFirstMapIsSaved)
{
    ActivityDriver& d = Driver();
    d.Start();
    std::srand(1);
    ASSERT_TRUE(d.Open(16));
    ASSERT_NE(d.SceneAs<game::A5S1Scene>(), nullptr);
    const size_t ends = d.DoneReasons().size();
    std::unique_ptr<ActivityPlayer> player = bvtest::MakeMapPuzzlePlayer();

    const int rights = Play(*player);
    // A fresh save plays the beach's three pieces.
    EXPECT_EQ(rights, 3);
    EXPECT_EQ(HeardSince(m_hintFrom, kHintSfx), 1u);
    EXPECT_EQ(HeardSince(m_wrongFrom, kWrongSfx), 1u);
    EXPECT_EQ(EndReason(ends), ExitReason::eDone);

    const GameSaveGameData record = SavedRecord();
    EXPECT_EQ(record.HuntLocation, 1u);
    EXPECT_EQ(record.FirstLocationVisit[0], 0u);
    EXPECT_EQ(record.FirstLocationVisit[1], 1u);
    EXPECT_EQ(record.MapsDone, 1u);
    EXPECT_EQ(record.framework.sceneCount[16], 1u);
    EXPECT_EQ(record.HintPresses, 1u);
    EXPECT_EQ(record.Dubloons, 0u);
    EXPECT_EQ(record.framework.badge[game::GameBadge::eBadge13], 0u);
}

TEST_F(StoryPlayersTest, ClueHuntOnTheRebuiltMapFindsThreeTreasuresAndTheCollectible)
{
    ActivityDriver& d = Driver();
    d.Start();
    // The map puzzle has rebuilt the beach.
    Save().SetData_HuntLocation(1);
    Save().SetData_FirstLocationVisit(1, false);
    std::srand(1);
    ASSERT_TRUE(d.Open(17));
    ASSERT_NE(d.SceneAs<game::A5S2Scene>(), nullptr);
    const size_t ends = d.DoneReasons().size();
    std::unique_ptr<ActivityPlayer> player = bvtest::MakeClueHuntPlayer();

    const int rights = Play(*player);
    // Three treasures and the X (unless its 10 s ran out first).
    EXPECT_GE(rights, 3);
    EXPECT_LE(rights, 4);
    EXPECT_EQ(HeardSince(m_hintFrom, kHintSfx), 1u);
    EXPECT_EQ(HeardSince(m_wrongFrom, kWrongSfx), 1u);
    EXPECT_EQ(HeardSince(m_wrongFrom, "h_OROM_CorrectAnswerSfx_6"), 3u);
    EXPECT_EQ(EndReason(ends), ExitReason::eDone);

    const GameSaveGameData record = SavedRecord();
    // The first collectible, announced for the room and the menu.
    EXPECT_EQ(record.CurrentTreasure, 0u);
    EXPECT_EQ(record.NewRoomTreasure, 1u);
    EXPECT_EQ(record.NewTreasureNotice, 1u);
    EXPECT_EQ(record.AllTreasuresFound, 0u);
    EXPECT_EQ(record.HuntsDone, 1u);
    EXPECT_EQ(record.framework.sceneCount[17], 1u);
    EXPECT_EQ(record.HintPresses, 1u);
    // The pixie-dust place always hides a treasure; the first hunt finished.
    EXPECT_EQ(record.framework.badge[game::GameBadge::eBadge14], 1u);
    EXPECT_EQ(record.framework.badge[game::GameBadge::eBadge8], 1u);
}

TEST_F(StoryPlayersTest, TreasureRoomShowsEveryFoundTreasureAndIsLeftByItsBackButton)
{
    ActivityDriver& d = Driver();
    d.Start();
    // Eight treasures found, over the first two pages; the newest unseen.
    Save().SetData_CurrentTreasure(7);
    Save().SetData_NewRoomTreasure(true);
    ASSERT_TRUE(d.Open(18));
    ASSERT_NE(d.SceneAs<game::A6Scene>(), nullptr);
    const size_t ends = d.DoneReasons().size();
    std::unique_ptr<ActivityPlayer> player = bvtest::MakeTreasureRoomPlayer();

    const int rights = Play(*player);
    // Eight name lines, then the way out.
    EXPECT_EQ(rights, 9);
    EXPECT_EQ(HeardSince(m_hintFrom, kHintSfx), 1u);
    EXPECT_EQ(HeardSince(m_wrongFrom, "QTNA0223"), 1u);
    // The room has no ending of its own: it is left.
    EXPECT_EQ(EndReason(ends), ExitReason::eLeave);

    const GameSaveGameData record = SavedRecord();
    EXPECT_EQ(record.framework.badge[game::GameBadge::eBadge1], 1u);
    // Seen: the flag is cleared with the room.
    EXPECT_EQ(record.NewRoomTreasure, 0u);
    EXPECT_EQ(record.CurrentTreasure, 7u);
    EXPECT_EQ(record.Dubloons, 0u);
    EXPECT_EQ(record.HintPresses, 1u);
}

TEST_F(StoryPlayersTest, SandTracingTracesTheShapeRubsTheTreasureAndPaysFiveDoubloons)
{
    ActivityDriver& d = Driver();
    d.Start();
    ASSERT_TRUE(d.Open(19));
    ASSERT_NE(d.SceneAs<game::A7Scene>(), nullptr);
    const size_t ends = d.DoneReasons().size();
    std::unique_ptr<ActivityPlayer> player = bvtest::MakeSandTracingPlayer();

    const int rights = Play(*player);
    // The outline, then the treasure.
    EXPECT_EQ(rights, 2);
    EXPECT_EQ(HeardSince(m_hintFrom, kHintSfx), 1u);
    // A touch before the first start repeats the instruction with a click.
    EXPECT_GE(HeardSince(m_wrongFrom, "h_OROM_DefaultClickSfx_6"), 1u);
    EXPECT_EQ(EndReason(ends), ExitReason::eDone);

    const GameSaveGameData record = SavedRecord();
    EXPECT_EQ(record.Dubloons, 5u);
    EXPECT_EQ(record.TracingsDone, 1u);
    EXPECT_EQ(record.framework.sceneCount[19], 1u);
    EXPECT_EQ(record.HintPresses, 1u);
    EXPECT_EQ(record.framework.badge[game::GameBadge::eBadge12], 0u);
}

struct CountingRow {
    bv::u32 previous;
    /// The pile is added to the doubloons.
    bool rewarded;
};

class StoryCountingTest : public StoryPlayersTest, public ::testing::WithParamInterface<CountingRow> {};

TEST_P(StoryCountingTest, CountingCountsEveryPieceAndPaysOnlyAsAReward)
{
    const CountingRow row = GetParam();
    ActivityDriver& d = Driver();
    d.Start();
    Save().SetData_Dubloons(3);
    std::srand(1);
    // The counting scene follows the one that ends with reason 2 (rock
    // hopping has no scene of its own; its record is current all the same).
    d.Open(row.previous);
    if (row.previous == 12)
        game::GameSceneManager::m_iExplorationNextScene = 6;
    ASSERT_EQ(d.Scenes().GetSceneId(), row.previous);
    d.Scenes().DoneScene(ExitReason::eDone);
    const size_t ends = d.DoneReasons().size();
    std::unique_ptr<ActivityPlayer> player = bvtest::MakeCountingPlayer();

    ASSERT_TRUE(player->WaitForQuestion(d));
    const game::A8Scene* scene = d.SceneAs<game::A8Scene>();
    ASSERT_NE(scene, nullptr);
    const bv::u32 total = scene->GetTotal();
    EXPECT_EQ(scene->IsRewarded(), row.rewarded);

    // One tap a piece: the wrong one counted nothing.
    EXPECT_EQ(bv::u32(Play(*player)), total);
    EXPECT_EQ(d.Scenes().GetLastFinishedScene(), 20u);
    EXPECT_EQ(HeardSince(m_hintFrom, kHintSfx), 1u);
    EXPECT_EQ(EndReason(ends), ExitReason::eDone);

    const GameSaveGameData record = SavedRecord();
    EXPECT_EQ(record.Dubloons, row.rewarded ? 3u + total : 3u);
    EXPECT_EQ(record.framework.sceneCount[20], 1u);
    EXPECT_EQ(record.HintPresses, 1u);
}

INSTANTIATE_TEST_SUITE_P(FromExplorationOrAsAReward, StoryCountingTest,
                         ::testing::Values(CountingRow{12, false}, CountingRow{13, true}),
                         [](const ::testing::TestParamInfo<CountingRow>& info) {
                             return "After" + std::to_string(info.param.previous);
                         });

}  // namespace
