/*
 * Joins the platform's app interface to the title. CreateApp makes the app, Enter turns on the
 * allocator override and enters the title, Update runs one frame, and Exit leaves. Suspend and
 * Resume always pass through to input. While the exit pop-up is open, they leave sounds and the
 * scene alone.
 */
#include "common/GameApp.h"

#include "common/GameSceneManager.h"
#include "device/AllocOverideEnable.h"
#include "engine/input/Input.h"
#include "engine/sound/SoundManager.h"
#include "framework/Title.h"

namespace {

// The sound categories an interruption pauses; 0 and 12 go on.
constexpr bv::u32 kFirstPausedCategory = 1;
constexpr bv::u32 kLastPausedCategory = 11;

}  // namespace

// The one symbol the title library exports (cmake/title.map).
extern "C" __attribute__((visibility("default"))) boost::shared_ptr<CAppInterface> CreateApp(void* manager)
{
    // The manager pointer is passed on, but the constructor ignores it.
    return boost::shared_ptr<CAppInterface>(new game::GameApp(manager));
}

namespace game {

GameApp::GameApp(void*) {}

GameApp::~GameApp() {}

void GameApp::Enter()
{
    // The allocator override is turned on before the title enters.
    AllocOverideEnable();
    m_Title.Enter();
}

void GameApp::Update()
{
    // Input, update, draw, then the base Throttle, named directly so that any override is skipped.
    m_Title.HandleInput();
    m_Title.Update();
    m_Title.Draw();
    m_Title.bvfw::Title::Throttle();
}

void GameApp::Exit() { m_Title.Leave(); }

bool GameApp::IsExitPopUpOpen()
{
    GameSceneManager* const manager = GameSceneManager::Get();
    // No scene manager counts as a closed pop-up.
    return manager != nullptr && manager->GetExitPopUp().GetWindowState() != bv::Window::eClosed;
}

void GameApp::Suspend()
{
    if (bv::Input::s_pInput != nullptr)
        bv::Input::s_pInput->Input_pf::Suspend();
    // Input has already been suspended, even when the pop-up stops the rest.
    if (IsExitPopUpOpen())
        return;
    bv::SoundManager* const sounds = bv::SoundManager::sm_pInstance;
    if (sounds != nullptr) {
        bv::StreamingSound* const music = sounds->GetBackgroundMusic();
        if (music != nullptr && music->IsPlaying())
            music->Pause();
        // Categories 1 to 11 inclusive.
        for (bv::u32 category = kFirstPausedCategory; category <= kLastPausedCategory; ++category)
            sounds->Pause(category);
    }
    // The scene is paused last, after the sounds.
    if (bvfw::SceneManager::sm_pInstance != nullptr)
        bvfw::SceneManager::sm_pInstance->PauseScene();
}

void GameApp::Resume()
{
    if (bv::Input::s_pInput != nullptr)
        bv::Input::s_pInput->Input_pf::Resume();
    if (IsExitPopUpOpen())
        return;
    bv::SoundManager* const sounds = bv::SoundManager::sm_pInstance;
    if (sounds != nullptr) {
        bv::StreamingSound* const music = sounds->GetBackgroundMusic();
        if (music != nullptr && music->IsPlaying())
            music->Resume();
        for (bv::u32 category = kFirstPausedCategory; category <= kLastPausedCategory; ++category)
            sounds->Resume(category);
    }
    if (bvfw::SceneManager::sm_pInstance != nullptr)
        bvfw::SceneManager::sm_pInstance->ResumeScene();
}

}  // namespace game
