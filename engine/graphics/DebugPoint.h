#pragma once
// A coloured point on the debug overlay.

#include "engine/foundation/Vector3.h"
#include "engine/graphics/DebugItem.h"

namespace bv {

struct DebugPoint : DebugItem {
    Vector3 position;
    Vector3 colour;
    /// Pixels.
    u32 size = 1;
};

}  // namespace bv
