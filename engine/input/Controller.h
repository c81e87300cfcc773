#pragma once
// One player's buttons for the frame. Each Update turns the platform button
// bits into four masks of output bits: down now (current), went down this frame
// (triggered), still down (held) and came up this frame (released). The button
// map translates each platform button; the D-pad and the shoulders are turned
// with screen 0's orientation so a direction keeps its meaning on a turned
// screen.
//
// Input owns one controller per player and updates the active one once per
// frame, before the windows see input; game code reads the masks directly.
// Game thread only.

#include "engine/foundation/NoCopy.h"
#include "engine/foundation/Types.h"
#include "engine/input/ButtonMap.h"
#include "engine/input/ControllerState.h"

namespace bv {

class Controller : public NoCopy {
public:
    /// Masks 0, input mask all ones, the normal map.
    Controller();
    ~Controller() override;

    /// Input mask all ones; every mask 0.
    virtual void Clear();
    /// UpdateButtons(state.buttons, turn on).
    virtual void Update(ControllerState& state);
    /// Stores the map and clears, so a button held across the change is
    /// triggered again in the next update.
    virtual void SetButtonMap(ButtonMap map);
    /// current = bits 48-63, previous = 32-47, triggered = 16-31, released =
    /// 0-15; held = current AND previous.
    virtual void SetButtonState(u64 packed);
    virtual u32 GetTriggeredButtons(u32 mask);
    virtual u32 GetHeldButtons(u32 mask);
    virtual u32 GetReleasedButtons(u32 mask);
    /// One frame of platform bits; turn selects the orientation of screen 0.
    virtual void UpdateButtons(u32 bits, bool turn);

    /// The packing of SetButtonState, each mask cut to 16 bits.
    u64 GetButtonState() const;

    // Read directly by the framework and the scenes.
    u32 current;    ///< output bits down this frame
    u32 previous;   ///< output bits down last frame
    u32 triggered;  ///< current and not previous
    u32 released;   ///< previous and not current
    u32 held;       ///< current and previous
    u32 inputMask;  ///< platform bits listened to
    ButtonMap buttonMap;
};

}  // namespace bv
