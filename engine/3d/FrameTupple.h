#pragma once
// The two key frames a sequence instance is between, and the weight of the
// first. Lives only in memory.

#include "engine/3d/KeyFrame.h"
#include "engine/foundation/FixedPoint.h"

namespace bv {

struct FrameTupple {
    /// The current key; null until one is loaded.
    const KeyFrame* a;
    /// The next key.
    const KeyFrame* b;
    /// Weight of a: 1.0 = a only, 0 = b only; −1.0 while nothing is computed.
    Fixed t;
};

}  // namespace bv
