#pragma once
// The button state input hands to the controllers each frame.

#include "engine/foundation/Types.h"

namespace bv {

struct ControllerState {
    u32 buttons;  ///< the platform button bits read this frame
    u32 extra;    ///< 0 on this device
};

}  // namespace bv
