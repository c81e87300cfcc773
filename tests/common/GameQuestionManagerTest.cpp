// The title's level rules: the step tables over a two-round window, the
// floor and the ceiling, what reaches the save record and the activity log,
// the clamp of a damaged stored level, the milestone and the automation lines.

#include "common/GameQuestionManager.h"

#include "common/GameSaveGame.h"
#include "common/GameSceneManager.h"
#include "device/DeviceControl.h"
#include "engine/foundation/PathRegistry.h"
#include "framework/Logger.h"
#include "tests/support/DeviceFixture.h"
#include "tests/support/DeviceTree.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

using game::GameQuestionManager;
using game::GameSaveGame;

// Drives the activity's level rules through a test subclass whose activity id, milestone name and
// milestone id are plain public fields. The observed outputs are the getters, the save record, the
// activity log and the debug lines. The fixture brings up the device, path registry, save record,
// logger and scene manager in that order, then makes activity 13 the current scene. Each test
// writes the record through Store and then builds a LevelRules, which loads that activity's
// entries. It may then apply the level table, and it calls SetState to run one step of the rules
// before comparing results.
constexpr bv::u32 kRockHopping = 13;
// Index of the activity in the record's per-activity arrays, the id less 12: 13 gives 1. Store and
// every record check use it.
constexpr int kIndex = int(kRockHopping) - 12;

// An activity with three levels of four, four and two sub-levels.
class LevelRules : public GameQuestionManager {
public:
    // Returned by GetActivityId; AutomationLines changes it after construction to choose which
    // setup line is expected.
    bv::u32 id = kRockHopping;
    std::string milestoneName;
    // Zero means no milestone: the end of the milestone test shows nothing is recorded then,
    // whatever the name.
    bv::u32 milestoneId = 0;

    bv::u32 GetActivityId() override { return id; }
    std::string GetMilestoneName() override { return milestoneName; }
    bv::u32 GetMilestoneId() override { return milestoneId; }

    // Top level 3 with 4, 4 and 2 sub-levels. Call it after construction: construction loads the
    // stored level, and SetMaxLevel then lowers anything above 3 and writes that back to the
    // record.
    void UseTable()
    {
        SetMaxLevel(3);
        SetSublevelsPerLevel(1, 4);
        SetSublevelsPerLevel(2, 4);
        SetSublevelsPerLevel(3, 2);
    }
};

class GameQuestionManagerTest : public bvtest::DeviceTest {
protected:
    void SetUp() override
    {
        bvtest::DeviceTest::SetUp();
        tree_.reset(new bvtest::DeviceTree());
        // Player 0 in grade 1; a record that is reset derives its starting levels from this grade.
        device::SetCurrentPlayer(0);
        device::SetPlayerGrade(0, 1);
        bv::PathRegistry::Create();
        GameSaveGame::Create();
        // No file yet: the record starts from its initial values.
        (void)Save().ReadAllData();
        bvfw::Logger::Create();
        game::GameSceneManager::Create();
        // Set after the scene manager exists and before any LevelRules is built, so the id chosen
        // here decides which record entries the rules load.
        SetCurrentScene(kRockHopping);
    }
    // Tears down in the reverse order of SetUp, so each singleton goes before the ones created
    // ahead of it.
    void TearDown() override
    {
        game::GameSceneManager::Destroy();
        bvfw::Logger::Destroy();
        GameSaveGame::Destroy();
        bv::PathRegistry::Destroy();
        tree_.reset();
        bvtest::DeviceTest::TearDown();
    }

    static GameSaveGame& Save() { return *GameSaveGame::s_pSaveGame; }
    static game::GameSceneManager& Scenes()
    {
        // The scene manager singleton is held as the framework base; SetUp created the title's
        // manager, so the downcast holds.
        return *static_cast<game::GameSceneManager*>(bvfw::SceneManager::sm_pInstance);
    }
    static void SetCurrentScene(bv::u32 id)
    {
        // A zeroed row with only the id set is all the code under test needs in order to know
        // which activity is current.
        bvfw::SceneData row{};
        row.id = id;
        Scenes().SetSceneData(row);
    }
    /// What the record holds for the activity.
    static void Store(uint8_t level, uint8_t sublevel, uint16_t rounds, uint16_t ca, uint16_t wa)
    {
        Save().SetData_ActivityLevel(kIndex, level);
        Save().SetData_ActivitySublevel(kIndex, sublevel);
        Save().SetData_ActivityRound(kIndex, rounds);
        Save().SetData_ActivityCa(kIndex, ca);
        Save().SetData_ActivityWa(kIndex, wa);
    }
    // Returns the levelText of each activity-log record of the given kind, in log order; an empty
    // vector means none was logged. Level-change texts read level.sublevel, e.g. "1.3".
    static std::vector<std::string> LogKinds(const char* kind)
    {
        std::vector<std::string> out;
        for (const device::ActivityLogRecord& r : device::ActivityLog())
            if (r.kind == kind)
                out.push_back(r.Text("levelText"));
        return out;
    }
    // Counts debug lines containing the text anywhere, so "Name=A" matches every automation name
    // line.
    static int DebugCount(const std::string& text)
    {
        const std::vector<std::string> lines = device::DebugLines();
        return int(std::count_if(lines.begin(), lines.end(),
                                 [&](const std::string& l) { return l.find(text) != std::string::npos; }));
    }

    std::unique_ptr<bvtest::DeviceTree> tree_;
};

// One row of the round-end table: the stored window before the round ends, the values expected
// after it, the step flags and the expected log texts.
struct RoundCase {
    const char* name;
    // Stored before the round ends.
    uint8_t level, sublevel;
    uint16_t roundsBefore, ca, wa;
    // After RoundComplete.
    bv::u32 level2, sublevel2, rounds2, ca2, wa2;
    bool up, down;
    const char* levelUpLog;    // nullptr: none
    const char* levelDownLog;  // nullptr: none
};

// Levels 1..3 with 4, 4 and 2 sub-levels; the round ending now is the
// (roundsBefore + 1)th of the window.
const RoundCase kRounds[] = {
    {"first round of a window, 5 of 5", 1, 2, 0, 5, 0, 1, 2, 1, 5, 0, false, false, nullptr, nullptr},
    {"80 percent steps up", 1, 2, 1, 8, 2, 1, 3, 0, 0, 0, true, false, "1.3", nullptr},
    {"79 percent does not", 1, 2, 1, 79, 21, 1, 2, 0, 0, 0, false, false, nullptr, nullptr},
    {"70 percent restarts the window", 2, 2, 1, 7, 3, 2, 2, 0, 0, 0, false, false, nullptr, nullptr},
    {"60 percent restarts the window", 2, 2, 1, 6, 4, 2, 2, 0, 0, 0, false, false, nullptr, nullptr},
    {"50 percent steps down", 2, 3, 1, 5, 5, 2, 2, 0, 0, 0, false, true, nullptr, "2.2"},
    {"down from sub-level 1 to the lower level's last", 3, 1, 1, 1, 9, 2, 4, 0, 0, 0, false, true, nullptr,
     "2.4"},
    {"level 1/1 is the floor", 1, 1, 1, 0, 10, 1, 1, 0, 0, 0, false, true, nullptr, nullptr},
    {"last sub-level goes to the next level", 2, 4, 1, 10, 0, 3, 1, 0, 0, 0, true, false, "3.1", nullptr},
    {"top sub-level of the top level is the ceiling", 3, 2, 1, 9, 1, 3, 2, 0, 0, 0, true, false, nullptr,
     nullptr},
    {"no answers: no step, the window restarts", 2, 2, 1, 0, 0, 2, 2, 0, 0, 0, false, false, nullptr, nullptr},
    {"no answers in the first round counts towards the window", 2, 2, 0, 0, 0, 2, 2, 1, 0, 0, false, false,
     nullptr, nullptr},
};

// Each row starts from a fresh LevelRules loaded from its stored values. Worked rows: 8 right and
// 2 wrong is 80 percent and moves 1.2 to 1.3, logging "1.3". 5 and 5 moves 2.3 down to 2.2. 1 and
// 9 at 3.1 drops to 2.4, the last of level 2. At 1.1 or 3.2 the step flag is set, but nothing
// moves and nothing is logged.
TEST_F(GameQuestionManagerTest, RoundEndTable)
{
    for (const RoundCase& c : kRounds) {
        SCOPED_TRACE(c.name);
        // The log is cleared per row, so LogKinds sees only this row's records.
        device::ClearActivityLog();
        Store(c.level, c.sublevel, c.roundsBefore, c.ca, c.wa);
        LevelRules rules;
        rules.UseTable();
        // Non-zero runs, so that a window restart visibly resets both of them to 0.
        rules.SetCaRun(3);
        rules.SetWaRun(2);

        // Ending the round runs the rules: scoring the window, stepping and writing the result
        // back to the record.
        rules.SetState(bvfw::QuestionManager::eRoundComplete);

        EXPECT_EQ(rules.GetLevel(), c.level2);
        EXPECT_EQ(rules.GetSublevel(), c.sublevel2);
        EXPECT_EQ(rules.GetRoundCount(), c.rounds2);
        EXPECT_EQ(rules.GetCaCount(), c.ca2);
        EXPECT_EQ(rules.GetWaCount(), c.wa2);
        EXPECT_EQ(rules.GetSubleveledUp(), c.up);
        EXPECT_EQ(rules.GetSubleveledDown(), c.down);
        // Runs are checked only when the window restarted; a first round keeps counting, so its
        // runs are not compared.
        if (c.rounds2 == 0) {
            EXPECT_EQ(rules.GetCaRun(), 0u);
            EXPECT_EQ(rules.GetWaRun(), 0u);
        }
        EXPECT_EQ(LogKinds("LevelUp"),
                  c.levelUpLog ? std::vector<std::string>{c.levelUpLog} : std::vector<std::string>{});
        EXPECT_EQ(LogKinds("LevelDown"),
                  c.levelDownLog ? std::vector<std::string>{c.levelDownLog} : std::vector<std::string>{});
        // Everything the rules decided is in the record.
        EXPECT_EQ(Save().GetData_ActivityLevel(kIndex), c.level2);
        EXPECT_EQ(Save().GetData_ActivitySublevel(kIndex), c.sublevel2);
        EXPECT_EQ(Save().GetData_ActivityRound(kIndex), c.rounds2);
        EXPECT_EQ(Save().GetData_ActivityCa(kIndex), c.ca2);
        EXPECT_EQ(Save().GetData_ActivityWa(kIndex), c.wa2);
    }
}

TEST_F(GameQuestionManagerTest, LoadsTheCurrentScenesEntriesOnly)
{
    // Level 5 at the next activity's index must not leak in: the current scene selects index
    // kIndex.
    Store(2, 3, 1, 4, 6);
    Save().SetData_ActivityLevel(kIndex + 1, 5);
    LevelRules rules;
    EXPECT_EQ(rules.GetLevel(), 2u);
    EXPECT_EQ(rules.GetSublevel(), 3u);
    EXPECT_EQ(rules.GetRoundCount(), 1u);
    EXPECT_EQ(rules.GetCaCount(), 4u);
    EXPECT_EQ(rules.GetWaCount(), 6u);
    // Store writes no run, and the loaded correct-answer run starts at 0.
    EXPECT_EQ(rules.GetCaRun(), 0u);
}

TEST_F(GameQuestionManagerTest, StoredLevelIsClampedBeforeUse)
{
    struct Case {
        uint8_t stored;
        bv::u32 loaded;
    };
    // Loading keeps the level within 1 to 40: 0 reads as 1, and 41 or 255 as 40. UseTable then
    // lowers anything above 3 to 3, so 40 becomes 3 both in the rules and in the record.
    for (const Case& c : {Case{0, 1}, Case{1, 1}, Case{40, 40}, Case{41, 40}, Case{255, 40}}) {
        SCOPED_TRACE(int(c.stored));
        Store(c.stored, 1, 0, 0, 0);
        LevelRules rules;
        EXPECT_EQ(rules.GetLevel(), c.loaded);
        // Then to the activity's maximum.
        rules.UseTable();
        EXPECT_EQ(rules.GetLevel(), std::min<bv::u32>(c.loaded, 3));
        EXPECT_EQ(Save().GetData_ActivityLevel(kIndex), std::min<bv::u32>(c.loaded, 3));
    }
}

TEST_F(GameQuestionManagerTest, StepDownFromAClampedLevelZeroStaysOnTheFloor)
{
    // Level 0 with 1 right and 9 wrong in a completed window: the load lifts the level to 1, so
    // the step down starts at 1.1, the floor, and the record ends at 1.
    Store(0, 1, 1, 1, 9);
    LevelRules rules;
    rules.SetState(bvfw::QuestionManager::eRoundComplete);
    EXPECT_EQ(rules.GetLevel(), 1u);
    EXPECT_EQ(rules.GetSublevel(), 1u);
    EXPECT_EQ(Save().GetData_ActivityLevel(kIndex), 1u);
}

// A record file holding sub-level 0 (sub-levels are at least 1): read as 1,
// so a step down never wraps below it.
TEST_F(GameQuestionManagerTest, StoredSublevelZeroIsReadAsOne)
{
    struct Case {
        uint8_t level;
        bv::u32 levelAfter, sublevelAfter;
        const char* levelDownLog;  // nullptr: none
    };
    // Level 1 at sub-level 0 stays on the floor at 1.1. Level 2 steps down to 1.4, the last
    // sub-level of level 1 in the table, and logs "1.4".
    for (const Case& c : {Case{1, 1, 1, nullptr}, Case{2, 1, 4, "1.4"}}) {
        SCOPED_TRACE(int(c.level));
        // Sub-level 0, the second round of a window at 10 percent: a step down.
        Store(c.level, 0, 1, 1, 9);
        // The record goes through a file write and a fresh read, so the 0 comes from the stored
        // bytes; the ASSERT confirms the save accessor still reports 0.
        ASSERT_TRUE(Save().WriteAllData());
        GameSaveGame::Destroy();
        GameSaveGame::Create();
        ASSERT_TRUE(Save().ReadAllData());
        ASSERT_EQ(Save().GetData_ActivitySublevel(kIndex), 0u);
        device::ClearActivityLog();

        LevelRules rules;
        EXPECT_EQ(rules.GetSublevel(), 1u);
        rules.UseTable();
        rules.SetState(bvfw::QuestionManager::eRoundComplete);
        EXPECT_EQ(rules.GetLevel(), c.levelAfter);
        EXPECT_EQ(rules.GetSublevel(), c.sublevelAfter);
        EXPECT_EQ(LogKinds("LevelDown"),
                  c.levelDownLog ? std::vector<std::string>{c.levelDownLog} : std::vector<std::string>{});
        EXPECT_EQ(Save().GetData_ActivitySublevel(kIndex), c.sublevelAfter);
    }
}

TEST_F(GameQuestionManagerTest, MaximumAndSublevelTableAreStored)
{
    Store(3, 4, 0, 0, 0);
    LevelRules rules;
    // Lowering the maximum rewrites the stored level at once: 3 becomes 2 in the record before any
    // round ends.
    rules.SetMaxLevel(2);
    EXPECT_EQ(Save().GetData_ActivityLevel(kIndex), 2u);
    EXPECT_EQ(Save().GetData_ActivitySublevel(kIndex), 4u);
    // Shrinking level 2 to 3 sub-levels lowers the stored sub-level 4 to 3 in the record as well.
    rules.SetSublevelsPerLevel(2, 3);
    EXPECT_EQ(Save().GetData_ActivitySublevel(kIndex), 3u);
}

TEST_F(GameQuestionManagerTest, AutomationLines)
{
    struct Case {
        bv::u32 id;
        const char* name;
    };
    // Ids 12, 13 and 14 each write one automation name line at setup, A1 to A3; ids 15 and 20
    // write none. The scene is set before construction and the id after it, both to the same
    // value.
    for (const Case& c : {Case{12, "Name=A1"}, Case{13, "Name=A2"}, Case{14, "Name=A3"}, Case{15, nullptr},
                          Case{20, nullptr}}) {
        SCOPED_TRACE(c.id);
        device::ClearDebugLines();
        SetCurrentScene(c.id);
        LevelRules rules;
        rules.id = c.id;
        rules.SetState(bvfw::QuestionManager::eSetup);
        EXPECT_EQ(DebugCount("Name=A"), c.name ? 1 : 0);
        if (c.name) {
            EXPECT_EQ(DebugCount(c.name), 1);
        }
    }
    SetCurrentScene(kRockHopping);
    Store(2, 3, 0, 0, 0);
    LevelRules rules;
    // Cleared after construction, so only the three state changes below produce the counted lines.
    device::ClearDebugLines();
    rules.SetState(bvfw::QuestionManager::eAskQuestion);
    rules.SetState(bvfw::QuestionManager::eFeedbackCa);
    rules.SetState(bvfw::QuestionManager::eFeedbackWa);
    // Asking a question writes the stored level and sub-level once; each feedback state writes its
    // own answer line once.
    EXPECT_EQ(DebugCount("Level=[2],Sublevel=[3]"), 1);
    EXPECT_EQ(DebugCount("[Correct Answer]"), 1);
    EXPECT_EQ(DebugCount("[Wrong Answer]"), 1);
}

TEST_F(GameQuestionManagerTest, AwardAchievementAppendsARecord)
{
    LevelRules rules;
    device::ClearActivityLog();
    // One call appends exactly one AchievementEarned record, carrying the id as a number.
    rules.AwardAchievement(200);
    const std::vector<device::ActivityLogRecord> log = device::ActivityLog();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].kind, "AchievementEarned");
    EXPECT_EQ(log[0].Number("achievementId"), 200);
}

TEST_F(GameQuestionManagerTest, MilestoneIsRecordedOnceAtTheFirstStepUp)
{
    // Counts AchievementEarned records for id 77, the milestone id used below.
    auto achievements = [] {
        int n = 0;
        for (const device::ActivityLogRecord& r : device::ActivityLog())
            n += r.kind == "AchievementEarned" && r.Number("achievementId") == 77;
        return n;
    };
    // The device's milestone list starts with an unrelated entry, so the test sees "FirstHop"
    // appended after it rather than replacing it.
    device::SetMilestones({"Other"});
    LevelRules rules;
    rules.UseTable();
    rules.milestoneName = "FirstHop";
    rules.milestoneId = 77;

    // A finished window that does not step up records nothing.
    Store(1, 1, 1, 5, 5);
    {
        // A separate LevelRules loads 1.1 with 5 right and 5 wrong in a completed window: no step
        // up, so no milestone and no achievement.
        LevelRules low;
        low.UseTable();
        low.milestoneName = "FirstHop";
        low.milestoneId = 77;
        low.SetState(bvfw::QuestionManager::eRoundComplete);
    }
    EXPECT_EQ(device::Milestones(), (std::vector<std::string>{"Other"}));
    EXPECT_EQ(achievements(), 0);

    // Two step ups, each forced by a round count of 1 and 10 correct answers: the milestone and
    // the achievement appear once, not once per step.
    for (int step = 0; step < 2; ++step) {
        rules.SetRoundCount(1);
        rules.SetCaCount(10);
        rules.SetState(bvfw::QuestionManager::eRoundComplete);
        EXPECT_TRUE(rules.GetSubleveledUp());
    }
    EXPECT_EQ(device::Milestones(), (std::vector<std::string>{"Other", "FirstHop"}));
    EXPECT_EQ(achievements(), 1);

    // Without an id nothing is recorded, whatever the name.
    LevelRules none;
    // With a milestone id of 0 the step-up round still runs, but the milestone list stays at two
    // entries.
    none.milestoneName = "Unnamed";
    none.SetRoundCount(1);
    none.SetCaCount(10);
    none.SetState(bvfw::QuestionManager::eRoundComplete);
    EXPECT_EQ(device::Milestones().size(), 2u);
}

}  // namespace
