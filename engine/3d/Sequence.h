#pragma once
// One animation sequence of a mesh model file, 60 bytes, exactly as stored.
// Sequences are played by name hash.

#include "engine/foundation/FixedPoint.h"
#include "engine/foundation/Types.h"

#include <cstddef>

namespace bv {

struct Sequence {
    u32 nameHash;
    char name[32];
    /// Frames per second.
    Fixed frameRate;
    u32 unused40;
    /// Animation frames between two key frames.
    u32 framesPerKey;
    u32 keyCount;
    /// keyCount offsets of key-frame records, in playing order.
    u32 keyListOffset;
    /// Non-zero: wraps from the last key to the first.
    u8 loop;
    u8 padding[3];
};
static_assert(sizeof(Sequence) == 60, "stored layout");
static_assert(offsetof(Sequence, frameRate) == 36, "stored layout");
static_assert(offsetof(Sequence, loop) == 56, "stored layout");

}  // namespace bv
