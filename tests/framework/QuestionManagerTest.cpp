// The question flow: what each state's handler counts and logs, the two
// steps the base takes by itself, the level tables and the tutorial launch.

#include "framework/QuestionManager.h"

#include "device/DeviceControl.h"
#include "framework/ExitReason.h"
#include "framework/Logger.h"
#include "framework/Sequencer.h"
#include "tests/support/SceneDoneRecorder.h"
#include "tests/framework/SequencerSteps.h"
#include "tests/support/DeviceFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using bvfw::QuestionManager;
using State = QuestionManager::eState;

// Records every handler the manager calls, then runs the base's.
class Recorder : public QuestionManager {
public:
    // The state id of each handler call, in call order, including handlers the base itself moves
    // on to.
    std::vector<bv::u32> calls;
    /// GetState() as each handler found it.
    std::vector<bv::u32> seen;
    // up and down are the answers SublevelUp and SublevelDown give; the two counters record how
    // often each was asked.
    bool up = false;
    bool down = false;
    int upAsked = 0;
    int downAsked = 0;

    // These expose protected base state that has no public getter.
    bvfw::Sequencer& Script() { return m_sequencer; }
    bool HadCorrectAnswer() const { return m_bHadCorrectAnswer; }
    bool FirstAttempt() const { return m_bFirstAttempt; }

    // The first five handlers only log; the rest log and then run the base handler, so its
    // counting, logging and moving on still happen.
    void Setup() override { Log(eSetup); }
    void Introduction() override { Log(eIntroduction); }
    void Instruction() override { Log(eInstruction); }
    void SetupQuestion() override { Log(eSetupQuestion); QuestionManager::SetupQuestion(); }
    void AskQuestion() override { Log(eAskQuestion); }
    void WaitForAnswer() override { Log(eWaitForAnswer); }
    void ProcessAnswer() override { Log(eProcessAnswer); QuestionManager::ProcessAnswer(); }
    void FeedbackCa() override { Log(eFeedbackCa); QuestionManager::FeedbackCa(); }
    void FeedbackWa() override { Log(eFeedbackWa); QuestionManager::FeedbackWa(); }
    void PlayHint() override { Log(ePlayHint); QuestionManager::PlayHint(); }
    void FeedbackComplete() override { Log(eFeedbackComplete); QuestionManager::FeedbackComplete(); }
    void RoundComplete() override { Log(eRoundComplete); QuestionManager::RoundComplete(); }
    void Leaving() override { Log(eLeaving); QuestionManager::Leaving(); }
    // These replace the base's sublevel rules, so RoundComplete's choices can be set per case.
    bool SublevelUp() override { ++upAsked; return up; }
    bool SublevelDown() override { ++downAsked; return down; }

private:
    // Storing GetState beside the handler id shows whether the state was stored before the handler
    // ran.
    void Log(State s)
    {
        calls.push_back(s);
        seen.push_back(GetState());
    }
};

}  // namespace

namespace {

class QuestionManagerTest : public bvtest::DeviceTest {
protected:
    // A Logger exists for each test and is destroyed before the device fixture tears down.
    void SetUp() override
    {
        bvtest::DeviceTest::SetUp();
        bvfw::Logger::Create();
    }
    void TearDown() override
    {
        bvfw::Logger::Destroy();
        bvtest::DeviceTest::TearDown();
    }

    /// The answer and hint records the log holds, oldest first.
    static std::vector<device::ActivityLogRecord> Records() { return device::ActivityLog(); }

    // Records the exit reasons the manager reports when it leaves.
    bvtest::SceneDoneRecorder scenes;
    Recorder qm;
};

TEST_F(QuestionManagerTest, FreshManager)
{
    EXPECT_EQ(qm.GetLevel(), 1u);
    EXPECT_EQ(qm.GetSublevel(), 1u);
    EXPECT_EQ(qm.GetMaxLevel(), 1u);
    EXPECT_EQ(qm.GetQuestionsPerRound(), 2u);
    for (bv::u32 level = 1; level <= QuestionManager::kLevelCount; ++level)
        EXPECT_EQ(qm.GetSublevelsPerLevel(level), 1u) << "level " << level;
    EXPECT_EQ(qm.GetState(), QuestionManager::eSetup);
    EXPECT_TRUE(qm.GetCaLoggingActive());
    EXPECT_TRUE(qm.GetWaLoggingActive());
    EXPECT_TRUE(qm.FirstAttempt());
    EXPECT_FALSE(qm.HadCorrectAnswer());
    EXPECT_EQ(qm.GetRound(), 1u);
    EXPECT_EQ(qm.GetQuestion(), 1u);
    // OR-ing the counters checks that all of them are zero in one comparison.
    EXPECT_EQ(qm.GetCaCount() | qm.GetWaCount() | qm.GetCaRun() | qm.GetWaRun(), 0u);
    EXPECT_EQ(qm.GetRoundCount() | qm.GetQuestionCount() | qm.GetAnswerCount(), 0u);
    // The constructor runs no handler.
    EXPECT_TRUE(qm.calls.empty());
}

TEST_F(QuestionManagerTest, EachStateRunsItsOwnHandlerAfterStoringIt)
{
    // The first call is the state's own handler; later entries come from handlers that move on by
    // themselves.
    for (bv::u32 s = QuestionManager::eSetup; s <= QuestionManager::eLeaving; ++s) {
        SCOPED_TRACE(s);
        qm.calls.clear();
        qm.seen.clear();
        qm.SetState(State(s));
        ASSERT_GE(qm.calls.size(), 1u);
        EXPECT_EQ(qm.calls.front(), s);
        // Stored before the handler runs (FeedbackComplete moves on at once).
        EXPECT_EQ(qm.seen.front(), s);
    }
    qm.calls.clear();
    // A state with no handler is still stored, and no handler runs.
    qm.SetState(State(13));
    EXPECT_EQ(qm.GetState(), State(13));
    EXPECT_TRUE(qm.calls.empty());
}

// SetupQuestion adds to the question count and clears the answer count, while ProcessAnswer adds
// to the answer count: 1 answer, then question 2 with 0 answers.
TEST_F(QuestionManagerTest, SetupQuestionCountsQuestionsNotAnswers)
{
    qm.SetState(QuestionManager::eSetupQuestion);
    qm.SetState(QuestionManager::eProcessAnswer);
    EXPECT_EQ(qm.GetAnswerCount(), 1u);
    qm.SetState(QuestionManager::eSetupQuestion);
    EXPECT_EQ(qm.GetQuestionCount(), 2u);
    EXPECT_EQ(qm.GetAnswerCount(), 0u);
}

// Only the first answer to a question counts; every answer is logged.
TEST_F(QuestionManagerTest, TwoWrongAnswersThenARightOne)
{
    qm.SetState(QuestionManager::eSetupQuestion);
    for (State feedback : {QuestionManager::eFeedbackWa, QuestionManager::eFeedbackWa, QuestionManager::eFeedbackCa}) {
        qm.SetState(QuestionManager::eProcessAnswer);
        qm.SetState(feedback);
    }
    // Only the first answer counts, so one wrong answer and no right one; the answer count still
    // sees all three ProcessAnswer steps.
    EXPECT_EQ(qm.GetWaCount(), 1u);
    EXPECT_EQ(qm.GetCaCount(), 0u);
    EXPECT_EQ(qm.GetWaRun(), 1u);
    EXPECT_EQ(qm.GetCaRun(), 0u);
    EXPECT_EQ(qm.GetAnswerCount(), 3u);
    EXPECT_TRUE(qm.HadCorrectAnswer());
    EXPECT_FALSE(qm.FirstAttempt());

    const std::vector<device::ActivityLogRecord> log = Records();
    ASSERT_EQ(log.size(), 3u);
    const char* kinds[] = {"WrongAnswer", "WrongAnswer", "CorrectAnswer"};
    for (size_t i = 0; i < log.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(log[i].kind, kinds[i]);
        // The logging id starts at 0; both texts are empty.
        EXPECT_EQ(log[i].Number("questionId"), 0);
        EXPECT_EQ(log[i].Text("firstText"), "");
        EXPECT_EQ(log[i].Text("secondText"), "");
    }

    // Having answered right, leaving reports the scene done.
    qm.SetState(QuestionManager::eLeaving);
    ASSERT_EQ(scenes.reasons.size(), 1u);
    EXPECT_EQ(scenes.reasons[0], bvfw::ExitReason::eDone);
}

TEST_F(QuestionManagerTest, LeavingWithoutACorrectAnswer)
{
    qm.SetState(QuestionManager::eSetupQuestion);
    qm.SetState(QuestionManager::eFeedbackWa);
    qm.SetState(QuestionManager::eLeaving);
    ASSERT_EQ(scenes.reasons.size(), 1u);
    // One wrong answer and no right one: leaving reports eNoCorrectAnswer.
    EXPECT_EQ(scenes.reasons[0], bvfw::ExitReason::eNoCorrectAnswer);
}

TEST_F(QuestionManagerTest, RunsFollowFirstAttemptsAcrossQuestions)
{
    for (State first : {QuestionManager::eFeedbackWa, QuestionManager::eFeedbackWa, QuestionManager::eFeedbackCa}) {
        qm.SetState(QuestionManager::eSetupQuestion);
        qm.SetState(first);
    }
    // The right first answer starts a run of 1 and ends the run of two wrong ones.
    EXPECT_EQ(qm.GetCaRun(), 1u);
    EXPECT_EQ(qm.GetWaRun(), 0u);
    EXPECT_EQ(qm.GetCaCount(), 1u);
    EXPECT_EQ(qm.GetWaCount(), 2u);
    // A second right answer to the same question changes no count.
    qm.SetState(QuestionManager::eFeedbackCa);
    EXPECT_EQ(qm.GetCaRun(), 1u);
    EXPECT_EQ(qm.GetCaCount(), 1u);
}

TEST_F(QuestionManagerTest, LoggingFlagsSilenceTheRecordsButNotTheCounts)
{
    // With both flags off, the counts still rise but no record reaches the activity log.
    qm.SetCaLoggingActive(false);
    qm.SetWaLoggingActive(false);
    qm.SetState(QuestionManager::eSetupQuestion);
    qm.SetState(QuestionManager::eFeedbackWa);
    qm.SetState(QuestionManager::eSetupQuestion);
    qm.SetState(QuestionManager::eFeedbackCa);
    EXPECT_EQ(qm.GetWaCount(), 1u);
    EXPECT_EQ(qm.GetCaCount(), 1u);
    EXPECT_TRUE(Records().empty());
}

TEST_F(QuestionManagerTest, HintLogsTheQuestionIdAndFirstText)
{
    qm.SetState(QuestionManager::ePlayHint);
    const std::vector<device::ActivityLogRecord> log = Records();
    ASSERT_EQ(log.size(), 1u);
    // A hint logs the current question id and an empty text under its own kind.
    EXPECT_EQ(log[0].kind, "HintRequest");
    EXPECT_EQ(log[0].Number("questionId"), 0);
    EXPECT_EQ(log[0].Text("text"), "");
}

TEST_F(QuestionManagerTest, FeedbackCompleteEndsTheRoundAfterItsQuestions)
{
    qm.SetState(QuestionManager::eSetupQuestion);
    qm.calls.clear();
    qm.SetState(QuestionManager::eFeedbackComplete);
    // With 2 questions a round, question 1 moves straight on to the next question, which makes the
    // count 2.
    EXPECT_EQ(qm.calls, (std::vector<bv::u32>{QuestionManager::eFeedbackComplete, QuestionManager::eSetupQuestion}));
    EXPECT_EQ(qm.GetState(), QuestionManager::eSetupQuestion);
    EXPECT_EQ(qm.GetQuestionCount(), 2u);

    qm.calls.clear();
    qm.SetState(QuestionManager::eFeedbackComplete);
    // After the second question FeedbackComplete ends the round instead, and RoundComplete adds
    // the round.
    EXPECT_EQ(qm.calls, (std::vector<bv::u32>{QuestionManager::eFeedbackComplete, QuestionManager::eRoundComplete}));
    EXPECT_EQ(qm.GetState(), QuestionManager::eRoundComplete);
    EXPECT_EQ(qm.GetRoundCount(), 1u);
}

TEST_F(QuestionManagerTest, RoundCompleteAsksTheSublevelRules)
{
    // With the round count at 2: no sublevel change adds a round, making 3; going up or down sets
    // it to 0. Up is asked first, and a yes skips down.
    struct Case {
        const char* what;
        bool up, down;
        int downAsked;
        bv::u32 roundCount;
    } cases[] = {
        {"neither", false, false, 1, 3},
        {"up: down is not asked", true, true, 0, 0},
        {"down", false, true, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Recorder m;
        m.up = c.up;
        m.down = c.down;
        m.SetRoundCount(2);
        m.SetState(QuestionManager::eRoundComplete);
        EXPECT_EQ(m.upAsked, 1);
        EXPECT_EQ(m.downAsked, c.downAsked);
        EXPECT_EQ(m.GetSubleveledUp(), c.up);
        EXPECT_EQ(m.GetSubleveledDown(), !c.up && c.down);
        EXPECT_EQ(m.GetRoundCount(), c.roundCount);
    }
    // The base's rules refuse both.
    QuestionManager base;
    // The base refuses both changes, so its round count goes from 0 to 1.
    base.SetState(QuestionManager::eRoundComplete);
    EXPECT_EQ(base.GetRoundCount(), 1u);
    EXPECT_FALSE(base.GetSubleveledUp());
    EXPECT_FALSE(base.GetSubleveledDown());
}

TEST_F(QuestionManagerTest, LevelLimits)
{
    // Lowering the maximum pulls a higher current level down to it, 3 to 2; a level within it
    // stays.
    qm.SetLevel(3);
    qm.SetMaxLevel(2);
    EXPECT_EQ(qm.GetLevel(), 2u);
    qm.SetLevel(1);
    qm.SetMaxLevel(2);
    EXPECT_EQ(qm.GetLevel(), 1u);

    qm.SetLevel(2);
    // A table entry for the current level clamps its sublevel, 5 to 3; an entry for another level
    // leaves it at 5.
    qm.SetSublevel(5);
    qm.SetSublevelsPerLevel(2, 3);
    EXPECT_EQ(qm.GetSublevel(), 3u);
    EXPECT_EQ(qm.GetSublevelsPerLevel(2), 3u);
    qm.SetLevel(1);
    qm.SetSublevel(5);
    qm.SetSublevelsPerLevel(2, 4);
    EXPECT_EQ(qm.GetSublevel(), 5u);
    EXPECT_EQ(qm.GetSublevelsPerLevel(2), 4u);
}

// The table holds levels 1 to 40: other levels write nothing and read 0.
TEST_F(QuestionManagerTest, SublevelTableOutsideItsLevels)
{
    // Outside 1 to 40, writes are ignored, reads give 0 and the sublevel is not clamped.
    for (bv::u32 level : {0u, 41u, 0xFFFFFFFFu}) {
        SCOPED_TRACE(level);
        qm.SetLevel(level);
        qm.SetSublevel(9);
        qm.SetSublevelsPerLevel(level, 2);
        EXPECT_EQ(qm.GetSublevelsPerLevel(level), 0u);
        EXPECT_EQ(qm.GetSublevel(), 9u);
    }
    EXPECT_EQ(qm.GetSublevelsPerLevel(1), 1u);
    EXPECT_EQ(qm.GetSublevelsPerLevel(40), 1u);
}

TEST_F(QuestionManagerTest, CountersWrap)
{
    qm.SetWaCount(0xFFFFFFFFu);
    qm.SetWaRun(0xFFFFFFFFu);
    // The counts are unsigned 32-bit and wrap, and one call moves both the count and the run from
    // the maximum to 0.
    qm.IncrementWaCount(1);
    EXPECT_EQ(qm.GetWaCount(), 0u);
    EXPECT_EQ(qm.GetWaRun(), 0u);
}

// Queued state changes run their handlers when the script reaches them, one
// item per frame; a handler's own script waits behind what is queued.
TEST_F(QuestionManagerTest, QueuedStatesRunInScriptOrder)
{
    class Chain : public Recorder {
    public:
        // Queued while the script is running, this item goes behind Introduction, which was queued
        // earlier.
        void AskQuestion() override
        {
            Recorder::AskQuestion();
            SeqState(eWaitForAnswer, 7);
        }
    } m;
    m.SeqState(QuestionManager::eSetupQuestion);
    m.SeqWait(100);
    m.SeqState(QuestionManager::eAskQuestion);
    m.SeqState(QuestionManager::eIntroduction);

    // Frame 1 runs SetupQuestion. Frames 2 to 5 run the wait, at 33, 66, 99 and 132 ms, ending
    // once past 100. Frame 6 asks, frame 7 runs Introduction, frame 8 the chained WaitForAnswer.
    m.Update(33);
    EXPECT_EQ(m.calls, (std::vector<bv::u32>{QuestionManager::eSetupQuestion}));
    for (int i = 0; i < 4; ++i)
        m.Update(33);  // the wait: 132 ms in its fourth frame
    EXPECT_EQ(m.calls.size(), 1u);
    m.Update(33);
    EXPECT_EQ(m.calls.back(), QuestionManager::eAskQuestion);
    EXPECT_EQ(m.Script().HasSeqID(7), 1);
    m.Update(33);
    EXPECT_EQ(m.calls.back(), QuestionManager::eIntroduction);
    m.Update(33);
    EXPECT_EQ(m.calls.back(), QuestionManager::eWaitForAnswer);
    EXPECT_TRUE(m.Script().IsEmpty());
}

TEST_F(QuestionManagerTest, ScriptItemsCarryTheirIds)
{
    qm.SeqState(QuestionManager::eAskQuestion, 5);
    qm.SeqWait(10, 5);
    qm.SeqAnim(nullptr, 1, 5, true);
    qm.SeqState(QuestionManager::eAskQuestion);
    qm.SeqWait(10);
    qm.SeqAnim(nullptr, 1, true);
    qm.SeqHold(nullptr, 1, 0);
    // HasSeqID returns a count: three items carry id 5, and the four queued without one all have
    // id 0.
    EXPECT_EQ(qm.Script().HasSeqID(5), 3);
    EXPECT_EQ(qm.Script().HasSeqID(0), 4);
    // Not started: the animations are never touched.
    qm.Script().Empty();
}

TEST_F(QuestionManagerTest, StartTutorialLaunchData)
{
    struct Case {
        const char* id;
        const char* extra;
        const char* launch;
    } cases[] = {
        {"7", "", "tutorialId=7"},
        {"7", "&level=2", "tutorialId=7&level=2"},
        {"12", "x", "tutorialId=12x"},
    };
    // Each case resets the device, so the pushes and debug lines hold only that case's call.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.launch);
        device::Reset(device::ClockMode::Virtual);
        device::CaptureDebugOutput(true);
        device::TeeDebugOutput(false);
        qm.StartTutorial("/Tutorials/Tut", c.id, c.extra);
        const std::vector<device::AppPush> pushed = device::AppsPushed();
        ASSERT_EQ(pushed.size(), 1u);
        EXPECT_EQ(pushed[0].path, "/Tutorials/Tut");
        // The id and the extra text are joined after tutorialId= with no separator added, so 12
        // and x give 12x.
        EXPECT_EQ(pushed[0].launchData, c.launch);
        const std::vector<std::string> lines = device::DebugLines();
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0], std::string("QuestionManager::StartTutorial() path:/Tutorials/Tut  vars:") + c.launch + "\n");
    }
}

}  // namespace
