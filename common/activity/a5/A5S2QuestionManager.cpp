/*
 * Builds the clue hunt's question scripts. Each handler appends sound, animation, wait and
 * scene-call items to the inherited sequencer, which the scene updates every frame, and then names
 * the next state with SeqState. Most scripts open with QueueLock and close with QueueUnlock. Items
 * marked with KeepLast stay in place when Sequencer::Interrupt runs, so a tap or hint that cuts a
 * script short still leaves input unlocked, the crew idling and the save advanced. The asked spot
 * is the scene's sequence-list entry at its correct-collected count, so FeedbackCa must raise that
 * count before FeedbackComplete queues the next clue.
 */
#include "common/activity/a5/A5S2QuestionManager.h"

#include "common/ClipSound.h"
#include "common/DoneSceneSeqItem.h"
#include "common/GameBadge.h"
#include "common/GameSaveGame.h"
#include "common/GameSceneManager.h"
#include "common/GameUtil.h"
#include "common/activity/a5/A5S2Character.h"
#include "common/activity/a5/A5S2Scene.h"
#include "common/activity/a5/A5S2TreasureSpot.h"
#include "device/CSystem.h"
#include "engine/agent/ContextPool.h"
#include "engine/foundation/GameHost.h"
#include "engine/foundation/HashString.h"
#include "engine/foundation/Settings.h"
#include "engine/graphics/AnimationEngine.h"
#include "engine/graphics/TileAnimData.h"
#include "engine/graphics/TileAnimation.h"
#include "framework/ClassFunc.h"
#include "framework/ClassFuncSeqItem.h"
#include "framework/ClassFuncSeqItemWithParam.h"
#include "framework/ExitReason.h"
#include "framework/PlayAnimSequenceSeqItem.h"
#include "framework/PlayStreamingSoundSeqItem.h"
#include "framework/WaitOnAnimSeqItem.h"

#include <iterator>

namespace game {

namespace {

constexpr bv::u32 kActivityId = 17;
// Voice lines go in category 1 and effects in category 10; the scene stops category 1 to cut
// speech short.
constexpr bv::u32 kVoiceCategory = 1;
constexpr bv::u32 kEffectCategory = 10;
// Priority of the screen-transition sound queued in RoundComplete.
constexpr bv::u32 kPriority = 100;
const char* const kWrongAnswerSfx = "PEL_WrongAnswerSfx";
/// The shipwreck beach's starfish clue is followed by a remark of its own.
const char* const kStarfishClue = "QTTL0053";
/// The last base collectible and the last one with the extra treasures.
constexpr bv::u32 kLastBaseTreasure = 26;
// TreasureFound compares the save's current treasure plus one with these. Past 26 without the
// extras, or past 29 with them, every collectible is already won.
constexpr bv::u32 kLastExtraTreasure = 29;

// One villain visit: coming out, then talking (not waited on, under the villain line), then going
// back in.
struct GrawVisit {
    const char* out;
    const char* talk;
    const char* in;
};
// Indexed by the level id minus one; FeedbackComplete reads it only for levels 1 to 3.
const GrawVisit kGrawVisits[3] = {
    {"BG0_GrawOut", "BG0_GrawTalk", "BG0_GrawIn"},
    {"BG1_GrawOut", "BG1_GrawTalk", "BG1_GrawIn"},
    {"BG2_GrawOut", "BG2_GrawTalk", "BG2_GrawIn"},
};

// Wraps a no-argument scene member as a sequencer item that calls it on the given scene when the
// script reaches it. The template argument fixes the member at compile time.
template <void (A5S2Scene::*M)()>
bvfw::ClassFuncSeqItem* SceneItem(A5S2Scene* scene)
{
    return new bvfw::ClassFuncSeqItem(&bvfw::ClassFunc<A5S2Scene, M>, scene);
}

/// Marks the item just queued as kept: a tap that cuts the script short
/// (Sequencer::Interrupt) leaves it in place.
void KeepLast(bvfw::Sequencer& sequencer)
{
    (*std::prev(sequencer.end()))->Keep();
}

}  // namespace

// Set once the debug start treasure has been written to the save, so managers built later in the
// same process leave the progress alone.
bool A5S2QuestionManager::s_bDebugTreasureApplied = false;

A5S2QuestionManager::A5S2QuestionManager(A5S2Scene* scene) : m_pScene(scene), m_iHintCount(0), m_bGrawShown(false)
{
    // Neither right nor wrong answers are logged for this activity.
    SetCaLoggingActive(false);
    SetWaLoggingActive(false);

    const bv::Settings* settings = bv::Settings::s_pSettings;
    // A nonzero "TTH Current Treasure" setting overrides the save's current treasure. With no
    // settings object the value reads as 0 and nothing changes.
    const bv::u32 start = settings != nullptr ? settings->GetU32Value("TTH Current Treasure") : 0u;
    if (start != 0 && !s_bDebugTreasureApplied && GameSaveGame::s_pSaveGame != nullptr) {
        GameSaveGame::s_pSaveGame->SetData_CurrentTreasure(start);
        s_bDebugTreasureApplied = true;
    }

    // The wipe starts held on Idle. RoundComplete plays its FadeOut and waits for it before ending
    // the scene.
    m_pWipeData.reset(new bv::TileAnimData("M6_ScreenWipe", false, false));
    m_pWipe.reset(new bv::TileAnimation(m_pWipeData.get()));
    m_pWipe->Hold(bv::HashString("Idle"));
    m_pScene->GetContextPool()->m_pAnimationContext->m_pEngine->AddAnimation(m_pWipe.get());
}

A5S2QuestionManager::~A5S2QuestionManager()
{
    // The script's items point at the wipe and the scene.
    m_sequencer.Empty();
    // The wipe leaves the engine before it is freed, so the engine keeps no pointer to freed
    // memory.
    m_pScene->GetContextPool()->m_pAnimationContext->m_pEngine->RemoveAnimation(m_pWipe.get());
    m_pWipe.reset();
    m_pWipeData.reset();
}

bv::u32 A5S2QuestionManager::GetActivityId()
{
    return kActivityId;
}

A5S2TreasureSpot* A5S2QuestionManager::AskedSpot() const
{
    // Once three are found there is no current question.
    const std::vector<A5S2TreasureSpot*>& asked = m_pScene->GetSeqTreasureList();
    const bv::u32 n = m_pScene->GetCorrectCollected();
    return n < asked.size() ? asked[n] : nullptr;
}

std::string A5S2QuestionManager::ClueLine() const
{
    const A5S2TreasureSpot* spot = AskedSpot();
    return spot != nullptr ? spot->GetTolloTargetVO() : std::string();
}

bv::TileAnimation* A5S2QuestionManager::Character() const
{
    return m_pScene->GetCharacters()->GetTileAnimation();
}

// With noWait the next item, usually the matching talk animation, starts alongside the line
// instead of after it.
void A5S2QuestionManager::QueueLine(const std::string& line, bool noWait)
{
    SeqStreamingSound(line, noWait, kVoiceCategory);
}

void A5S2QuestionManager::QueueEffect(const std::string& effect, bool noWait)
{
    SeqStreamingSound(effect, noWait, kEffectCategory);
}

void A5S2QuestionManager::QueueAnim(bv::TileAnimation* animation, const char* sequence, bool noWait)
{
    SeqAnim(animation, bv::HashString(sequence), noWait);
}

// Queues a SetLoop call on the crew's animation. Scripts turn looping off before a one-shot
// sequence and back on before Idle.
void A5S2QuestionManager::QueueLoop(bool on)
{
    SeqSequenceItem(new bvfw::ClassFuncSeqItemWithParam<bool>(
        &bvfw::ClassFuncWithParam<bv::TileAnimation, bool, &bv::TileAnimation::SetLoop>, Character(), on));
}

void A5S2QuestionManager::QueueLock()
{
    SeqFunction(SceneItem<&A5S2Scene::LockInput>(m_pScene));
}

void A5S2QuestionManager::QueueUnlock()
{
    SeqFunction(SceneItem<&A5S2Scene::UnlockInput>(m_pScene));
    // Kept so an interrupted script still unlocks input; without it, a cut-short script would
    // leave the scene locked.
    KeepLast(m_sequencer);
}

void A5S2QuestionManager::QueueStarfishExtra(const std::string& clue)
{
    // The check compares the spoken clue text, so only the exact starfish line gets the remark.
    // The remark runs without a wait while the waited talk animation plays.
    if (clue != kStarfishClue)
        return;
    QueueLine(m_Dialogue.m_StarfishExtra, true);
    QueueAnim(Character(), "QuinTalk", false);
}

void A5S2QuestionManager::QueueClueLine(bool noWait)
{
    // Nothing to say once every treasure is found (a reminder while the X waits).
    const std::string clue = ClueLine();
    if (!clue.empty())
        QueueLine(clue, noWait);
}

// Gives other callers a waited voice line; the scene queues the X line and the idle reminder
// queues its closing line through it.
void A5S2QuestionManager::SeqPlayVO(const std::string& line)
{
    QueueLine(line, false);
}

// Runs at once rather than being queued, so the highlight shows as soon as the wrong answer or
// hint is handled.
void A5S2QuestionManager::ShowHighlight()
{
    A5S2TreasureSpot* spot = AskedSpot();
    if (spot == nullptr)
        return;
    bv::TileAnimation* highlight = m_pScene->GetHighlight();
    const bv::Vector3 at = spot->GetPosition();
    highlight->SetPosition(bv::Vector2(at.x, at.y));
    highlight->SetVisible(true);
    highlight->Play(bv::HashString("Idle"));
    highlight->SetLoop(true);
}

void A5S2QuestionManager::Introduction()
{
    SeqState(eSetupQuestion);
}

void A5S2QuestionManager::SetupQuestion()
{
    bv::TileAnimation* character = Character();
    // n chooses the lead-in: counts 0, 1 and 2 each have their own line and animation, and any
    // other count queues none.
    const bv::u32 n = m_pScene->GetCorrectCollected();
    QueueLock();
    // A new clue starts the wrong-answer count over, so the first wrong tap gets the first
    // wrong-answer line.
    SetWaCount(0);
    QueueLoop(false);
    if (n == 0) {
        QueueLine(m_Dialogue.m_FirstClueBefore, true);
        QueueAnim(character, "FirstClue0", false);
    } else if (n == 1) {
        QueueLine(m_Dialogue.m_SecondClueBefore, true);
        QueueAnim(character, "SecondClue", false);
    } else if (n == 2) {
        QueueLine(m_Dialogue.m_ThirdClueBefore, true);
        QueueAnim(character, "ThirdClue", false);
    }
    // Idle loops for 250 ms, then looping goes off so TolloTalk plays once under the clue line.
    QueueAnim(character, "Idle", true);
    QueueLoop(true);
    SeqWait(250);
    QueueLoop(false);
    QueueClueLine(true);
    QueueAnim(character, "TolloTalk", false);
    QueueStarfishExtra(ClueLine());
    // Only the first clue has a closing line.
    if (n == 0) {
        SeqWait(250);
        QueueLine(m_Dialogue.m_FirstClueAfter, true);
        QueueAnim(character, "FirstClue1", false);
    }
    QueueUnlock();
    // A wrong tap right after the unlock must not leave the crew frozen mid-talk.
    QueueAnim(character, "Idle", true);
    KeepLast(m_sequencer);
    QueueLoop(true);
    KeepLast(m_sequencer);
}

void A5S2QuestionManager::FeedbackCa()
{
    // A right answer restarts the 30-second idle count, cuts any reminder in progress and starts
    // the hint and wrong-answer counts over.
    m_pScene->ResetInactivityTimer(bv::Fixed(30));
    m_pScene->StopInactivitySequence();
    m_iHintCount = 0;
    SetWaCount(0);

    QueueLock();
    bv::TileAnimation* highlight = m_pScene->GetHighlight();
    highlight->SetVisible(false);
    highlight->Hold(bv::HashString("Idle"));
    // Raised now, before the praise, so FeedbackComplete and the next SetupQuestion see the new
    // count and AskedSpot moves on to the next treasure.
    m_pScene->IncrementCorrectCollected();

    // Drawn in the listed order and never shuffled.
    A5S2Dialogue::LineList& praise = m_Dialogue.m_PraiseList;
    // The line is drawn at the list's cursor rather than at random. After all four have been used,
    // the cursor and drawn count return to 0, so the praise cycles 0, 1, 2, 3, 0 and so on.
    if (praise.drawn >= praise.Size()) {
        praise.cursor = 0;
        praise.drawn = 0;
    }
    const std::string* line = praise.items[praise.cursor];
    ++praise.cursor;
    ++praise.drawn;
    QueueLine(*line, true);

    bv::TileAnimation* character = Character();
    QueueLoop(false);
    QueueEffect(m_Sfx.m_sShimmer, true);
    QueueAnim(character, "Doubloons", false);
    QueueAnim(character, "Idle", true);
    QueueLoop(true);
    // After the third find this shows the X. The item is kept so an interrupting tap cannot skip
    // it.
    if (m_pScene->HasObtainedAllCA()) {
        SeqFunction(SceneItem<&A5S2Scene::EnableFinalTreasureSpot>(m_pScene));
        KeepLast(m_sequencer);
    }
    SeqState(eFeedbackComplete);
    GameQuestionManager::FeedbackCa();
}

void A5S2QuestionManager::PixieDustSeq()
{
    QueueLock();
    QueueLoop(false);
    QueueAnim(Character(), "LookUp", false);
    // Kept so the badge is still awarded when the script is interrupted.
    SeqFunction(new bvfw::ClassFuncSeqItem(
        &bvfw::ClassFunc<A5S2QuestionManager, &A5S2QuestionManager::AwardPixieDustBadge>, this));
    KeepLast(m_sequencer);
    QueueLoop(true);
    QueueAnim(Character(), "Idle", true);
    // No unlock: the right-answer script queued behind keeps input locked
    // until the next clue has been spoken (or the X is up).
}

void A5S2QuestionManager::AwardPixieDustBadge()
{
    if (GameSceneManager* scenes = GameSceneManager::Get())
        scenes->AwardBadge(GameBadge::eBadge14);
}

void A5S2QuestionManager::FeedbackComplete()
{
    // After the third find the X step takes over and no clue follows.
    if (m_pScene->HasObtainedAllCA())
        return;
    QueueLock();
    const bv::u32 found = m_pScene->GetCorrectCollected();
    // The draw is made only with the villain still to come and one treasure found.
    const bool visit = !m_bGrawShown && (found == 2 || (found == 1 && (bv::GameHost::GetRandomU32(100) & 1u) != 0));
    if (visit) {
        bv::TileAnimation* graw = m_pScene->GetGrawAnim();
        graw->SetVisible(true);
        const bv::s32 map = m_pScene->GetLevelID();
        // An out-of-range level id plays no visit but still marks the villain shown and queues
        // hiding him.
        if (map >= 1 && map <= 3) {
            const GrawVisit& v = kGrawVisits[map - 1];
            QueueAnim(graw, v.out, false);
            QueueAnim(graw, v.talk, true);
            QueueLine(m_Dialogue.m_Villain[map - 1], false);
            QueueAnim(graw, v.in, false);
        }
        // Kept so the villain is hidden even when the script is interrupted.
        SeqSequenceItem(GameUtil::SetVisibleItem(graw, false)->Keep());
        m_bGrawShown = true;
    }
    // No unlock here: the next clue's script unlocks at its end.
    SeqState(eSetupQuestion);
}

void A5S2QuestionManager::FeedbackWa()
{
    // The count from before this answer chooses the help. At 0 the first line plays. At 1 the
    // second line plays, the clue is repeated and the highlight shows for 3 seconds. At 2 or more
    // the highlight shows and the third line plays.
    const bv::u32 w = GetWaCount();
    m_pScene->ResetInactivityTimer(bv::Fixed(30));
    m_pScene->StopInactivitySequence();
    // The sound plays at once. Then the running script is cut, with its kept items left in place,
    // so the help starts without delay.
    ClipSound::PlayNow(kWrongAnswerSfx, kEffectCategory);
    m_sequencer.Interrupt();

    QueueLock();
    // Every spot goes back to its idle look, undoing the hover pose the tap set.
    for (auto& spot : m_pScene->GetTreasureSpots())
        spot->GetTileAnimation()->Hold(bv::HashString((std::string(spot->GetAnimName()) + "_Idle").c_str()));

    bv::TileAnimation* character = Character();
    if (w == 0) {
        QueueLine(m_Dialogue.m_FirstWrongAnswer, false);
    } else if (w == 1) {
        QueueLoop(false);
        QueueLine(m_Dialogue.m_SecondWrongAnswer, true);
        QueueAnim(character, "SecondClue", false);
        QueueAnim(character, "Idle", true);
        SeqWait(1000);
        QueueClueLine(true);
        QueueAnim(character, "TolloTalk", false);
        QueueStarfishExtra(ClueLine());
        QueueAnim(character, "Idle", true);
        QueueLoop(true);
        ShowHighlight();
        m_pScene->StartHighlightTimer(bv::Fixed(3));
        ClipSound::PlayNow(m_Sfx.m_sPixieDust.c_str(), kEffectCategory);
    } else {
        ShowHighlight();
        ClipSound::PlayNow(m_Sfx.m_sPixieDust.c_str(), kEffectCategory);
        QueueLine(m_Dialogue.m_ThirdWrongAnswer, false);
    }

    // The base adds one while the first-attempt flag is set: one per answer either way.
    if (!m_bFirstAttempt)
        IncrementWaCount(1);
    // Going past 2 wraps the count to 0, so the help starts again from the first line.
    if (GetWaCount() > 2)
        SetWaCount(0);
    QueueUnlock();
    GameQuestionManager::FeedbackWa();
}

void A5S2QuestionManager::PlayHint()
{
    // A hint during a locked script, such as a clue being read or the crew walking, is dropped
    // rather than queued.
    if (m_pScene->IsInputLocked())
        return;
    m_sequencer.Interrupt();
    QueueLock();
    bv::TileAnimation* character = Character();
    // The hint count, reset by each right answer, escalates like the wrong answers. The first hint
    // repeats the clue with its closing line. The second gives the second wrong-answer line and
    // the clue. Every later hint shows the highlight and plays the third line.
    if (m_iHintCount == 0) {
        QueueAnim(character, "TolloTalk", true);
        QueueLoop(false);
        QueueClueLine(false);
        SeqWait(500);
        QueueStarfishExtra(ClueLine());
        QueueAnim(character, "Idle", true);
        QueueLoop(true);
        QueueLine(m_Dialogue.m_FirstHintEnd, false);
    } else if (m_iHintCount == 1) {
        QueueLine(m_Dialogue.m_SecondWrongAnswer, true);
        QueueLoop(false);
        QueueAnim(character, "SecondClue", false);
        QueueAnim(character, "Idle", true);
        SeqWait(1000);
        QueueClueLine(true);
        QueueAnim(character, "TolloTalk", false);
        QueueStarfishExtra(ClueLine());
        QueueAnim(character, "Idle", true);
        QueueLoop(true);
    } else {
        ShowHighlight();
        QueueLine(m_Dialogue.m_ThirdWrongAnswer, false);
    }
    ++m_iHintCount;
    QueueUnlock();
}

void A5S2QuestionManager::InactivitySequence()
{
    // Queued without a lock, so a tap can cut it. The scene's StopInactivitySequence interrupts it
    // while its flag is set.
    bv::TileAnimation* character = Character();
    QueueAnim(character, "TolloTalk", true);
    QueueLoop(false);
    QueueClueLine(false);
    SeqWait(500);
    QueueStarfishExtra(ClueLine());
    QueueAnim(character, "Idle", true);
    QueueLoop(true);
    SeqPlayVO(m_Dialogue.m_FirstHintEnd);
    // The last item clears the scene's flag, so StopInactivitySequence does nothing once the
    // reminder has ended.
    SeqSequenceItem(new bvfw::ClassFuncSeqItemWithParam<bool>(
        &bvfw::ClassFuncWithParam<A5S2Scene, bool, &A5S2Scene::SetInactivitySequencePlaying>, m_pScene, false));
}

void A5S2QuestionManager::TreasureFound()
{
    QueueLock();
    GameSaveGame* save = GameSaveGame::s_pSaveGame;
    // n is the collectible this round wins: one past the last one won in the save.
    const bv::u32 n = save->GetData_CurrentTreasure() + 1u;
    const bool extra = save->GetData_ExtraTreasures();
    // When none remain, only the all-won lines play and the save does not advance.
    if ((!extra && n > kLastBaseTreasure) || (extra && n > kLastExtraTreasure)) {
        if (!extra) {
            QueueLine(m_Dialogue.m_AllBaseTreasuresWon, false);
        } else {
            QueueLine(m_Dialogue.m_AllTreasuresWon[0], false);
            QueueLine(m_Dialogue.m_AllTreasuresWon[1], false);
        }
    } else {
        // Kept so the X is hidden even if the script is cut short.
        SeqSequenceItem(GameUtil::SetVisibleItem(m_pScene->GetXSpot(), false)->Keep());
        SeqFunction(SceneItem<&A5S2Scene::DisplayTreasureOverlay>(m_pScene));
        // The name is empty past the last collectible; then only the reward line is spoken.
        const std::string& name = m_Dialogue.TreasureName(n, ZKP::CSystem().GetLocale().raw());
        if (!name.empty())
            QueueLine(name, false);
        // GetRandomU32(3) is used directly as the index of one of the three reward lines.
        QueueLine(m_Dialogue.m_Reward[bv::GameHost::GetRandomU32(3)], false);
        SeqFunction(SceneItem<&A5S2Scene::HideTreasureOverlay>(m_pScene));
        KeepLast(m_sequencer);
        // Kept so the save's progress advances even if the script is interrupted.
        SeqFunction(SceneItem<&A5S2Scene::IncrementNextTreasure>(m_pScene));
        KeepLast(m_sequencer);
    }
    SeqState(eRoundComplete);
}

void A5S2QuestionManager::RoundComplete()
{
    bv::TileAnimation* character = Character();
    QueueLock();
    QueueLine(m_Dialogue.m_RoundEnd[0], true);
    QueueLoop(false);
    QueueAnim(character, "SecondClue", false);
    QueueAnim(character, "Idle", true);
    SeqWait(500);
    QueueLine(m_Dialogue.m_RoundEnd[1], true);
    QueueAnim(character, "SecondClue", false);
    QueueAnim(character, "EndNIS", false);
    QueueAnim(character, "Idle", true);
    QueueLoop(true);
    // The wipe fades out with the transition sound. The scene ends only after the wipe's animation
    // finishes, and the done item is kept so nothing can skip the exit.
    SeqSequenceItem(new bvfw::PlayAnimSequenceSeqItem(m_pWipe.get(), bv::HashString("FadeOut"), 0, 0, true));
    SeqSequenceItem(new bvfw::PlayStreamingSoundSeqItem(m_Sfx.m_sScreenTransition.c_str(), kEffectCategory, 0, false,
                                                        kPriority));
    SeqSequenceItem(new bvfw::WaitOnAnimSeqItem(m_pWipe.get()));
    SeqSequenceItem((new DoneSceneSeqItem(bvfw::ExitReason::eDone))->Keep());
}

}  // namespace game
