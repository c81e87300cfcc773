#pragma once
// The window of a world scene: it owns the 2D camera through which the
// scene draws, scrolls its backgrounds and moves between arenas. Drawing is
// the concrete view's. Owned by the concrete world scene.

#include "engine/graphics/Camera.h"
#include "engine/graphics/Window.h"

namespace bvfw {

class WorldScene;

class WorldSceneView : public bv::Window {
public:
    /// The scene is borrowed and must outlive the view.
    explicit WorldSceneView(WorldScene& scene) : m_scene(scene) {}

    /// Updates the camera.
    void Update(bv::u32 frameDelta) override { m_camera.Update(frameDelta); }

    bv::Camera& GetCamera() { return m_camera; }
    WorldScene& GetScene() { return m_scene; }

protected:
    WorldScene& m_scene;
    bv::Camera m_camera;
};

}  // namespace bvfw
