#include "common/activity/a2/A2QuestionManager.h"

#include "common/activity/a2/A2Scene.h"
#include "engine/agent/AnimationContext.h"
#include "engine/foundation/HashString.h"
#include "engine/foundation/Settings.h"
#include "engine/graphics/AnimationEngine.h"
#include "engine/graphics/Screen.h"
#include "engine/graphics/ScreenManager.h"

namespace game {

namespace {

constexpr bv::u32 kVoiceCategory = 1;

}  // namespace

A2QuestionManager::A2QuestionManager(A2Scene* scene)
    : m_pScene(scene),
      m_pQuestionVO(nullptr),
      m_CUBackgroundData("A2_CUBackground", false, false),
      m_IntroData("A2_Intro", false, false),
      m_CUBackgroundAnim(&m_CUBackgroundData),
      m_IntroAnim(&m_IntroData),
      m_iHintCount(0),
      m_iWaStep(0),
      m_iFastTrack(0),
      m_bHintPlaying(false),
      m_bNumberSpoken(false)
{
    // The activity ends a round by its crossings, not by this count.
    SetQuestionsPerRound(6);
    SetMaxLevel(3);
    SetSublevelsPerLevel(1, 5);
    SetSublevelsPerLevel(2, 4);
    SetSublevelsPerLevel(3, 4);

    // A debug value of 1 (the settings' default) keeps what was saved.
    if (const bv::Settings* settings = bv::Settings::s_pSettings) {
        const bv::u32 level = settings->GetU32Value("DiraDeza Level");
        if (level != 1)
            SetLevel(level);
        const bv::u32 sublevel = settings->GetU32Value("DiraDeza SubLevel");
        if (sublevel != 1)
            SetSublevel(sublevel);
    }

    bv::Vector2 centre;
    if (const bv::Screen* screen = bv::ScreenManager::GetMainScreen())
        centre = bv::Vector2(bv::Fixed(screen->GetDeviceWidth() / 2), bv::Fixed(screen->GetDeviceHeight() / 2));
    bv::AnimationEngine* engine = m_pScene->GetAnimationContext()->m_pEngine;
    bv::TileAnimation* const closeUps[2] = {&m_CUBackgroundAnim, &m_IntroAnim};
    const bv::Fixed depths[2] = {bv::Fixed(2), bv::Fixed(1)};
    for (int i = 0; i < 2; ++i) {
        bv::TileAnimation& animation = *closeUps[i];
        animation.SetAnchor(bv::HashString("Origin"));
        animation.SetPosition(centre);
        animation.Hold(bv::HashString("Idle"));
        animation.SetVisible(false);
        animation.SetDepth(depths[i]);
        engine->AddAnimation(&animation);
    }
}

A2QuestionManager::~A2QuestionManager()
{
    bv::AnimationEngine* engine = m_pScene->GetAnimationContext()->m_pEngine;
    engine->RemoveAnimation(&m_IntroAnim);
    engine->RemoveAnimation(&m_CUBackgroundAnim);
}

bv::u32 A2QuestionManager::GetActivityId() { return kActivityId; }

bvfw::Sequencer::iterator A2QuestionManager::SeqState(eState state) { return bvfw::QuestionManager::SeqState(state); }

bvfw::Sequencer::iterator A2QuestionManager::SeqWait(int ms) { return bvfw::QuestionManager::SeqWait(ms); }

bvfw::Sequencer::iterator A2QuestionManager::SeqAnim(bv::TileAnimation* animation, bv::u32 sequence, bv::u32 id,
                                                     bool noWait)
{
    return bvfw::QuestionManager::SeqAnim(animation, sequence, id, noWait);
}

bvfw::Sequencer::iterator A2QuestionManager::SeqHold(bv::TileAnimation* animation, bv::u32 sequence, bv::u32 frame)
{
    return bvfw::QuestionManager::SeqHold(animation, sequence, frame);
}

bvfw::Sequencer::iterator A2QuestionManager::SeqFunction(bvfw::ClassFuncSeqItem* item)
{
    return bvfw::QuestionManager::SeqFunction(item);
}

void A2QuestionManager::SeqPlayVO(std::string clip) { SeqStreamingSound(std::move(clip), false, kVoiceCategory); }

// The handlers that have nothing to do in this activity.
void A2QuestionManager::Setup() {}
void A2QuestionManager::Instruction() {}
void A2QuestionManager::AskQuestion() {}
void A2QuestionManager::ProcessAnswer() {}
void A2QuestionManager::FeedbackComplete() {}

// ---------------------------------------------------------------------------
// The question flow and the scripted sequences.

void A2QuestionManager::Introduction() {}
void A2QuestionManager::SetupQuestion() {}
void A2QuestionManager::WaitForAnswer() {}
void A2QuestionManager::FeedbackCa() {}
void A2QuestionManager::FeedbackWa() {}
void A2QuestionManager::PlayHint() {}
void A2QuestionManager::RoundComplete() {}
void A2QuestionManager::PlayCurrentQuestion() {}
std::string A2QuestionManager::GetProperCaFeedback() { return std::string(); }
std::string A2QuestionManager::GetProperWaFeedback() { return std::string(); }
int A2QuestionManager::GetQuestionLoggingID() { return 0; }
void A2QuestionManager::Level_1_1() {}
void A2QuestionManager::Level_1_2() {}
void A2QuestionManager::Level_1_3() {}
void A2QuestionManager::Level_1_4() {}
void A2QuestionManager::Level_1_5() {}
void A2QuestionManager::Level_2_1() {}
void A2QuestionManager::Level_2_2() {}
void A2QuestionManager::Level_2_3() {}
void A2QuestionManager::Level_2_4() {}
void A2QuestionManager::Level_3_1() {}
void A2QuestionManager::Level_3_2() {}
void A2QuestionManager::Level_3_3() {}
void A2QuestionManager::Level_3_4() {}
void A2QuestionManager::CheckForFastTrack() {}
void A2QuestionManager::FastTrackUp() {}
void A2QuestionManager::FastTrackDown() {}
void A2QuestionManager::ClearIntro() {}
void A2QuestionManager::IntroCallbacks() {}
std::string A2QuestionManager::PlayFeedback(bv::u32) { return std::string(); }
void A2QuestionManager::FinalJumpSequence(A2Character*, A2GraphNode*, A2Rock*, int) {}
void A2QuestionManager::FailJumpSequence(A2Character*, A2GraphNode*, A2GraphNode*, A2Rock*, A2Rock*) {}
void A2QuestionManager::FirstRockFrogContactSequence(A2Character*) {}

}  // namespace game
