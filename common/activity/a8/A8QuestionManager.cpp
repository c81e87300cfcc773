#include "common/activity/a8/A8QuestionManager.h"

#include "common/ClipSound.h"
#include "common/activity/a8/A8Scene.h"
#include "common/activity/a8/TreasureObject.h"
#include "engine/foundation/GameHost.h"
#include "engine/graphics/TileAnimation.h"

#include <string>

namespace game {

namespace {

constexpr bv::u32 kActivityId = 20;
constexpr bv::u32 kVoiceCategory = 1;
constexpr bv::u32 kWrongCategory = 2;
constexpr bv::u32 kEffectCategory = 10;
/// Items of this id are dropped on every tap; the activity queues none.
constexpr bv::u32 kTapCancelledId = 10;

}  // namespace

A8QuestionManager::A8QuestionManager(A8Scene* scene) : m_iTappedObject(0), m_iWrongCount(0), m_pScene(scene) {}

A8QuestionManager::~A8QuestionManager() = default;

void A8QuestionManager::Setup()
{
    GameQuestionManager::Setup();
    // Taps count while the intro lines still play.
    SetState(eWaitForAnswer);
    for (const std::string& clip : m_pScene->GetQuestionData().m_vIntroVoiceOvers)
        SeqStreamingSound(clip, false, kVoiceCategory);
}

void A8QuestionManager::StylusDown(bv::Vector2 position)
{
    if (GetState() != eWaitForAnswer)
        return;
    const bv::u32 count = m_pScene->GetObjectCount();
    for (bv::u32 i = 0; i < count; ++i) {
        TreasureObject* object = m_pScene->GetObject(i);
        // A counted piece lets the tap through to an uncounted one beneath.
        if (object->IsCounted() || !object->GetAnimation()->HitTest(position))
            continue;
        m_iTappedObject = i;
        SetState(eProcessAnswer);
        m_sequencer.TerminateItemID(kTapCancelledId, true);
        return;
    }
}

void A8QuestionManager::ProcessAnswer()
{
    SetState(eFeedbackCa);
}

void A8QuestionManager::FeedbackCa()
{
    // Intro lines, a reminder or the previous count are cut off; kept steps
    // (the back button's way back after a hint) stay.
    m_sequencer.Interrupt();
    const char digit = char('0' + bv::GameHost::GetRandomU32(9) + 1);
    SeqStreamingSound(std::string("SFX_CountTwinkle0") + digit, true, kEffectCategory);
    SeqStreamingSound(m_pScene->GetCAVo(), false, kVoiceCategory);
    m_pScene->CorrectAnswer(m_iTappedObject);
    m_iWrongCount = 0;
}

void A8QuestionManager::FeedbackWa()
{
    ClipSound::PlayNow("PEL_WrongAnswerSfx", kWrongCategory);
    ++m_iWrongCount;
    if (m_iWrongCount == 1)
        SeqStreamingSound(m_pScene->GetWAVo(), false, kVoiceCategory);
    SetState(eFeedbackComplete);
}

void A8QuestionManager::FeedbackComplete() {}

bv::u32 A8QuestionManager::GetActivityId()
{
    return kActivityId;
}

}  // namespace game
