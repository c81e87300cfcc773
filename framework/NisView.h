#pragma once
// The window of a cut-scene: the window manager draws the cut-scene and
// offers it input through this view. Embedded in its bvfw::NisScene, which
// the view borrows; it keeps the window defaults (closed, at 0, 0, size 0, 0,
// depth 0, no screen, visible) until the scene sets its screen.

#include "engine/graphics/Window.h"

namespace bvfw {

class NisScene;

class NisView : public bv::Window {
public:
    explicit NisView(NisScene& scene);
    ~NisView() override;

    /// The scene's virtual Draw(*this).
    void Draw() override;
    /// The scene's virtual HandleInput(*this).
    bool HandleInput() override;

private:
    NisScene& m_scene;
};

}  // namespace bvfw
