/*
 * Runs one counting round. The constructor chooses reward mode and speaker from the last finished
 * scene, places the background, draws the round and queues IntroOver on the question manager's
 * sequencer; IntroOver later lays out one TreasureObject per drawn kind. Taps go to the manager,
 * which calls back GetCAVo and CorrectAnswer. Update drives the sequencer and the idle reminders.
 * Once the round is done, the script is empty and the counter has stopped, Update ends the scene.
 * The destructor empties the script before it stops sound and unloads.
 */
#include "common/activity/a8/A8Scene.h"

#include "common/ClipSound.h"
#include "common/GameSceneManager.h"
#include "common/activity/a8/TreasureObject.h"
#include "engine/foundation/FixedPoint.h"
#include "engine/foundation/GameHost.h"
#include "engine/foundation/HashString.h"
#include "engine/graphics/AnimInfo.h"
#include "engine/graphics/Screen.h"
#include "engine/graphics/ScreenManager.h"
#include "engine/graphics/TileAnimation.h"
#include "engine/sound/SoundManager.h"
#include "framework/Button.h"
#include "framework/ClassFunc.h"
#include "framework/ClassFuncSeqItemWithParam.h"
#include "framework/ExitReason.h"

#include <cstdint>
#include <string>

namespace game {

namespace {

constexpr bv::u32 kVoiceCategory = 1;
constexpr bv::u32 kEffectCategory = 10;
constexpr bv::u32 kOrigin = bv::HashString("Origin");
constexpr bv::u32 kIdle = bv::HashString("Idle");
// A frame longer than this is a suspend: the counter's seconds must not wrap.
constexpr bv::u32 kMaxFrameMs = 32767;

// Speakers of the count lines, by rotation mod 3.
constexpr bv::u32 kCrew = 0;
constexpr bv::u32 kHero = 1;
constexpr bv::u32 kHeroine = 2;

/// Who counts after each previous scene: the crew member whose lines
/// introduce the round (every id but the exploration screens keeps one
/// speaker throughout).
bv::u32 FixedSpeaker(bv::u32 previousScene)
{
    // Scene 12 never comes here, because the constructor draws its speaker at random. 15, 30, 32
    // and every other id get the hero.
    switch (previousScene) {
    case 13: return kHeroine;
    case 14: return kCrew;
    default: return kHero;
    }
}

}  // namespace

A8Scene::A8Scene(bool firstVisit)
    : GameActivityScene(firstVisit),
      m_DubloonCounter(m_animDataMap, &m_worldAnimationEngine),
      m_QuestionManager(this),
      m_iPreviousScene(GameSceneManager::kNoScene),
      m_iSelectedObject(-1),
      m_bHighlight(false),
      m_iTotal(0),
      m_iCount(0),
      m_iSpeaker(0),
      m_iHintPresses(0),
      m_iIdleTime(kIdleStart),
      m_bReward(true),
      m_bDone(false)
{
    if (const GameSceneManager* scenes = GameSceneManager::Get())
        m_iPreviousScene = scenes->GetLastFinishedScene();

    if (m_iPreviousScene == kExplorationScene) {
        m_bReward = false;
        // GetCAVo increments before reading, so the first count line goes to speaker (draw + 1)
        // mod 3.
        m_iSpeaker = bv::GameHost::GetRandomU32(3);
    } else {
        if (bv::SoundManager* sounds = bv::SoundManager::sm_pInstance)
            sounds->PlayBackgroundMusic("MUS_Exploring", true);
        m_iSpeaker = FixedSpeaker(m_iPreviousScene);
    }

    bv::Vector2 centre;
    if (const bv::Screen* screen = bv::ScreenManager::GetMainScreen())
        centre = bv::Vector2(bv::Fixed(screen->GetDeviceWidth() / 2), bv::Fixed(screen->GetDeviceHeight() / 2));
    m_pBackground.reset(new bv::TileAnimation(m_animDataMap.GetAnimData("A8_Background")));
    m_worldAnimationEngine.AddAnimation(m_pBackground.get());
    m_pBackground->SetDepth(bv::Fixed(100));
    m_pBackground->SetAnchor(kOrigin);
    m_pBackground->SetPosition(centre);
    // LoadAnims reads the object points from this held sequence, so it must be set before
    // IntroOver runs.
    m_pBackground->Hold(kIdle, 0, m_pBackground->GetHFlip(), m_pBackground->GetVFlip());

    // Assignment copies only the two lists; m_QuestionData keeps its own dialogue.
    m_QuestionData = A8QuestionData(m_iPreviousScene);

    // The pile appears only when Update's run of the sequencer reaches this item.
    m_QuestionManager.SeqSequenceItem(new bvfw::ClassFuncSeqItemWithParam<bool>(
        &bvfw::ClassFuncWithParam<A8Scene, bool, &A8Scene::IntroOver>, this, true));
}

A8Scene::~A8Scene()
{
    // The script's items call the scene and the back button.
    m_QuestionManager.GetSequencer().Empty();
    // Sounds stop after the script has been emptied, so no queued item can start another one.
    if (bv::SoundManager* sounds = bv::SoundManager::sm_pInstance)
        sounds->StopAll();
    UnloadAnims();
    if (m_pBackground) {
        m_worldAnimationEngine.RemoveAnimation(m_pBackground.get());
        m_pBackground.reset();
    }
}

// ---------------------------------------------------------------------------
// The pile

void A8Scene::IntroOver(bool)
{
    LoadAnims();
}

void A8Scene::LoadAnims()
{
    // The total is set here and not in the constructor, so until IntroOver runs it is 0.
    m_iTotal = bv::u32(m_QuestionData.m_vObjects.size());
    for (bv::u32 i = 0; i < m_iTotal; ++i) {
        // For example, "Object3" is the point on the background's current sequence where the
        // fourth piece goes.
        const std::string point = "Object" + std::to_string(i);
        const bv::Vector3 at = m_pBackground->GetPoint(bv::HashString(point.c_str()), -1, bv::AnimInfo::kCurrentSequence);
        bv::TileAnimation* animation = new bv::TileAnimation(m_animDataMap.GetAnimData("A8_Object"));
        // The TreasureObject owns the animation from here on; the raw pointer is kept only to
        // finish setting it up.
        m_Objects.emplace_back(new TreasureObject(animation, m_QuestionData.m_vObjects[i]));
        animation->SetAnchor(kOrigin);
        m_Objects.back()->Setup(true);
        animation->SetPosition(bv::Vector2(at.x, at.y));
        animation->SetVisible(true);
        m_worldAnimationEngine.AddAnimation(animation);
        animation->SetDepth(bv::Fixed(0));
    }
    // An empty round has nothing to count: it ends once its lines are over.
    if (m_iTotal == 0)
        m_bDone = true;
    // Until the manager reaches eWaitForAnswer, its StylusDown ignores every tap.
    m_QuestionManager.SetState(bvfw::QuestionManager::eSetup);
}

void A8Scene::UnloadAnims()
{
    // Each animation leaves the engine before its owner is deleted, so the engine never holds a
    // freed animation.
    for (auto it = m_Objects.rbegin(); it != m_Objects.rend(); ++it) {
        m_worldAnimationEngine.RemoveAnimation((*it)->GetAnimation());
        it->reset();
    }
    m_Objects.clear();
}

TreasureObject* A8Scene::GetObject(bv::u32 index)
{
    // There is no bounds check; the index must be below GetObjectCount().
    return m_Objects[index].get();
}

std::string A8Scene::GetAnimColourString(bv::u32 kind)
{
    return TreasureObject::GetAnimNameFromType(A8Types::A8Type(kind));
}

void A8Scene::HighlightObject(bv::u32)
{
    // This only sets the flag; nothing here creates m_pHighlight.
    m_bHighlight = true;
}

void A8Scene::UnHighlightObject(bv::u32)
{
    if (m_pHighlight)
        m_pHighlight->SetVisible(false);
    m_bHighlight = false;
}

// ---------------------------------------------------------------------------
// The frame

void A8Scene::Update(bv::u32 dt)
{
    // The value is converted to 16.16 fixed seconds. With dt = 16 the raw value is 16 * 65536 /
    // 1000 = 1048. The 64-bit product keeps large frames from overflowing.
    const bv::u32 ms = dt < kMaxFrameMs ? dt : kMaxFrameMs;
    m_DubloonCounter.Update(bv::Fixed::FromRaw(int32_t(uint64_t(ms) * 65536u / 1000u)));
    if (IsPaused())
        return;

    bvfw::Sequencer& script = m_QuestionManager.GetSequencer();
    // The script gets the unclamped dt.
    script.Update(dt);
    GameActivityScene::Update(dt);

    if (!m_bDone) {
        // Counting starts at kIdleStart, so the first reminder comes after 30000 - 20000 = 10000
        // ms more.
        m_iIdleTime += dt;
        if (m_iIdleTime > kIdleReminder) {
            m_iIdleTime = 0;
            QueueReminder();
        }
    }

    // Clearing m_bDone makes sure DoneScene is called only once.
    if (m_bDone && script.IsEmpty() && !m_DubloonCounter.IsRunning()) {
        m_bDone = false;
        if (bvfw::SceneManager::sm_pInstance != nullptr)
            bvfw::SceneManager::sm_pInstance->DoneScene(bvfw::ExitReason::eDone);
    }

    // Nothing sets the flag here; without an animation and an object there
    // is nothing to move.
    if (m_bHighlight && m_pHighlight && m_iSelectedObject >= 0 && bv::u32(m_iSelectedObject) < GetObjectCount())
        m_pHighlight->SetPosition(GetObject(bv::u32(m_iSelectedObject))->GetPosition());
}

void A8Scene::QueueVo(const std::string& clip)
{
    m_QuestionManager.SeqStreamingSound(clip, false, kVoiceCategory);
}

void A8Scene::QueueReminder()
{
    if (m_QuestionData.m_vObjects.empty())
        return;
    // The first kind decides the reminder: gem rounds hold only Gem kinds, and doubloon rounds
    // only Dubloon.
    QueueVo(m_QuestionData.m_vObjects.front() == A8Types::Dubloon ? m_Dialogue.m_sDubloonReminder
                                                                   : m_Dialogue.m_sGemReminder);
}

// ---------------------------------------------------------------------------
// Input

void A8Scene::StylusDown(bv::Vector2 position)
{
    GameActivityScene::StylusDown(position);
    m_QuestionManager.StylusDown(position);
    m_DubloonCounter.StylusDown(position);
}

void A8Scene::PressedHint()
{
    GameActivityScene::PressedHint();
    // Presses made while anything is queued are not counted.
    if (!m_QuestionManager.GetSequencer().IsEmpty())
        return;
    ++m_iHintPresses;
    if (m_iHintPresses == 1) {
        QueueReminder();
        return;
    }
    if (m_bReward) {
        QueueVo(m_Dialogue.m_sDubloonReminder);
        return;
    }
    // The line points at the back button, which lights up while it plays.
    m_pBackButton->SetState("Select");
    // This is the same clip name as m_sBackReminder.
    QueueVo("QTNA0113");
    // Keep lets this step survive the Interrupt in FeedbackCa, so a tap that cuts the line off
    // still sets the button back to "Active".
    m_QuestionManager.SeqSequenceItem((new bvfw::ClassFuncSeqItemWithParam<const char*>(
        &bvfw::ClassFuncWithParam<bvfw::Button, const char*, &bvfw::Button::SetState>, m_pBackButton.get(),
        "Active"))->Keep());
}

// ---------------------------------------------------------------------------
// Counting

void A8Scene::CorrectAnswer(bv::u32 index)
{
    // The next reminder is measured from this count.
    m_iIdleTime = 0;
    GetObject(index)->Select();
    ++m_iCount;
    // With a total of 3, the first two counts go back to waiting; the third finishes the round.
    if (m_iCount != m_iTotal) {
        m_QuestionManager.SetState(bvfw::QuestionManager::eWaitForAnswer);
        return;
    }
    // The last one: the state stays FeedbackCa, so no tap cuts the total off.
    m_bDone = true;
    // Here m_iCount equals m_iTotal, so this queues the total line after the count line that
    // FeedbackCa already queued.
    QueueVo(GetCAVo());
    ClipSound::PlayNow("SFX_TinklingDrop", kEffectCategory);
    for (auto& object : m_Objects)
        object->Drop();
    if (m_bReward)
        m_DubloonCounter.AddDubloons(m_iCount);
}

std::string A8Scene::GetCAVo()
{
    const bv::u32 p = m_iCount;
    if (p == m_iTotal) {
        // Totals run from 2; a pile of one has no total line.
        if (p < 2 || p - 2 >= A8Dialogue::kLineCount)
            return std::string();
        const bool doubloons = !m_QuestionData.m_vObjects.empty() && m_QuestionData.m_vObjects.front() == A8Types::Dubloon;
        // Without reward, a gem round takes the heroine's total; every other case takes the
        // hero's.
        return m_bReward || doubloons ? m_Dialogue.m_HeroTotal[p - 2] : m_Dialogue.m_HeroineTotal[p - 2];
    }
    // Count lines are indexed by the count before this tap, from 0 to 9.
    if (p >= A8Dialogue::kLineCount)
        return std::string();
    // With reward the speaker never changes.
    if (!m_bReward)
        ++m_iSpeaker;
    switch (m_iSpeaker % 3) {
    case kCrew: return m_Dialogue.m_CrewCount[p];
    case kHero: return m_Dialogue.m_HeroCount[p];
    default: return m_Dialogue.m_HeroineCount[p];
    }
}

std::string A8Scene::GetWAVo()
{
    return bv::GameHost::GetRandomU32(1) == 0 ? std::string("TODOVO") : std::string();
}

}  // namespace game
