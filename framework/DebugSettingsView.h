#pragma once
// The debug-settings scene's one view window. The scene manager opens and
// closes it; it hands drawing, opening and closing to the scene's overlay
// (whose window state it reports) and input to the scene.

#include "engine/graphics/Window.h"

namespace bvfw {

class DebugSettingsScene;

class DebugSettingsView : public bv::Window {
public:
    /// The scene owns the view and outlives it.
    explicit DebugSettingsView(DebugSettingsScene& scene) : m_scene(scene) {}
    ~DebugSettingsView() override;

    void Draw() override;
    void Open() override;
    void Close() override;
    bv::u32 GetWindowState() override;
    bool HandleInput() override;

private:
    DebugSettingsScene& m_scene;
};

}  // namespace bvfw
