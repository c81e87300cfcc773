/*
 * Forwards each window call to the owning scene: drawing, opening, closing and window state go to
 * its overlay, and input goes to the scene's HandleInput.
 */
#include "framework/DebugSettingsView.h"

#include "framework/DebugSettingsOverlay.h"
#include "framework/DebugSettingsScene.h"

namespace bvfw {

DebugSettingsView::~DebugSettingsView() {}

void DebugSettingsView::Draw()
{
    m_scene.GetOverlay().Draw();
}

void DebugSettingsView::Open()
{
    m_scene.GetOverlay().Open();
}

void DebugSettingsView::Close()
{
    m_scene.GetOverlay().Close();
}

bv::u32 DebugSettingsView::GetWindowState()
{
    return m_scene.GetOverlay().GetWindowState();
}

bool DebugSettingsView::HandleInput()
{
    return m_scene.HandleInput(*this);
}

}  // namespace bvfw
