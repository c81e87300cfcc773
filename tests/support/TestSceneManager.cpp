/*
 * Adds three test rows to the framework's table and builds a TestScene for ids 1 and 10–12
 * whenever the framework's own factory declines. FailCreates can force failures, and CreateCalls
 * counts every attempt.
 */
#include "tests/support/TestSceneManager.h"

#include "tests/support/TestScene.h"

namespace bvtest {

const bvfw::SceneData TestSceneManager::Rows[TestSceneManager::kRowCount] = {
    {10, "Alpha", {0, 0, 11, 0, 0, 1, 0}, 0},
    {11, "Beta", {12, 0, 10, 0, 0, 0, 0}, 0},
    {12, "Gamma", {0, 0, 0, 0, 0, 0, 0}, 0},
};

void TestSceneManager::Create()
{
    // A second Create keeps the existing manager and leaves the log as it is.
    if (sm_pInstance != nullptr)
        return;
    SceneLog().clear();
    sm_pInstance = new TestSceneManager();
}

void TestSceneManager::Destroy()
{
    delete sm_pInstance;
    sm_pInstance = nullptr;
}

TestSceneManager::TestSceneManager() : m_failCreates(0), m_createCalls(0)
{
    AddSceneRows(Rows, kRowCount);
}

bool TestSceneManager::CreateScene(bv::u32 id)
{
    // Every attempt is counted, including those the framework handles and those that fail.
    ++m_createCalls;
    // The framework's factory is tried first, so the ids it builds (such as the settings scene)
    // never become TestScenes.
    if (bvfw::SceneManager::CreateScene(id))
        return true;
    if (id != 1 && (id < 10 || id > 12))
        return false;
    // Forced failures are used up only by ids this factory would build.
    if (m_failCreates > 0) {
        --m_failCreates;
        return false;
    }
    // The new scene becomes current before EnterScene, which acts on m_pCurrentScene.
    m_pCurrentScene = new TestScene(id);
    EnterScene();
    return true;
}

TestScene* TestSceneManager::GetTestScene()
{
    return dynamic_cast<TestScene*>(m_pCurrentScene);
}

bool TestSceneManager::Start(bv::u32 id)
{
    // The row for id becomes the current record, and CreateCurrScene then builds the scene that
    // record names.
    SetSceneData(GetSceneDataFromTable(id));
    return CreateCurrScene();
}

}  // namespace bvtest
