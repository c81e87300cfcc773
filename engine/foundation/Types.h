#pragma once
// Fixed-width names for device quantities. The device was 32-bit: what it kept
// in a long is 32 bits here too, never a host long.

#include <cstdint>

namespace bv {

typedef uint8_t u8;
typedef int8_t s8;
typedef uint16_t u16;
typedef int16_t s16;
typedef uint32_t u32;
typedef int32_t s32;
typedef uint64_t u64;
typedef int64_t s64;

}  // namespace bv
