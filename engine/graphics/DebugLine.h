#pragma once
// A coloured line on the debug overlay.

#include "engine/foundation/Vector3.h"
#include "engine/graphics/DebugItem.h"

namespace bv {

struct DebugLine : DebugItem {
    Vector3 from;
    Vector3 to;
    Vector3 colour;
    /// Pixels.
    u32 width = 1;
};

}  // namespace bv
