#pragma once
// The touch record input builds from each platform touch event and hands to
// bv::Screen::UpdateTouchState. Its own header, so that input's platform half
// holds one by value without reaching the screen.

#include "engine/foundation/FixedPoint.h"
#include "engine/foundation/Types.h"

namespace bv {

/// One touch record as input builds it from a platform touch event.
struct TouchStateData {
    /// Copied from the platform event; read by nothing.
    u32 eventWord0 = 0;
    u32 eventWord1 = 0;
    /// -1 to 1, y up.
    Fixed normalizedX;
    Fixed normalizedY;
    /// Device pixels.
    s16 rawX = 0;
    s16 rawY = 0;
    /// Always 0 on this device.
    u32 touchId = 0;
    u16 tapCount = 0;
    /// 0 to 1.0 for the platform's 0 to 100.
    Fixed pressure;
    bool pressed = false;
};

}  // namespace bv
