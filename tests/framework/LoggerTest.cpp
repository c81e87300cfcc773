/*
 * Tests the Logger singleton, which keeps a stack of context names through LogEnter and LogLeave
 * and appends records to the device activity log. Only the exact names "Title" and "Activity"
 * produce start and exit records; any other name just pushes or pops. Take drains the log into
 * JSON lines so that each check sees only new records, and other checks read single fields by
 * name. Exit codes are derived from the exit reason, level texts from a level and a sub-level, and
 * several ids are cut to a range.
 */
#include "framework/Logger.h"
#include "device/DeviceControl.h"
#include "tests/support/DeviceFixture.h"

#include <string>
#include <vector>

using bvfw::EnterData;
using bvfw::LeaveData;
using bvfw::Logger;

namespace {

class LoggerTest : public bvtest::DeviceTest {
protected:
    void SetUp() override
    {
        bvtest::DeviceTest::SetUp();
        Logger::Create();
        // Kept so tests can compare it with the instance after a second Create.
        log = Logger::sm_pInstance;
    }
    void TearDown() override
    {
        Logger::Destroy();
        bvtest::DeviceTest::TearDown();
    }

    // The records appended since the last call, one JSON line each.
    static std::vector<std::string> Take()
    {
        std::vector<std::string> out;
        for (const device::ActivityLogRecord& r : device::ActivityLog())
            out.push_back(device::ActivityLogJson(r));
        // Clearing makes each Take return only what was appended since the previous one.
        device::ClearActivityLog();
        return out;
    }
    static std::vector<std::string> One(const std::string& json) { return {json}; }

    Logger* log = nullptr;
};

TEST_F(LoggerTest, CreateKeepsTheFirstLoggerAndDestroyIsSafeTwice)
{
    // A second Create keeps the first instance along with its context stack, and a second Destroy
    // leaves the pointer null.
    ASSERT_NE(log, nullptr);
    EnterData enter;
    log->LogEnter("Game", enter);
    Logger::Create();
    EXPECT_EQ(Logger::sm_pInstance, log);
    EXPECT_EQ(log->GetContexts(), std::vector<std::string>{"Game"});
    Logger::Destroy();
    EXPECT_EQ(Logger::sm_pInstance, nullptr);
    Logger::Destroy();
    EXPECT_EQ(Logger::sm_pInstance, nullptr);
}

TEST_F(LoggerTest, LevelTexts)
{
    struct Case {
        uint8_t level;
        uint8_t sublevel;
        const char* text;
    };
    // A sub-level of 0 drops the dot: 3,0 gives "3" and 3,2 gives "3.2"; 255,255 covers the top of
    // the byte range.
    const Case numeric[] = {{3, 0, "3"}, {3, 2, "3.2"}, {10, 6, "10.6"}, {255, 255, "255.255"}, {0, 0, "0"}};
    for (const Case& c : numeric) {
        SCOPED_TRACE(c.text);
        log->LogLevelUp(c.level, c.sublevel);
        log->LogLevelDown(c.level, c.sublevel);
        const std::string text = std::string("\"levelText\":\"") + c.text + "\"}";
        EXPECT_EQ(Take(), (std::vector<std::string>{"{\"record\":\"LevelUp\"," + text,
                                                    "{\"record\":\"LevelDown\"," + text}));
    }
    struct TextCase {
        uint8_t level;
        const char* sublevel;
        const char* text;
    };
    // Only the exact text "0" leaves the sub-level out.
    const TextCase texts[] = {{1, "0", "1"}, {1, "b", "1.b"}, {1, "00", "1.00"}, {7, "", "7."}, {2, "3x", "2.3x"}};
    for (const TextCase& c : texts) {
        SCOPED_TRACE(c.text);
        log->LogLevelUp(c.level, std::string(c.sublevel));
        log->LogLevelDown(c.level, std::string(c.sublevel));
        const std::vector<device::ActivityLogRecord> r = device::ActivityLog();
        device::ClearActivityLog();
        ASSERT_EQ(r.size(), 2u);
        EXPECT_EQ(r[0].kind, "LevelUp");
        EXPECT_EQ(r[1].kind, "LevelDown");
        EXPECT_EQ(r[0].Text("levelText"), c.text);
        EXPECT_EQ(r[1].Text("levelText"), c.text);
    }
}

TEST_F(LoggerTest, ExitCodesFollowTheExitReason)
{
    struct Case {
        uint32_t reason;
        int title;
        int activity;
    };
    // Reason to title and activity exit codes: 0 gives 1 and 3, 1 gives 3 and 5, 2 and 3 give 3
    // and 1, 4 gives 2 and 4, and 5 up to 0xFFFFFFFF give 3 and 3.
    const Case cases[] = {{0, 1, 3}, {1, 3, 5}, {2, 3, 1}, {3, 3, 1}, {4, 2, 4},
                          {5, 3, 3}, {6, 3, 3}, {7, 3, 3}, {0xFFFFFFFFu, 3, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE("exit reason " + std::to_string(c.reason));
        EnterData enter;
        // The second field, -17, is the bonus, which appears only on the activity exit.
        LeaveData leave{c.reason, -17};
        log->LogEnter("Title", enter);
        log->LogEnter("Activity", enter);
        // The start records are dropped so that only the two exits are counted.
        device::ClearActivityLog();
        log->LogLeave("Activity", leave);
        log->LogLeave("Title", leave);
        const std::vector<device::ActivityLogRecord> r = device::ActivityLog();
        device::ClearActivityLog();
        ASSERT_EQ(r.size(), 2u);
        EXPECT_EQ(r[0].kind, "ActivityExit");
        EXPECT_EQ(r[0].Number("activityBonus"), -17);
        EXPECT_EQ(r[0].Number("exitCode"), c.activity);
        EXPECT_EQ(r[1].kind, "TitleExit");
        EXPECT_EQ(r[1].Number("exitCode"), c.title);
        // Each leave pops one context, so every case ends with the stack empty.
        EXPECT_TRUE(log->GetContexts().empty());
    }
}

TEST_F(LoggerTest, StartRecordsCarryTheEnterDataInConstructorOrder)
{
    EnterData title;
    title.productId = 99;
    title.titleFlag = 0x1201;  // only the low byte is the flag
    title.firstText = "PartNumber";
    title.secondText = "PackageVersion";
    log->LogEnter("Title", title);
    // A title start writes productId, then firstText as partNumber, secondText as packageVersion,
    // and then the flag.
    EXPECT_EQ(Take(), One("{\"record\":\"TitleStart\",\"productId\":99,\"partNumber\":\"PartNumber\","
                          "\"packageVersion\":\"PackageVersion\",\"titleFlag\":1}"));

    EnterData activity;
    activity.activityName = "Rock Hopping";
    activity.firstText = "";
    activity.secondText = "2.3";
    log->LogEnter("Activity", activity);
    EXPECT_EQ(Take(), One("{\"record\":\"ActivityStart\",\"activityName\":\"Rock Hopping\",\"firstText\":\"\","
                          "\"secondText\":\"2.3\"}"));

    // Texts left null read as empty.
    EnterData bare;
    log->LogEnter("Activity", bare);
    EXPECT_EQ(Take(), One("{\"record\":\"ActivityStart\",\"activityName\":\"\",\"firstText\":\"\",\"secondText\":\"\"}"));
    // Every enter pushes, including a repeated name.
    EXPECT_EQ(log->GetContexts(), (std::vector<std::string>{"Title", "Activity", "Activity"}));
}

// Without a profile no start record goes out, but the context is still pushed,
// so the matching leave pops it and its exit record goes out all the same.
TEST_F(LoggerTest, WithoutAProfileOnlyTheStartRecordsAreSkipped)
{
    device::SetLogProfileSet(false);
    EnterData enter;
    enter.productId = 5;
    log->LogEnter("Title", enter);
    log->LogEnter("Activity", enter);
    EXPECT_TRUE(Take().empty());
    EXPECT_EQ(log->GetContexts(), (std::vector<std::string>{"Title", "Activity"}));
    LeaveData leave{2, 17};
    log->LogLeave("Activity", leave);
    // Reason 2 gives activity exit code 1 and reason 0 gives title exit code 1, as in the table
    // above.
    EXPECT_EQ(Take(), One("{\"record\":\"ActivityExit\",\"activityBonus\":17,\"exitCode\":1}"));
    leave.exitReason = 0;
    log->LogLeave("Title", leave);
    EXPECT_EQ(Take(), One("{\"record\":\"TitleExit\",\"exitCode\":1}"));
    EXPECT_TRUE(log->GetContexts().empty());
}

TEST_F(LoggerTest, OtherNamesPushAndPopButRecordNothing)
{
    EnterData enter;
    LeaveData leave;
    // Matching is exact: lower case, a trailing space and the empty name all fail to match.
    for (const char* name : {"Game", "Area", "title", "Activity ", ""})
        log->LogEnter(name, enter);
    EXPECT_TRUE(Take().empty());
    EXPECT_EQ(log->GetContexts().size(), 5u);
    // The name passed to leave is not matched against the stack: the newest goes.
    log->LogLeave("Game", leave);
    EXPECT_EQ(log->GetContexts(), (std::vector<std::string>{"Game", "Area", "title", "Activity "}));
    log->LogLeave("Area", leave);
    // A name that was never pushed still pops the newest context.
    log->LogLeave("Something", leave);
    EXPECT_EQ(log->GetContexts(), (std::vector<std::string>{"Game", "Area"}));
    EXPECT_TRUE(Take().empty());
}

// A leave without its enter keeps the stack empty and still writes the exit.
TEST_F(LoggerTest, LeaveOnAnEmptyStackStillAppendsTheExitRecord)
{
    LeaveData leave{4, 3};
    log->LogLeave("Activity", leave);
    log->LogLeave("Title", leave);
    // Reason 4 gives activity code 4 and title code 2.
    EXPECT_EQ(Take(), (std::vector<std::string>{"{\"record\":\"ActivityExit\",\"activityBonus\":3,\"exitCode\":4}",
                                                "{\"record\":\"TitleExit\",\"exitCode\":2}"}));
    EXPECT_TRUE(log->GetContexts().empty());
    EnterData enter;
    log->LogEnter("Title", enter);
    EXPECT_EQ(log->GetContexts(), std::vector<std::string>{"Title"});
}

TEST_F(LoggerTest, AnswersHintsBadgesAndTutorials)
{
    // The question id keeps its full 32-bit range.
    log->LogAnswer(0xFFFFFFFFu, "question", "answer", true);
    log->LogAnswer(7, "", "b", false);
    log->LogHint(12, "hint text");
    log->LogBadge(51);
    // Achievement ids keep only their low 16 bits: 65536 + 51 gives 51 and 0xFFFFFFFF gives 65535.
    log->LogBadge(65536 + 51);
    log->LogBadge(0xFFFFFFFFu);
    log->LogTutorialStart("Tap Training");
    EXPECT_EQ(Take(), (std::vector<std::string>{
                          "{\"record\":\"CorrectAnswer\",\"questionId\":4294967295,\"firstText\":\"question\","
                          "\"secondText\":\"answer\"}",
                          "{\"record\":\"WrongAnswer\",\"questionId\":7,\"firstText\":\"\",\"secondText\":\"b\"}",
                          "{\"record\":\"HintRequest\",\"questionId\":12,\"text\":\"hint text\"}",
                          "{\"record\":\"AchievementEarned\",\"achievementId\":51}",
                          "{\"record\":\"AchievementEarned\",\"achievementId\":51}",
                          "{\"record\":\"AchievementEarned\",\"achievementId\":65535}",
                          "{\"record\":\"TutorialStart\",\"tutorialName\":\"Tap Training\"}",
                      }));
}

TEST_F(LoggerTest, CurriculumListsArePrintedAndLogged)
{
    log->LogCYOStart("WORDS-1", "1.2");
    log->LogCYOExit("MATH-2", "2.1");
    EXPECT_EQ(Take(), (std::vector<std::string>{
                          "{\"record\":\"CyoStart\",\"wordListId\":\"WORDS-1\",\"levelText\":\"1.2\"}",
                          "{\"record\":\"CyoExit\",\"wordListId\":\"MATH-2\",\"levelText\":\"2.1\"}",
                      }));
    // Each curriculum call also prints a debug line carrying the id and the level text.
    EXPECT_EQ(device::DebugLines(), (std::vector<std::string>{"Logging CCyoStart ID:WORDS-1 Level:1.2\n",
                                                              "Logging LogCYOExit ID:MATH-2 Level:2.1\n"}));
}

TEST_F(LoggerTest, TheQuietOperationsRecordNothing)
{
    log->LogPause();
    log->LogResume();
    log->LogPowerStatus("low");
    log->LogDebug(bvfw::DebugData());
    log->LogError(bvfw::ErrorData());
    // These calls add no records and leave the context stack untouched.
    EXPECT_TRUE(Take().empty());
    EXPECT_TRUE(log->GetContexts().empty());
}

// The record is built from a temporary text; the log keeps its own copy.
TEST_F(LoggerTest, RecordsOutliveTheCallersTexts)
{
    {
        std::string first(300, 'q');
        log->LogAnswer(1, first, std::string(40, 'a'), true);
        // Overwriting the caller's string after the call leaves the stored record as it was.
        first.assign(300, 'z');
    }
    const std::vector<device::ActivityLogRecord> r = device::ActivityLog();
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].Text("firstText"), std::string(300, 'q'));
    EXPECT_EQ(r[0].Text("secondText"), std::string(40, 'a'));
}

}  // namespace
