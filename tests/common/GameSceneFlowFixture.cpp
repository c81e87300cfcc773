/*
 * Runs the title's scene flow on a test device. FlowTitle brings up the sound manager, the save
 * record, the logger and a 31-row badge table, then makes the FlowSceneManager singleton.
 * FlowSceneManager's BuildScene records each build and hands out TestScene or FlowMenu objects,
 * except for ids a test puts in the real set. Tests reach a scene with Start or Jump, end it with
 * DoneScene, and step frames through the FrameStepper with Settle or Finish until the next scene
 * plays.
 */
#include "tests/common/GameSceneFlowFixture.h"

#include "common/GameSaveGame.h"
#include "common/GameSoundManager.h"
#include "engine/agent/Scene.h"
#include "engine/foundation/AutomationPrintf.h"
#include "framework/Logger.h"
#include "tests/support/FontBuilder.h"
#include "tests/support/GLFixture.h"
#include "tests/support/TestScene.h"

namespace gametest {

FlowSceneManager* FlowSceneManager::Make()
{
    // A second Make keeps and returns the instance already created.
    if (sm_pInstance == nullptr)
        sm_pInstance = new FlowSceneManager();
    return Get();
}

bool FlowSceneManager::Start(bv::u32 id)
{
    SetSceneData(GetSceneDataFromTable(id));
    return CreateCurrScene();
}

bool FlowSceneManager::Jump(bv::u32 id)
{
    // Emptying the transition queue first stops a half-run switch from acting on the scene being
    // dropped.
    m_TransitionSequencer.Empty();
    m_PendingSceneData = GetSceneDataFromTable(id);
    DestroyScene();
    game::GameTitle::UnlockInput();
    return CreateCurrScene();
}

bool FlowSceneManager::BuildScene(bv::u32 id, bool firstVisit, bool newBadges, bool newDownloads)
{
    // Id 28 always goes to the base factory, so the test sees that factory's own refusal for it.
    if (m_real.count(id) != 0 || id == 28)
        return game::GameSceneManager::BuildScene(id, firstVisit, newBadges, newDownloads);
    // Every activity has a class now: a classless id answers as the factory
    // does for one without (28, the tangram's outro).
    if (m_classless.count(id) != 0) {
        // The message is printed only on a first visit, so later retries of the same id stay
        // silent.
        if (firstVisit)
            bv::AutomationPrintf("SCENE: [%u] no scene class for this id\n", id);
        return false;
    }
    m_builds.push_back({id, firstVisit, newBadges, newDownloads});
    // Menu ids 31 to 36 become the current FlowMenu; every other id gets a TestScene.
    if (id >= 31 && id <= 36)
        SetCurrentMenu(new FlowMenu(id));
    else
        m_pCurrentScene = new bvtest::TestScene(id);
    return true;
}

void FlowTitle::Enter()
{
    bvfw::Title::Enter();
    game::GameSoundManager::Create();
    game::GameSaveGame::Create();
    game::GameSaveGame::s_pSaveGame->ReadAllData();
    bvfw::Logger::Create();
    // Badge i gets the row {i, i + 1, unearned}, and the whole table goes to the badge manager's
    // instance.
    for (bv::u32 i = 0; i < 31; ++i)
        m_badges[i] = {i, i + 1, false};
    bvfw::BadgeManager::sm_pInstance->SetBadges(m_badges, 31);
    FlowSceneManager::Make();
}

void FlowTitle::Leave()
{
    FlowSceneManager::Destroy();
    bvfw::Logger::Destroy();
    game::GameSaveGame::Destroy();
    bvfw::Title::Leave();
}

void SceneFlowTest::SetUp()
{
    bvtest::DeviceTest::SetUp();
    bvtest::UseSoftwareGL();
    m_tree.reset(new bvtest::DeviceTree());
    bvtest::FontBuilder font(10);
    font.AddAscii(5, 6, 1, 4);
    font.WriteTo(m_tree->Title("Fonts"), "Debug", 7);
    font.WriteTo(m_tree->Title("Fonts"), "Debug", 9);
    device::SetCurrentPlayer(0);
    game::GameTitle::UnlockInput();
    game::GameSceneManager::m_iExplorationScreen = 2;
    game::GameSceneManager::m_iExplorationNextScene = 0;
    bvtest::SceneLog().clear();
    m_title.reset(new FlowTitle());
    m_title->Enter();
    m_stepper.reset(new bvtest::FrameStepper(*m_title));
}

void SceneFlowTest::TearDown()
{
    // Leave runs only for a title that was created.
    if (m_title) {
        m_title->Leave();
        m_title.reset();
    }
    m_stepper.reset();
    m_tree.reset();
    game::GameTitle::UnlockInput();
    bvtest::DeviceTest::TearDown();
}

game::GameSaveGame& SceneFlowTest::Save()
{
    return *game::GameSaveGame::s_pSaveGame;
}

bool SceneFlowTest::Settle(int limit)
{
    for (int i = 0; i < limit; ++i) {
        // The check runs before each step, so a state that has already settled costs no frame.
        if (!Scenes().SwitchRunning() && Scenes().GetScene() != nullptr)
            return true;
        m_stepper->Step();
    }
    return false;
}

bv::u32 SceneFlowTest::Finish(bvfw::ExitReason::eExitReason reason)
{
    Scenes().DoneScene(reason);
    // A result of 0 means the switch did not settle within Settle's default 200 frames.
    return Settle() ? Scenes().GetSceneId() : 0;
}

bool SceneFlowTest::Earned(bv::u32 badge) const
{
    return m_title->m_badges[badge].earned;
}

void SceneFlowTest::ClearBadges()
{
    for (bv::u32 i = 0; i < 31; ++i)
        m_title->m_badges[i].earned = false;
    // An earned flag of the record is never cleared by a write.
    Save().ResetData();
    // The manager's count is zeroed by hand to match the cleared table.
    bvfw::BadgeManager::sm_pInstance->m_EarnedCount = 0;
}

}  // namespace gametest
