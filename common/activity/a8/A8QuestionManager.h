#pragma once
// The question flow of the counting activity (activity id 20). Every tap on
// an uncounted object is a right answer: the manager cuts off whatever is
// being said, queues a sparkle and the scene's count line, and hands the
// object to the scene, which counts it and either waits for the next tap or
// finishes the round. There is no question, no level and nothing logged.
//
// Owned by its A8Scene, which updates the manager's sequencer every frame
// and queues all its own lines on it too. Setup (0) -> WaitForAnswer (5);
// a hit passes ProcessAnswer (6) and FeedbackCa (7) within the tap and
// returns to WaitForAnswer until the last object, after which the state
// stays FeedbackCa and taps are ignored. Game thread only.

#include "common/GameQuestionManager.h"
#include "engine/foundation/Types.h"
#include "engine/foundation/Vector2.h"
#include "framework/Sequencer.h"

namespace game {

class A8Scene;

class A8QuestionManager : public GameQuestionManager {
public:
    /// The scene is borrowed; it owns this manager.
    explicit A8QuestionManager(A8Scene* scene);
    ~A8QuestionManager() override;

    /// Waits for taps at once and queues the round's intro lines.
    void Setup() override;
    /// Straight to the right-answer feedback; nothing is counted here.
    void ProcessAnswer() override;
    void FeedbackCa() override;
    /// Reached by no path of the activity.
    void FeedbackWa() override;
    void FeedbackComplete() override;
    /// 20.
    bv::u32 GetActivityId() override;

    /// Only in WaitForAnswer: the first uncounted object in list order whose
    /// tiles the point lies on is counted.
    void StylusDown(bv::Vector2 position);

    bvfw::Sequencer& GetSequencer() { return m_sequencer; }
    /// Index in the scene's object list.
    bv::u32 GetTappedObject() const { return m_iTappedObject; }
    bv::u32 GetWrongCount() const { return m_iWrongCount; }

private:
    bv::u32 m_iTappedObject;
    bv::u32 m_iWrongCount;
    A8Scene* m_pScene;
};

}  // namespace game
