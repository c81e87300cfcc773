/*
 * Runs the bubble-popping activity's question flow on the framework's state machine. Setup spawns
 * the scene's bubbles and queues the lines that ask the question. StylusDown finds the tapped
 * bubble and moves to eProcessAnswer, which judges the tap and picks a feedback state. Each
 * feedback state queues sounds, logs the answer and moves to eFeedbackComplete, which lets the
 * bubbles rise or, in the bonus round, waits for the next tap. SublevelUp adds awards to the
 * framework's promotion.
 */
#include "common/activity/a3/A3QuestionManager.h"

#include "common/GameBadge.h"
#include "common/GameSceneManager.h"
#include "common/activity/a3/A3Scene.h"
#include "common/activity/a3/BubbleObject.h"
#include "engine/foundation/GameHost.h"
#include "engine/foundation/HashString.h"
#include "engine/graphics/TileAnimation.h"
#include "framework/ClassFunc.h"
#include "framework/ClassFuncSeqItem.h"
#include "framework/Logger.h"
#include "framework/SyncAnimSeqItem.h"

#include <vector>

namespace game {

namespace {

// The id returned by GetActivityId.
constexpr bv::u32 kActivityId = 14;
constexpr bv::u32 kVoiceCategory = 1;
// The bonus round's opening lines have categories of their own.
constexpr bv::u32 kBonusNarratorCategory = 2;
constexpr bv::u32 kBonusTolloCategory = 4;
constexpr bv::u32 kBonusNarratorSlot = 161;
constexpr bv::u32 kBonusTolloSlot = 4;

// Both effects go through SeqStreamingSound in the voice category, like the spoken lines.
const char* const kCorrectAnswerSfx = "h_OROM_CorrectAnswerSfx_6";
const char* const kWrongAnswerSfx = "PEL_WrongAnswerSfx";

bool Is(bv::u32 level, bv::u32 sublevel, bv::u32 wantLevel, bv::u32 wantSublevel)
{
    return level == wantLevel && sublevel == wantSublevel;
}

/// Kinds whose lines are the same on every question: said once, then again
/// only after a wrong answer or the villain's visit.
bool IsFixedKind(bv::u32 level, bv::u32 sublevel)
{
    return Is(level, sublevel, 1, 1) || Is(level, sublevel, 1, 2) || Is(level, sublevel, 2, 2) ||
           Is(level, sublevel, 3, 1) || Is(level, sublevel, 3, 2) || Is(level, sublevel, 3, 3);
}

/// Kinds that name a number, which a right answer says back.
bool NamesANumber(bv::u32 level, bv::u32 sublevel)
{
    return Is(level, sublevel, 1, 6) || (level == 2 && sublevel >= 4 && sublevel <= 6);
}

/// The question that asks for a bubble by its place in the list.
bool AsksByPosition(bv::u32 level, bv::u32 sublevel)
{
    return Is(level, sublevel, 2, 3);
}

}  // namespace

A3QuestionManager::A3QuestionManager(A3Scene* scene)
    : m_iCaVoCount(0), m_iWaVoCount(0), m_iTappedBubble(0), m_pScene(scene), m_bQuestionAsked(false)
{
    // The sub-level counts per level (6, 6, 5) match the cases the question builders handle and
    // the ranges GetQuestionLoggingID maps.
    SetQuestionsPerRound(5);
    SetMaxLevel(3);
    SetSublevelsPerLevel(1, 6);
    SetSublevelsPerLevel(2, 6);
    SetSublevelsPerLevel(3, 5);
    // Answers are logged here, with the question's own id.
    SetCaLoggingActive(false);
    SetWaLoggingActive(false);
    m_questionLoggingId = 0;
    m_bFirstAttempt = false;
    // Both reply orders hold the indexes 0 to 3 and are finalized before the first question.
    for (unsigned short i = 0; i < 4; ++i)
        m_CaVoOrder.Add(i);
    m_CaVoOrder.Finalize();
    for (unsigned short i = 0; i < 4; ++i)
        m_WaVoOrder.Add(i);
    m_WaVoOrder.Finalize();
}

A3QuestionManager::~A3QuestionManager() = default;

void A3QuestionManager::Setup()
{
    // The base Setup runs first, and the bubbles are spawned before the logging id is read.
    GameQuestionManager::Setup();
    m_pScene->SpawnBubbles();
    m_questionLoggingId = GetQuestionLoggingID();
    const bool bonus = m_pScene->IsBonusRound();
    // For fixed kinds, the flag is set on the first asking, so later questions are silent until
    // FeedbackWa clears it. Other kinds never set it and are asked every time. The bonus round
    // always queues its lines.
    if (!m_bQuestionAsked || bonus) {
        if (!bonus && IsFixedKind(m_pScene->GetLevel(), m_pScene->GetSublevel()))
            m_bQuestionAsked = true;
        for (const std::string& clip : m_pScene->GetQuestionData().m_vVoiceOvers)
            SeqStreamingSound(clip, false, kVoiceCategory);
        if (bonus) {
            const A3Dialogue& dialogue = m_pScene->GetDialogue();
            bv::TileAnimation* tollo = m_pScene->GetTollo();
            // The bonus round adds the narrator's line, the character's line, the Point and
            // LeanBack animations and finally the return to idle, in that queue order.
            tollo->SetLoop(false);
            SeqStreamingSound(dialogue.GetVo(kBonusNarratorSlot), false, kBonusNarratorCategory);
            SeqStreamingSound(dialogue.GetVo(kBonusTolloSlot), true, kBonusTolloCategory);
            const std::vector<bv::u32> moves = {bv::HashString("Point"), bv::HashString("LeanBack")};
            SeqSequenceItem(new bvfw::SyncAnimSeqItem(tollo, moves));
            SeqFunction(new bvfw::ClassFuncSeqItem(&bvfw::ClassFunc<A3Scene, &A3Scene::TolloIdle>, m_pScene));
        }
    }
    // Counts one question per Setup call, including bonus questions.
    IncrementQuestionCount(1);
}

void A3QuestionManager::StylusDown(bv::Vector2 position)
{
    // One tap per question, and none while a line or animation still runs.
    if (GetState() != eWaitForAnswer || !m_sequencer.IsEmpty())
        return;
    const bv::u32 count = m_pScene->GetBubbleCount();
    for (bv::u32 i = 0; i < count; ++i) {
        BubbleObject* bubble = m_pScene->GetObject(i);
        bv::TileAnimation* background = bubble->GetBackground();
        // Inactive or hidden bubbles are skipped, so a bubble that was popped or is gone cannot
        // take a tap.
        if (!bubble->IsActive() || !background->IsVisible())
            continue;
        // Overlapping bubbles: the first in the list takes the tap.
        if (background->HitTest(position)) {
            m_iTappedBubble = i;
            SetState(eProcessAnswer);
            return;
        }
    }
}

void A3QuestionManager::ProcessAnswer()
{
    // The framework's answer count stays as it is: judging is all done here.
    bool right = true;
    // Every tap is right in the bonus round. The position question compares the tapped index with
    // the position it drew; every other kind compares the tapped bubble's look with the right
    // look.
    if (!m_pScene->IsBonusRound()) {
        A3QuestionData& question = m_pScene->GetQuestionData();
        if (AsksByPosition(m_pScene->GetLevel(), m_pScene->GetSublevel()))
            right = m_iTappedBubble == question.m_iNumber;
        else
            right = m_pScene->GetObject(m_iTappedBubble)->GetDescription() == question.m_CorrectAnswer;
    }
    SetState(right ? eFeedbackCa : eFeedbackWa);
}

void A3QuestionManager::FeedbackCa()
{
    // The scene hears about the right bubble first, in every round; the bonus round then skips the
    // lines, counts and logging.
    m_pScene->CorrectAnswer(m_iTappedBubble);
    if (!m_pScene->IsBonusRound()) {
        A3QuestionData& question = m_pScene->GetQuestionData();
        if (NamesANumber(m_pScene->GetLevel(), m_pScene->GetSublevel()))
            SeqStreamingSound(question.GetVoFromNumber(question.m_iNumber, true), false, kVoiceCategory);
        // A coin flip decides whether the scene adds a praise line before the effect.
        if (bv::GameHost::GetRandomU32(2) != 0)
            m_pScene->GetCAVo();
        SeqStreamingSound(kCorrectAnswerSfx, false, kVoiceCategory);
        IncrementCaCount(1);
        GameQuestionManager::FeedbackCa();
        // Logged under the question's own id, since the framework's answer logging is off.
        bvfw::Logger::sm_pInstance->LogAnswer(question.m_iLoggingId, std::string(), std::string(), true);
    }
    SetState(eFeedbackComplete);
}

void A3QuestionManager::FeedbackWa()
{
    // Clearing the flag makes the next Setup ask a fixed kind's lines again.
    m_bQuestionAsked = false;
    SeqStreamingSound(kWrongAnswerSfx, false, kVoiceCategory);
    bvfw::Logger::sm_pInstance->LogAnswer(m_pScene->GetQuestionData().m_iLoggingId, std::string(), std::string(),
                                          false);
    // The chance is drawn on every wrong answer; the tenth question never
    // gets the try-again line.
    const bool line = bv::GameHost::GetRandomU32(2) != 0;
    if (line && m_pScene->GetQuestionCounter() <= 8)
        m_pScene->GetWAVo();
    IncrementWaCount(1);
    GameQuestionManager::FeedbackWa();
    SetState(eFeedbackComplete);
}

// In the bonus round the same bubbles stay up and the next tap is awaited at once.
void A3QuestionManager::FeedbackComplete()
{
    // The scene builds the next question once the bubbles have risen away.
    if (m_pScene->IsBonusRound())
        SetState(eWaitForAnswer);
    else
        m_pScene->RiseBubbles();
}

bool A3QuestionManager::SublevelUp()
{
    // Read before the base call, which may move on, so the awards below belong to the sub-level
    // just finished.
    const bv::u32 level = GetLevel();
    const bv::u32 sublevel = GetSublevel();
    const bool up = GameQuestionManager::SublevelUp();
    if (!up)
        return up;
    GameSceneManager* scenes = GameSceneManager::Get();
    // Finishing 2-3, 2-6, 3-4 or 3-5 earns one achievement each, and 3-5 also earns the badge. The
    // base result is returned unchanged.
    if (Is(level, sublevel, 2, 3)) {
        scenes->AwardAchievement(GameBadge::eAchievement17);
    } else if (Is(level, sublevel, 2, 6)) {
        scenes->AwardAchievement(GameBadge::eAchievement18);
    } else if (Is(level, sublevel, 3, 4)) {
        scenes->AwardAchievement(GameBadge::eAchievement19);
    } else if (Is(level, sublevel, 3, 5)) {
        scenes->AwardAchievement(GameBadge::eAchievement20);
        // "BubbleBoss".
        scenes->AwardBadge(GameBadge::eBadge24);
    }
    return up;
}

bv::u32 A3QuestionManager::GetActivityId()
{
    return kActivityId;
}

bv::u32 A3QuestionManager::GetQuestionLoggingID()
{
    // Level 1 uses this table, level 2 gives 21 to 26 and level 3 gives 27 to 31, matching the ids
    // the question builders set. Example: level 2 sub-level 4 gives 24, and any pair outside these
    // ranges gives 0.
    static const bv::u32 kLevel1[] = {2, 16, 17, 18, 19, 20};
    const bv::u32 level = GetLevel();
    const bv::u32 sublevel = GetSublevel();
    if (level == 1 && sublevel >= 1 && sublevel <= 6)
        return kLevel1[sublevel - 1];
    if (level == 2 && sublevel >= 1 && sublevel <= 6)
        return 20 + sublevel;
    if (level == 3 && sublevel >= 1 && sublevel <= 5)
        return 26 + sublevel;
    return 0;
}

}  // namespace game
