#pragma once
// Scene 3 ("Settings"): browse and change the debug settings. Built by the
// scene manager's factory when a developer hot-key asks for it; its record
// names no next scenes, so however it ends the flow returns to the scene it
// was opened from. Leaving the top level (B, or a top-left tap) or taking A
// inside a category (or a top-right tap) ends it with reason 2. Owns its
// overlay and its view. Game thread only.

#include "engine/agent/Scene.h"
#include "framework/DebugSettingsOverlay.h"
#include "framework/DebugSettingsView.h"

namespace bvfw {

class DebugSettingsScene : public bv::Scene {
    BV_RTTI(DebugSettingsScene, bv::Scene)

public:
    /// View and overlay on the main screen at (0, 0), the overlay sized as
    /// the view.
    DebugSettingsScene();
    ~DebugSettingsScene() override;

    /// Updates the overlay.
    void Update(bv::u32 ms) override;
    void Enter() override {}
    void Leave() override {}
    bv::u32 GetNumViews() override { return 1; }
    /// The one view, whatever the index.
    bv::Window* GetView(bv::u32 index) override;

    /// Offers the input to the overlay; A, B or a top-corner tap that it did
    /// not take ends the scene. Always true: nothing below sees the input.
    bool HandleInput(const DebugSettingsView& view);

    DebugSettingsOverlay& GetOverlay() { return m_overlay; }

private:
    DebugSettingsOverlay m_overlay;
    DebugSettingsView m_view;
};

}  // namespace bvfw
