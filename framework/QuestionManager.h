#pragma once
// The question flow of an activity: a state machine whose handlers the
// activity's own manager overrides. The base keeps the state and calls the
// handler of each new state, counts questions, answers and rounds, right and
// wrong first attempts and runs of them, keeps the level and sub-level with
// a table of sub-levels per level, logs answers and hint requests through the
// play logger, and owns the sequencer on which the activity builds its
// scripts (SeqState queues a state change). By itself it only moves a
// finished feedback on to the next question or the round end, and ends the
// scene when leaving (exit reason 2 after a correct answer, else 3).
//
// Made by its activity scene, which updates it once per frame and deletes it
// with itself. Compound operations call the other slots virtually. Counters
// are unsigned and wrap. Game thread only.

#include "engine/foundation/Types.h"
#include "framework/Sequencer.h"

#include <string>

namespace bv {
class MemorySound;
class StreamingSound;
class TileAnimation;
}  // namespace bv

namespace bvfw {

class ClassCheckBoolFuncSeqItem;
class ClassFuncSeqItem;
class SequencerItem;

class QuestionManager {
public:
    enum eState : bv::u32 {
        eSetup = 0,
        eIntroduction = 1,
        eInstruction = 2,
        eSetupQuestion = 3,
        eAskQuestion = 4,
        eWaitForAnswer = 5,
        eProcessAnswer = 6,
        /// Ca: a correct answer; Wa: a wrong one.
        eFeedbackCa = 7,
        eFeedbackWa = 8,
        ePlayHint = 9,
        eFeedbackComplete = 10,
        eRoundComplete = 11,
        eLeaving = 12,
    };
    /// Levels 1 to 40 have an entry in the sub-levels table.
    static constexpr bv::u32 kLevelCount = 40;

    QuestionManager();
    virtual ~QuestionManager();
    QuestionManager(const QuestionManager&) = delete;
    QuestionManager& operator=(const QuestionManager&) = delete;

    /// Runs the script one frame.
    virtual void Update(bv::u32 ms);

    // State handlers, called by SetState. Here they do nothing unless noted.
    virtual void Setup();
    virtual void Introduction();
    virtual void Instruction();
    /// One more question; first attempt again; no answers yet.
    virtual void SetupQuestion();
    virtual void AskQuestion();
    virtual void WaitForAnswer();
    /// One more answer.
    virtual void ProcessAnswer();
    /// Logs a correct answer; counts it when it was the first attempt.
    virtual void FeedbackCa();
    /// Logs a wrong answer; counts it when it was the first attempt.
    virtual void FeedbackWa();
    /// Logs a hint request.
    virtual void PlayHint();
    /// The next question, or the round end once the round's questions are set up.
    virtual void FeedbackComplete();
    /// Counts the round and asks for a sub-level change.
    virtual void RoundComplete();
    /// Ends the scene: exit reason 2 after any correct answer, else 3.
    virtual void Leaving();

    /// Lowers the level to the new maximum when it is above it.
    virtual void SetMaxLevel(bv::u32 level);
    virtual bv::u32 GetMaxLevel();
    virtual void SetQuestionsPerRound(bv::u32 count);
    virtual bv::u32 GetQuestionsPerRound();
    /// level: 1 to 40. Lowers the sub-level when that level is the current one.
    virtual void SetSublevelsPerLevel(bv::u32 level, bv::u32 count);
    /// level: 1 to 40.
    virtual bv::u32 GetSublevelsPerLevel(bv::u32 level);

    virtual bv::u32 GetCaCount() const;
    virtual void SetCaCount(bv::u32 count);
    /// Also ends the wrong run and extends the correct run.
    virtual void IncrementCaCount(bv::u32 n);
    virtual bv::u32 GetWaCount() const;
    virtual void SetWaCount(bv::u32 count);
    /// Also ends the correct run and extends the wrong run.
    virtual void IncrementWaCount(bv::u32 n);
    virtual bv::u32 GetCaRun() const;
    virtual void SetCaRun(bv::u32 run);
    virtual void IncrementCaRun(bv::u32 n);
    virtual bv::u32 GetWaRun() const;
    virtual void SetWaRun(bv::u32 run);
    virtual void IncrementWaRun(bv::u32 n);
    virtual bv::u32 GetLevel() const;
    virtual void SetLevel(bv::u32 level);
    virtual bv::u32 GetSublevel() const;
    virtual void SetSublevel(bv::u32 sublevel);
    virtual bv::u32 GetRound() const;
    virtual void SetRound(bv::u32 round);
    virtual bv::u32 GetQuestion() const;
    virtual void SetQuestion(bv::u32 question);
    virtual bv::u32 GetRoundCount() const;
    virtual void SetRoundCount(bv::u32 count);
    virtual void IncrementRoundCount(bv::u32 n);
    virtual bv::u32 GetQuestionCount() const;
    virtual void SetQuestionCount(bv::u32 count);
    virtual void IncrementQuestionCount(bv::u32 n);
    virtual bv::u32 GetAnswerCount() const;
    virtual void SetAnswerCount(bv::u32 count);
    virtual void IncrementAnswerCount(bv::u32 n);
    virtual eState GetState() const;
    /// Stores the state, then runs its handler, so a handler sees its own
    /// state and may change it again from inside. Above 12: stored only.
    virtual void SetState(eState state);
    virtual bool GetSubleveledUp() const;
    virtual void SetSubleveledUp(bool up);
    virtual bool GetSubleveledDown() const;
    virtual void SetSubleveledDown(bool down);
    virtual bool GetCaLoggingActive() const;
    virtual void SetCaLoggingActive(bool active);
    virtual bool GetWaLoggingActive() const;
    virtual void SetWaLoggingActive(bool active);
    /// Hands control to the tutorial application at path, with the launch
    /// data "tutorialId=" + tutorialId + extraVariables.
    virtual void StartTutorial(std::string path, std::string tutorialId, std::string extraVariables);
    /// The level rules; here both refuse.
    virtual bool SublevelUp();
    virtual bool SublevelDown();

    // Script building: each makes one item (id 0 unless given), appends it
    // to the manager's sequencer and returns its place.
    Sequencer::iterator SeqState(eState state);
    Sequencer::iterator SeqState(eState state, bv::u32 id);
    Sequencer::iterator SeqWait(int ms);
    Sequencer::iterator SeqWait(int ms, bv::u32 id);
    /// From frame 0; unless noWait, until the animation reports the end.
    Sequencer::iterator SeqAnim(bv::TileAnimation* animation, bv::u32 sequence, bool noWait);
    Sequencer::iterator SeqAnim(bv::TileAnimation* animation, bv::u32 sequence, bv::u32 id, bool noWait);
    /// Unflipped.
    Sequencer::iterator SeqHold(bv::TileAnimation* animation, bv::u32 sequence, bv::u32 frame);
    /// Until the screen transition completes; ms is held in 16 bits.
    Sequencer::iterator SeqFade(bool fadeIn, bv::u32 ms);
    // Sound items: unless noWait, they last until the sound stops and stop
    // it when ended early; with noWait the sound plays on. Priority 100
    // unless given.
    Sequencer::iterator SeqStreamingSound(std::string name, bool noWait, bv::u32 category);
    Sequencer::iterator SeqStreamingSound(std::string name, bool noWait, bv::u32 category, bv::u32 priority);
    Sequencer::iterator SeqStreamingSound(std::string name, bool noWait, bv::u32 category, bv::u32 priority,
                                          bv::u32 id);
    Sequencer::iterator SeqMemorySound(std::string name, bool noWait, bv::u32 category);
    /// Loads the clip into the caller's sound when the item starts.
    /// WARNING: the sound must outlive the item.
    Sequencer::iterator SeqStreamingSound(bv::StreamingSound& sound, std::string const& name, bool noWait,
                                          bv::u32 category);
    /// WARNING: the sound must outlive the item.
    Sequencer::iterator SeqMemorySound(bv::MemorySound& sound, bool noWait, bv::u32 category);
    /// The caller's item, taken over unchanged.
    Sequencer::iterator SeqFunction(ClassFuncSeqItem* item);
    Sequencer::iterator SeqRetBoolFunction(ClassCheckBoolFuncSeqItem* item);
    Sequencer::iterator SeqSequenceItem(SequencerItem* item);

protected:
    Sequencer m_sequencer;
    /// Set by SetupQuestion; cleared by the question's first feedback. Only
    /// the first attempt counts.
    bool m_bFirstAttempt;
    bv::u32 m_maxLevel;
    bv::u32 m_caCount;
    bv::u32 m_waCount;
    /// Correct (wrong) first attempts in a row.
    bv::u32 m_caRun;
    bv::u32 m_waRun;
    bv::u32 m_level;
    bv::u32 m_sublevel;
    /// Plain values; only their accessors touch them.
    bv::u32 m_round;
    bv::u32 m_question;
    /// Rounds finished since the counts were last cleared.
    bv::u32 m_roundCount;
    /// Questions set up.
    bv::u32 m_questionCount;
    /// Answers to the current question.
    bv::u32 m_answerCount;
    eState m_state;
    bv::u32 m_questionsPerRound;
    /// Entry n - 1 for level n.
    bv::u32 m_sublevelsPerLevel[kLevelCount];
    /// Handed to the answer and hint records; 0 until a subclass sets it.
    bv::u32 m_questionLoggingId;
    std::string m_firstLogText;
    std::string m_secondLogText;
    /// The sub-level rules' answers at the last round end.
    bool m_bSubleveledUp;
    bool m_bSubleveledDown;
    bool m_bCaLoggingActive;
    bool m_bWaLoggingActive;
    /// Set by every FeedbackCa; never cleared.
    bool m_bHadCorrectAnswer;

private:
    /// The platform's application manager starts the application at path
    /// with the launch data.
    static void PushApp(const std::string& path, const std::string& launchData);
};

}  // namespace bvfw
