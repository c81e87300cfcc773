#pragma once
// A small scene for scene-flow tests: one view window that takes no input,
// and a record of everything done to it ("<id>:Enter", ":Play", ":Leave",
// ":Lock", ":Pause", ":Resume", ":Destroy", ":Open", ":Close") in one log
// shared by all test scenes, so a test reads the order of events across a
// switch. Update and input are counted but not logged.

#include "engine/agent/Scene.h"
#include "engine/graphics/Window.h"

#include <string>
#include <vector>

namespace bvtest {

/// The shared event log of the test scenes (cleared by TestSceneManager::Create).
std::vector<std::string>& SceneLog();

class TestScene : public bv::Scene {
public:
    explicit TestScene(bv::u32 id);
    ~TestScene() override;

    void Update(bv::u32 ms) override;
    void Enter() override;
    void Leave() override;
    void Play() override;
    void Pause() override;
    void Resume() override;
    void LockInput() override;
    bv::u32 GetNumViews() override { return 1; }
    bv::Window* GetView(bv::u32) override { return &m_view; }

    bv::u32 GetId() const { return m_id; }
    bv::u32 UpdateCount() const { return m_updates; }
    /// Times the view was offered input.
    bv::u32 InputCount() const { return m_inputs; }
    /// The ms of each Update, oldest first.
    const std::vector<bv::u32>& UpdateTimes() const { return m_updateTimes; }

private:
    class View : public bv::Window {
    public:
        explicit View(TestScene& scene) : m_scene(scene) {}
        void Draw() override {}
        void Open() override;
        void Close() override;
        bool HandleInput() override;

    private:
        TestScene& m_scene;
    };

    void Log(const char* what);

    bv::u32 m_id;
    bv::u32 m_updates;
    bv::u32 m_inputs;
    std::vector<bv::u32> m_updateTimes;
    View m_view;
};

}  // namespace bvtest
