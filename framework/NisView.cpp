/*
 * Forwards window draw and input calls to the owning scene, passing this view.
 */
#include "framework/NisView.h"

#include "framework/NisScene.h"

namespace bvfw {

NisView::NisView(NisScene& scene) : m_scene(scene) {}

NisView::~NisView() = default;

void NisView::Draw()
{
    m_scene.Draw(*this);
}

bool NisView::HandleInput()
{
    return m_scene.HandleInput(*this);
}

}  // namespace bvfw
