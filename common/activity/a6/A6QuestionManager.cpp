/*
 * Gives the treasure room's question manager its state steps. Setup goes straight to waiting for
 * an answer, and processing an answer leads to wrong-answer feedback. Wrong-answer feedback plays
 * its effect, counts the miss and moves on to completion. Correct-answer feedback plays its effect
 * and clears the count, but leaves the state as it is.
 */
#include "common/activity/a6/A6QuestionManager.h"

#include "common/ClipSound.h"
#include "common/activity/a6/A6Scene.h"

namespace game {

namespace {

constexpr bv::u32 kActivityId = 18;
constexpr bv::u32 kFeedbackCategory = 2;

}  // namespace

A6QuestionManager::A6QuestionManager(A6Scene* scene) : m_pScene(scene), m_iCatalogueIndex(0), m_iWrongAnswers(0) {}

A6QuestionManager::~A6QuestionManager() = default;

void A6QuestionManager::Setup()
{
    GameQuestionManager::Setup();
    SetState(eWaitForAnswer);
}

void A6QuestionManager::ProcessAnswer()
{
    static_cast<void>(m_pScene->GetTreasurePiece(m_iCatalogueIndex));
    SetState(eFeedbackWa);
}

void A6QuestionManager::FeedbackCa()
{
    ClipSound::PlayNow("h_OROM_CorrectAnswerSfx_6", kFeedbackCategory);
    m_iWrongAnswers = 0;
}

void A6QuestionManager::FeedbackWa()
{
    ClipSound::PlayNow("PEL_WrongAnswerSfx", kFeedbackCategory);
    ++m_iWrongAnswers;
    SetState(eFeedbackComplete);
}

void A6QuestionManager::FeedbackComplete() {}

bv::u32 A6QuestionManager::GetActivityId()
{
    return kActivityId;
}

void A6QuestionManager::StylusDown(bv::Vector2) {}

}  // namespace game
