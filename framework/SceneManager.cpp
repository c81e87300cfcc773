/*
 * Scene switches move through two records. DoneScene fills the pending record from the current
 * one's exit slots, and LeaveScene queues the script. The DestroyScene step copies pending into
 * current, so the CreateCurrScene step that follows builds the scene the pending record names.
 * When that creation enters the scene, PlayScene is queued behind the fade-in that LeaveScene
 * already queued, so a new scene plays only once it is fully visible. The table holds borrowed row
 * pointers keyed by id, so the framework's rows and a derived manager's rows are looked up the
 * same way.
 */
#include "framework/SceneManager.h"

#include "engine/agent/Scene.h"
#include "engine/foundation/AutomationPrintf.h"
#include "engine/graphics/Window.h"
#include "engine/graphics/WindowManager.h"
#include "engine/sound/SoundManager.h"
#include "framework/ClassCheckBoolFuncSeqItem.h"
#include "framework/ClassFunc.h"
#include "framework/ClassFuncSeqItem.h"
#include "framework/DebugSettingsScene.h"
#include "framework/FaderSeqItem.h"
#include "framework/FrameworkSceneData.h"

#include <cstring>

namespace bvfw {

SceneManager* SceneManager::sm_pInstance = nullptr;

SceneManager::SceneManager() : m_pCurrentScene(nullptr), m_eMainExitReason(ExitReason::eQuit)
{
    bv::AutomationPrintf("SceneManager::SceneManager()\n");
    // Zeroed records mean id 0 and previousScene 0 until the first scene is set, which
    // GetNextScene treats as "no scene named".
    std::memset(&m_CurrentSceneData, 0, sizeof m_CurrentSceneData);
    std::memset(&m_PendingSceneData, 0, sizeof m_PendingSceneData);
    // The sound is fully configured before it is handed to the sound manager.
    m_BackgroundMusic.SetVolume(100);
    m_BackgroundMusic.SetPan(0);
    m_BackgroundMusic.SetLoop(true);
    if (bv::SoundManager::sm_pInstance != nullptr)
        bv::SoundManager::sm_pInstance->SetBackgroundMusic(&m_BackgroundMusic);
    // The framework rows go in first, and emplace keeps the first row for an id, so a derived
    // manager's row with the same id only takes effect by repointing the entry.
    AddSceneRows(FrameworkSceneData::Table, FrameworkSceneData::kCount);
}

SceneManager::~SceneManager()
{
    if (bv::SoundManager::sm_pInstance != nullptr)
        bv::SoundManager::sm_pInstance->SetBackgroundMusic(nullptr);
    // Not the virtual one: a derived manager's part is already gone.
    SceneManager::DestroyScene();
    m_SceneTable.clear();
    // The sequencer and the music go with the members.
}

void SceneManager::AddSceneRows(const SceneData* rows, bv::u32 count)
{
    for (bv::u32 i = 0; i < count; ++i)
        m_SceneTable.emplace(rows[i].id, &rows[i]);
}

void SceneManager::OnEventOccurred(bv::Scene*, const bv::EventData*)
{
    DoneScene(ExitReason::eDone);
}

void SceneManager::Update(bv::u32 ms)
{
    // The sequencer steps before the scene, so a step that destroys the scene this frame leaves
    // m_pCurrentScene null and the scene's Update is skipped.
    m_TransitionSequencer.Update(ms);
    if (m_pCurrentScene != nullptr)
        m_pCurrentScene->Update(ms);
}

bv::Scene* SceneManager::GetScene()
{
    return m_pCurrentScene;
}

SceneData SceneManager::GetSceneData()
{
    return m_CurrentSceneData;
}

bv::u32 SceneManager::GetSceneId() const
{
    return m_CurrentSceneData.id;
}

void SceneManager::SetSceneData(SceneData data)
{
    m_CurrentSceneData = data;
}

SceneData SceneManager::GetSceneDataFromTable(bv::u32 id)
{
    // On a miss the result has id 0, which this factory does not build, so a switch to an unknown
    // id ends with no current scene.
    const std::map<bv::u32, const SceneData*>::const_iterator it = m_SceneTable.find(id);
    if (it == m_SceneTable.end()) {
        bv::AutomationPrintf("SCENE: [%u] no such scene in the table\n", id);
        SceneData none;
        std::memset(&none, 0, sizeof none);
        return none;
    }
    return *it->second;
}

bool SceneManager::CreateCurrScene()
{
    // Run as a queued step after DestroyScene, so GetSceneId is already the pending record's id.
    return CreateScene(GetSceneId());
}

bool SceneManager::CreateScene(bv::u32 id)
{
    // The test scenes of ids 4 to 8 are not part of this system; a derived
    // factory builds the title's scenes.
    if (id != 3)
        return false;
    // EnterScene works on m_pCurrentScene, so it has to be set before the call.
    m_pCurrentScene = new DebugSettingsScene();
    EnterScene();
    return true;
}

void SceneManager::PauseScene()
{
    if (m_pCurrentScene != nullptr)
        m_pCurrentScene->Pause();
}

void SceneManager::ResumeScene()
{
    if (m_pCurrentScene != nullptr)
        m_pCurrentScene->Resume();
}

void SceneManager::DoneScene(ExitReason::eExitReason reason)
{
    m_PendingSceneData = GetNextScene(reason);
    // Set after GetNextScene because that call returns a table row, whose previousScene is always
    // 0.
    m_PendingSceneData.previousScene = GetSceneId();
    LeaveScene(reason);
}

void SceneManager::EnterScene()
{
    bv::WindowManager::sm_pInstance->OpenWindow(m_pCurrentScene->GetView(0), false);
    m_pCurrentScene->Enter();
    m_TransitionSequencer.AppendItem(
        new ClassFuncSeqItem(&ClassFunc<SceneManager, &SceneManager::PlayScene>, static_cast<void*>(this)));
}

void SceneManager::PlayScene()
{
    if (m_pCurrentScene != nullptr)
        m_pCurrentScene->Play();
}

void SceneManager::LeaveScene(ExitReason::eExitReason reason)
{
    // Between the destroy step of a running switch and the next creation
    // there is no scene to lock or leave; the switch is queued all the same.
    bv::Scene* const scene = m_pCurrentScene;
    if (scene != nullptr)
        scene->LockInput();
    // This reason queues nothing: no fade, no destroy and no creation, so the left scene stays
    // current.
    if (reason == ExitReason::eMainNow) {
        if (scene != nullptr)
            scene->Leave();
        return;
    }
    QueueFadeOutEffect(reason);
    // Bound to this scene object, which lets LeaveQueuedScene find the item later.
    if (scene != nullptr)
        m_TransitionSequencer.AppendItem(new ClassFuncSeqItem(&ClassFunc<bv::Scene, &bv::Scene::Leave>, scene));
    m_TransitionSequencer.AppendItem(
        new ClassFuncSeqItem(&ClassFunc<SceneManager, &SceneManager::DestroyScene>, static_cast<void*>(this)));
    // The item checks the bool returned by CreateCurrScene.
    m_TransitionSequencer.AppendItem(new ClassCheckBoolFuncSeqItem(
        &ClassReturnFunc<SceneManager, &SceneManager::CreateCurrScene>, static_cast<void*>(this), 0, true));
    QueueFadeInEffect();
}

bool SceneManager::LeaveQueuedScene()
{
    bv::Scene* const scene = m_pCurrentScene;
    if (scene == nullptr)
        return false;
    // If the queued Leave has already run and left the queue, there is no match and the scene is
    // not left again.
    for (SequencerItem* item : m_TransitionSequencer) {
        const ClassFuncSeqItem* call = dynamic_cast<const ClassFuncSeqItem*>(item);
        if (call != nullptr && call->Calls(&ClassFunc<bv::Scene, &bv::Scene::Leave>, scene)) {
            // Emptied first, so the queued call can never run a second time.
            m_TransitionSequencer.Empty();
            scene->Leave();
            return true;
        }
    }
    return false;
}

void SceneManager::QueueFadeOutEffect(ExitReason::eExitReason)
{
    // The third argument picks the direction: false here, true for the fade-in below.
    m_TransitionSequencer.AppendItem(new FaderSeqItem(kFadeMs, 0, false));
}

void SceneManager::QueueFadeInEffect()
{
    m_TransitionSequencer.AppendItem(new FaderSeqItem(kFadeMs, 0, true));
}

void SceneManager::DestroyScene()
{
    if (m_pCurrentScene != nullptr) {
        bv::Window* const view = m_pCurrentScene->GetView(0);
        // The view may already be closed, and the window manager may be gone at shutdown.
        if (view != nullptr && view->GetWindowState() != bv::Window::eClosed && bv::WindowManager::sm_pInstance != nullptr)
            bv::WindowManager::sm_pInstance->CloseWindow(view);
        delete m_pCurrentScene;
        m_pCurrentScene = nullptr;
    }
    // The pending record is committed even when there was no scene to destroy.
    SetSceneData(m_PendingSceneData);
}

SceneData SceneManager::GetNextScene(ExitReason::eExitReason reason)
{
    const SceneData current = m_CurrentSceneData;
    if (reason == ExitReason::eMainNow) {
        m_eMainExitReason = ExitReason::eMainNow;
        return GetSceneDataFromTable(1);
    }
    // A reason outside the slots (only a cast can make one) names no next
    // scene, rather than reading past the record.
    bv::u32 id = unsigned(reason) < ExitReason::kSlotCount ? current.nextScene[reason] : 0;
    if (id == 0)
        id = current.previousScene;
    if (id == 0)
        id = current.id;
    // Only a switch that ends up at scene 1 records its reason, whichever fallback produced the 1.
    if (id == 1)
        m_eMainExitReason = reason;
    return GetSceneDataFromTable(id);
}

}  // namespace bvfw
