#pragma once
// The playing state of one sequence of a model instance. Times are game-clock
// milliseconds.

#include "engine/3d/Sequence.h"
#include "engine/foundation/Types.h"

namespace bv {

struct SequenceInstance {
    /// Null = none.
    const Sequence* sequence;
    u32 keyIndex;
    u32 keyStartTime;
    u32 keyEndTime;
    u32 currentTime;
};

}  // namespace bv
