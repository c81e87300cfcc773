/*
 * Runs the tap lesson as one menu. The constructor loads three doubloons, queues the instructions
 * and arms an inactivity timer. HandleInput counts the first tap on each doubloon's Hotspot0; at
 * the third it loads the wipe, updates and writes the save record and calls Activate, which queues
 * the fade and the scene end. All speech goes through m_sequencer, and ClearSequencer empties it
 * (restarting the timer) whenever a new line must cut the old one. When nothing can be tapped,
 * input stays locked and Update leaves the scene on the first frame the title's switch lock is
 * clear.
 */
#include "common/TapTrainingMenu.h"

#include "common/DoneSceneSeqItem.h"
#include "common/GameSaveGame.h"
#include "common/GameTitle.h"
#include "common/ClipSound.h"
#include "engine/foundation/AutomationPrintf.h"
#include "engine/foundation/GameHost.h"
#include "engine/foundation/HashString.h"
#include "engine/foundation/Timer.h"
#include "engine/graphics/Screen.h"
#include "engine/graphics/TileAnimData.h"
#include "engine/graphics/TileAnimation.h"
#include "engine/input/Input.h"
#include "framework/ClassFunc.h"
#include "framework/ClassFuncSeqItem.h"
#include "framework/ClassFuncSeqItemWithParam.h"
#include "framework/PlayAnimSequenceSeqItem.h"
#include "framework/PlayStreamingSoundSeqItem.h"
#include "framework/SceneManager.h"
#include "framework/WaitOnAnimSeqItem.h"

#include <algorithm>

namespace game {

namespace {

// The sound categories and the priority handed to every sound this menu plays.
constexpr bv::u32 kVoiceCategory = 1;
constexpr bv::u32 kClickCategory = 8;
constexpr bv::u32 kEffectCategory = 10;
constexpr bv::u32 kPriority = 100;
// kHintBit lies outside kButtonBits; when both arrive in one frame, the button check runs first
// and the hint is dropped.
constexpr bv::u32 kHintBit = 0x200;
constexpr bv::u32 kButtonBits = 0xFF;
constexpr bv::u32 kHotspotHash = bv::HashString("Hotspot0");
const char* const kClick = "h_OROM_DefaultClickSfx_6";

bool InHotspot(const bv::TileAnimation& animation, const bv::Vector2& p)
{
    // All four bounds are inclusive, so a tap exactly on an edge counts.
    const bv::Rectangle r = animation.GetRect(kHotspotHash, -1, bv::AnimInfo::kCurrentSequence);
    return p.x >= r.left && p.x <= r.right && p.y >= r.top && p.y <= r.bottom;
}

/// Some frame of the doubloon's current sequence has a hit area.
bool HasHotspot(bv::TileAnimation& animation)
{
    // Scans every frame of the current sequence, which the constructor has already set to Active.
    const bv::u16 frames = animation.GetTotalFrames();
    for (bv::u16 f = 0; f < frames; ++f)
        if (animation.HasRect(kHotspotHash, f, bv::AnimInfo::kCurrentSequence))
            return true;
    return false;
}

}  // namespace

TapTrainingMenu::TapTrainingMenu(bool, const char*, const char*)
    : bvfw::Menu(nullptr, "M6_Background"), m_nTapped(0), m_nTapsNeeded(kDoubloons), m_bReminderGiven(false),
      m_bTapped{}, m_bNoDubloons(false), m_bLeaving(false)
{
    // The left, middle and right x offsets; all three doubloons sit at y 32.
    static const int kX[kDoubloons] = {-60, 0, 60};
    for (bv::u32 i = 0; i < kDoubloons; ++i) {
        m_pDubloonData[i].reset(new bv::TileAnimData("M6_TapDubloon", false, false));
        // All three read one file: once refused, the others would be too.
        if (!m_pDubloonData[i]->IsLoaded()) {
            m_bNoDubloons = true;
            // After a break, m_Dubloons holds only the doubloons made before the failure, and
            // those stay in the engine until the destructor removes them.
            break;
        }
        m_pDubloon[i].reset(new bv::TileAnimation(m_pDubloonData[i].get()));
        bv::TileAnimation* doubloon = m_pDubloon[i].get();
        doubloon->SetPosition(bv::Fixed(kX[i]), bv::Fixed(32));
        doubloon->SetLoop(true);
        // Each doubloon starts Active at a frame chosen by GetRandomU32(16), so the three need not
        // shimmer in step.
        doubloon->Play(bv::HashString("Active"), bv::s32(bv::GameHost::GetRandomU32(16)));
        m_engine.AddAnimation(doubloon);
        m_Dubloons.push_back(doubloon);
    }
    // A doubloon without its hit area is an empty rectangle at the origin:
    // it could never be tapped, so the lesson could never end either.
    const bool unreachable =
        !m_bNoDubloons && std::any_of(m_Dubloons.begin(), m_Dubloons.end(),
                                      [](bv::TileAnimation* d) { return !HasHotspot(*d); });
    // This is checked only when all three loaded; a single doubloon without a hit area is enough
    // to trigger it.
    if (unreachable)
        m_bNoDubloons = true;
    // The timer is made before the early return below, so Update and the destructor can always use
    // it; its first period is 10 s.
    m_pInactivityTimer.reset(new bv::Timer(bv::Fixed(10), true,
                                           &bv::TimerCallback<TapTrainingMenu, &TapTrainingMenu::InactivityTimerCallback>,
                                           this, 0, true));
    if (m_bNoDubloons) {
        if (unreachable)
            bv::AutomationPrintf("TapTraining: [M6_TapDubloon] no Hotspot0 to tap, on to the exploration");
        else
            bv::AutomationPrintf("TapTraining: no doubloons to tap, on to the exploration");
        // The lesson never starts: the timer is off, input is locked, and Update ends the scene.
        m_pInactivityTimer->SetEnabled(false);
        LockInput();
        return;
    }
    PlayInstructions();
    // Queued after the instruction items, so the count-down runs only once the instructions have
    // been heard and input is unlocked.
    m_sequencer.AppendItem(new bvfw::ClassFuncSeqItemWithParam<bool>(
        &bvfw::ClassFuncWithParam<bv::Timer, bool, &bv::Timer::SetEnabled>, m_pInactivityTimer.get(), true));
}

TapTrainingMenu::~TapTrainingMenu()
{
    // Items may point at the doubloons, the wipe and the timer.
    m_sequencer.Empty();
    // Removed from the engine before the owning unique_ptr members destroy them after this body.
    for (bv::TileAnimation* doubloon : m_Dubloons)
        m_engine.RemoveAnimation(doubloon);
    if (m_pWipe)
        m_engine.RemoveAnimation(m_pWipe.get());
}

void TapTrainingMenu::Open() { bv::Window::Open(); }

void TapTrainingMenu::Back() {}

void TapTrainingMenu::LockInput() { m_bInputLocked = true; }

void TapTrainingMenu::UnlockInput() { m_bInputLocked = false; }

void TapTrainingMenu::PlayInstructions()
{
    LockInput();
    m_pInactivityTimer->SetEnabled(false);
    m_sequencer.AppendItem(
        new bvfw::PlayStreamingSoundSeqItem(m_Sfx.m_sShimmer.c_str(), kEffectCategory, 0, true, kPriority));
    m_sequencer.AppendItem(
        new bvfw::PlayStreamingSoundSeqItem(m_Dialogue.m_sInstructions.c_str(), kVoiceCategory, 0, false, kPriority));
    m_sequencer.AppendItem(new bvfw::ClassFuncSeqItem(&bvfw::ClassFunc<bvfw::Menu, &bvfw::Menu::UnlockInput>,
                                                      static_cast<bvfw::Menu*>(this)));
    m_sequencer.AppendItem(new bvfw::ClassFuncSeqItem(
        &bvfw::ClassFunc<TapTrainingMenu, &TapTrainingMenu::InitializeInactivity>, this));
}

void TapTrainingMenu::InitializeInactivity() { m_pInactivityTimer->Reset(); }

void TapTrainingMenu::ClearSequencer()
{
    // The timer restarts before the queue empties, so anything that cuts speech also postpones the
    // next reminder.
    InitializeInactivity();
    m_sequencer.Empty();
}

void TapTrainingMenu::Update(bv::u32 ms)
{
    // While paused, neither the base update nor the inactivity timer runs.
    if (m_bPaused)
        return;
    // A scene end asked for before this scene has been entered is ignored,
    // so the way on waits for the title's switch lock to clear. Left, not
    // done: the lesson counts as neither finished nor given.
    if (m_bNoDubloons && !m_bLeaving && !GameTitle::m_bLockInput && bvfw::SceneManager::sm_pInstance != nullptr) {
        // m_bLeaving ensures DoneScene is requested only once, even though this check runs every
        // frame.
        m_bLeaving = true;
        bvfw::SceneManager::sm_pInstance->DoneScene(bvfw::ExitReason::eLeave);
    }
    bvfw::Menu::Update(ms);
    if (m_pInactivityTimer->enabled)
        m_pInactivityTimer->Update(ms);
}

void TapTrainingMenu::InactivityTimerCallback(bv::u32)
{
    // From the first fire on, each period is 30 s; for example, idling gives reminders at 10 s, 40
    // s and 70 s.
    m_pInactivityTimer->duration = bv::Fixed(30);
    m_pInactivityTimer->Reset();
    // Appended without emptying the queue, so the reminder waits behind any line still queued.
    m_sequencer.AppendItem(
        new bvfw::PlayStreamingSoundSeqItem(m_Dialogue.m_sReminder.c_str(), kVoiceCategory, 0, true, kPriority));
}

bool TapTrainingMenu::HandleInput()
{
    // Once the third doubloon is in, the closing script must run to its end:
    // the lesson takes nothing more, even if something unlocked its input.
    if (m_bInputLocked || m_bNoDubloons || m_nTapped >= m_nTapsNeeded)
        return false;

    bv::u32 triggered = 0;
    if (bv::Input::s_pInput != nullptr) {
        if (bv::Controller* controller = bv::Input::s_pInput->GetController(0))
            triggered = controller->triggered;
    }
    // Any of the low eight bits only clicks and consumes the press; a button never counts a
    // doubloon.
    if ((triggered & kButtonBits) != 0) {
        ClipSound::PlayNow(kClick, kClickCategory);
        return true;
    }
    if ((triggered & kHintBit) != 0) {
        // The hint cuts whatever is queued, plays the hint sound and the reminder, and then lets
        // the base menu see the press.
        ClearSequencer();
        m_sequencer.AppendItem(
            new bvfw::PlayStreamingSoundSeqItem("h_OROM_HintButtonSfx_6", kClickCategory, 0, true, kPriority));
        m_sequencer.AppendItem(
            new bvfw::PlayStreamingSoundSeqItem(m_Dialogue.m_sReminder.c_str(), kVoiceCategory, 0, true, kPriority));
        return bvfw::Menu::HandleInput();
    }
    // Without a fresh first touch, the base menu handles the frame.
    if (m_pScreen == nullptr || m_pScreen->m_touchStates.empty() || !m_pScreen->m_touchStates.front().triggered)
        return bvfw::Menu::HandleInput();

    const bv::Vector2 point = m_pScreen->m_touchStates.front().start;
    bool onTappedDoubloon = false;
    // Every doubloon under the point is tried; a counted one is skipped, so an uncounted doubloon
    // overlapping it can still count.
    for (bv::u32 i = 0; i < m_Dubloons.size(); ++i) {
        if (!InHotspot(*m_Dubloons[i], point))
            continue;
        if (m_bTapped[i]) {
            onTappedDoubloon = true;
            continue;
        }
        bv::TileAnimation* doubloon = m_Dubloons[i];
        m_bTapped[i] = true;
        ClearSequencer();
        // m_nTapped picks the twinkle and the count line before it grows: the first doubloon
        // counted, whichever it is, uses entry 0 and the third uses entry 2.
        ClipSound::PlayNow(m_Sfx.m_Twinkles[m_nTapped]->c_str(), kEffectCategory);
        m_sequencer.AppendItem(new bvfw::PlayStreamingSoundSeqItem(m_Dialogue.m_CountLines[m_nTapped]->c_str(),
                                                                   kVoiceCategory, 0, false, kPriority));
        ++m_nTapped;
        doubloon->SetLoop(false);
        // Looping is switched off so Trigger plays through once from frame 0.
        doubloon->Play(bv::HashString("Trigger"), 0);
        if (m_nTapped == m_nTapsNeeded) {
            // The wipe is loaded only at the third tap, so Activate has a wipe to fade only after
            // it.
            m_pWipeData.reset(new bv::TileAnimData("M6_ScreenWipe", false, false));
            m_pWipe.reset(new bv::TileAnimation(m_pWipeData.get()));
            m_pWipe->SetLoop(false);
            // The wipe holds on Idle frame 0 until Activate queues FadeOut.
            m_pWipe->Hold(bv::HashString("Idle"), 0, false, false);
            m_engine.AddAnimation(m_pWipe.get());
            if (GameSaveGame* save = GameSaveGame::s_pSaveGame) {
                save->SetData_TapTrainingDone(true);
                // Three is added to the stored total and the badge check sees the new total; for
                // example, 7 becomes 10.
                save->SetData_Dubloons(save->GetData_Dubloons() + 3);
                save->CheckBadgeDubloons(save->GetData_Dubloons());
                // Written now, not at the change of scene: a suspend during
                // the wipe may be the last thing the device does.
                save->WriteAllData();
            }
            Activate();
        }
        return true;
    }
    // A doubloon counts once; tapping it again neither counts nor cuts the
    // count line being spoken, but the child is busy tapping: no reminder.
    if (onTappedDoubloon) {
        InitializeInactivity();
        return true;
    }
    // A tap on no doubloon cuts the queue; the first miss speaks the missed-tap line and later
    // misses only click.
    ClearSequencer();
    if (m_bReminderGiven) {
        ClipSound::PlayNow(kClick, kClickCategory);
    } else {
        m_sequencer.AppendItem(
            new bvfw::PlayStreamingSoundSeqItem(m_Dialogue.m_sMissedTap.c_str(), kVoiceCategory, 0, false, kPriority));
        m_bReminderGiven = true;
    }
    return true;
}

void TapTrainingMenu::Activate()
{
    LockInput();
    // The transition sound plays at once; without a wipe, nothing more is queued.
    ClipSound::PlayNow(m_Sfx.m_sScreenTransition.c_str(), kEffectCategory);
    if (!m_pWipe)
        return;
    m_sequencer.AppendItem(
        new bvfw::PlayAnimSequenceSeqItem(m_pWipe.get(), bv::HashString("FadeOut"), 0, 0, true));
    // The scene ends only after the FadeOut sequence has finished.
    m_sequencer.AppendItem(new bvfw::WaitOnAnimSeqItem(m_pWipe.get()));
    m_sequencer.AppendItem(new DoneSceneSeqItem(bvfw::ExitReason::eDone));
}

}  // namespace game
