/*
 * Implements the title's activity-scene layer. The constructor builds the hidden helper animations
 * and the back button into the world engine, and the destructor takes them out before the members
 * go. Update runs the framework scene, then the scene's own script sequencer. The input handlers
 * give click sounds, the hint counter and the back button's exit prompt. The invalid-input window
 * is opened after the scene is paused, and closing it resumes the scene. Every sound here is a
 * one-off clip played by category.
 */
#include "common/GameActivityScene.h"

#include "common/ClipSound.h"
#include "common/GameSaveGame.h"
#include "common/GameSceneManager.h"
#include "common/GameUtil.h"
#include "engine/foundation/HashString.h"
#include "engine/graphics/Screen.h"
#include "engine/graphics/ScreenManager.h"
#include "engine/graphics/TileAnimation.h"
#include "engine/graphics/WindowManager.h"
#include "engine/input/Controller.h"
#include "engine/input/Input.h"
#include "engine/sound/SoundManager.h"
#include "engine/sound/StreamingSound.h"
#include "framework/ClassFunc.h"
#include "framework/ClassFuncSeqItemWithParam.h"
#include "framework/PlayAnimSequenceSeqItem.h"
#include "framework/PlayStreamingSoundSeqItem.h"
#include "framework/WaitSeqItem.h"

namespace game {

namespace {

constexpr bv::u32 kVoiceCategory = 1;
constexpr bv::u32 kClickCategory = 6;
constexpr bv::u32 kBackCategory = 11;
/// A script's voice lines.
constexpr bv::u32 kScriptPriority = 100;

/// A clip made on the spot; the category plays its own copy.
void PlayClip(const char* name, bv::u32 category)
{
    ClipSound::PlayNow(name, category);
}

void PlayClick()
{
    PlayClip("h_OROM_DefaultClickSfx_6", kClickCategory);
}

}  // namespace

GameActivityScene::GameActivityScene(bool firstVisit) : bvfw::ActivityScene(firstVisit)
{
    // "DPad" and "Stylus" must exist before Bind, which hands them and the scene to the
    // invalid-input window.
    m_pDPadAnimation = MakeAnimation("DPad", bv::Fixed(1), "Idle");
    m_pStylusAnimation = MakeAnimation("Stylus", bv::Fixed(1), "Show");
    m_invalidInputWindow.Bind(m_pDPadAnimation.get(), m_pStylusAnimation.get(), this);
    m_pTrainingOverlay = MakeAnimation("TrainingOverlay", bv::Fixed(0), "Idle");
    // The back button sits at (0, 4) at depth 1 and is enabled at once.
    m_pBackButton.reset(new bvfw::Button(m_animDataMap.GetAnimData("BackButton"), m_worldAnimationEngine,
                                         bv::Vector3(bv::Fixed(0), bv::Fixed(4), bv::Fixed(1))));
    m_pBackButton->Enable();
}

GameActivityScene::~GameActivityScene()
{
    // Each animation leaves the world engine before it is deleted, so the engine is left holding
    // no pointer to it.
    RemoveAnimation(m_pDPadAnimation);
    RemoveAnimation(m_pStylusAnimation);
    RemoveAnimation(m_pTrainingOverlay);
    m_pBackButton.reset();
    // The window, then the sequencer, go with the members.
}

std::unique_ptr<bv::TileAnimation> GameActivityScene::MakeAnimation(const char* name, bv::Fixed depth,
                                                                    const char* sequence)
{
    std::unique_ptr<bv::TileAnimation> animation(new bv::TileAnimation(m_animDataMap.GetAnimData(name)));
    // Hidden, and held on frame 0 so it does not play until an activity shows and plays it.
    animation->SetVisible(false);
    animation->SetDepth(depth);
    animation->SetAnchor(bv::HashString("Origin"));
    animation->SetPosition(bv::Fixed(160), bv::Fixed(120));
    // Keeps whatever flips the animation data gives.
    animation->Hold(bv::HashString(sequence), 0, animation->GetHFlip(), animation->GetVFlip());
    m_worldAnimationEngine.AddAnimation(animation.get());
    return animation;
}

void GameActivityScene::RemoveAnimation(std::unique_ptr<bv::TileAnimation>& animation)
{
    // An empty pointer does nothing, so calling this twice is harmless.
    if (!animation)
        return;
    m_worldAnimationEngine.RemoveAnimation(animation.get());
    animation.reset();
}

bv::TileAnimation* GameActivityScene::AddWorldAnimation(const char* name, bv::Fixed depth)
{
    // Neither hidden, anchored nor positioned. The caller must remove it from the engine before
    // deleting it.
    bv::TileAnimation* animation = new bv::TileAnimation(m_animDataMap.GetAnimData(name));
    animation->SetDepth(depth);
    m_worldAnimationEngine.AddAnimation(animation);
    return animation;
}

bv::Vector2 GameActivityScene::StylusPromptCorner()
{
    bv::Rectangle screen;
    if (bv::Screen* main = bv::ScreenManager::GetMainScreen())
        main->GetVirtualPixelMapping(screen);
    // Offsets taken from the left and bottom edges of the main screen's virtual pixel mapping.
    return bv::Vector2(screen.left + bv::Fixed(50), screen.bottom - bv::Fixed(50));
}

bool GameActivityScene::DPadTriggered()
{
    // Only controller 0 is read, and only presses made this frame count. Without input or a
    // controller the answer is false.
    const bv::Controller* pad = bv::Input::s_pInput != nullptr ? bv::Input::s_pInput->GetController(0) : nullptr;
    // The four D-pad directions are bits 0 to 3.
    return pad != nullptr && (pad->triggered & 0xFu) != 0;
}

void GameActivityScene::PromptStylusOnDPad(bvfw::Sequencer& script, bv::TileAnimation* stylus, bool keepHide)
{
    // Only an empty script takes the prompt, so repeated presses during a prompt do not stack
    // further prompts.
    if (!script.IsEmpty() || !DPadTriggered())
        return;
    script.AppendItem(GameUtil::SetVisibleItem(stylus, true));
    script.AppendItem(new bvfw::PlayAnimSequenceSeqItem(stylus, bv::HashString("Show"), 0, 0, true));
    script.AppendItem(new bvfw::PlayStreamingSoundSeqItem("QTNA0228", kVoiceCategory, 0, false, kScriptPriority));
    script.AppendItem(new bvfw::WaitSeqItem(1000));
    bvfw::SequencerItem* hide = GameUtil::SetVisibleItem(stylus, false);
    // Keep lets the hide step survive an interrupt, so the stylus is not left showing.
    script.AppendItem(keepHide ? hide->Keep() : hide);
}

void GameActivityScene::Update(bv::u32 ms)
{
    // The framework scene first, so the script sees this frame's scene state.
    bvfw::ActivityScene::Update(ms);
    m_sequencer.Update(ms);
}

void GameActivityScene::Enter() { bvfw::ActivityScene::Enter(); }
void GameActivityScene::Leave() { bvfw::ActivityScene::Leave(); }

bool GameActivityScene::IsInvalidInputWindowOpen()
{
    // Any state other than eClosed counts as open.
    return m_invalidInputWindow.GetWindowState() != bv::Window::eClosed;
}

void GameActivityScene::Pause()
{
    bvfw::ActivityScene::Pause();
    // Closes without resuming. Only CloseActivityInvalidInputWindow resumes the scene.
    if (IsInvalidInputWindowOpen())
        bv::WindowManager::sm_pInstance->CloseWindow(&m_invalidInputWindow);
}

void GameActivityScene::Resume()
{
    // Puts the button back to normal after StylusDown set "Trigger".
    m_pBackButton->SetState("Active");
    bvfw::ActivityScene::Resume();
}

void GameActivityScene::PressedA() { PlayClick(); }
void GameActivityScene::PressedB() { PlayClick(); }
void GameActivityScene::PressedLeftShoulder() { PlayClick(); }
void GameActivityScene::PressedRightShoulder() { PlayClick(); }
void GameActivityScene::PressedDpad(bool, bool, bool, bool) { PlayClick(); }
void GameActivityScene::HeldDpad(bool, bool, bool, bool) {}
void GameActivityScene::StylusUp(bv::Vector2) {}
void GameActivityScene::StylusHeld(bv::Vector2) {}
void GameActivityScene::PressedPause() {}
void GameActivityScene::PressedMenu() {}

void GameActivityScene::PressedHint()
{
    PlayClip("h_OROM_HintButtonSfx_6", kClickCategory);
    GameSaveGame* record = GameSaveGame::s_pSaveGame;
    // Read before the increment. The first press (count 0) awards nothing; the second (count 1)
    // and every later press ask again. Needs the save record.
    const uint32_t presses = record->GetData_HintPresses();
    if (presses >= 1)
        GameSceneManager::Get()->AwardAchievement(GameBadge::eAchievement1);
    record->SetData_HintPresses(presses + 1);
}

void GameActivityScene::StylusDown(bv::Vector2 position)
{
    // A touch that misses the button gives no sound and no prompt.
    if (!m_pBackButton->HitTest(position, true, true))
        return;
    PlayClip("h_OROM_BackSfx_6", kBackCategory);
    m_pBackButton->SetState("Trigger");
    GameSceneManager::Get()->ExitPrompt();
}

void GameActivityScene::StylusIsInvalid()
{
    // Pause comes first; it would close a window that is already open. The window is then set to
    // its prompt and opened.
    Pause();
    m_invalidInputWindow.StylusIsInvalid();
    bv::WindowManager::sm_pInstance->OpenWindow(&m_invalidInputWindow, false);
}

void GameActivityScene::DPadIsInvalid()
{
    Pause();
    m_invalidInputWindow.DPadIsInvalid();
    bv::WindowManager::sm_pInstance->OpenWindow(&m_invalidInputWindow, false);
}

void GameActivityScene::CloseActivityInvalidInputWindow()
{
    if (!IsInvalidInputWindowOpen())
        return;
    bv::WindowManager::sm_pInstance->CloseWindow(&m_invalidInputWindow);
    Resume();
}

void GameActivityScene::ShowTrainingOverlay(bool show)
{
    // Hiding only hides, and the script goes on. Showing empties the whole scene script.
    m_pTrainingOverlay->SetVisible(show);
    if (!show)
        return;
    m_sequencer.Empty();
    // "Flash" plays, then "Idle", one after the other in the script.
    m_sequencer.AppendItem(
        new bvfw::PlayAnimSequenceSeqItem(m_pTrainingOverlay.get(), bv::HashString("Flash"), 0, 0, false));
    m_sequencer.AppendItem(
        new bvfw::PlayAnimSequenceSeqItem(m_pTrainingOverlay.get(), bv::HashString("Idle"), 0, 0, false));
}

}  // namespace game
