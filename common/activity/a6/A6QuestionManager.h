#pragma once
// The treasure room asks nothing: its question manager is the owner of the
// sequencer on which the room queues its voice-over. Nothing sets its state,
// so its state operations do not run in play; if entered they behave as a
// one-answer question that judges every answer wrong. Owned by its A6Scene.
// Game thread only.

#include "common/GameQuestionManager.h"
#include "engine/foundation/RandomExhaustiveList.h"
#include "engine/foundation/Types.h"
#include "engine/foundation/Vector2.h"
#include "framework/Sequencer.h"

namespace game {

class A6Scene;

class A6QuestionManager : public GameQuestionManager {
public:
    /// The scene is borrowed; it owns this manager.
    explicit A6QuestionManager(A6Scene* scene);
    ~A6QuestionManager() override;

    /// The base, then WaitForAnswer.
    void Setup() override;
    /// Looks up the piece at the catalogue index, then FeedbackWa.
    void ProcessAnswer() override;
    void FeedbackCa() override;
    /// Counts the wrong answer, then FeedbackComplete.
    void FeedbackWa() override;
    void FeedbackComplete() override;
    /// 18.
    bv::u32 GetActivityId() override;

    /// Taps are the scene's: nothing.
    void StylusDown(bv::Vector2 position);

    bvfw::Sequencer& GetSequencer() { return m_sequencer; }
    bv::u32 GetWrongAnswers() const { return m_iWrongAnswers; }

private:
    A6Scene* m_pScene;
    bv::u32 m_iCatalogueIndex;
    bv::u32 m_iWrongAnswers;
    /// Nothing fills it.
    bv::RandomExhaustiveList<unsigned short> m_Order;
};

}  // namespace game
