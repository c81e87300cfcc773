#pragma once
// A rectangle outline on the debug overlay, drawn at the first corner's z.

#include "engine/foundation/Vector3.h"
#include "engine/graphics/DebugItem.h"

namespace bv {

struct DebugRect : DebugItem {
    Vector3 first;
    Vector3 second;
    Vector3 colour;
    /// Pixels.
    u32 width = 1;
};

}  // namespace bv
