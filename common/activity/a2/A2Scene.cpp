/*
 * Runs the rock-hopping scene around its question manager and rock field. Enter builds the
 * background, ambients, lava loop, field, Graw, steam, highlight and stylus prompt. Each Update
 * counts down the reminder and steam timers while input is unlocked, drives the question manager's
 * sequencer, lets a touch cut the intro short, updates the field, puffs steam from level 2, and
 * turns Graw's and the intro's callback events into sounds. Touches reset the reminder and go on
 * to the field.
 */
#include "common/activity/a2/A2Scene.h"

#include "common/GameUtil.h"
#include "common/activity/a2/A2Character.h"
#include "common/activity/a2/A2Rock.h"
#include "engine/foundation/AutomationPrintf.h"
#include "engine/foundation/ElapsedTime.h"
#include "engine/foundation/GameHost.h"
#include "engine/foundation/HashString.h"
#include "engine/foundation/Rectangle.h"
#include "engine/graphics/Screen.h"
#include "engine/graphics/ScreenManager.h"
#include "engine/graphics/TileAnimation.h"
#include "engine/sound/MemorySound.h"
#include "engine/sound/SoundManager.h"
#include "engine/sound/StreamingSound.h"
#include "framework/ClassFunc.h"
#include "framework/ClassFuncSeqItem.h"
#include "framework/ClassFuncSeqItemWithParam.h"

namespace game {

namespace {

// Voice lines play here; a touch that cuts the intro stops this category.
constexpr bv::u32 kVoiceCategory = 1;
// The lava loop, steam puffs and Graw's sound effects play here.
constexpr bv::u32 kEffectCategory = 10;
// Countdowns lose 65 raw 16.16 units per millisecond (a second lasts 1008 ms).
constexpr bv::u32 kRawPerMs = 65;
// Steam rises over the first eight rocks only (the near row never steams).
constexpr bv::u32 kSteamRockMask = 7;

constexpr bv::u32 kOrigin = bv::HashString("Origin");
constexpr bv::u32 kIdle = bv::HashString("Idle");
constexpr bv::u32 kSteam = bv::HashString("Steam");
// Graw's sound events arrive on the series hashed from "SoundFX"; the assertion keeps kSoundSeries
// equal to it at compile time.
static_assert(bv::HashString("SoundFX") == A2Scene::kSoundSeries, "callback series");

// In seconds of the countdown: the reminder first fires after 10, then 30 after each replay or
// touch; steam first after 5, then 3 after each puff.
const bv::Fixed kReminderFirst = bv::Fixed(10);
const bv::Fixed kReminderAgain = bv::Fixed(30);
const bv::Fixed kSteamFirst = bv::Fixed(5);
const bv::Fixed kSteamAgain = bv::Fixed(3);

/// A streamed copy that the sound manager owns.
void PlayCopy(const std::string& clip, bv::u32 category)
{
    if (bv::SoundManager::sm_pInstance == nullptr)
        return;
    // The local ends at return, so Play is told (true) to keep its own copy, unlike the lava loop
    // below.
    bv::StreamingSound sound(clip, true);
    bv::SoundManager::sm_pInstance->Play(&sound, category, true);
}

}  // namespace

// Both timers start at their first-time values.
A2Scene::A2Scene(bool firstVisit)
    : GameActivityScene(firstVisit),
      m_QuestionManager(this),
      m_Map(this),
      m_tSteamTimer(kSteamFirst),
      m_tReminderTimer(kReminderFirst)
{
}

A2Scene::~A2Scene()
{
    // Queued items name the character's animation, which the map deletes.
    m_QuestionManager.GetSequencer().Empty();
    // Sounds stop before the lava loop is freed below, since the manager plays that sound without
    // a copy.
    if (bv::SoundManager* sounds = bv::SoundManager::sm_pInstance) {
        sounds->StopAll();
        sounds->StopBackgroundMusic();
    }
    // Removals run in about the reverse of the order Enter adds the animations.
    RemoveAnimation(m_pHighlight);
    RemoveAnimation(m_pStylus);
    RemoveAnimation(m_pSteam);
    RemoveAnimation(m_pGraw);
    m_Map.Unload();
    m_pLavaLoop.reset();
    RemoveAnimation(m_pAmbients);
    RemoveAnimation(m_pBackground);
}

void A2Scene::Enter()
{
    m_pBackground.reset(AddWorldAnimation("A2_Background", bv::Fixed(10)));
    m_pBackground->SetPosition(bv::Vector2());
    m_pBackground->Hold(kIdle);

    m_pAmbients.reset(AddWorldAnimation("A2_Ambients", bv::Fixed(9)));
    m_pAmbients->SetPosition(bv::Vector2());
    m_pAmbients->SetLoop(true);
    m_pAmbients->Play(bv::HashString("A1_BG3_Idle"), 0);

    // Kept and deleted by the scene: played without a copy.
    m_pLavaLoop.reset(new bv::MemorySound("SFX_LavaAmbientLoop", true));
    m_pLavaLoop->SetLoop(true);
    if (bv::SoundManager::sm_pInstance != nullptr)
        bv::SoundManager::sm_pInstance->Play(m_pLavaLoop.get(), kEffectCategory, false);

    m_Map.Load();

    m_pGraw.reset(AddWorldAnimation("A2_Graw", bv::Fixed(5)));
    m_pGraw->SetAnchor(kOrigin);
    // Graw waits at the background's "GrawAppear" point, held on "Ending" and hidden.
    const bv::Vector3 appear = m_pBackground->GetPoint(bv::HashString("GrawAppear"), -1, bv::AnimInfo::kCurrentSequence);
    m_pGraw->SetPosition(bv::Vector2(appear.x, appear.y));
    m_pGraw->Hold(bv::HashString("Ending"));
    m_pGraw->SetVisible(false);

    m_pSteam.reset(AddWorldAnimation("A2_Obstacles", bv::Fixed(4)));
    m_pSteam->SetAnchor(kOrigin);
    m_pSteam->Hold(kSteam);
    m_pSteam->SetVisible(false);
    // No loop: each puff plays once and stops.
    m_pSteam->SetLoop(false);

    m_pHighlight.reset(AddWorldAnimation("A1_Highlight", bv::Fixed(5)));
    m_pHighlight->Hold(kIdle);
    m_pHighlight->SetVisible(false);
    m_pHighlight->SetAnchor(kOrigin);
    m_pHighlight->SetPosition(bv::Vector2());

    m_pStylus.reset(AddWorldAnimation("Stylus", bv::Fixed(3)));
    m_pStylus->SetVisible(false);
    m_pStylus->SetAnchor(kOrigin);
    m_pStylus->SetPosition(StylusPromptCorner());

    // The title layer's own Enter is not wanted here.
    bvfw::ActivityScene::Enter();
}

// Like Enter, goes straight to bvfw::ActivityScene.
void A2Scene::Leave() { bvfw::ActivityScene::Leave(); }

void A2Scene::LockInput()
{
    bvfw::ActivityScene::LockInput();
    // Each lock and unlock writes a line to the automation log.
    bv::AutomationPrintf("Input locked");
}

void A2Scene::UnlockInput()
{
    bvfw::ActivityScene::UnlockInput();
    bv::AutomationPrintf("Input unlocked");
}

void A2Scene::StylusDown(bv::Vector2 p)
{
    GameActivityScene::StylusDown(p);
    // Any touch pushes the next reminder 30 seconds away.
    m_tReminderTimer = kReminderAgain;
    m_Map.StylusDown(p);
}

void A2Scene::StylusUp(bv::Vector2 p)
{
    // Unlike StylusDown, the base class's handler is not called.
    m_tReminderTimer = kReminderAgain;
    m_Map.StylusUp(p);
}

void A2Scene::PressedHint()
{
    // No question is asked during the intro, a set-up or the round end: a
    // hint there would only overwrite the state the flow still needs.
    switch (m_QuestionManager.GetState()) {
    case bvfw::QuestionManager::eIntroduction:
    case bvfw::QuestionManager::eSetupQuestion:
    case bvfw::QuestionManager::eRoundComplete:
    case bvfw::QuestionManager::eLeaving: break;
    default: m_QuestionManager.SetState(bvfw::QuestionManager::ePlayHint); break;
    }
    // The base class sees every press, even the ones ignored above.
    GameActivityScene::PressedHint();
}

// Queues, in order: lock input, show the stylus, its "Show" animation, the prompt voice, a
// one-second wait, hide, unlock.
void A2Scene::QueueStylusPrompt()
{
    A2QuestionManager& m = m_QuestionManager;
    m.SeqFunction(new bvfw::ClassFuncSeqItem(&bvfw::ClassFunc<A2Scene, &A2Scene::LockInput>, this));
    m.SeqSequenceItem(GameUtil::SetVisibleItem(m_pStylus.get(), true));
    // noWait lets the voice start alongside the animation.
    m.SeqAnim(m_pStylus.get(), bv::HashString("Show"), 0, true);
    m.SeqPlayVO(m_Dialogue.m_sStylusPrompt);
    m.SeqWait(1000);
    // Kept: a tap let in by a hop's end may cut the prompt short. Its unlock
    // is not: the script that cut it brings its own.
    m.SeqSequenceItem(GameUtil::SetVisibleItem(m_pStylus.get(), false)->Keep());
    m.SeqFunction(new bvfw::ClassFuncSeqItem(&bvfw::ClassFunc<A2Scene, &A2Scene::UnlockInput>, this));
}

void A2Scene::PuffSteam()
{
    m_tSteamTimer = kSteamAgain;
    // Masking keeps 0 to 7: a random value of 13 gives 13 & 7 = 5.
    const int k = int(bv::GameHost::GetRandomU32(0x7FFFFFFFu) & kSteamRockMask);
    // The hiss plays even when the chosen rock has no animation.
    PlayCopy(m_Sfx.m_sLavaSteam, kEffectCategory);
    const A2Rock* rock = m_Map.GetRock(k);
    if (rock == nullptr || rock->GetTileAnim() == nullptr)
        return;
    m_pSteam->SetPosition(rock->GetTileAnim()->GetPosition());
    // In front of the character when the steam rises behind it on screen.
    const A2Character* character = m_Map.GetCharacter();
    const bool characterBelow = character != nullptr && character->GetPosition().y > m_pSteam->GetPosition().y;
    m_pSteam->SetDepth(characterBelow ? bv::Fixed(6) : bv::Fixed(4));
    m_pSteam->SetVisible(true);
    m_pSteam->Play(kSteam, 0);
}

void A2Scene::Update(bv::u32 dt)
{
    // A 16 ms frame takes 16 × 65 = 1040 raw units; ten seconds (655360 raw) then last about 630
    // such frames.
    const bv::Fixed step = bv::Fixed::FromRaw(bv::s32(bv::ClampElapsedMs(dt) * kRawPerMs));
    // Both timers freeze while input is locked, so scripted sequences never bring a reminder or a
    // puff due.
    if (!IsInputLocked()) {
        m_tReminderTimer = m_tReminderTimer - step;
        if (m_tReminderTimer <= bv::Fixed()) {
            m_QuestionManager.PlayCurrentQuestion();
            // Reset whether or not the question was queued, since PlayCurrentQuestion skips it
            // while voice plays.
            m_tReminderTimer = kReminderAgain;
        }
        if (DPadTriggered())
            QueueStylusPrompt();
        // Only counted here; the level check that decides a puff comes after the field's update.
        m_tSteamTimer = m_tSteamTimer - step;
    }

    // The sequencer runs before the intro check, so a cut-short replaces whatever the intro queued
    // up to this frame.
    m_QuestionManager.GetSequencer().Update(dt);

    const bv::Screen* screen = bv::ScreenManager::GetMainScreen();
    // Only the first touch, newly triggered this frame, and only during the introduction.
    if (screen != nullptr && !screen->m_touchStates.empty() && screen->m_touchStates.front().triggered &&
        m_QuestionManager.GetState() == bvfw::QuestionManager::eIntroduction) {
        if (bv::SoundManager::sm_pInstance != nullptr)
            bv::SoundManager::sm_pInstance->Stop(kVoiceCategory);
        m_QuestionManager.ClearIntro();
        if (A2Character* character = m_Map.GetCharacter()) {
            character->GetTileAnimation()->SetLoop(true);
            // The character is put back at the start in its looping idle, shown, as the intro
            // would have left it.
            m_Map.SetCharPosToStart("Idle");
            character->GetTileAnimation()->SetVisible(true);
        }
    }

    m_Map.Update(dt);

    // At level 1 the timer keeps running down but nothing puffs; PuffSteam sets it back to 3
    // seconds.
    if (m_QuestionManager.GetLevel() > 1 && m_tSteamTimer <= bv::Fixed())
        PuffSteam();

    // Both series go through the same mapping; the series picks the category only.
    GrawCallbacks(kSoundSeries, kEffectCategory);
    GrawCallbacks(kVoiceSeries, kVoiceCategory);
    m_QuestionManager.IntroCallbacks();
    // The title layer's Update (and its own sequencer) does not run here.
    bvfw::ActivityScene::Update(dt);
}

void A2Scene::GrawCallbacks(bv::u32 series, bv::u32 category)
{
    if (!m_pGraw)
        return;
    const bv::u32 value = m_pGraw->GetCallback(series);
    // Zero means no event is pending on this series.
    if (value == 0)
        return;
    // Cleared before playing, so each event sounds once.
    m_pGraw->ClearPendingCallback(series);
    const std::string clip = PlayFeedback(value);
    // Skips the empty result of an unknown value, and any one-character name.
    if (clip.size() > 1)
        PlayCopy(clip, category);
}

std::string A2Scene::PlayFeedback(bv::u32 value)
{
    // The same mapping for both series: the series decides the category only.
    switch (value) {
    case bv::HashString("QTGW0010"): return m_Dialogue.m_sGrawLine1;
    case bv::HashString("QTGW0011"): return m_Dialogue.m_sGrawLine2;
    case bv::HashString("QTGW0012"): return m_Dialogue.m_sGrawLine3;
    case bv::HashString("QTGW0013"): return m_Dialogue.m_sGrawLine4;
    case bv::HashString("SFX_GrawSizzle"): return m_Sfx.m_sGrawSizzle;
    default: return std::string();
    }
}

}  // namespace game
