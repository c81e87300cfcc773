#pragma once
// The window through which the window manager reaches an activity scene: its
// Draw and HandleInput only forward to the scene's virtual handlers. It holds
// the camera the scene's world is drawn through. Embedded in its
// bvfw::ActivityScene (borrowed here), built on the main screen: open state
// closed, visible, at 0, 0, depth 0, the screen's size, camera on the centre.

#include "engine/graphics/Camera.h"
#include "engine/graphics/Window.h"

namespace bvfw {

class ActivityScene;

class ActivityView : public bv::Window {
public:
    explicit ActivityView(ActivityScene* scene);
    /// Deletes the camera notifier.
    ~ActivityView() override;

    void Draw() override;
    bool HandleInput() override;

    bv::Camera& GetCamera() { return m_camera; }

    bv::Camera m_camera;

private:
    ActivityScene* m_pScene;
    /// Owned; no object and no function, so pan and follow reports reach nobody.
    bv::CameraNotifier* m_pCameraNotifier;
};

}  // namespace bvfw
