/*
 * Keeps script bits in scriptState and steps them into masks of their own through the button map.
 * Update either replaces the real buttons with them or ORs them in for the frame, and each getter
 * ORs the script mask into the controller's.
 */
#include "engine/input/ScriptController.h"

namespace bv {

ScriptController::ScriptController(bool mergeWithButtons)
    : scriptState{0, 0},
      merge(mergeWithButtons),
      scriptCurrent(0),
      scriptPrevious(0),
      scriptTriggered(0),
      scriptReleased(0),
      scriptHeld(0)
{
}

ScriptController::~ScriptController() = default;

void ScriptController::SetButtonPressed(u32 bits, bool pressed)
{
    // Only the stored bits change; the masks follow at the next Update or SetState.
    if (pressed)
        scriptState.buttons |= bits;
    else
        scriptState.buttons &= ~bits;
}

void ScriptController::SetState(const ControllerState& state)
{
    scriptState = state;
    UpdateScriptButtons(scriptState.buttons);
    Update(scriptState);
}

void ScriptController::UpdateScriptButtons(u32 bits)
{
    scriptPrevious = scriptCurrent;
    scriptCurrent = 0;
    // All twelve entries, with no input mask and no turning, unlike UpdateButtons.
    for (u32 e = 0; e < ButtonMap::eEntryCount; ++e)
        if (bits & kButtonMapEntryButton[e])
            scriptCurrent |= buttonMap.entries[e];
    scriptTriggered = scriptCurrent & ~scriptPrevious;
    scriptReleased = scriptPrevious & ~scriptCurrent;
    scriptHeld = scriptCurrent & scriptPrevious;
}

void ScriptController::Clear()
{
    scriptState = ControllerState{0, 0};
    UpdateScriptButtons(0);
    scriptCurrent = 0;
    scriptPrevious = 0;
    scriptTriggered = 0;
    scriptReleased = 0;
    scriptHeld = 0;
    if (merge)
        Controller::Clear();
}

void ScriptController::Update(ControllerState& state)
{
    // The caller's state is ignored; the script bits pass the input mask and go through the map
    // unturned.
    if (!merge) {
        UpdateScriptButtons(scriptState.buttons);
        UpdateButtons(scriptState.buttons, false);
        return;
    }
    const ControllerState saved = state;
    state.buttons |= scriptState.buttons;
    state.extra |= scriptState.extra;
    UpdateScriptButtons(scriptState.buttons);
    Controller::Update(state);
    // Restored because input hands the same state object to every player's controller.
    state = saved;
}

u32 ScriptController::GetTriggeredButtons(u32 mask)
{
    // The script mask is not ANDed with the argument: with the mask eA and a script-held B, B's
    // output bit is still returned.
    return Controller::GetTriggeredButtons(mask) | scriptTriggered;
}

u32 ScriptController::GetHeldButtons(u32 mask)
{
    return Controller::GetHeldButtons(mask) | scriptHeld;
}

u32 ScriptController::GetReleasedButtons(u32 mask)
{
    return Controller::GetReleasedButtons(mask) | scriptReleased;
}

}  // namespace bv
