/*
 * Runs the base question flow. SetState stores a state and calls its virtual handler, and the
 * handlers keep the counters that later handlers read. SetupQuestion adds a question and re-arms
 * the first attempt, and the feedback handlers log each answer but count only a first attempt.
 * FeedbackComplete compares the question count with the per-round figure to pick the next state,
 * and RoundComplete asks the sub-level rules for a change. Update advances the sequencer, which
 * the Seq helpers fill with state changes, waits, animations, fades and sounds. Answer logging and
 * the scene exit go through the Logger and SceneManager singletons.
 */
#include "framework/QuestionManager.h"

#include "engine/foundation/AutomationPrintf.h"
#include "framework/ChangeStateSeqItem.h"
#include "framework/ClassCheckBoolFuncSeqItem.h"
#include "framework/ClassFuncSeqItem.h"
#include "framework/FaderSeqItem.h"
#include "framework/HoldAnimSequenceSeqItem.h"
#include "framework/Logger.h"
#include "framework/PlayAnimSequenceSeqItem.h"
#include "framework/PlayMemorySoundSeqItem.h"
#include "framework/PlayMyMemorySoundSeqItem.h"
#include "framework/PlayMyStreamingSoundSeqItem.h"
#include "framework/PlayStreamingSoundSeqItem.h"
#include "framework/SceneManager.h"
#include "framework/WaitSeqItem.h"

namespace bvfw {

namespace {

// The priority given to streaming and memory sound items queued without one.
constexpr bv::u32 kScriptPriority = 100;

bool IsTableLevel(bv::u32 level)
{
    // Level 0 is refused because level - 1 would wrap to the largest u32 and index far outside the
    // table, and 41 would be one past its end.
    return level >= 1 && level <= QuestionManager::kLevelCount;
}

}  // namespace

// The manager starts at level 1, sub-level 1, round 1 and question 1, with zero counters, two
// questions per round and both kinds of logging on. m_state is set to eSetup directly, so Setup is
// not run at construction.
QuestionManager::QuestionManager()
    : m_bFirstAttempt(true),
      m_maxLevel(1),
      m_caCount(0),
      m_waCount(0),
      m_caRun(0),
      m_waRun(0),
      m_level(1),
      m_sublevel(1),
      m_round(1),
      m_question(1),
      m_roundCount(0),
      m_questionCount(0),
      m_answerCount(0),
      m_state(eSetup),
      m_questionsPerRound(2),
      m_questionLoggingId(0),
      m_bSubleveledUp(false),
      m_bSubleveledDown(false),
      m_bCaLoggingActive(true),
      m_bWaLoggingActive(true),
      m_bHadCorrectAnswer(false)
{
    // Every level starts with one sub-level, so GetSublevelsPerLevel returns 1 for any level from
    // 1 to 40 until it is set.
    for (bv::u32& count : m_sublevelsPerLevel)
        count = 1;
}

QuestionManager::~QuestionManager() = default;

void QuestionManager::Update(bv::u32 ms)
{
    // The base has no per-frame work apart from running the queued script by the elapsed
    // milliseconds.
    m_sequencer.Update(ms);
}

void QuestionManager::Setup() {}
void QuestionManager::Introduction() {}
void QuestionManager::Instruction() {}

void QuestionManager::SetupQuestion()
{
    // Nothing in this class resets the question count. FeedbackComplete compares it with the
    // questions per round.
    IncrementQuestionCount(1);
    // This re-arms the flag, so only the first feedback given to this question is counted.
    m_bFirstAttempt = true;
    SetAnswerCount(0);
}

void QuestionManager::AskQuestion() {}
void QuestionManager::WaitForAnswer() {}

void QuestionManager::ProcessAnswer()
{
    IncrementAnswerCount(1);
}

void QuestionManager::FeedbackCa()
{
    // This is set on every correct answer, even after wrong attempts, so Leaving reports eDone
    // whenever any correct answer was given.
    m_bHadCorrectAnswer = true;
    // The flag turns off only the log record. The count below still happens.
    if (GetCaLoggingActive())
        Logger::sm_pInstance->LogAnswer(m_questionLoggingId, m_firstLogText, m_secondLogText, true);
    // Example: after a wrong answer then a correct one, FeedbackWa counts the wrong answer and
    // clears the flag. The later correct answer is then logged but not counted.
    if (m_bFirstAttempt)
        IncrementCaCount(1);
    m_bFirstAttempt = false;
}

void QuestionManager::FeedbackWa()
{
    if (GetWaLoggingActive())
        Logger::sm_pInstance->LogAnswer(m_questionLoggingId, m_firstLogText, m_secondLogText, false);
    if (m_bFirstAttempt)
        IncrementWaCount(1);
    m_bFirstAttempt = false;
}

void QuestionManager::PlayHint()
{
    Logger::sm_pInstance->LogHint(m_questionLoggingId, m_firstLogText);
}

void QuestionManager::FeedbackComplete()
{
    // With the default of 2 per round, the first feedback finds 1 < 2 and sets up a question,
    // which raises the count to 2. The next feedback finds 2 < 2 false and ends the round.
    if (GetQuestionCount() < GetQuestionsPerRound())
        SetState(eSetupQuestion);
    else
        SetState(eRoundComplete);
}

void QuestionManager::RoundComplete()
{
    IncrementRoundCount(1);
    // The result is stored so that later code can read whether the last round end moved the
    // sub-level.
    const bool up = SublevelUp();
    m_bSubleveledUp = up;
    // A sub-level that went up is not asked to go down in the same round.
    const bool down = up ? false : SublevelDown();
    m_bSubleveledDown = down;
    // The round count therefore holds rounds finished since the last sub-level change. Three
    // unchanged rounds give 3, and a change on the fourth gives 0.
    if (up || down)
        SetRoundCount(0);
}

void QuestionManager::Leaving()
{
    SceneManager::sm_pInstance->DoneScene(m_bHadCorrectAnswer ? ExitReason::eDone : ExitReason::eNoCorrectAnswer);
}

void QuestionManager::SetMaxLevel(bv::u32 level)
{
    // This can only lower the current level. Raising the maximum leaves the level as it is, and
    // the sub-level is never touched.
    m_maxLevel = level;
    if (GetLevel() > m_maxLevel)
        SetLevel(m_maxLevel);
}

bv::u32 QuestionManager::GetMaxLevel()
{
    return m_maxLevel;
}

void QuestionManager::SetQuestionsPerRound(bv::u32 count)
{
    m_questionsPerRound = count;
}

bv::u32 QuestionManager::GetQuestionsPerRound()
{
    return m_questionsPerRound;
}

void QuestionManager::SetSublevelsPerLevel(bv::u32 level, bv::u32 count)
{
    // The table has no entry outside levels 1 to 40: nothing to write.
    if (!IsTableLevel(level))
        return;
    m_sublevelsPerLevel[level - 1] = count;
    // Example: at level 3, sub-level 4, setting level 3's count to 2 lowers the sub-level to 2.
    // Setting another level's count leaves the sub-level alone.
    if (GetLevel() == level && GetSublevel() > count)
        SetSublevel(count);
}

bv::u32 QuestionManager::GetSublevelsPerLevel(bv::u32 level)
{
    // This returns 0 outside the table, which no stored count holds unless it was set to 0.
    return IsTableLevel(level) ? m_sublevelsPerLevel[level - 1] : 0;
}

bv::u32 QuestionManager::GetCaCount() const { return m_caCount; }
void QuestionManager::SetCaCount(bv::u32 count) { m_caCount = count; }

void QuestionManager::IncrementCaCount(bv::u32 n)
{
    // A counted correct first attempt ends the wrong run. Example: with caRun 0 and waRun 3, this
    // gives waRun 0 and caRun 1.
    m_caCount += n;
    SetWaRun(0);
    IncrementCaRun(n);
}

bv::u32 QuestionManager::GetWaCount() const { return m_waCount; }
void QuestionManager::SetWaCount(bv::u32 count) { m_waCount = count; }

void QuestionManager::IncrementWaCount(bv::u32 n)
{
    // This mirrors IncrementCaCount. A counted wrong first attempt clears the correct run and
    // extends the wrong one.
    m_waCount += n;
    SetCaRun(0);
    IncrementWaRun(n);
}

bv::u32 QuestionManager::GetCaRun() const { return m_caRun; }
void QuestionManager::SetCaRun(bv::u32 run) { m_caRun = run; }
// The increments go through the virtual Get and Set calls, so a subclass that overrides those also
// sees every increment.
void QuestionManager::IncrementCaRun(bv::u32 n) { SetCaRun(GetCaRun() + n); }
bv::u32 QuestionManager::GetWaRun() const { return m_waRun; }
void QuestionManager::SetWaRun(bv::u32 run) { m_waRun = run; }
void QuestionManager::IncrementWaRun(bv::u32 n) { SetWaRun(GetWaRun() + n); }
bv::u32 QuestionManager::GetLevel() const { return m_level; }
void QuestionManager::SetLevel(bv::u32 level) { m_level = level; }
bv::u32 QuestionManager::GetSublevel() const { return m_sublevel; }
void QuestionManager::SetSublevel(bv::u32 sublevel) { m_sublevel = sublevel; }
bv::u32 QuestionManager::GetRound() const { return m_round; }
void QuestionManager::SetRound(bv::u32 round) { m_round = round; }
bv::u32 QuestionManager::GetQuestion() const { return m_question; }
void QuestionManager::SetQuestion(bv::u32 question) { m_question = question; }
bv::u32 QuestionManager::GetRoundCount() const { return m_roundCount; }
void QuestionManager::SetRoundCount(bv::u32 count) { m_roundCount = count; }
void QuestionManager::IncrementRoundCount(bv::u32 n) { SetRoundCount(GetRoundCount() + n); }
bv::u32 QuestionManager::GetQuestionCount() const { return m_questionCount; }
void QuestionManager::SetQuestionCount(bv::u32 count) { m_questionCount = count; }
void QuestionManager::IncrementQuestionCount(bv::u32 n) { SetQuestionCount(GetQuestionCount() + n); }
bv::u32 QuestionManager::GetAnswerCount() const { return m_answerCount; }
void QuestionManager::SetAnswerCount(bv::u32 count) { m_answerCount = count; }
void QuestionManager::IncrementAnswerCount(bv::u32 n) { SetAnswerCount(GetAnswerCount() + n); }
QuestionManager::eState QuestionManager::GetState() const { return m_state; }

void QuestionManager::SetState(eState state)
{
    // The state is stored before the handler runs. If a handler calls SetState again, as
    // FeedbackComplete does, the inner state is the one left behind when the outer call returns.
    m_state = state;
    switch (state) {
    case eSetup: Setup(); break;
    case eIntroduction: Introduction(); break;
    case eInstruction: Instruction(); break;
    case eSetupQuestion: SetupQuestion(); break;
    case eAskQuestion: AskQuestion(); break;
    case eWaitForAnswer: WaitForAnswer(); break;
    case eProcessAnswer: ProcessAnswer(); break;
    case eFeedbackCa: FeedbackCa(); break;
    case eFeedbackWa: FeedbackWa(); break;
    case ePlayHint: PlayHint(); break;
    case eFeedbackComplete: FeedbackComplete(); break;
    case eRoundComplete: RoundComplete(); break;
    case eLeaving: Leaving(); break;
    default: break;  // no handler above Leaving
    }
}

bool QuestionManager::GetSubleveledUp() const { return m_bSubleveledUp; }
void QuestionManager::SetSubleveledUp(bool up) { m_bSubleveledUp = up; }
bool QuestionManager::GetSubleveledDown() const { return m_bSubleveledDown; }
void QuestionManager::SetSubleveledDown(bool down) { m_bSubleveledDown = down; }
bool QuestionManager::GetCaLoggingActive() const { return m_bCaLoggingActive; }
void QuestionManager::SetCaLoggingActive(bool active) { m_bCaLoggingActive = active; }
bool QuestionManager::GetWaLoggingActive() const { return m_bWaLoggingActive; }
void QuestionManager::SetWaLoggingActive(bool active) { m_bWaLoggingActive = active; }

void QuestionManager::StartTutorial(std::string path, std::string tutorialId, std::string extraVariables)
{
    std::string variables = "tutorialId=" + tutorialId;
    // extraVariables is appended as given, with nothing inserted after the tutorial id.
    if (!extraVariables.empty())
        variables += extraVariables;
    // The launch path and data are printed for automation before control is handed over.
    bv::AutomationPrintf("QuestionManager::StartTutorial() path:%s  vars:%s", path.c_str(), variables.c_str());
    PushApp(path, variables);
}

// Both rules return false here, so RoundComplete never changes the sub-level or clears the round
// count unless a subclass overrides them.
bool QuestionManager::SublevelUp() { return false; }
bool QuestionManager::SublevelDown() { return false; }

Sequencer::iterator QuestionManager::SeqState(eState state)
{
    return SeqState(state, 0);
}

Sequencer::iterator QuestionManager::SeqState(eState state, bv::u32 id)
{
    // The item is given this manager so it can change the manager's state when the script reaches
    // it.
    return m_sequencer.AppendItem(new ChangeStateSeqItem(this, state, id));
}

Sequencer::iterator QuestionManager::SeqWait(int ms)
{
    return SeqWait(ms, 0);
}

Sequencer::iterator QuestionManager::SeqWait(int ms, bv::u32 id)
{
    // The signed milliseconds are converted to u32 for the wait item.
    return m_sequencer.AppendItem(new WaitSeqItem(bv::u32(ms), id));
}

Sequencer::iterator QuestionManager::SeqAnim(bv::TileAnimation* animation, bv::u32 sequence, bool noWait)
{
    return SeqAnim(animation, sequence, 0, noWait);
}

Sequencer::iterator QuestionManager::SeqAnim(bv::TileAnimation* animation, bv::u32 sequence, bv::u32 id, bool noWait)
{
    // The fourth argument starts the sequence at frame 0.
    return m_sequencer.AppendItem(new PlayAnimSequenceSeqItem(animation, sequence, id, 0, noWait));
}

Sequencer::iterator QuestionManager::SeqHold(bv::TileAnimation* animation, bv::u32 sequence, bv::u32 frame)
{
    // The frame is passed as a signed 32-bit value.
    return m_sequencer.AppendItem(new HoldAnimSequenceSeqItem(animation, sequence, bv::s32(frame), 0));
}

Sequencer::iterator QuestionManager::SeqFade(bool fadeIn, bv::u32 ms)
{
    // The transition takes its time in 16 bits.
    return m_sequencer.AppendItem(new FaderSeqItem(bv::u16(ms), 0, fadeIn));
}

Sequencer::iterator QuestionManager::SeqStreamingSound(std::string name, bool noWait, bv::u32 category)
{
    // These overloads all lead to the five-argument form, with id 0 and kScriptPriority filled in
    // where they are missing.
    return SeqStreamingSound(std::move(name), noWait, category, kScriptPriority, 0);
}

Sequencer::iterator QuestionManager::SeqStreamingSound(std::string name, bool noWait, bv::u32 category,
                                                       bv::u32 priority)
{
    return SeqStreamingSound(std::move(name), noWait, category, priority, 0);
}

Sequencer::iterator QuestionManager::SeqStreamingSound(std::string name, bool noWait, bv::u32 category,
                                                       bv::u32 priority, bv::u32 id)
{
    // The name is handed over as a C string that belongs to this call's copy of the string.
    return m_sequencer.AppendItem(new PlayStreamingSoundSeqItem(name.c_str(), category, id, noWait, priority));
}

Sequencer::iterator QuestionManager::SeqMemorySound(std::string name, bool noWait, bv::u32 category)
{
    // Memory sounds have no priority or id overload here, so they always use kScriptPriority and
    // id 0.
    return m_sequencer.AppendItem(new PlayMemorySoundSeqItem(name.c_str(), category, 0, noWait, kScriptPriority));
}

Sequencer::iterator QuestionManager::SeqStreamingSound(bv::StreamingSound& sound, std::string const& name,
                                                       bool noWait, bv::u32 category)
{
    // The item is given the caller's sound object and the clip name.
    return m_sequencer.AppendItem(new PlayMyStreamingSoundSeqItem(&sound, category, name, 0, noWait));
}

Sequencer::iterator QuestionManager::SeqMemorySound(bv::MemorySound& sound, bool noWait, bv::u32 category)
{
    return m_sequencer.AppendItem(new PlayMyMemorySoundSeqItem(&sound, category, 0, noWait));
}

Sequencer::iterator QuestionManager::SeqFunction(ClassFuncSeqItem* item)
{
    // The caller's item is appended as it is. Its id and settings stay as the caller made them.
    return m_sequencer.AppendItem(item);
}

Sequencer::iterator QuestionManager::SeqRetBoolFunction(ClassCheckBoolFuncSeqItem* item)
{
    return m_sequencer.AppendItem(item);
}

Sequencer::iterator QuestionManager::SeqSequenceItem(SequencerItem* item)
{
    return m_sequencer.AppendItem(item);
}

}  // namespace bvfw
