/*
 * Records each scene event as "<id>:<event>" in one process-wide log and counts updates and input
 * offers. Pause, Resume, LockInput, Open and Close run the base behaviour first and then log, so a
 * base call that fails never leaves a log entry.
 */
#include "tests/support/TestScene.h"

namespace bvtest {

std::vector<std::string>& SceneLog()
{
    // A function-local static is built on first use, so every scene shares the log no matter when
    // it is first used.
    static std::vector<std::string> log;
    return log;
}

// m_view keeps a reference to this scene so that its Open, Close and HandleInput can write to the
// scene's log and counters.
TestScene::TestScene(bv::u32 id) : m_id(id), m_updates(0), m_inputs(0), m_view(*this) {}

TestScene::~TestScene()
{
    Log("Destroy");
}

void TestScene::Log(const char* what)
{
    SceneLog().push_back(std::to_string(m_id) + ":" + what);
}

void TestScene::Update(bv::u32 ms)
{
    ++m_updates;
    m_updateTimes.push_back(ms);
}

void TestScene::Enter()
{
    Log("Enter");
}

void TestScene::Leave()
{
    Log("Leave");
}

void TestScene::Play()
{
    Log("Play");
}

void TestScene::Pause()
{
    bv::Scene::Pause();
    Log("Pause");
}

void TestScene::Resume()
{
    bv::Scene::Resume();
    Log("Resume");
}

void TestScene::LockInput()
{
    bv::Scene::LockInput();
    Log("Lock");
}

void TestScene::View::Open()
{
    bv::Window::Open();
    m_scene.Log("Open");
}

void TestScene::View::Close()
{
    bv::Window::Close();
    m_scene.Log("Close");
}

}  // namespace bvtest

namespace bvtest {

bool TestScene::View::HandleInput()
{
    // Returning false reports the input as not handled, after counting the offer.
    ++m_scene.m_inputs;
    return false;
}

}  // namespace bvtest
