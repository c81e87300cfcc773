#include "common/activity/a3/A3QuestionManager.h"

#include "common/activity/a3/A3Scene.h"

namespace game {

// Placeholder bodies so the scene links; the question flow replaces them.

A3QuestionManager::A3QuestionManager(A3Scene* scene)
    : m_iCaVoCount(0), m_iWaVoCount(0), m_iTappedBubble(0), m_pScene(scene), m_bQuestionAsked(false)
{
    for (unsigned short i = 0; i < 4; ++i) {
        m_CaVoOrder.Add(i);
        m_WaVoOrder.Add(i);
    }
    m_CaVoOrder.Finalize();
    m_WaVoOrder.Finalize();
}

A3QuestionManager::~A3QuestionManager() = default;

void A3QuestionManager::Setup()
{
    GameQuestionManager::Setup();
    m_pScene->SpawnBubbles();
}

void A3QuestionManager::ProcessAnswer() {}

void A3QuestionManager::FeedbackCa() {}

void A3QuestionManager::FeedbackWa() {}

void A3QuestionManager::FeedbackComplete() {}

bool A3QuestionManager::SublevelUp()
{
    return GameQuestionManager::SublevelUp();
}

bv::u32 A3QuestionManager::GetActivityId()
{
    return 14;
}

void A3QuestionManager::StylusDown(bv::Vector2) {}

bv::u32 A3QuestionManager::GetQuestionLoggingID()
{
    return 0;
}

}  // namespace game
