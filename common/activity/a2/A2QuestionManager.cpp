/*
 * Runs the rock-hopping activity's rounds as scripts on the question manager's sequencer. The
 * constructor fixes the level pair and prepares two close-up animations. SetupQuestion queues the
 * map's set-up steps around a per-pair function from QuestionSetup, which picks the distractors,
 * the answer prefix and the question clip. The feedback handlers answer taps that the map has
 * judged: a wrong tap escalates through a three-step cycle, and RoundComplete queues the round's
 * exit. The jump sequences are built from the Queue helpers, and their kept items survive an
 * interrupt so the character, rocks and input recover.
 */
#include "common/activity/a2/A2QuestionManager.h"

#include "common/GameBadge.h"
#include "common/GameSaveGame.h"
#include "common/GameSceneManager.h"
#include "common/GameUtil.h"
#include "common/activity/a2/A2Character.h"
#include "common/activity/a2/A2Frog.h"
#include "common/activity/a2/A2GraphNode.h"
#include "common/activity/a2/A2Rock.h"
#include "common/activity/a2/A2Scene.h"
#include "engine/foundation/AutomationPrintf.h"
#include "engine/foundation/GameHost.h"
#include "engine/sound/SoundManager.h"
#include "engine/sound/StreamingSound.h"
#include "framework/ClassCheckBoolFuncSeqItem.h"
#include "framework/ClassFunc.h"
#include "framework/ClassFuncSeqItem.h"
#include "framework/ClassFuncSeqItemWithParam.h"
#include "framework/Logger.h"
#include "framework/SyncAnimSeqItem.h"
#include "framework/WaitOnAnimSeqItem.h"

#include <algorithm>
#include <vector>
#include "engine/agent/AnimationContext.h"
#include "engine/foundation/HashString.h"
#include "engine/foundation/Settings.h"
#include "engine/graphics/AnimationEngine.h"
#include "engine/graphics/Screen.h"
#include "engine/graphics/ScreenManager.h"

namespace game {

namespace {

// Voice lines use category 1, which VoicePlaying tests and FeedbackWa stops. The round-end chime
// uses category 12, so RoundComplete's final Stop of category 10 does not cut it.
constexpr bv::u32 kVoiceCategory = 1;
constexpr bv::u32 kEffectCategory = 10;
constexpr bv::u32 kRoundEndCategory = 12;
// Hashed at compile time, so they can serve as sequence ids in the sequencer items below.
constexpr bv::u32 kIdle = bv::HashString("Idle");
constexpr bv::u32 kExit = bv::HashString("Exit");

const char kCorrectAnswerSfx[] = "h_OROM_CorrectAnswerSfx_6";
const char kWrongAnswerSfx[] = "PEL_WrongAnswerSfx";

/// A streamed copy the sound manager owns; an empty name plays nothing.
void PlayNow(const std::string& clip, bv::u32 category)
{
    // Both the empty-string results of the feedback getters and a missing sound manager end here,
    // so callers need no checks of their own.
    if (bv::SoundManager::sm_pInstance == nullptr || clip.empty())
        return;
    bv::StreamingSound sound(clip, true);
    bv::SoundManager::sm_pInstance->Play(&sound, category, true);
}

// Reports false when there is no sound manager, so in that case the praise in FeedbackCa is never
// held back.
bool VoicePlaying()
{
    return bv::SoundManager::sm_pInstance != nullptr && bv::SoundManager::sm_pInstance->IsPlaying(kVoiceCategory);
}

}  // namespace

// Starts true, so the first correct hop is praised. Being static, it is not reset when a new
// manager is built.
bool A2QuestionManager::s_bPlayCAVO = true;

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
    // One level table is used throughout: level 1 has five sublevels and levels 2 and 3 have four
    // each, matching QuestionSetup's arrays and GetQuestionLoggingID.
    SetMaxLevel(3);
    SetSublevelsPerLevel(1, 5);
    SetSublevelsPerLevel(2, 4);
    SetSublevelsPerLevel(3, 4);

    // The debug pair replaces the saved one only inside the table; 1 (and
    // 0, an unset value) keeps what was saved.
    if (const bv::Settings* settings = bv::Settings::s_pSettings) {
        // Example: a setting of 3 with a maximum of 3 selects level 3, while 4 or 1 leaves the
        // saved level.
        const bv::u32 level = settings->GetU32Value("DiraDeza Level");
        if (level > 1 && level <= GetMaxLevel())
            SetLevel(level);
        const bv::u32 sublevel = settings->GetU32Value("DiraDeza SubLevel");
        // Checked against the level now in effect, which may be the debug one. Example: at level
        // 2, a sublevel setting of 5 is refused because level 2 has four sublevels.
        if (sublevel > 1 && sublevel <= GetSublevelsPerLevel(GetLevel()))
            SetSublevel(sublevel);
    }
    // A crafted record may still name a pair outside the table, which has
    // no question to ask.
    const bv::u32 level = std::min<bv::u32>(std::max<bv::u32>(GetLevel(), 1), GetMaxLevel());
    // Example: a saved pair of level 0, sublevel 7 becomes level 1, sublevel 5. Level 9 becomes 3,
    // and its sublevel is then capped at 4.
    const bv::u32 sublevel = std::min<bv::u32>(std::max<bv::u32>(GetSublevel(), 1), GetSublevelsPerLevel(level));
    if (level != GetLevel() || sublevel != GetSublevel()) {
        // Reports both the rejected pair and the pair that will be played.
        bv::AutomationPrintf("A2: level %u sublevel %u outside the table; playing %u, %u", unsigned(GetLevel()),
                             unsigned(GetSublevel()), unsigned(level), unsigned(sublevel));
        SetLevel(level);
        SetSublevel(sublevel);
    }

    // Without a main screen, the centre keeps its default value.
    bv::Vector2 centre;
    if (const bv::Screen* screen = bv::ScreenManager::GetMainScreen())
        centre = bv::Vector2(bv::Fixed(screen->GetDeviceWidth() / 2), bv::Fixed(screen->GetDeviceHeight() / 2));
    bv::AnimationEngine* engine = m_pScene->GetAnimationContext()->m_pEngine;
    bv::TileAnimation* const closeUps[2] = {&m_CUBackgroundAnim, &m_IntroAnim};
    // The close-up background gets depth 2 and the intro 1, so their layering comes from depth,
    // not from the order in which they are added.
    const bv::Fixed depths[2] = {bv::Fixed(2), bv::Fixed(1)};
    for (int i = 0; i < 2; ++i) {
        bv::TileAnimation& animation = *closeUps[i];
        // Each close-up starts anchored at its origin, held on Idle and hidden. Introduction shows
        // them and ClearIntro hides them again.
        animation.SetAnchor(bv::HashString("Origin"));
        animation.SetPosition(centre);
        animation.Hold(bv::HashString("Idle"));
        animation.SetVisible(false);
        animation.SetDepth(depths[i]);
        engine->AddAnimation(&animation);
    }
}

// Dereferences the scene, so the scene and its animation context must still exist when the manager
// is destroyed.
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

// Every queued voice line goes through here into category 1, which FeedbackWa's Stop and
// PlayCurrentQuestion's check both cover.
void A2QuestionManager::SeqPlayVO(std::string clip) { SeqStreamingSound(std::move(clip), false, kVoiceCategory); }

// The handlers that have nothing to do in this activity.
void A2QuestionManager::Setup() {}
// Flow is driven by SetupQuestion, the Feedback handlers and RoundComplete instead.
void A2QuestionManager::Instruction() {}
void A2QuestionManager::AskQuestion() {}
void A2QuestionManager::ProcessAnswer() {}
void A2QuestionManager::FeedbackComplete() {}

// ---------------------------------------------------------------------------
// The question flow

void A2QuestionManager::WaitForAnswer()
{
    // Input opens only when the sequencer reaches this kept item, so taps stay locked through the
    // queued set-up, and an interrupt cannot drop the unlock.
    SeqFunction(KeptCall<A2Scene, &A2Scene::UnlockInput>(m_pScene));
}

void A2QuestionManager::SetupQuestion()
{
    // Locked here and opened again by the item that WaitForAnswer queues.
    m_pScene->LockInput();
    m_questionLoggingId = bv::u32(GetQuestionLoggingID());
    // Both runs and the wrong-answer step restart with each question.
    SetCaRun(0);
    SetWaRun(0);
    m_iWaStep = 0;
    // Every round is judged by itself: the level rules want two rounds.
    SetRoundCount(2);
    A2Map& map = m_pScene->GetMap();
    // Passed to the map before the queued steps run, so Reset and the display steps see this
    // level.
    map.SetLevel(int(GetLevel()));

    // Order matters: Reset, then clearing the list, then the setup function adds distractors, and
    // only then DisplayDistractors, which needs at least one. Every function in QuestionSetup's
    // tables adds at least one.
    QueueCall<A2Map, &A2Map::Reset>(&map);
    QueueCall<A2Map, &A2Map::ClearDistractorList>(&map);
    // Waits for rock 0's animation, started by Reset, before symbols change. This wait is skipped
    // when the rocks are not loaded.
    if (A2Rock* first = map.GetRock(0))
        SeqSequenceItem(new bvfw::WaitOnAnimSeqItem(first->GetTileAnim()));
    // The function is chosen now but runs only when the sequencer reaches it.
    if (bvfw::ClassFuncSeqItem::Function setup = QuestionSetup(GetLevel(), GetSublevel()))
        SeqFunction(new bvfw::ClassFuncSeqItem(setup, this));
    QueueCall<A2Map, &A2Map::DisplayDistractors>(&map);
    QueueCall<A2Map, &A2Map::DisplayPath>(&map);
    // Queues the clips when reached, so they play behind the items below.
    QueueCall<A2QuestionManager, &A2QuestionManager::PlayCurrentQuestion>(this);
    QueueCall<A2Map, &A2Map::KivvetFly>(&map);
    SeqState(eWaitForAnswer);
}

// Static tables of member thunks. Example: level 2, sublevel 3 gives kLevel2[2], Level_2_3.
bvfw::ClassFuncSeqItem::Function A2QuestionManager::QuestionSetup(bv::u32 level, bv::u32 sublevel)
{
    typedef A2QuestionManager Q;
    static const bvfw::ClassFuncSeqItem::Function kLevel1[] = {
        &bvfw::ClassFunc<Q, &Q::Level_1_1>, &bvfw::ClassFunc<Q, &Q::Level_1_2>, &bvfw::ClassFunc<Q, &Q::Level_1_3>,
        &bvfw::ClassFunc<Q, &Q::Level_1_4>, &bvfw::ClassFunc<Q, &Q::Level_1_5>};
    static const bvfw::ClassFuncSeqItem::Function kLevel2[] = {
        &bvfw::ClassFunc<Q, &Q::Level_2_1>, &bvfw::ClassFunc<Q, &Q::Level_2_2>, &bvfw::ClassFunc<Q, &Q::Level_2_3>,
        &bvfw::ClassFunc<Q, &Q::Level_2_4>};
    static const bvfw::ClassFuncSeqItem::Function kLevel3[] = {
        &bvfw::ClassFunc<Q, &Q::Level_3_1>, &bvfw::ClassFunc<Q, &Q::Level_3_2>, &bvfw::ClassFunc<Q, &Q::Level_3_3>,
        &bvfw::ClassFunc<Q, &Q::Level_3_4>};
    // Rejects sublevel 0 before subtracting 1, which would otherwise wrap the unsigned index.
    if (sublevel < 1)
        return nullptr;
    if (level == 1 && sublevel <= 5)
        return kLevel1[sublevel - 1];
    if (level == 2 && sublevel <= 4)
        return kLevel2[sublevel - 1];
    if (level == 3 && sublevel <= 4)
        return kLevel3[sublevel - 1];
    return nullptr;
}

// Maps each pair to an id: 1-1 gives 1, 1-2 to 1-5 give 4 to 7, level 2 gives 8 to 11 and level 3
// gives 12 to 15, so 2 and 3 never occur. Example: 3-2 gives 2 + 11 = 13. Pairs outside the table
// give 0.
int A2QuestionManager::GetQuestionLoggingID()
{
    const bv::u32 level = GetLevel();
    const bv::u32 sublevel = GetSublevel();
    if (level == 1 && sublevel == 1)
        return 1;
    if (level == 1 && sublevel >= 2 && sublevel <= 5)
        return int(sublevel) + 2;
    if (level == 2 && sublevel >= 1 && sublevel <= 4)
        return int(sublevel) + 7;
    if (level == 3 && sublevel >= 1 && sublevel <= 4)
        return int(sublevel) + 11;
    return 0;
}

// Stores the question as a pointer into m_Dialogue, so nothing is copied. The path prefix is a
// table entry, which DisplayPath needs because it matches by pointer.
void A2QuestionManager::SetQuestion(AssetPrefixes::EAssetPrefixes path,
                                    std::initializer_list<AssetPrefixes::EAssetPrefixes> distractors,
                                    const std::string* question)
{
    A2Map& map = m_pScene->GetMap();
    for (AssetPrefixes::EAssetPrefixes d : distractors)
        map.AddDistractor(A2Map::GetAssetPrefix(d));
    m_pQuestionVO = question;
    map.SetCurrentCANamePrefix(A2Map::GetAssetPrefix(path));
}

// Numbers are 1-based: number 3 uses m_NumberVOs[2]. Callers here pass 1 to 29 via NumberPrefix,
// but only 1 to 9 reach this function.
void A2QuestionManager::SetNumberQuestion(int number, std::initializer_list<AssetPrefixes::EAssetPrefixes> distractors)
{
    SetQuestion(AssetPrefixes::NumberPrefix(number), distractors, m_Dialogue.m_NumberVOs[size_t(number - 1)]);
}

namespace {

using namespace AssetPrefixes;

// Only used through a modulo: Draw() % 3 + 1 in Level_2_1 gives a number from 1 to 3.
bv::u32 Draw() { return bv::GameHost::GetRandomU32(2147483647u); }

// Example draw of 2: the start is 3 for Level_3_1, 7 for 3_2 (9 - 2), 12 for 3_3 and 17 for 3_4.
int CountStart() { return int(bv::GameHost::GetRandomU32(4)); }

}  // namespace

// The eIdle distractor is the one prefix AddDistractor keeps as is, so the other rocks show the
// idle face.
void A2QuestionManager::Level_1_1() { SetQuestion(eTriangle, {eIdle}, &m_Dialogue.m_sTriangleQuestion); }
void A2QuestionManager::Level_1_2() { SetQuestion(eTriangle, {eSquare, eCircle}, &m_Dialogue.m_sTriangleQuestion); }
void A2QuestionManager::Level_1_3() { SetQuestion(eCircle, {eSquare, eTriangle}, &m_Dialogue.m_sCircleQuestion); }
void A2QuestionManager::Level_1_4() { SetQuestion(eSquare, {eCircle, eTriangle}, &m_Dialogue.m_sSquareQuestion); }
void A2QuestionManager::Level_1_5() { SetNumberQuestion(3, {eCircle, eTriangle, eSquare}); }
void A2QuestionManager::Level_2_1() { SetNumberQuestion(int(Draw() % 3) + 1, {eCircle, eTriangle, eSquare}); }
void A2QuestionManager::Level_2_2() { SetNumberQuestion(int(Draw() % 3) + 1, {eA, eB, eC}); }
// Example: a draw of 7 gives 7 % 6 = 1, so the number 5 is asked. The range is 4 to 9.
void A2QuestionManager::Level_2_3() { SetNumberQuestion(int(Draw() % 6) + 4, {eA, eB, eC}); }

void A2QuestionManager::Level_2_4()
{
    // Example: n = 4 adds distractors 1, 2, 3 and 5 to 9, which is eight numbers.
    const int n = int(Draw() % 9) + 1;
    A2Map& map = m_pScene->GetMap();
    for (int other = 1; other <= 9; ++other)
        if (other != n)
            map.AddDistractor(A2Map::GetAssetPrefix(NumberPrefix(other)));
    // Empty list, because the distractors were already added above.
    SetNumberQuestion(n, {});
}

void A2QuestionManager::Level_3_1()
{
    SetQuestion(NumberPrefix(CountStart() + 1), {eIdle}, &m_Dialogue.m_sCountUpQuestion);
}

void A2QuestionManager::Level_3_2()
{
    SetQuestion(NumberPrefix(9 - CountStart()), {eIdle}, &m_Dialogue.m_sCountDownQuestion);
}

void A2QuestionManager::Level_3_3()
{
    // The ten prefixes 20 to 29 are added before the question, so the teen path starting at 10 +
    // draw is surrounded by twenties.
    AddTwenties();
    SetQuestion(NumberPrefix(CountStart() + 10), {}, &m_Dialogue.m_sCountUpQuestion);
}

void A2QuestionManager::Level_3_4()
{
    AddTwenties();
    SetQuestion(NumberPrefix(19 - CountStart()), {}, &m_Dialogue.m_sCountDownQuestion);
}

// Adds prefixes for 20 through 29 in ascending order.
void A2QuestionManager::AddTwenties()
{
    A2Map& map = m_pScene->GetMap();
    for (int n = 20; n <= 29; ++n)
        map.AddDistractor(A2Map::GetAssetPrefix(NumberPrefix(n)));
}

// Reached as a queued item, from wrong taps and from hints, so a voice line already playing
// suppresses it rather than doubling it.
void A2QuestionManager::PlayCurrentQuestion()
{
    // No question set (never, with a valid level pair): nothing to say.
    if (m_pQuestionVO == nullptr)
        return;
    if (bv::SoundManager::sm_pInstance != nullptr && bv::SoundManager::sm_pInstance->IsPlaying(kVoiceCategory))
        return;
    const bv::u32 level = GetLevel();
    // Sublevel 1-5 and all of level 2 are number questions and get the number lead-in. Level 3
    // counts and gets the count lead-in. Other level 1 pairs get no lead-in.
    if ((level == 1 && GetSublevel() == 5) || level == 2)
        SeqPlayVO(m_Dialogue.m_sNumberLeadIn);
    else if (level == 3)
        SeqPlayVO(m_Dialogue.m_sCountLeadIn);
    SeqPlayVO(*m_pQuestionVO);
}

// The crossing count picks the praise list of the character now crossing: 0, 1 or 2. Three or more
// crossings give no line.
std::string A2QuestionManager::GetProperCaFeedback()
{
    bv::RandomExhaustiveList<const std::string*>* list = nullptr;
    switch (m_pScene->GetMap().GetCrossing()) {
    case 0: list = &m_Dialogue.m_QuinPraise; break;
    case 1: list = &m_Dialogue.m_TaviPraise; break;
    case 2: list = &m_Dialogue.m_TolloPraise; break;
    default: return std::string();
    }
    const std::string* line = list->GetNext();
    // A null from GetNext becomes the empty string, which PlayNow ignores.
    return line != nullptr ? *line : std::string();
}

// Crossing 0 uses entries 0 to 1, crossing 1 uses entries 2 to 3 and crossing 2 uses entries 4 to
// 6. Example: crossing 2 with Draw() = 5 gives 4 + 5 % 3 = 6.
std::string A2QuestionManager::GetProperWaFeedback()
{
    const std::vector<const std::string*>& lines = m_Dialogue.m_WrongAnswerVOs;
    size_t entry = 0;
    switch (m_pScene->GetMap().GetCrossing()) {
    case 0: entry = Draw() % 2; break;
    case 1: entry = 2 + Draw() % 2; break;
    case 2: entry = 4 + Draw() % 3; break;
    default: return std::string();
    }
    return entry < lines.size() ? *lines[entry] : std::string();
}

// Speaks the number on the rock under the graph's current node, with no effect when there is no
// current node or rock.
void A2QuestionManager::PlayNumberUnderCharacter(bv::u32 category)
{
    A2Map& map = m_pScene->GetMap();
    const A2GraphNode* node = map.GetGraph().GetCurrentNode();
    const A2Rock* rock = node != nullptr ? map.GetRock(node->GetID()) : nullptr;
    if (rock == nullptr)
        return;
    const int number = rock->m_iNumber;
    // Example: a rock number of 0, or one beyond the clip list, plays nothing.
    if (number >= 1 && size_t(number) <= m_Dialogue.m_NumberVOs.size())
        PlayNow(*m_Dialogue.m_NumberVOs[size_t(number - 1)], category);
}

// Hides the highlight and holds it on its first Idle frame, both as kept items.
void A2QuestionManager::HideHighlight()
{
    bv::TileAnimation* highlight = m_pScene->GetHighlight();
    // Kept: a wrong tap once the hop has ended must not leave the old rock lit.
    SeqSequenceItem(GameUtil::SetVisibleItem(highlight, false)->Keep());
    (*SeqHold(highlight, kIdle, 0))->Keep();
}

// A correct hop resets the hint count and the wrong-tap cycle, so escalation starts over on the
// next rock.
void A2QuestionManager::FeedbackCa()
{
    m_iHintCount = 0;
    m_iWaStep = 0;
    m_pScene->LockInput();
    m_bHintPlaying = false;
    HideHighlight();
    PlayNow(kCorrectAnswerSfx, kEffectCategory);

    // In level 2 the first correct hop speaks the question's number clip once. Later correct hops
    // under level 2 speak the rock's number instead, because this file never clears the flag.
    if (GetLevel() == 2 && !m_bNumberSpoken) {
        m_bNumberSpoken = true;
        if (m_pQuestionVO != nullptr)
            PlayNow(*m_pQuestionVO, kEffectCategory);
    } else {
        PlayNumberUnderCharacter(kEffectCategory);
    }

    // Every second correct hop is praised, across rounds too.
    if (!VoicePlaying() && s_bPlayCAVO)
        PlayNow(GetProperCaFeedback(), kVoiceCategory);
    // Toggles even when the praise was held back by a playing voice: true praises, false skips,
    // then true praises again.
    s_bPlayCAVO = !s_bPlayCAVO;

    GameQuestionManager::FeedbackCa();
    // The first tap on the next hop counts, whatever happened on this one.
    m_bFirstAttempt = true;
    // The run is read after the base handler has run.
    if (GetCaRun() == 6)
        GameSceneManager::Get()->AwardBadge(GameBadge::eBadge20);
}

// Taps while input is locked, for example during a hop or sequence, are ignored and do not advance
// the cycle.
void A2QuestionManager::FeedbackWa()
{
    if (m_pScene->IsInputLocked())
        return;
    m_pScene->LockInput();
    // Drops queued items that are not kept, and stops the voice, so the new feedback is not queued
    // behind old lines.
    m_sequencer.Interrupt();
    m_bHintPlaying = false;
    if (bv::SoundManager::sm_pInstance != nullptr)
        bv::SoundManager::sm_pInstance->Stop(kVoiceCategory);
    PlayNow(kWrongAnswerSfx, kEffectCategory);

    // Example of four wrong taps in a row: feedback plus question, then question, then the
    // highlighted next rock, then the cycle restarts.
    switch (m_iWaStep) {
    case 0:
        PlayNow(GetProperWaFeedback(), kVoiceCategory);
        PlayCurrentQuestion();
        break;
    case 1: PlayCurrentQuestion(); break;
    default: HighlightNextRock(); break;
    }
    m_iWaStep = m_iWaStep >= 2 ? 0 : m_iWaStep + 1;

    GameQuestionManager::FeedbackWa();
    bv::AutomationPrintf("=================Sequencing unlock in QMAN WA=================");
    // Not kept: a fail jump that follows replaces this script, unlock included.
    QueueCall<A2Scene, &A2Scene::UnlockInput>(m_pScene);
}

// The back of the path is the next rock, so the highlight moves to that rock's x and y and loops
// Idle while the hint line is queued.
void A2QuestionManager::HighlightNextRock()
{
    A2Map& map = m_pScene->GetMap();
    if (map.GetPath().empty())
        return;
    const A2Rock* rock = map.GetRock(map.GetPath().back()->GetID());
    if (rock == nullptr || rock->GetTileAnim() == nullptr)
        return;
    const bv::Vector3 at = rock->GetTileAnim()->GetPosition();
    PlayNow(m_Sfx.m_sPixieDust, kEffectCategory);
    bv::TileAnimation* highlight = m_pScene->GetHighlight();
    highlight->SetPosition(bv::Vector2(at.x, at.y));
    highlight->SetVisible(true);
    highlight->Play(kIdle, 0);
    highlight->SetLoop(true);
    SeqPlayVO(m_Dialogue.m_sHint);
}

// The flag refuses a second hint until the kept item below, FeedbackCa or FeedbackWa clears it.
void A2QuestionManager::PlayHint()
{
    if (m_bHintPlaying)
        return;
    m_bHintPlaying = true;
    GameQuestionManager::PlayHint();
    if (!m_pScene->IsInputLocked()) {
        // The first hint repeats the question and later hints point at the next rock. The count
        // advances only while input is open.
        if (m_iHintCount == 0)
            PlayCurrentQuestion();
        else if (!m_pScene->GetMap().GetPath().empty())
            HighlightNextRock();
        ++m_iHintCount;
    }
    // Kept: a fail jump or a wrong tap must not leave the hint refused.
    SeqSequenceItem((new bvfw::ClassFuncSeqItemWithParam<bool>(
        &bvfw::ClassFuncWithParam<A2QuestionManager, bool, &A2QuestionManager::SetHintPlaying>, this, false))->Keep());
}

// Everything from hiding the character onward is queued, but the flag, the steam timer and the
// frog's state change at once.
void A2QuestionManager::RoundComplete()
{
    m_pScene->LockInput();
    HideHighlight();
    PlayNow(kCorrectAnswerSfx, kRoundEndCategory);
    if (GetLevel() == 3)
        PlayNumberUnderCharacter(kVoiceCategory);

    A2Map& map = m_pScene->GetMap();
    // Example: after three crossings, entry 2 is spoken. With no crossing, the index is -1 and is
    // skipped.
    const int done = map.GetCrossing() - 1;
    if (done >= 0 && size_t(done) < m_Dialogue.m_CrossingDoneVOs.size())
        SeqPlayVO(*m_Dialogue.m_CrossingDoneVOs[size_t(done)]);
    // Waits 250 ms before the character is hidden.
    SeqWait(250);
    if (A2Character* character = map.GetCharacter())
        SeqSequenceItem(GameUtil::SetVisibleItem(character->GetTileAnimation(), false));

    // No more steam, and the parrot's signs fall silent.
    m_pScene->SteamTimer() = bv::Fixed(1000);
    bv::TileAnimation* parrot = &map.GetParrot();
    SeqSequenceItem(GameUtil::SetLoopItem(parrot, false));
    map.SetRoundOver(true);
    // Levels with a frog deactivate it and push its hop timer out, then queue the parrot's exit
    // followed by the frog jumping off. Level 1 has only the parrot's exit.
    if (A2Frog* frog = map.GetFrog()) {
        frog->m_bActive = false;
        SeqAnim(parrot, kExit, 0, false);
        SeqSequenceItem(GameUtil::SetVisibleItem(parrot, false));
        frog->m_tHopTimer = bv::Fixed(1000);
        bv::TileAnimation* body = frog->GetTileAnimation();
        SeqSequenceItem(GameUtil::SetLoopItem(body, false));
        SeqAnim(body, bv::HashString("Frog_JumpOff"), 0, false);
        SeqSequenceItem(GameUtil::SetVisibleItem(body, false));
    } else {
        SeqAnim(parrot, kExit, 0, false);
        SeqSequenceItem(GameUtil::SetVisibleItem(parrot, false));
    }
    bv::TileAnimation* graw = m_pScene->GetGraw();
    SeqSequenceItem(GameUtil::SetVisibleItem(graw, true));
    SeqAnim(graw, bv::HashString("Ending"), 0, false);

    const bv::u32 level = GetLevel();
    const bv::u32 sublevel = GetSublevel();
    GameSceneManager* scenes = GameSceneManager::Get();
    // Each award is tied to one pair: 2-4, 3-1 and 3-4.
    if (level == 2 && sublevel == 4)
        scenes->AwardAchievement(GameBadge::eAchievement15);
    else if (level == 3 && sublevel == 1)
        scenes->AwardAchievement(GameBadge::eAchievement16);
    else if (level == 3 && sublevel == 4)
        scenes->AwardBadge(GameBadge::eBadge21);

    // Stops effect sounds before the base handler. The chime above is in category 12 and keeps
    // playing.
    if (bv::SoundManager::sm_pInstance != nullptr)
        bv::SoundManager::sm_pInstance->Stop(kEffectCategory);
    GameQuestionManager::RoundComplete();
    SeqState(eLeaving);
}

// ---------------------------------------------------------------------------
// Fast track: built, though nothing calls it.

void A2QuestionManager::CheckForFastTrack()
{
    const bv::u32 rounds = GetRoundCount();
    if (rounds != 2 && rounds != 0)
        return;
    if (GetCaRun() == 4)
        m_iFastTrack = 1;
    else if (GetWaRun() == 4)
        m_iFastTrack = -1;
}

// Example: 1-5 moves to 2-1. At 3-4, the top of the table, the pair is only stored and no level-up
// is shown.
void A2QuestionManager::FastTrackUp()
{
    SetRound(0);
    SetRoundCount(0);
    const bv::u32 level = GetLevel();
    const bv::u32 sublevel = GetSublevel();
    if (sublevel < GetSublevelsPerLevel(level)) {
        SetSublevel(sublevel + 1);
    } else if (level < GetMaxLevel()) {
        SetLevel(level + 1);
        SetSublevel(1);
    } else {
        StoreLevelAndSublevel();
        return;
    }
    GameSceneManager::Get()->ShowLevelUp();
    bvfw::Logger::sm_pInstance->LogLevelUp(uint8_t(GetLevel()), uint8_t(GetSublevel()));
    StoreLevelAndSublevel();
}

// Example: 2-1 moves to 1-5, the last sublevel of level 1. At 1-1 the pair is only stored.
void A2QuestionManager::FastTrackDown()
{
    SetRound(0);
    SetRoundCount(0);
    const bv::u32 level = GetLevel();
    const bv::u32 sublevel = GetSublevel();
    if (level == 1 && sublevel == 1) {
        StoreLevelAndSublevel();
        return;
    }
    if (sublevel == 1) {
        SetLevel(level - 1);
        SetSublevel(GetSublevelsPerLevel(level - 1));
    } else {
        SetSublevel(sublevel - 1);
    }
    bvfw::Logger::sm_pInstance->LogLevelDown(uint8_t(GetLevel()), uint8_t(GetSublevel()));
    StoreLevelAndSublevel();
}

void A2QuestionManager::StoreLevelAndSublevel()
{
    GameSaveGame& record = *GameSaveGame::s_pSaveGame;
    // Levels are stored per activity, at the offset of this activity's id from the first activity
    // id, as single bytes.
    const int index = int(GetActivityId()) - int(kFirstActivityId);
    record.SetData_ActivityLevel(index, uint8_t(GetLevel()));
    record.SetData_ActivitySublevel(index, uint8_t(GetSublevel()));
}

// ---------------------------------------------------------------------------
// The scripted sequences

void A2QuestionManager::Introduction()
{
    // Input stays locked for the whole intro. The final state change hands over to SetupQuestion.
    m_pScene->LockInput();
    A2Map& map = m_pScene->GetMap();
    A2Character* character = map.GetCharacter();
    if (character == nullptr)
        return;
    bv::TileAnimation* c = character->GetTileAnimation();
    SeqSequenceItem(GameUtil::SetVisibleItem(c, true));
    SeqSequenceItem(GameUtil::SetLoopItem(c, false));
    // The character appears with "Enter", then after 1.5 s moves to its start with "IdleTalk".
    SeqSequenceItem(new bvfw::ClassFuncSeqItemWithParam<const char*>(
        &bvfw::ClassFuncWithParam<A2Map, const char*, &A2Map::SetCharPosToAppear>, &map, "Enter"));
    SeqWait(1500);
    SeqSequenceItem(new bvfw::ClassFuncSeqItemWithParam<const char*>(
        &bvfw::ClassFuncWithParam<A2Map, const char*, &A2Map::SetCharPosToStart>, &map, "IdleTalk"));
    // The intro always shows the heroine.
    SeqStreamingSound(m_Dialogue.m_sIntro1, true, kVoiceCategory);
    const std::vector<bv::u32> talk = {bv::HashString("Quin_LeanBack"), bv::HashString("Quin_Point"),
                                       bv::HashString("Quin_Idle8Talk"), bv::HashString("Quin_TwoArms")};
    // The heroine's four talk animations are synced to the first intro line. The close-ups then
    // carry the second and third lines.
    SeqSequenceItem(new bvfw::SyncAnimSeqItem(c, talk));
    SeqSequenceItem(GameUtil::SetVisibleItem(&m_CUBackgroundAnim, true));
    SeqSequenceItem(GameUtil::SetVisibleItem(&m_IntroAnim, true));
    SeqStreamingSound(m_Dialogue.m_sIntro2, true, kVoiceCategory);
    SeqSequenceItem(new bvfw::SyncAnimSeqItem(&m_IntroAnim, std::vector<bv::u32>{kIdle}));
    SeqStreamingSound(m_Dialogue.m_sIntro3, true, kVoiceCategory);
    SeqSequenceItem(new bvfw::SyncAnimSeqItem(&m_IntroAnim, std::vector<bv::u32>{bv::HashString("Idle2")}));
    SeqSequenceItem(GameUtil::SetVisibleItem(&m_CUBackgroundAnim, false));
    SeqSequenceItem(GameUtil::SetVisibleItem(&m_IntroAnim, false));
    SeqAnim(c, bv::HashString("Quin_Idle"), 0, false);
    SeqSequenceItem(GameUtil::SetLoopItem(c, true));
    // Tagged with kIntroEndId so ClearIntro can end the intro by terminating this item.
    SeqState(eSetupQuestion, kIntroEndId);
}

// Sets what the interrupted items would have set: both close-ups hidden and the intro held on
// Idle. It then changes state at once instead of through the sequencer.
void A2QuestionManager::ClearIntro()
{
    // The cut-short ends the intro itself; what other scripts keep stays.
    m_sequencer.TerminateItemID(kIntroEndId, true);
    m_sequencer.Interrupt();
    m_CUBackgroundAnim.SetVisible(false);
    m_IntroAnim.SetVisible(false);
    m_IntroAnim.Hold(kIdle);
    if (bv::SoundManager::sm_pInstance != nullptr)
        bv::SoundManager::sm_pInstance->Stop(kEffectCategory);
    SetState(eSetupQuestion);
}

void A2QuestionManager::IntroCallbacks()
{
    // Each pending sound event is cleared after it is read, so it is handled once. A clip shorter
    // than two characters plays nothing.
    const bv::u32 value = m_IntroAnim.GetCallback(A2Scene::kSoundSeries);
    if (value == 0)
        return;
    m_IntroAnim.ClearPendingCallback(A2Scene::kSoundSeries);
    const std::string clip = PlayFeedback(value);
    if (clip.size() > 1)
        PlayNow(clip, kEffectCategory);
}

// The intro's events name no clip: they are only consumed.
std::string A2QuestionManager::PlayFeedback(bv::u32) { return std::string(); }

// Waits for any jump in progress, marks the next jump as the one to land, hops up, waits again,
// then plays the character's prefixed "Exit" once, with looping off.
void A2QuestionManager::FinalJumpSequence(A2Character* character, A2GraphNode*, A2Rock*, int)
{
    m_pScene->LockInput();
    bv::TileAnimation* c = character->GetTileAnimation();
    QueueWhileJumping(character);
    SeqSequenceItem(new bvfw::ClassFuncSeqItemWithParam<bool>(
        &bvfw::ClassFuncWithParam<A2Character, bool, &A2Character::SetJumpToLand>, character, true));
    QueueJump(character, eUp);
    QueueWhileJumping(character);
    SeqSequenceItem(GameUtil::SetLoopItem(c, false));
    SeqAnim(c, bv::HashString((std::string(character->GetCharPrefix()) + "Exit").c_str()), 0, false);
    // No unlock: the next crossing's set-up or the round end follows.
}

void A2QuestionManager::FailJumpSequence(A2Character* character, A2GraphNode* tappedNode, A2GraphNode* currentNode,
                                         A2Rock* tappedRock, A2Rock* currentRock)
{
    // A diagonal or absent neighbour returns before input is locked, so input is left as it was.
    const ENeighbours there = currentNode->GetNeighbourDirection(tappedNode);
    // Only a straight neighbour is hopped onto.
    if (there != eUp && there != eRight && there != eDown && there != eLeft)
        return;
    m_pScene->LockInput();
    m_sequencer.Interrupt();
    A2Map& map = m_pScene->GetMap();
    bv::TileAnimation* c = character->GetTileAnimation();
    bv::TileAnimation* t = tappedRock->GetTileAnim();
    // The character steps onto the tapped rock, which wobbles, then steps back by the reverse
    // direction. The kept steps mean an interrupt still leaves the rock's symbol held, the
    // character on its own rock, the fail flag cleared and input unlocked.
    QueueFailSequence(character, true);
    QueueJump(character, there);
    SeqSequenceItem(new bvfw::WaitOnAnimSeqItem(c));
    QueueStandOn(map, tappedRock);
    SeqAnim(t, bv::HashString("Wobble"), 0, false);
    SeqSequenceItem(new bvfw::WaitOnAnimSeqItem(t));
    (*SeqHold(t, bv::HashString(tappedRock->GetAnimString().c_str()), 0))->Keep();
    QueueJump(character, tappedNode->GetNeighbourDirection(currentNode));
    SeqSequenceItem(new bvfw::WaitOnAnimSeqItem(c));
    QueueStandOn(map, currentRock, true);
    QueueFailSequence(character, false);
    SeqFunction(KeptCall<A2Scene, &A2Scene::UnlockInput>(m_pScene));
}

// The character plays its prefixed "Frog" reaction and then returns to Idle. The Idle, the loop
// and the unlock are kept, so an interrupt still leaves it idling with input open.
void A2QuestionManager::FirstRockFrogContactSequence(A2Character* character)
{
    m_pScene->LockInput();
    m_sequencer.Interrupt();
    bv::TileAnimation* c = character->GetTileAnimation();
    const std::string prefix = character->GetCharPrefix();
    QueueFailSequence(character, true);
    SeqSequenceItem(GameUtil::SetLoopItem(c, false));
    SeqAnim(c, bv::HashString((prefix + "Frog").c_str()), 0, false);
    (*SeqAnim(c, bv::HashString((prefix + "Idle").c_str()), 0, true))->Keep();
    SeqSequenceItem(GameUtil::SetLoopItem(c, true)->Keep());
    QueueFailSequence(character, false);
    SeqFunction(KeptCall<A2Scene, &A2Scene::UnlockInput>(m_pScene));
}

// The direction item comes first, so the direction is in place when the queued PlayJump runs.
void A2QuestionManager::QueueJump(A2Character* character, ENeighbours direction)
{
    SeqSequenceItem(new bvfw::ClassFuncSeqItemWithParam<ENeighbours>(
        &bvfw::ClassFuncWithParam<A2Character, ENeighbours, &A2Character::SetJumpDirection>, character, direction));
    QueueCall<A2Character, &A2Character::PlayJump>(character);
}

// Gates the items that follow on the character's GetJumping result.
void A2QuestionManager::QueueWhileJumping(A2Character* character)
{
    SeqRetBoolFunction(new bvfw::ClassCheckBoolFuncSeqItem(
        &bvfw::ClassReturnFunc<A2Character, &A2Character::GetJumping>, character, 0, false));
}

// Only the closing item is kept, so an interrupt cannot leave the character stuck in a fail
// sequence.
void A2QuestionManager::QueueFailSequence(A2Character* character, bool on)
{
    bvfw::SequencerItem* item = new bvfw::ClassFuncSeqItemWithParam<bool>(
        &bvfw::ClassFuncWithParam<A2Character, bool, &A2Character::SetFailSequence>, character, on);
    // The end of a fail sequence gives the character back to its own update.
    SeqSequenceItem(on ? item : item->Keep());
}

// FailJumpSequence keeps only the step back onto the current rock, not the step onto the tapped
// rock.
void A2QuestionManager::QueueStandOn(A2Map& map, A2Rock* rock, bool kept)
{
    bvfw::SequencerItem* item = new bvfw::ClassFuncSeqItemWithParam<A2Rock*>(
        &bvfw::ClassFuncWithParam<A2Map, A2Rock*, &A2Map::SetCharPosToRockAndIdle>, &map, rock);
    SeqSequenceItem(kept ? item->Keep() : item);
}

}  // namespace game
