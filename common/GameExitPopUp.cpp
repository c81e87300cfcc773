/*
 * A yes-or-no menu window that asks whether to leave and carries out the answer through its
 * sequencer. The constructor builds both buttons and the caption on named points of the
 * background. ExitPrompt picks the question, Open unlocks input and resets both buttons, and
 * HandleInput turns pad, touch and B presses into a selection. Activate locks input and queues the
 * answer's steps; they run later from m_sequencer, so the destructor empties it before the buttons
 * and caption go.
 */
#include "common/GameExitPopUp.h"

#include "common/ClipSound.h"
#include "common/DoneSceneSeqItem.h"
#include "device/CAppManager.h"
#include "engine/foundation/HashString.h"
#include "engine/foundation/Vector3.h"
#include "engine/graphics/AnimInfo.h"
#include "engine/graphics/Screen.h"
#include "engine/graphics/TileAnimData.h"
#include "engine/graphics/TileAnimation.h"
#include "engine/graphics/WindowManager.h"
#include "engine/input/Button.h"
#include "engine/input/Controller.h"
#include "engine/input/Input.h"
#include "engine/sound/SoundManager.h"
#include "engine/sound/StreamingSound.h"
#include "framework/Button.h"
#include "framework/ClassFunc.h"
#include "framework/ClassFuncSeqItem.h"
#include "framework/ClassFuncSeqItemWithParam.h"
#include "framework/ExitReason.h"
#include "framework/PlayStreamingSoundSeqItem.h"
#include "framework/SceneManager.h"

namespace game {

namespace {

// Clicks use category 11, which Activate's stop loop over categories 1 to 10 leaves alone, so a
// click queued there still plays after the other sounds are cut.
constexpr bv::u32 kClickCategory = 11;
constexpr bv::u32 kClickPriority = 100;
constexpr bv::u32 kDirections = bv::Button::eUp | bv::Button::eDown | bv::Button::eLeft | bv::Button::eRight;
constexpr bv::u32 kShoulders = bv::Button::eLeftShoulder | bv::Button::eRightShoulder;
const bv::Fixed kForeground(10);

/// A click the sound manager plays as its own copy.
void Click(const char* clip)
{
    ClipSound::PlayNow(clip, kClickCategory);
}

// The background's named point in its current sequence, with z forced to 10 whatever depth the
// point carries.
bv::Vector3 PointOf(const bv::TileAnimation& background, const char* point)
{
    bv::Vector3 p = background.GetPoint(bv::HashString(point), -1, bv::AnimInfo::kCurrentSequence);
    p.z = kForeground;
    return p;
}

}  // namespace

GameExitPopUp::GameExitPopUp() : bvfw::Menu(nullptr, kBackground), m_pPromptVoice(nullptr), m_exitKind(0)
{
    m_pYesData.reset(new bv::TileAnimData(kYesAnimation, false, false));
    m_pYes.reset(new bvfw::Button(m_pYesData.get(), m_engine, PointOf(*m_pBackground, "YesButton")));
    m_pYes->Enable();
    m_pYes->m_id = kYesId;
    m_pNoData.reset(new bv::TileAnimData(kNoAnimation, false, false));
    m_pNo.reset(new bvfw::Button(m_pNoData.get(), m_engine, PointOf(*m_pBackground, "NoButton")));
    m_pNo->Enable();
    m_pNo->m_id = kNoId;

    m_pCaptionData.reset(new bv::TileAnimData(kCaptionAnimation, false, false));
    m_pCaption.reset(new bv::TileAnimation(m_pCaptionData.get()));
    m_pCaption->SetPosition(PointOf(*m_pBackground, "Text"));
    m_pCaption->SetAnchor(bv::HashString("Origin"));
    // The caption is added to the engine here and removed in the destructor before it is freed.
    m_engine.AddAnimation(m_pCaption.get());

    bvfw::Button* yes = m_pYes.get();
    bvfw::Button* no = m_pNo.get();
    // Left, right and the shoulders switch buttons; up and down keep the choice.
    AddButton(yes, yes, yes, no, no, no, no);
    AddButton(no, no, no, yes, yes, yes, yes);
}

GameExitPopUp::~GameExitPopUp()
{
    // Answer steps still queued point at this pop-up's window and buttons.
    m_sequencer.Empty();
    // Removed from the engine before its animation and data are freed, and the animation freed
    // before the data it plays.
    m_engine.RemoveAnimation(m_pCaption.get());
    m_pCaption.reset();
    m_pCaptionData.reset();
    m_pYes.reset();
    m_pYesData.reset();
    m_pNo.reset();
    m_pNoData.reset();
    delete m_pPromptVoice;
}

void GameExitPopUp::ExitPrompt(bv::u32 kind)
{
    // The kind is kept even when it is unknown; Activate then treats Yes as leaving the scene,
    // since only kLeaveTitle pops the app.
    m_exitKind = kind;
    const char* question = nullptr;
    switch (kind) {
    case kToMainMenu:
        question = "Main";
        break;
    case kToActivityPicker:
        question = "Activity";
        break;
    case kLeaveTitle:
        question = "Exit";
        break;
    default:
        return;
    }
    m_pCaption->Hold(bv::HashString(question), 0, m_pCaption->GetHFlip(), m_pCaption->GetVFlip());
}

void GameExitPopUp::Open()
{
    UnlockInput();
    m_pYes->SetState("Active");
    m_pNo->SetState("Active");
    bv::Window::Open();
}

bool GameExitPopUp::HandleInput()
{
    // While an answer is running, input is swallowed and the base menu sees nothing.
    if (IsInputLocked())
        return true;

    bv::u32 triggered = 0;
    if (bv::Input::s_pInput != nullptr) {
        if (bv::Controller* controller = bv::Input::s_pInput->GetController(0))
            triggered = controller->triggered;
    }

    if ((triggered & bv::Button::eA) != 0) {
        // The menu triggers and activates the selection.
    } else if ((triggered & bv::Button::eB) != 0) {
        // B is taken as No, so it resumes the scene and closes the pop-up.
        Select(m_pNo.get());
        Activate();
    } else if ((triggered & (kShoulders | kDirections)) != 0) {
        Click(kSelectClick);
        // The first move only selects Yes and returns before the base menu, so it is not also
        // moved on; later moves fall through to the base menu's navigation.
        if (GetSelected() == nullptr) {
            Select(m_pYes.get());
            return true;
        }
    } else if ((triggered & bv::Button::eHint) != 0) {
        Click(kDefaultClick);
    } else if (m_pScreen != nullptr && !m_pScreen->m_touchStates.empty() && m_pScreen->m_touchStates.front().triggered) {
        // Only the first touch is looked at; a touch off both buttons just clicks.
        if (bvfw::Button* button = FindButton(m_pScreen->m_touchStates.front().current)) {
            Select(button);
            Activate();
        } else {
            Click(kDefaultClick);
        }
    }
    return bvfw::Menu::HandleInput();
}

void GameExitPopUp::Activate()
{
    bvfw::Menu::Activate();
    // Locked at once so a second press cannot queue a second answer; Open is what unlocks it.
    LockInput();
    // The prompt voice is stopped and freed before any answer sound is queued.
    if (m_pPromptVoice != nullptr) {
        m_pPromptVoice->Stop();
        delete m_pPromptVoice;
        m_pPromptVoice = nullptr;
    }

    switch (GetSelectedId()) {
    case kYesId: {
        m_sequencer.AppendItem(
            new bvfw::PlayStreamingSoundSeqItem(kSelectClick, kClickCategory, 0, false, kClickPriority));
        bv::SoundManager* sounds = bv::SoundManager::sm_pInstance;
        // Music and categories 1 to 10 stop now, not as queued steps, while the queued click in
        // category 11 plays afterwards.
        sounds->StopBackgroundMusic();
        for (bv::u32 category = 1; category <= 10; ++category)
            sounds->Stop(category);
        if (m_exitKind == kLeaveTitle) {
            // The pop-up stays open: the system ends the title.
            m_sequencer.AppendItem(
                new bvfw::ClassFuncSeqItem(&bvfw::ClassFunc<CAppManager, &CAppManager::PopApp>, CAppManager::Instance()));
        } else {
            // The done-scene step is queued before the close, so the scene is told to leave while
            // the window is still open.
            m_sequencer.AppendItem(new DoneSceneSeqItem(bvfw::ExitReason::eLeave));
            QueueClose();
        }
        break;
    }
    case kNoId:
        m_sequencer.AppendItem(new bvfw::PlayStreamingSoundSeqItem(kBackClick, kClickCategory, 0, false, kClickPriority));
        m_sequencer.AppendItem(new bvfw::ClassFuncSeqItem(
            &bvfw::ClassFunc<bvfw::SceneManager, &bvfw::SceneManager::ResumeScene>, bvfw::SceneManager::sm_pInstance));
        QueueClose();
        break;
    default:
        break;
    }
}

void GameExitPopUp::QueueClose()
{
    // The close goes through the window manager as a deferred step, after the steps queued before
    // it.
    m_sequencer.AppendItem(new bvfw::ClassFuncSeqItemWithParam<bv::Window*>(
        &bvfw::ClassFuncWithParam<bv::WindowManager, bv::Window*, &bv::WindowManager::CloseWindow>,
        bv::WindowManager::sm_pInstance, static_cast<bv::Window*>(this)));
}

}  // namespace game
