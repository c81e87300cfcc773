#pragma once
// A scene that is nothing but its one view: the scene manager wraps each menu
// in one so that menus switch like every other scene. The view is borrowed;
// the scene manager owns the menu.

#include "engine/agent/Scene.h"

namespace bv {
class Window;
}  // namespace bv

namespace bvfw {

class SimpleScene : public bv::Scene {
public:
    explicit SimpleScene(bv::Window* view = nullptr) : m_pView(view) {}
    bv::u32 GetNumViews() override { return 1; }
    /// The one view, whatever the index.
    bv::Window* GetView(bv::u32) override { return m_pView; }
    void SetView(bv::Window* view) { m_pView = view; }

private:
    bv::Window* m_pView;
};

}  // namespace bvfw
