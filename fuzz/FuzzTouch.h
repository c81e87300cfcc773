#pragma once
// Reads every byte of what a loader hands out, so that the sanitizer checks
// each one; the sum keeps the reads from being optimised away.

#include <cstdint>

namespace bvfuzz {

inline uint32_t Touch(const void* data, uint64_t size)
{
    const uint8_t* p = static_cast<const uint8_t*>(data);
    uint32_t sum = 0;
    for (uint64_t i = 0; i < size; ++i)
        sum += p[i];
    return sum;
}

}  // namespace bvfuzz
