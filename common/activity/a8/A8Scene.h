#pragma once
// Activity 8, counting (scene 20): a pile of gems or doubloons on a treasure
// background, counted by tapping each piece once. Every tap makes the piece
// sparkle and a crew member say the next number; the last tap says the
// total, drops the pile and ends the scene with exit reason 2 once the
// lines are over and the doubloon counter has stopped counting up.
//
// The round comes from the scene that last ended with reason 2 or 6 (the
// scene manager keeps it). Entered from the exploration screens (12) the
// crew take turns and nothing is won; entered from anywhere else one crew
// member counts and the pile is added to the player's doubloons.
//
// Made by the title's scene factory for scene 20 and deleted when the scene
// manager leaves it. The scene owns its question manager, which calls back
// GetObject, GetCAVo, GetWAVo and CorrectAnswer; both queue everything they
// play on the manager's sequencer. The frame: input handlers first
// (StylusDown, PressedHint, while neither paused nor locked), then Update.
// Game thread only.

#include "common/DubloonCounter.h"
#include "common/GameActivityScene.h"
#include "common/activity/a8/A8Dialogue.h"
#include "common/activity/a8/A8QuestionData.h"
#include "common/activity/a8/A8QuestionManager.h"
#include "engine/foundation/Types.h"
#include "engine/foundation/Vector2.h"

#include <memory>
#include <string>
#include <vector>

namespace bv {
class TileAnimation;
}

namespace game {

class TreasureObject;

class A8Scene : public GameActivityScene {
public:
    /// The previous scene that plays without reward, the crew taking turns.
    static constexpr bv::u32 kExplorationScene = 12;

    explicit A8Scene(bool firstVisit);
    /// Stops every sound, then takes each animation out of the engine before
    /// deleting it.
    ~A8Scene() override;

    /// One frame of dt milliseconds. The doubloon counter runs even while
    /// the scene is paused.
    void Update(bv::u32 dt) override;
    /// The back button, the count and the doubloon counter, in that order.
    void StylusDown(bv::Vector2 position) override;
    /// The title's hint sound and count; with nothing queued, a reminder
    /// (from the second press without reward: the back button lit during
    /// the line that points at it).
    void PressedHint() override;

    /// Queued first on the manager's sequencer: shows the pile.
    void IntroOver(bool);
    void LoadAnims();
    void UnloadAnims();
    /// Counts the object at the index; on the last one queues the total line,
    /// drops the pile and, with reward, adds it to the doubloons.
    void CorrectAnswer(bv::u32 index);
    /// The count line for the count before this tap, or the total line once
    /// every object is counted. Without reward it moves the speaker on.
    std::string GetCAVo();
    /// Only the wrong-answer path asks; "TODOVO".
    std::string GetWAVo();
    /// The index is below GetObjectCount().
    TreasureObject* GetObject(bv::u32 index);
    void HighlightObject(bv::u32);
    void UnHighlightObject(bv::u32);
    static std::string GetAnimColourString(bv::u32 kind);

    // Read by the question manager and the tests.
    bv::u32 GetObjectCount() const { return bv::u32(m_Objects.size()); }
    const A8QuestionData& GetQuestionData() const { return m_QuestionData; }
    A8QuestionManager& GetQuestionManager() { return m_QuestionManager; }
    DubloonCounter& GetDubloonCounter() { return m_DubloonCounter; }
    bv::u32 GetPreviousScene() const { return m_iPreviousScene; }
    bv::u32 GetTotal() const { return m_iTotal; }
    bv::u32 GetCount() const { return m_iCount; }
    bv::u32 GetSpeaker() const { return m_iSpeaker; }
    bool IsRewarded() const { return m_bReward; }
    bool IsDone() const { return m_bDone; }

protected:
    /// The tests read and set the scene's state through it.
    friend struct A8SceneInspector;

    /// The first reminder comes 10 s after the pile appears, later ones 30 s
    /// after the last count or reminder.
    static constexpr bv::u32 kIdleStart = 20000;
    static constexpr bv::u32 kIdleReminder = 30000;

    /// The doubloon or gem reminder, by the first kind. Nothing for an empty round.
    void QueueReminder();
    void QueueVo(const std::string& clip);

    DubloonCounter m_DubloonCounter;
    A8Dialogue m_Dialogue;
    A8QuestionManager m_QuestionManager;
    bv::u32 m_iPreviousScene;
    A8QuestionData m_QuestionData;
    /// Entry i shows kind i of the round.
    std::vector<std::unique_ptr<TreasureObject>> m_Objects;
    /// Never made by this activity; the highlight members leave it alone.
    std::unique_ptr<bv::TileAnimation> m_pHighlight;
    bv::s32 m_iSelectedObject;
    bool m_bHighlight;
    bv::u32 m_iTotal;
    bv::u32 m_iCount;
    /// Speaker of the next count line, mod 3: third crew member, hero, heroine.
    bv::u32 m_iSpeaker;
    bv::u32 m_iHintPresses;
    bv::u32 m_iIdleTime;
    bool m_bReward;
    bool m_bDone;
    std::unique_ptr<bv::TileAnimation> m_pBackground;
};

}  // namespace game
