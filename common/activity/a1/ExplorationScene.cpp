/*
 * Runs one exploration screen. The constructor reads the screen number from GameSceneManager,
 * records the visit in the save, builds the inactivity timer, loads the pan-in and clickables, and
 * queues the intro script. Update advances the timer, both sequencers and the doubloon counter,
 * and turns animation sound cues and ended animations into sounds and follow-up sequences. A
 * screen change empties the script, pans the camera, stores the new screen and pan direction in
 * GameSceneManager, and queues a same-scene exit; LoadPanIntro, on the next construction, reads
 * and resets that direction. Queued items point at the animations, so teardown empties the
 * sequencers first.
 */
#include "common/activity/a1/ExplorationScene.h"

#include "common/ClipSound.h"
#include "common/DoneSceneSeqItem.h"
#include "common/GameBadge.h"
#include "common/GameSaveGame.h"
#include "common/GameSceneManager.h"
#include "common/activity/a1/ClickableObject.h"
#include "engine/foundation/FixedPoint.h"
#include "engine/foundation/GameHost.h"
#include "engine/foundation/HashString.h"
#include "engine/foundation/Timer.h"
#include "engine/foundation/Vector3.h"
#include "engine/graphics/AnimInfo.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Screen.h"
#include "engine/graphics/TileAnimation.h"
#include "engine/input/Input.h"
#include "engine/sound/SoundManager.h"
#include "framework/ActivityView.h"
#include "framework/ClassCheckBoolFuncSeqItem.h"
#include "framework/ClassFunc.h"
#include "framework/ClassFuncSeqItem.h"
#include "framework/PlayAnimSequenceSeqItem.h"
#include "framework/PlayStreamingSoundSeqItem.h"
#include "framework/WaitSeqItem.h"

namespace game {

namespace {

// Categories for voice clips, the refusal click and effects; the destructor stops only the voice
// category.
constexpr bv::u32 kVoiceCategory = 1;
constexpr bv::u32 kClickCategory = 8;
constexpr bv::u32 kSfxCategory = 10;
constexpr bv::u32 kPriority = 100;
// Sound's last argument is noWait, so kWait is false and kNoWait is true; PlayIntro mixes both.
constexpr bool kWait = false;
constexpr bool kNoWait = true;

// Screen numbers are 0-based indexes into the five backgrounds and row arrays: 0 is EX1, 2 is EX3
// and 4 is EX5.
constexpr int kFirstScreen = 0;
constexpr int kLastScreen = 4;
constexpr int kWelcomeScreen = 2;
constexpr int kNumberScreen = 3;
// One bit per screen, bit n for screen n, so 31 covers bits 0 to 4. For example, a saved mask of
// 15 plus a visit to screen 4 gives 15 | 16 = 31, and the badge is awarded.
constexpr bv::u8 kAllScreens = 31;

// The camera rests at x 160; a neighbour lies one screen width away.
constexpr int kRestX = 160;
// kRightX and kLeftX are the rest x plus and minus 320. Next and Prev pan there, keeping the
// camera's current y rather than kRestY.
constexpr int kRestY = 120;
constexpr int kRightX = 480;
constexpr int kLeftX = -160;

constexpr bv::u32 kInactivitySeconds = 10;
// Sound cues of the clickables' animations.
constexpr bv::u32 kSoundCueSeries = 0x0451252Cu;
// The doubloon counter counts 65 raw 16.16 units per millisecond.
constexpr bv::u32 kCounterRawPerMs = 65;
// Caps the frame time fed to the counter. For example, 40000 ms becomes 32767, which at 65 raw
// units per ms is 2,129,855 raw, just under 32.5 counter units.
constexpr bv::u32 kMaxFrameMs = 32767;

// Controller bits are tested against the frame's triggered mask in the order right, left, hint,
// click-only, home, so only the first match acts.
constexpr bv::u32 kRight = 0x004, kLeft = 0x008, kHint = 0x200, kHome = 0x100;
constexpr bv::u32 kClickOnly = 0x030 | 0x0C0 | 0x001 | 0x002;

const char kClick[] = "h_OROM_DefaultClickSfx_6";
const char kSelect[] = "h_OROM_MenuSelectSfx_6.ogg";

// Dereferences GameSaveGame::s_pSaveGame directly, so the save must exist before any scene is
// built.
GameSaveGame& Save() { return *GameSaveGame::s_pSaveGame; }

// The sequencer calls the given trampoline, such as ClassFunc<ExplorationScene,
// &ExplorationScene::ShowButtons>, on this scene when the item is reached.
bvfw::SequencerItem* Call(void (*function)(void*), ExplorationScene* scene)
{
    return new bvfw::ClassFuncSeqItem(function, scene, 0);
}

bvfw::SequencerItem* Sound(const char* clip, bv::u32 category, bool noWait)
{
    return new bvfw::PlayStreamingSoundSeqItem(clip, category, 0, noWait, kPriority);
}

// The sequence is named by the hash of its string; every sequence queued through here uses the
// same trailing 0, 0, false.
bvfw::SequencerItem* Sequence(bv::TileAnimation* animation, const char* name)
{
    return new bvfw::PlayAnimSequenceSeqItem(animation, bv::HashString(name), 0, 0, false);
}

}  // namespace

const char* const ExplorationScene::ms_ExplorationBGs[5] = {"A1_BG1", "A1_BG2", "A1_BG3", "A1_BG4", "A1_BG5"};

ExplorationScene::ExplorationScene(bool firstVisit)
    : GameActivityScene(firstVisit),
      m_pInactivityTimer(nullptr),
      m_DubloonCounter(m_animDataMap, &m_worldAnimationEngine),
      m_pKivvetAnim(nullptr),
      m_pTaviAnim(nullptr),
      m_pQuinAnim(nullptr),
      m_pTolloAnim(nullptr),
      m_pTreasureRoomAnim(nullptr),
      m_pTTHSignAnim(nullptr),
      m_pBellAnim(nullptr),
      m_pCrabAnim(nullptr),
      m_pPointsAnim(nullptr),
      m_pBackgroundAnim(nullptr),
      m_pAmbientsAnim(nullptr),
      m_pWipeAnim(nullptr),
      m_pNumberAnim(nullptr),
      m_pHighlightAnim(nullptr),
      m_pLayoutAnim(nullptr),
      m_iStartTime(0),
      m_iSavedTime(0),
      m_iCoconutsSliced(0),
      m_iScreen(0),
      m_iEntryScreen(0),
      m_iBottleScreen(0),
      m_iInstrumentsPlayed(0),
      m_iReminders(0),
      m_iCoconutTotal(0),
      m_VisitedMask(0),
      m_bCoconutGame(false),
      m_bMonkeyBand(false),
      m_bHoopBusy(false)
{
    InitLipSynchData();

    // m_iEntryScreen keeps the screen the scene was built on, because Next and Prev move
    // m_iScreen; the destructor relies on it for m_pNumberAnim.
    m_iScreen = GameSceneManager::m_iExplorationScreen;
    m_iEntryScreen = m_iScreen;
    // Whole seconds on the host clock; m_iSavedTime is the exploration time the save already
    // holds.
    m_iStartTime = bv::GameHost::s_pGameHost->GetCurrentMilliseconds() / 1000u;
    m_iSavedTime = Save().GetData_ExplorationTime();

    // The current screen's bit is set before the check, so the visit that completes the set awards
    // the badge. Once all five bits are set, every construction calls AwardBadge again, and the
    // mask is saved each time.
    m_VisitedMask = bv::u8(Save().GetData_VisitedScreens() | (1u << m_iScreen));
    if (m_VisitedMask == kAllScreens)
        GameSceneManager::Get()->AwardBadge(GameBadge::eBadge0);
    Save().SetData_VisitedScreens(m_VisitedMask);

    // m_OneToThree gets 1, 2 and 3, and m_ZeroToThree gets 0 to 3; each is finalized only after
    // all its values are added.
    for (unsigned short v = 1; v <= 3; ++v)
        m_OneToThree.Add(v);
    for (unsigned short v = 0; v <= 3; ++v)
        m_ZeroToThree.Add(v);
    m_OneToThree.Finalize();
    m_ZeroToThree.Finalize();

    // Ten seconds, calling InactivityTimerCallback on this scene. StylusUp, StylusHeld and
    // ClearSequencer reset it, and PlayIntro disables it until its script reaches
    // InitializeInactivity.
    m_pInactivityTimer = new bv::Timer(bv::Fixed(int(kInactivitySeconds)), true,
                                       bv::TimerCallback<ExplorationScene, &ExplorationScene::InactivityTimerCallback>,
                                       this, 0, true);

    // PlayIntro dereferences m_pLayoutAnim, m_pHighlightAnim and the character animations, which
    // the initializer list leaves null, so it runs after both loads.
    LoadPanIntro();
    LoadClickables();
    PlayIntro();
}

ExplorationScene::~ExplorationScene()
{
    // Queued items name the animations freed below.
    m_Sequencer.Empty();
    m_SideSequencer.Empty();
    if (bv::SoundManager::sm_pInstance != nullptr)
        bv::SoundManager::sm_pInstance->Stop(kVoiceCategory);
    delete m_pInactivityTimer;
    m_pInactivityTimer = nullptr;

    // DropAnimation also nulls each field, so a second drop of the same field does nothing.
    DropAnimation(m_pBackgroundAnim);
    DropAnimation(m_pLayoutAnim);
    DropAnimation(m_pHighlightAnim);
    DropAnimation(m_pAmbientsAnim);
    DropAnimation(m_pWipeAnim);
    delete m_pPointsAnim;
    m_pPointsAnim = nullptr;
    // Chosen by m_iEntryScreen rather than m_iScreen, which may already point at the next screen.
    if (m_iEntryScreen == kNumberScreen)
        DropAnimation(m_pNumberAnim);

    // Objects go last, after the sequencers that could still name their animations have been
    // emptied.
    DropObjects(m_Coconuts);
    DropObjects(m_AnimatedClickables);
    DropObjects(m_Portals);
    DropObjects(m_NavArrows);
    DropObjects(m_Dubloons);
}

// Takes the pointer by reference so the caller's field ends null. The animation leaves the world
// engine before deletion, so the engine keeps no pointer to freed memory. A null pointer does
// nothing.
void ExplorationScene::DropAnimation(bv::TileAnimation*& animation)
{
    if (animation == nullptr)
        return;
    m_worldAnimationEngine.RemoveAnimation(animation);
    delete animation;
    animation = nullptr;
}

// Every entry is dereferenced, so the vector must hold no nulls. Each object's animation, if any,
// leaves the engine before the object is deleted, and the vector is cleared afterward.
void ExplorationScene::DropObjects(std::vector<ClickableObject*>& objects)
{
    for (ClickableObject* object : objects) {
        if (object->m_pAnim != nullptr)
            m_worldAnimationEngine.RemoveAnimation(object->m_pAnim);
        delete object;
    }
    objects.clear();
}

bv::Camera& ExplorationScene::GetCamera() { return m_view.GetCamera(); }

void ExplorationScene::Enter() { GameActivityScene::Enter(); }

void ExplorationScene::Leave()
{
    CheckAchievement();
    GameActivityScene::Leave();
}

void ExplorationScene::Resume() { GameActivityScene::Resume(); }

void ExplorationScene::LockInput() { bvfw::ActivityScene::LockInput(); }

void ExplorationScene::UnlockInput() { bvfw::ActivityScene::UnlockInput(); }

void ExplorationScene::ShowButtons() { m_pBackButton->SetVisible(true); }

// Also resets the inactivity countdown and clears the doubloon counter's own script;
// m_SideSequencer is left running.
void ExplorationScene::ClearSequencer()
{
    m_pInactivityTimer->Reset();
    m_DubloonCounter.ClearSequencer();
    // Cut short, but never the steps that unlock input, restore a look or
    // end the screen: an animation's cue clears the script too.
    m_Sequencer.Interrupt();
}

void ExplorationScene::ClearSequencerForExit()
{
    ClearSequencer();
    // The scene is on its way out: nothing queued before may run on, not
    // even an unlock.
    m_Sequencer.Empty();
}

void ExplorationScene::InitializeInactivity() { m_pInactivityTimer->SetEnabled(true); }

void ExplorationScene::StylusUp(bv::Vector2) { m_pInactivityTimer->Reset(); }

void ExplorationScene::StylusHeld(bv::Vector2) { m_pInactivityTimer->Reset(); }

void ExplorationScene::PlayClickable(ClickableObject*) {}

// Has no bounds check of its own; HandleInput refuses a move right on kLastScreen. Direction 1
// makes the next LoadPanIntro show the buttons before unlocking.
void ExplorationScene::Next()
{
    LockInput();
    m_pBackButton->SetVisible(false);
    bv::Camera& camera = GetCamera();
    camera.PanToPosition(bv::Vector3(bv::Fixed(kRightX), camera.m_position.y, bv::Fixed()));
    GameSceneManager::m_iExplorationPanDirection = 1;
    ++m_iScreen;
    GameSceneManager::m_iExplorationScreen = m_iScreen;
}

// Mirror of Next: pans to kLeftX, stores direction 2 and lowers the screen. HandleInput refuses it
// on kFirstScreen.
void ExplorationScene::Prev()
{
    LockInput();
    m_pBackButton->SetVisible(false);
    bv::Camera& camera = GetCamera();
    camera.PanToPosition(bv::Vector3(bv::Fixed(kLeftX), camera.m_position.y, bv::Fixed()));
    GameSceneManager::m_iExplorationPanDirection = 2;
    --m_iScreen;
    GameSceneManager::m_iExplorationScreen = m_iScreen;
}

bool ExplorationScene::IsDonePanning() { return GetCamera().IsDonePanning(); }

// The script is emptied and all sounds stop before the pan starts, so nothing from the old screen
// runs during it.
void ExplorationScene::ChangeScreen(bool right)
{
    ClearSequencerForExit();
    bv::SoundManager::sm_pInstance->StopAll();
    if (right)
        Next();
    else
        Prev();
    FinishScreenChange();
}

void ExplorationScene::FinishScreenChange()
{
    // m_iBottleScreen starts at 0 in the constructor, so the first change made from this scene
    // records the destination screen, both here and in GameSceneManager::m_iMessageBottleScreen.
    if (m_iBottleScreen == 0) {
        m_iBottleScreen = m_iScreen;
        GameSceneManager::m_iMessageBottleScreen = m_iScreen;
    }
    m_DubloonCounter.SetVisible(false);
    // Clickables are unloaded at once, while the camera is still panning.
    UnloadClickables();
    // The select sound is not kept, so an interrupt may cut it. The pan wait and the exit are
    // kept, so the scene still ends with eSameScene.
    m_Sequencer.AppendItem(Sound(kSelect, kSfxCategory, kWait));
    m_Sequencer.AppendItem((new bvfw::ClassCheckBoolFuncSeqItem(
        &bvfw::ClassReturnFunc<ExplorationScene, &ExplorationScene::IsDonePanning>, this, 0, true))->Keep());
    m_Sequencer.AppendItem((new DoneSceneSeqItem(bvfw::ExitReason::eSameScene))->Keep());
}

void ExplorationScene::LoadPanIntro()
{
    bv::Camera& camera = GetCamera();
    const bv::Vector3 rest{bv::Fixed(kRestX), bv::Fixed(kRestY), bv::Fixed()};
    const int direction = GameSceneManager::m_iExplorationPanDirection;
    // Direction 0 means no pan is pending, so the camera snaps to rest and input is left as it is.
    if (direction == 0) {
        camera.SnapToPosition(rest);
    } else {
        m_pBackButton->SetVisible(false);
        LockInput();
        camera.PanToPosition(rest);
        void (*show)(void*) = &bvfw::ClassFunc<ExplorationScene, &ExplorationScene::ShowButtons>;
        void (*unlock)(void*) = &bvfw::ClassFunc<ExplorationScene, &ExplorationScene::UnlockInput>;
        // Both items are kept, so interrupts cannot drop them. After a move right the buttons show
        // before input unlocks; after a move left, input unlocks first. Until then input stays
        // locked.
        m_Sequencer.AppendItem(Call(direction == 1 ? show : unlock, this)->Keep());
        m_Sequencer.AppendItem(Call(direction == 1 ? unlock : show, this)->Keep());
    }
    // Reset so that a later construction without a screen change snaps instead of panning.
    GameSceneManager::m_iExplorationPanDirection = 0;
}

void ExplorationScene::PlayIntro()
{
    m_pInactivityTimer->SetEnabled(false);
    GameSaveGame& save = Save();

    // Plays once per run and only on screen index 2, with input locked until the kept unlock at
    // the end of the script.
    if (!GameSceneManager::m_bTitleIntroPlayed && m_iScreen == kWelcomeScreen) {
        LockInput();
        m_Sequencer.AppendItem(new bvfw::WaitSeqItem(1000));
        SeqLipSynch(m_pTaviAnim, "QTTV0016");
        m_Sequencer.AppendItem(new bvfw::WaitSeqItem(1000));
        SeqLipSynch(m_pTaviAnim, "QTTV0017");
        SeqLipSynch(m_pTaviAnim, "QTTV0018");
        m_Sequencer.AppendItem(new bvfw::WaitSeqItem(2000));
        m_Sequencer.AppendItem(Sound("QTUN0001", kVoiceCategory, kNoWait));
        m_Sequencer.AppendItem(
            Call(&bvfw::ClassFunc<ExplorationScene, &ExplorationScene::LipFlapSequenceYoHoHo>, this));
        m_Sequencer.AppendItem(Sound("SFX_VessaHappyBell.ogg", kSfxCategory, kWait));
        m_Sequencer.AppendItem(Sequence(m_pTaviAnim, "EX3_TaviIdle8"));
        m_Sequencer.AppendItem(Sequence(m_pTaviAnim, "EX3_TaviIdle8"));
        SeqLipSynch(m_pTaviAnim, "QTTV0083");
        SeqLipSynch(m_pTaviAnim, "QTTV0085");
        m_Sequencer.AppendItem(Sound("SFX_PixieDust", kSfxCategory, kNoWait));
        // Placed now, shown when the script reaches it.
        const bv::Vector3 barrel =
            m_pLayoutAnim->GetPoint(bv::HashString("EX3_Barrel"), -1, bv::AnimInfo::kCurrentSequence);
        m_pHighlightAnim->SetPosition(bv::Vector2(barrel.x, barrel.y));
        m_Sequencer.AppendItem(Sequence(m_pHighlightAnim, "EX3_Highlight"));
        m_Sequencer.AppendItem(
            Call(&bvfw::ClassFunc<ExplorationScene, &ExplorationScene::UnlockInput>, this)->Keep());
        // Set as soon as the script is queued, so leaving mid-script does not replay it.
        GameSceneManager::m_bTitleIntroPlayed = true;
    } else if (save.GetData_NewTreasureNotice() && m_iScreen == kFirstScreen) {
        m_Sequencer.AppendItem(Sequence(m_pTreasureRoomAnim, "EX_1_TreasureRoom_PixieDust"));
        m_Sequencer.AppendItem(Sound("QTNA0015", kVoiceCategory, kWait));
        save.SetData_NewTreasureNotice(false);
    }

    // Only later visits unlock here. The flag is cleared right after, so the very first
    // exploration visit leaves input as the steps above set it.
    if (!save.GetData_FirstExplorationVisit())
        UnlockInput();
    save.SetData_FirstExplorationVisit(false);
    // Re-enables the timer switched off at the top, once the intro items before it have run.
    m_Sequencer.AppendItem(Call(&bvfw::ClassFunc<ExplorationScene, &ExplorationScene::InitializeInactivity>, this));
}

// Called by the script while QTUN0001 plays without waiting, so the three poses start with the
// clip.
void ExplorationScene::LipFlapSequenceYoHoHo()
{
    m_pQuinAnim->Play(bv::HashString("EX3_QuinOneArm"));
    m_pTolloAnim->Play(bv::HashString("EX3_TolloLeanFwd"));
    m_pTaviAnim->Play(bv::HashString("EX3_TaviLookUp"));
}

void ExplorationScene::Update(bv::u32 dt)
{
    // While paused nothing advances, not the timer, the sequencers or the counter.
    if (IsPaused())
        return;
    GameActivityScene::Update(dt);
    if (m_pInactivityTimer->enabled)
        m_pInactivityTimer->Update(dt);
    m_Sequencer.Update(dt);
    m_SideSequencer.Update(dt);
    const bv::u32 ms = dt < kMaxFrameMs ? dt : kMaxFrameMs;
    m_DubloonCounter.Update(bv::Fixed::FromRaw(int32_t(ms * kCounterRawPerMs)));

    // Hashed once at compile time: names are compared as strings, but sequences are played by
    // hash.
    static constexpr bv::u32 kHoop = bv::HashString("EX1_Hoop");
    static constexpr bv::u32 kKivvet = bv::HashString("EX1_Kivvet");
    // By index: a handler may add objects to the list.
    for (size_t i = 0; i < m_AnimatedClickables.size(); ++i) {
        ClickableObject* const object = m_AnimatedClickables[i];
        bv::TileAnimation* const anim = object->m_pAnim;
        if (anim == nullptr)
            continue;
        // A non-zero cue is cleared before it is handled, so each cue plays once.
        const bv::u32 cue = anim->GetCallback(kSoundCueSeries);
        if (cue != 0) {
            anim->ClearPendingCallback(kSoundCueSeries);
            PlaySyncedAudioClickable(cue, object);
        }
        if (!anim->IsAnimEnded())
            continue;
        const std::string& name = object->m_sName;
        // Ended characters of type 3 other than EX4_Graw, and EX2_Croc, restart the sequence named
        // after the object, which the row header calls its rest sequence.
        if ((object->m_iType == 3 && name != "EX4_Graw") || name == "EX2_Croc")
            anim->Play(bv::HashString(name.c_str()));
        // EX1_Hoop and EX1_Kivvet take turns: whichever ends makes the other visible again and
        // clears m_bHoopBusy. The hoop holds on its named sequence, while Kivvet restarts.
        if (name == "EX1_Hoop") {
            for (ClickableObject* other : m_AnimatedClickables) {
                if (other->m_sName == "EX1_Kivvet" && other->m_pAnim != nullptr) {
                    other->m_pAnim->Play(kKivvet);
                    other->m_pAnim->SetVisible(true);
                }
            }
            anim->Hold(kHoop);
            m_bHoopBusy = false;
        } else if (name == "EX1_Kivvet") {
            for (ClickableObject* other : m_AnimatedClickables)
                if (other->m_sName == "EX1_Hoop" && other->m_pAnim != nullptr)
                    other->m_pAnim->SetVisible(true);
            anim->Play(kKivvet);
            m_bHoopBusy = false;
        }
    }
}

bool ExplorationScene::HandleInput(bvfw::ActivityView& view)
{
    if (IsInputLocked() || IsPaused())
        return false;
    // With no input system or no controller, no buttons count as pressed.
    const bv::Controller* const pad = bv::Input::s_pInput != nullptr ? bv::Input::s_pInput->GetController(0) : nullptr;
    const bv::u32 pressed = pad != nullptr ? pad->triggered : 0;

    if ((pressed & kRight) != 0) {
        if (m_iScreen == kLastScreen) {
            ClipSound::PlayNow(kClick, kClickCategory);
            return true;
        }
        // A screen change or a hint does not return, so the touch handling below still runs in the
        // same frame.
        ChangeScreen(true);
    } else if ((pressed & kLeft) != 0) {
        if (m_iScreen == kFirstScreen) {
            ClipSound::PlayNow(kClick, kClickCategory);
            return true;
        }
        ChangeScreen(false);
    } else if ((pressed & kHint) != 0) {
        ClearSequencer();
        PressedHint();
    } else if ((pressed & kClickOnly) != 0) {
        ClipSound::PlayNow(kClick, kClickCategory);
        return true;
    } else if ((pressed & kHome) != 0) {
        // Home ends the exploration from any screen. Input stays locked, the timer stops, and the
        // stored screen is reset to the welcome screen, which the next construction reads.
        LockInput();
        ClearSequencerForExit();
        bv::SoundManager::sm_pInstance->StopAll();
        m_pInactivityTimer->SetEnabled(false);
        m_iScreen = kWelcomeScreen;
        GameSceneManager::m_iExplorationScreen = kWelcomeScreen;
        return true;
    }

    // Buttons are handled even with the stylus locked; only the touch part is skipped, and false
    // is returned.
    if (m_bStylusLocked)
        return false;
    bv::Screen* const screen = view.GetScreen();
    if (screen == nullptr || screen->m_touchStates.empty())
        return true;
    // A copy: a handler may change the screen's touch list.
    const bv::Screen::MultiTouchState touch = screen->m_touchStates.front();
    // Only the first touch state is read, and both the scene and the doubloon counter see each new
    // press.
    if (touch.triggered) {
        StylusDown(touch.start);
        m_DubloonCounter.StylusDown(touch.start);
    }
    if (touch.released)
        StylusUp(touch.end);
    if (touch.pressed)
        StylusHeld(touch.current);
    return true;
}

}  // namespace game
