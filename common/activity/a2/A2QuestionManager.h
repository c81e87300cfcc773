#pragma once
// The question flow of the rock-hopping activity (activity id 13). One
// crossing of the rock field is one question: the manager picks, per level
// and sub-level, the symbol of the path, the distractors and the spoken
// question, gives the feedback of every hop the field judges, the hints, the
// idle reminder's replay and the round end with its awards, and runs the
// intro and the scripted jumps on its sequencer.
//
// Owned by its A2Scene (built with a pointer to it while the scene is the
// scene manager's current one), which updates the sequencer every frame and
// forwards the hint button; the rock field reports taps through SetState
// and the jump scripts. The five Seq* forwards are virtual so that the scene
// and the field queue through this class. Game thread only.

#include "common/GameQuestionManager.h"
#include "common/activity/a2/A2Dialogue.h"
#include "common/activity/a2/A2Sfx.h"
#include "common/activity/a2/A2Types.h"
#include "engine/foundation/Types.h"
#include "engine/graphics/TileAnimData.h"
#include "engine/graphics/TileAnimation.h"
#include "framework/ClassFunc.h"
#include "framework/ClassFuncSeqItem.h"
#include "framework/Sequencer.h"

#include <initializer_list>

#include <string>

namespace game {

class A2Character;
class A2GraphNode;
class A2Map;
class A2Rock;
class A2Scene;

class A2QuestionManager : public GameQuestionManager {
public:
    static constexpr bv::u32 kActivityId = 13;
    /// Tags the intro's last step, which a cut-short takes over.
    static constexpr bv::u32 kIntroEndId = 0x41324945;

    /// The scene is borrowed; it owns this manager. Loads the close-up
    /// animations into the scene's world engine, hidden.
    explicit A2QuestionManager(A2Scene* scene);
    /// Takes the close-up animations out of the scene's engine.
    ~A2QuestionManager() override;

    void Setup() override;
    void Introduction() override;
    void Instruction() override;
    void SetupQuestion() override;
    void AskQuestion() override;
    void WaitForAnswer() override;
    void ProcessAnswer() override;
    void FeedbackCa() override;
    void FeedbackWa() override;
    void PlayHint() override;
    void FeedbackComplete() override;
    void RoundComplete() override;
    /// 13.
    bv::u32 GetActivityId() override;

    // The forwards the scene and the field queue through.
    using bvfw::QuestionManager::SeqAnim;
    using bvfw::QuestionManager::SeqState;
    using bvfw::QuestionManager::SeqWait;
    virtual bvfw::Sequencer::iterator SeqState(eState state);
    virtual bvfw::Sequencer::iterator SeqWait(int ms);
    virtual bvfw::Sequencer::iterator SeqAnim(bv::TileAnimation* animation, bv::u32 sequence, bv::u32 id,
                                              bool noWait);
    virtual bvfw::Sequencer::iterator SeqHold(bv::TileAnimation* animation, bv::u32 sequence, bv::u32 frame);
    virtual bvfw::Sequencer::iterator SeqFunction(bvfw::ClassFuncSeqItem* item);

    /// Queues the clip in category 1, waited for to its end, priority 100.
    void SeqPlayVO(std::string clip);

    // The question flow.
    /// Queues the lead-in and the question unless voice is playing.
    void PlayCurrentQuestion();
    std::string GetProperCaFeedback();
    std::string GetProperWaFeedback();
    /// The question table's id of the current pair; 0 outside it.
    int GetQuestionLoggingID();
    void SetHintPlaying(bool playing) { m_bHintPlaying = playing; }
    void Level_1_1();
    void Level_1_2();
    void Level_1_3();
    void Level_1_4();
    void Level_1_5();
    void Level_2_1();
    void Level_2_2();
    void Level_2_3();
    void Level_2_4();
    void Level_3_1();
    void Level_3_2();
    void Level_3_3();
    void Level_3_4();
    void CheckForFastTrack();
    void FastTrackUp();
    void FastTrackDown();

    // The scripted sequences.
    /// The intro cut short by a touch.
    void ClearIntro();
    /// Consumes the intro animation's sound events, once per frame.
    void IntroCallbacks();
    std::string PlayFeedback(bv::u32 value);
    void FinalJumpSequence(A2Character* character, A2GraphNode* node, A2Rock* rock, int crossing);
    void FailJumpSequence(A2Character* character, A2GraphNode* tappedNode, A2GraphNode* currentNode,
                          A2Rock* tappedRock, A2Rock* currentRock);
    void FirstRockFrogContactSequence(A2Character* character);

    // What the scene and the field use.
    bvfw::Sequencer& GetSequencer() { return m_sequencer; }
    /// Position in the wrong-answer cycle: 0 to 2.
    int GetWaStep() const { return m_iWaStep; }
    void SetNumberSpoken(bool spoken) { m_bNumberSpoken = spoken; }
    bool GetNumberSpoken() const { return m_bNumberSpoken; }
    bv::TileAnimation& GetCUBackgroundAnim() { return m_CUBackgroundAnim; }
    bv::TileAnimation& GetIntroAnim() { return m_IntroAnim; }
    const A2Dialogue& GetDialogue() const { return m_Dialogue; }
    /// Null until the first question set-up.
    const std::string* GetQuestionVO() const { return m_pQuestionVO; }
    int GetHintCount() const { return m_iHintCount; }
    bool GetHintPlaying() const { return m_bHintPlaying; }
    int GetFastTrack() const { return m_iFastTrack; }
    /// The question set-up binding of a level pair; null outside the table.
    static bvfw::ClassFuncSeqItem::Function QuestionSetup(bv::u32 level, bv::u32 sublevel);
    /// Praise starts again on the next correct hop (the toggle lives for the
    /// program run; tests restart it).
    static void ResetPraiseToggle() { s_bPlayCAVO = true; }

protected:
    /// Queues a call of M on the object.
    template <class C, void (C::*M)()>
    void QueueCall(C* object)
    {
        SeqFunction(new bvfw::ClassFuncSeqItem(&bvfw::ClassFunc<C, M>, object));
    }
    /// A call of M on the object that input never cuts from the script.
    template <class C, void (C::*M)()>
    static bvfw::ClassFuncSeqItem* KeptCall(C* object)
    {
        bvfw::ClassFuncSeqItem* item = new bvfw::ClassFuncSeqItem(&bvfw::ClassFunc<C, M>, object);
        item->Keep();
        return item;
    }
    void SetQuestion(AssetPrefixes::EAssetPrefixes path, std::initializer_list<AssetPrefixes::EAssetPrefixes> distractors,
                     const std::string* question);
    /// Path of number n with the n-th number line as the question.
    void SetNumberQuestion(int number, std::initializer_list<AssetPrefixes::EAssetPrefixes> distractors);
    void AddTwenties();
    void PlayNumberUnderCharacter(bv::u32 category);
    void HideHighlight();
    void HighlightNextRock();
    void StoreLevelAndSublevel();
    void QueueJump(A2Character* character, ENeighbours direction);
    void QueueWhileJumping(A2Character* character);
    void QueueFailSequence(A2Character* character, bool on);
    void QueueStandOn(A2Map& map, A2Rock* rock, bool kept = false);

    A2Scene* m_pScene;
    /// Points into m_Dialogue.
    const std::string* m_pQuestionVO;
    bv::TileAnimData m_CUBackgroundData;
    bv::TileAnimData m_IntroData;
    bv::TileAnimation m_CUBackgroundAnim;
    bv::TileAnimation m_IntroAnim;
    A2Dialogue m_Dialogue;
    A2Sfx m_Sfx;
    /// Hints since the last correct hop.
    int m_iHintCount;
    int m_iWaStep;
    /// +1, -1 or 0; read by nothing.
    int m_iFastTrack;
    bool m_bHintPlaying;
    /// Level 2: the number has been named in this crossing.
    bool m_bNumberSpoken;

private:
    /// Alternates the praise across every round of the program run.
    static bool s_bPlayCAVO;
};

}  // namespace game
