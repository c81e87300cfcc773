#pragma once
// A line of text on the debug overlay: stacked down the left edge, or placed
// at a position through a camera.

#include "engine/foundation/Vector3.h"
#include "engine/graphics/DebugItem.h"

#include <string>

namespace bv {

struct DebugString : DebugItem {
    std::string text;
    Vector3 position;
    /// Red, green, blue, 1.0 full.
    Vector3 colour;
};

}  // namespace bv
