#pragma once
// The tablet's two soft buttons as a window: home in the top-left corner and
// hint in the top-right, each a bvfw::Button on the window's own animation
// engine. A touch that goes down on one raises its pressed flag; the owner
// reads the flags each frame after input, while the touch is held, and
// answers with TriggerHomeButton or TriggerHintButton. Releasing the touch
// clears both flags. A locked window swallows all input. Owns its engine,
// both animation data and both buttons; whoever creates it opens it.

#include "engine/foundation/Types.h"
#include "engine/graphics/AnimationEngine.h"
#include "engine/graphics/Window.h"

#include <memory>

namespace bv {
class TileAnimData;
}  // namespace bv

namespace bvfw {
class Button;
}  // namespace bvfw

namespace game {

class TabwiseSoftButtons : public bv::Window {
public:
    /// Loads both animations by name, places the buttons at the top corners
    /// of screen 0's virtual-pixel mapping at depth 1 and enables them.
    TabwiseSoftButtons(const char* homeAnimation, const char* hintAnimation);
    /// The buttons, then the data they play, then the engine.
    ~TabwiseSoftButtons() override;

    void Update(bv::u32 ms) override;
    void Draw() override;
    /// True when the input was taken: always while locked; when the first
    /// touch went down this frame on a visible, unlocked button (home first).
    /// A release of the first touch untriggers.
    bool HandleInput() override;
    /// Enables both buttons again and clears both pressed flags.
    virtual void Untrigger();

    /// The home button plays "Trigger"; its pressed flag clears.
    void TriggerHomeButton();
    /// The hint button plays "Trigger"; its pressed flag clears.
    void TriggerHintButton();
    void HighlightHintButton();
    /// Back to "Active".
    void UnHighlightHintButton();
    void SetHomeButtonVisible(bool visible);
    void SetHintButtonVisible(bool visible);
    void SetButtonsVisible(bool visible);
    void SetLocked(bool locked) { m_bLocked = locked; }
    bool GetLocked() const { return m_bLocked; }

    /// Raised by a touch going down on the button; cleared by its trigger or
    /// by the release of the touch.
    bool GetHomePressed() const { return m_bHomePressed; }
    bool GetHintPressed() const { return m_bHintPressed; }

private:
    bv::AnimationEngine m_engine;
    std::unique_ptr<bv::TileAnimData> m_pHomeData;
    std::unique_ptr<bv::TileAnimData> m_pHintData;
    std::unique_ptr<bvfw::Button> m_pHomeButton;
    std::unique_ptr<bvfw::Button> m_pHintButton;
    bool m_bHomePressed;
    bool m_bHintPressed;
    bool m_bLocked;
};

}  // namespace game
