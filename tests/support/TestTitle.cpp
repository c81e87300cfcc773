/*
 * Wraps the framework title, creating the scene manager after the base start-up and destroying it
 * before the base shutdown.
 */
#include "tests/support/TestTitle.h"

#include "tests/support/TestSceneManager.h"

namespace bvtest {

void TestTitle::Enter()
{
    bvfw::Title::Enter();
    TestSceneManager::Create();
    TestSceneManager::Get()->Start(m_firstScene);
}

void TestTitle::Leave()
{
    TestSceneManager::Destroy();
    bvfw::Title::Leave();
}

bv::u32 TestTitle::Update()
{
    // The base return value is the frame time; it is kept for LastFrameMs.
    m_lastFrameMs = bvfw::Title::Update();
    return m_lastFrameMs;
}

void TestTitle::ShowSettingsScene()
{
    ++m_settingsRequests;
    bvfw::Title::ShowSettingsScene();
}

}  // namespace bvtest
