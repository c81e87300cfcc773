#pragma once
// The two ways the engine cuts a 16.16 value to a whole number of pixels.
// Each call site keeps the rule its subsystem has always used; they differ
// only for negative values whose fraction is 0.5 or more.

#include "engine/foundation/FixedPoint.h"

namespace bv {

/// The "whole part" of screen conversions, text and tile-animation placement:
/// v >= 0 clears the fraction; v < 0 clears the fraction (toward minus
/// infinity) and takes one more whole unit off when bit 15 is set.
/// -100.25 gives -102, -100.75 gives -101. The result is a whole 16.16 value.
constexpr Fixed WholePart(Fixed v)
{
    const uint32_t cleared = uint32_t(v.raw) & 0xFFFF0000u;
    if (v.raw >= 0 || (uint32_t(v.raw) & 0x8000u) == 0)
        return Fixed::FromRaw(int32_t(cleared));
    // Wraps at INT32_MIN like the device's subtraction.
    return Fixed::FromRaw(int32_t(cleared - 0x10000u));
}

/// Plain floor (arithmetic shift by 16), as a whole 16.16 value.
constexpr Fixed FloorWhole(Fixed v) { return Fixed::FromRaw(int32_t(uint32_t(v.raw) & 0xFFFF0000u)); }

/// The same two rules returning the integer itself.
constexpr int32_t WholePartInt(Fixed v) { return WholePart(v).raw >> 16; }
constexpr int32_t FloorWholeInt(Fixed v) { return v.raw >> 16; }

}  // namespace bv
