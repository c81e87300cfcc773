#pragma once
// A controller driven by script-set button bits, alone or mixed into the real
// buttons. Without merge the real buttons are ignored and the script bits go
// through the button map unturned; with merge the script bits are ORed into
// the real state for the frame. The script's own masks (computed from the
// script bits alone) are ORed into every getter's answer.
// Owned by whoever creates it; pushed onto a player's stack through
// bv::Input::PushController. Game thread only.

#include "engine/input/Controller.h"

namespace bv {

class ScriptController : public Controller {
public:
    explicit ScriptController(bool merge);
    ~ScriptController() override;

    /// Sets (pressed) or clears the given platform bits of the script state.
    void SetButtonPressed(u32 bits, bool pressed);
    /// Stores the state, steps the script masks with it, then runs Update with it.
    void SetState(const ControllerState& state);
    /// previous = current; current = the OR of the map entries of the bits (no
    /// input mask, no turning); then triggered, released and held.
    void UpdateScriptButtons(u32 bits);

    /// Script state and masks to 0; with merge, the controller's Clear too.
    void Clear() override;
    /// The caller's state is the same after the call as before it.
    void Update(ControllerState& state) override;
    /// The controller's mask ANDed with the argument, ORed with the script's
    /// mask, which the argument does not filter.
    u32 GetTriggeredButtons(u32 mask) override;
    u32 GetHeldButtons(u32 mask) override;
    u32 GetReleasedButtons(u32 mask) override;

    ControllerState scriptState;
    bool merge;
    u32 scriptCurrent;
    u32 scriptPrevious;
    u32 scriptTriggered;
    u32 scriptReleased;
    u32 scriptHeld;
};

}  // namespace bv
