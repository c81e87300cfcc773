#pragma once
// The engine's integer square root as first written: Newton's iteration from
// n / 2 in plain unsigned 64-bit arithmetic, stopping as soon as two
// estimates differ by at most 1 (so 3 gives 2 and 8 gives 3). The faster
// bv::u64_sqrt must give exactly these results for every n below 2^33.

#include <cstdint>

namespace bvtest {

inline uint32_t NewtonSqrt(uint64_t n)
{
    uint32_t x = uint32_t(n / 2u);
    if (x == 0)
        return uint32_t(n);
    uint32_t y = x;
    for (int step = 0; step < 26; ++step) {
        // The same quotient; a 32-bit division when n fits keeps the
        // exhaustive check to minutes.
        const uint64_t quotient = n <= 0xFFFFFFFFu ? uint32_t(n) / x : n / x;
        y = uint32_t((quotient + x) / 2u);
        if ((x > y ? x - y : y - x) <= 1u)
            return y;
        x = y;
    }
    return y;
}

}  // namespace bvtest
