#pragma once
// The question flow of the clue hunt (activity id 17). It decides nothing by
// itself: its handlers queue scripts on its sequencer (the clue for the next
// treasure, the praise after a right answer, the escalating help after a
// wrong one, the hint, the idle reminder, the villain's visit, the
// pixie-dust sequence, the reward and the end of the round). The scene sets
// the states from taps and the hint button; the walking crew member sets the
// right-answer state when it arrives.
//
// Owned by its A5S2Scene, which updates its sequencer every frame. It owns
// the screen wipe, which sits in the scene's world animation engine. No
// answer record reaches the activity log. Game thread only.

#include "common/GameQuestionManager.h"
#include "common/activity/a5/A5S2Dialogue.h"
#include "common/activity/a5/A5S2Sfx.h"
#include "engine/foundation/Types.h"
#include "framework/Sequencer.h"

#include <memory>
#include <string>

namespace bv {
class TileAnimData;
class TileAnimation;
}  // namespace bv

namespace game {

class A5S2Scene;
class A5S2TreasureSpot;

class A5S2QuestionManager : public GameQuestionManager {
public:
    /// The scene is borrowed and owns this manager; its animation engines
    /// must exist (the wipe goes into the world one).
    explicit A5S2QuestionManager(A5S2Scene* scene);
    ~A5S2QuestionManager() override;

    void Setup() override {}
    /// Queues the first clue.
    void Introduction() override;
    void Instruction() override {}
    /// The clue for treasure number "correct collected".
    void SetupQuestion() override;
    void AskQuestion() override {}
    void WaitForAnswer() override {}
    void ProcessAnswer() override {}
    /// The crew member has reached the asked spot.
    void FeedbackCa() override;
    void FeedbackWa() override;
    /// Ignored while the scene's input is locked.
    void PlayHint() override;
    /// The villain (once per round) and the next clue; nothing after the third.
    void FeedbackComplete() override;
    /// The closing lines, the wipe and the scene's end (done).
    void RoundComplete() override;
    /// 17.
    bv::u32 GetActivityId() override;

    /// The reward: the collectible's pop-up and name line, or the all-won lines.
    void TreasureFound();
    /// The idle reminder; ends by clearing the scene's inactivity flag.
    void InactivitySequence();
    /// Queued before the right-answer feedback at the pixie-dust place.
    void PixieDustSeq();
    void AwardPixieDustBadge();
    /// A voice line in category 1, waited for.
    void SeqPlayVO(const std::string& line);

    bvfw::Sequencer& GetSequencer() { return m_sequencer; }
    bv::TileAnimation* GetWipe() const { return m_pWipe.get(); }
    bv::u32 GetHintCount() const { return m_iHintCount; }
    bool GetGrawShown() const { return m_bGrawShown; }

    /// Process-wide: the debug start treasure is applied once per run.
    static bool s_bDebugTreasureApplied;

private:
    /// The tests replay the villain's rule through it.
    friend struct A5S2SceneInspector;

    /// The asked spot of the current question; null once all three are found.
    A5S2TreasureSpot* AskedSpot() const;
    /// Its target line; empty when there is none.
    std::string ClueLine() const;
    bv::TileAnimation* Character() const;

    void QueueLine(const std::string& line, bool noWait);
    void QueueEffect(const std::string& effect, bool noWait);
    void QueueAnim(bv::TileAnimation* animation, const char* sequence, bool noWait);
    void QueueLoop(bool on);
    void QueueLock();
    void QueueUnlock();
    /// The clue line (nothing when there is none), then the starfish's extra.
    void QueueClueLine(bool noWait);
    void QueueStarfishExtra(const std::string& clue);
    /// Places the scene's highlight on the asked spot and shows it looping.
    void ShowHighlight();

    A5S2Dialogue m_Dialogue;
    A5S2Sfx m_Sfx;
    A5S2Scene* m_pScene;
    std::unique_ptr<bv::TileAnimData> m_pWipeData;
    std::unique_ptr<bv::TileAnimation> m_pWipe;
    bv::u32 m_iHintCount;
    bool m_bGrawShown;
};

}  // namespace game
