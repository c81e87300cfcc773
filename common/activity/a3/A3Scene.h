#pragma once
// Activity 3, bubble popping (scene 14; place 2 in the save record's
// activity arrays). Bubbles carrying a number, letter, dots or nothing float
// over a swamp; a spoken question asks for one and the child taps it. After
// every answer the bubbles rise out of sight and the next question's bubbles
// come in. Ten questions are followed by a 15 s bonus round in which every
// tap pops a bubble and popped bubbles come back; a tally of the bonus pops,
// a visit of Graw and his closing line end the activity with exit reason 2.
//
// Made by the title's scene factory for scene 14 and deleted when the scene
// manager leaves it. The scene owns its question manager, which calls back
// GetObject, SpawnBubbles, RiseBubbles, CorrectAnswer, GetCAVo, GetWAVo and
// TolloIdle, and reads the level pair, the bonus flag, the question, the
// bubbles, the question counter, the dialogue and Tollo through the getters.
// The frame: input handlers first (StylusDown, PressedHint, while neither
// paused nor locked), then Update. Game thread only.

#include "common/GameActivityScene.h"
#include "common/activity/a3/A3Dialogue.h"
#include "common/activity/a3/A3QuestionData.h"
#include "common/activity/a3/A3QuestionManager.h"
#include "common/activity/a3/A3Sfx.h"
#include "engine/foundation/FixedPoint.h"
#include "engine/foundation/Types.h"
#include "engine/foundation/Vector2.h"
#include "engine/sound/StreamingSound.h"

#include <memory>
#include <string>
#include <vector>

namespace bv {
class TileAnimation;
}

namespace game {

class BubbleObject;

class A3Scene : public GameActivityScene {
public:
    /// The highlighted index and the last partner when there is none.
    static constexpr bv::u32 kNoBubble = 0xFFFFFFFFu;
    /// The level of the bonus round.
    static constexpr bv::u32 kBonusLevel = 4;

    /// One of Tollo's answer lines: its dialogue slot and up to two moves
    /// (null: none), played in order.
    struct TolloLine {
        bv::u32 slot;
        const char* moves[2];
    };
    /// By choice 0 to 3 of the manager's orders.
    static const TolloLine s_WrongAnswerLines[4];
    static const TolloLine s_RightAnswerLines[4];

    explicit A3Scene(bool firstVisit);
    /// Empties the manager's script first (its items point into the scene),
    /// stops every sound and the music, then takes each animation out of the
    /// engine before deleting it.
    ~A3Scene() override;

    /// One frame of dt milliseconds; nothing while paused.
    void Update(bv::u32 dt) override;
    /// The back button, then always the manager's tap.
    void StylusDown(bv::Vector2 position) override;
    void PressedHint() override;

    // Called by the question manager.
    /// The bubble at that index of the list; the index is below the count.
    BubbleObject* GetObject(bv::u32 index);
    /// The spawn of the current question completes in later frames.
    void SpawnBubbles();
    /// Decides Graw's visit and starts the rise.
    void RiseBubbles();
    /// Pops the bubble at that index.
    void CorrectAnswer(bv::u32 index);
    /// Queues Tollo's next wrong-answer (right-answer) line with its moves on
    /// the manager's script and returns the clip name; empty when none.
    std::string GetWAVo();
    std::string GetCAVo();
    /// Tollo loops "Idle".
    void TolloIdle();

    // Read by the question manager.
    bv::u32 GetBubbleCount() const { return bv::u32(m_Bubbles.size()); }
    bool IsBonusRound() const { return m_bBonusActive; }
    /// The scene's working pair; level 4 in the bonus round.
    bv::u32 GetLevel() const { return m_iLevel; }
    bv::u32 GetSublevel() const { return m_iSublevel; }
    A3QuestionData& GetQuestionData() { return m_QuestionData; }
    /// Questions finished in this visit: 0 during the first, 9 during the tenth.
    bv::u32 GetQuestionCounter() const { return m_iQuestionCounter; }
    const A3Dialogue& GetDialogue() const { return m_Dialogue; }
    /// For tests and tools that follow the question flow.
    A3QuestionManager& GetQuestionManager() { return m_QuestionManager; }
    bv::TileAnimation* GetTollo() const { return m_pTollo.get(); }

protected:
    /// The tests read and set the field's state through it.
    friend struct A3SceneInspector;

    /// Integer pixels.
    struct Area {
        bv::s32 minX;
        bv::s32 maxX;
        bv::s32 minY;
        bv::s32 maxY;
    };

    // Script items and helpers.
    /// Builds the first question.
    void IntroOver(bool);
    /// visit: Graw's mid-game visit; otherwise the ending.
    void LoadGrawAnim(bool visit);
    void GrawHelperFunction(bool);
    void GrawHelper2Function(bool);
    void UnLoadGrawAnim(bool);
    void GrawEndHelperFunction(bool);
    /// The highlighted index is set before the item is queued.
    void HighlightBubble(bv::u32);
    void UnHighlightBubble();
    void SetTallyNumbers();
    void RemoveTallyNumbers();
    /// Insect i plays "Idle0", "Idle1" or "Idle2" at random.
    void PlayBugIdle(bv::u32 i);
    /// The villain's sound callback: "QTGW0015" is his closing line.
    void PlayFeedback(bv::u32 value);

    // The bubble field.
    /// Builds the current question and its bubbles.
    void LoadAnims();
    void UnloadAnims();
    void BonusRoundComplete();
    static std::string GetAnimColourString(bv::u32 colour);
    bv::Vector2 FindBestPosition(bv::u32 index);

    /// Returns true when the frame ends here (the next question was built).
    bool UpdateRise(bv::u32 dt);
    void UpdateSpawn();
    void UpdateCollisions();
    void UpdateBonusRound(bv::u32 dt);
    void UpdateEnding();
    void UpdatePoppedAndHighlight();
    void UpdateIdle(bv::u32 dt);
    /// min(a, b) + a draw below |a - b| + 1.
    static bv::s32 RandomRange(bv::s32 a, bv::s32 b);
    /// Draws the start and target of the bubble in a column of width w (and,
    /// byColumn, its start in a spawn column of width ws).
    void DrawPlacement(bv::u32 column, bv::u32 w, bv::u32 ws, bool byColumn, bv::Vector2& start, bv::Vector2& target);
    /// The glide from start to target at a third of the distance per second.
    static void StartGlide(BubbleObject& bubble, bv::Vector2 start, bv::Vector2 target);
    void QueueQuestionClips();
    /// Queues the line with Tollo's moves and his return to idle.
    std::string QueueTolloLine(const TolloLine& line);
    void RunEnding();
    /// Every queued line that waits: category 1.
    void QueueVo(const std::string& clip, bool noWait);

    A3Dialogue m_Dialogue;
    A3Sfx m_Sfx;
    A3QuestionManager m_QuestionManager;
    bv::u32 m_iLevel;
    bv::u32 m_iSublevel;
    A3QuestionData m_QuestionData;
    /// Creation order: index i stood in column i from the left.
    std::vector<std::unique_ptr<BubbleObject>> m_Bubbles;
    /// Pop animations still playing.
    std::vector<std::unique_ptr<bv::TileAnimation>> m_PoppedAnims;
    std::unique_ptr<bv::TileAnimation> m_pTally;
    std::unique_ptr<bv::TileAnimation> m_pTallyLeft;
    std::unique_ptr<bv::TileAnimation> m_pTallyRight;
    std::unique_ptr<bv::TileAnimation> m_pHighlight;
    bv::StreamingSound m_HighlightSound;
    /// Only during Graw's visit and at the end.
    std::unique_ptr<bv::TileAnimation> m_pGraw;
    std::unique_ptr<bv::TileAnimation> m_pStylus;
    bv::StreamingSound m_GrawPropSound;
    bv::StreamingSound m_AmbientSound;
    /// Bonus round: popped bubbles waiting to come back, in pop order, and
    /// those coming back whose spawn has not ended.
    std::vector<bv::u32> m_PoppedList;
    std::vector<bv::u32> m_RespawnList;
    bv::u32 m_iHighlightedBubble;
    bv::u32 m_iBonusElapsed;
    bv::u32 m_iRespawnPeriod;
    bv::u32 m_iBonusRemaining;
    bv::u32 m_iBonusPops;
    bv::u32 m_iQuestionCounter;
    bv::u32 m_iHintPresses;
    bv::u32 m_iIdleTime;
    /// Pixels per second for the current question.
    bv::Fixed m_Speed;
    bool m_bEnding;
    bool m_bHighlightShown;
    bool m_bRising;
    bool m_bSpawning;
    bool m_bBonusActive;
    bool m_bBonusDone;
    bool m_bGrawPending;
    bool m_bGrawVisited;
    bool m_bGrawLineHeard;
    std::unique_ptr<bv::TileAnimation> m_pBackground;
    std::unique_ptr<bv::TileAnimation> m_pAmbients;
    std::unique_ptr<bv::TileAnimation> m_pGems;
    std::unique_ptr<bv::TileAnimation> m_pTollo;
    std::unique_ptr<bv::TileAnimation> m_pBugs[3];
    std::unique_ptr<bv::TileAnimation> m_pFog;
    Area m_PlayArea;
    Area m_SpawnArea;
};

}  // namespace game
