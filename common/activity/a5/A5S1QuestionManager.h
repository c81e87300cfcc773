#pragma once
// The spoken side of the map puzzle (activity id 16): the introduction, praise
// after some correct placements, escalating feedback after wrong drops, the
// hints, and the closing script that counts the completed puzzle, may award
// the map badge, wipes the screen and ends the scene. There is no question to
// ask: every drop the board judges is an answer, and only the states
// Introduction, FeedbackCa, FeedbackWa, PlayHint, RoundComplete and Leaving do
// anything.
//
// Owned by its A5S1Scene, which runs the manager's sequencer itself each
// frame (nothing calls the manager's Update). The screen wipe is loaded here,
// outside the scene's animation data, and lives in the scene's world engine
// until this manager is destroyed, which the scene does while that engine
// still exists. Game thread only.

#include "common/GameQuestionManager.h"
#include "common/activity/a5/A5S1Dialogue.h"
#include "engine/foundation/Types.h"
#include "framework/Sequencer.h"

#include <string>

namespace bv {
class AnimationEngine;
class TileAnimData;
class TileAnimation;
}  // namespace bv

namespace bvfw {
class ClassFuncSeqItem;
}  // namespace bvfw

namespace game {

class A5S1Scene;

class A5S1QuestionManager : public GameQuestionManager {
public:
    /// The scene is borrowed; it owns this manager. Its world engine gets the
    /// wipe at once.
    explicit A5S1QuestionManager(A5S1Scene* scene);
    /// Takes the wipe out of the engine before deleting it.
    ~A5S1QuestionManager() override;

    void Setup() override;
    /// Locked: two lines a second apart, then the reminder timer restarts.
    void Introduction() override;
    void Instruction() override;
    void SetupQuestion() override;
    void AskQuestion() override;
    void WaitForAnswer() override;
    void ProcessAnswer() override;
    /// Not locked: the child may go on while a praise line plays.
    void FeedbackCa() override;
    /// A line, another line, then a hint for every further wrong drop.
    void FeedbackWa() override;
    /// The instruction first, then the highlight of the first unplaced piece.
    void PlayHint() override;
    void FeedbackComplete() override;
    /// The closing lines, the count (and badge) of completed puzzles, the wipe
    /// and the way out.
    void RoundComplete() override;
    /// 16.
    bv::u32 GetActivityId() override;

    // The framework's script builders, overridable here; the others of the
    // same names stay reachable.
    using bvfw::QuestionManager::SeqAnim;
    using bvfw::QuestionManager::SeqFunction;
    using bvfw::QuestionManager::SeqHold;
    using bvfw::QuestionManager::SeqState;
    using bvfw::QuestionManager::SeqWait;
    virtual bvfw::Sequencer::iterator SeqState(eState state);
    virtual bvfw::Sequencer::iterator SeqWait(int ms);
    virtual bvfw::Sequencer::iterator SeqFunction(bvfw::ClassFuncSeqItem* item);
    virtual bvfw::Sequencer::iterator SeqAnim(bv::TileAnimation* animation, bv::u32 sequence, bv::u32 id,
                                              bool noWait);
    virtual bvfw::Sequencer::iterator SeqHold(bv::TileAnimation* animation, bv::u32 sequence, bv::u32 frame);

    /// The clip in the voice category at priority 100; the script waits for
    /// its end.
    void SeqPlayVO(const std::string& clip);

    bvfw::Sequencer& GetSequencer() { return m_sequencer; }
    bv::TileAnimation* GetWipe() const { return m_pWipe; }
    bv::u32 GetPraiseCount() const { return m_praiseCount; }
    bv::u32 GetSkipCount() const { return m_skipCount; }
    bv::u32 GetHintCount() const { return m_hintCount; }

private:
    void QueueLock();
    void QueueUnlock();

    A5S1Scene* m_pScene;
    A5S1Dialogue m_Dialogue;
    std::string m_TransitionSound;
    /// Owned, loaded by name, not shared with the scene's data.
    bv::TileAnimData* m_pWipeData;
    /// Owned.
    bv::TileAnimation* m_pWipe;
    /// Where the wipe is drawn: the scene's world engine.
    bv::AnimationEngine* m_pWipeEngine;
    /// At most this many praise lines: the puzzle's level.
    bv::u32 m_praiseQuota;
    bv::u32 m_praiseCount;
    /// Placements that went unpraised.
    bv::u32 m_skipCount;
    /// Hints since the last correct placement.
    bv::u32 m_hintCount;
};

}  // namespace game
