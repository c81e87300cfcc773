/*
 * Wires the settings scene. The constructor places the view and the overlay on the main screen,
 * and Update forwards time to the overlay. Input arriving through the view goes to the overlay
 * first; only an A, B or corner tap that the overlay did not take ends the scene.
 */
#include "framework/DebugSettingsScene.h"

#include "engine/foundation/Vector2.h"
#include "engine/graphics/Screen.h"
#include "engine/graphics/ScreenManager.h"
#include "engine/input/Button.h"
#include "engine/input/Controller.h"
#include "engine/input/Input.h"
#include "framework/SceneManager.h"

namespace bvfw {

DebugSettingsScene::DebugSettingsScene() : m_view(*this)
{
    bv::Screen* const screen = bv::ScreenManager::GetMainScreen();
    m_view.SetScreen(screen);
    m_overlay.SetScreen(screen);
    m_view.SetPosition(bv::Vector2(0, 0));
    m_overlay.SetPosition(bv::Vector2(0, 0));
    // The size must be set before Open, which reads it to size the page.
    m_overlay.SetSize(m_view.GetSize());
    m_overlay.Initialize();
}

DebugSettingsScene::~DebugSettingsScene() {}

void DebugSettingsScene::Update(bv::u32 ms)
{
    m_overlay.Update(ms);
}

bv::Window* DebugSettingsScene::GetView(bv::u32)
{
    return &m_view;
}

bool DebugSettingsScene::HandleInput(const DebugSettingsView&)
{
    const bool taken = m_overlay.HandleInput();

    bv::Controller* const pad = bv::Input::s_pInput != nullptr ? bv::Input::s_pInput->GetController(0) : nullptr;
    const bv::u32 triggered = pad != nullptr ? pad->triggered : 0;
    // Any other input returns true here, whether or not the overlay took it.
    if ((triggered & (bv::Button::eA | bv::Button::eB)) == 0) {
        bool topLeft = false;
        bool topRight = false;
        DebugSettingsOverlay::FindCornerTap(topLeft, topRight);
        const bool cornerTap = topLeft || topRight;
        if (!cornerTap)
            return true;
    }
    // B at the top level, for example, is not taken by the overlay and so ends the scene with
    // eDone.
    if (!taken && SceneManager::sm_pInstance != nullptr)
        SceneManager::sm_pInstance->DoneScene(ExitReason::eDone);
    return true;
}

}  // namespace bvfw
