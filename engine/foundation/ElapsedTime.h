#pragma once
// Frame times in milliseconds become 16.16 values (seconds or milliseconds)
// in timers, fades and animations. 32768 << 16 wraps negative, so every such
// conversion clamps first: a long suspend then counts as 32767 ms.

#include "engine/foundation/Types.h"

namespace bv {

/// The longest elapsed time, in ms, that a 16.16 value holds.
constexpr u32 kMaxElapsedMs = 32767;

/// ms, or kMaxElapsedMs when longer.
constexpr u32 ClampElapsedMs(u32 ms) { return ms < kMaxElapsedMs ? ms : kMaxElapsedMs; }

}  // namespace bv
