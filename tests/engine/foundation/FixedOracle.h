#pragma once
// Oracles for 16.16 arithmetic, computed in exact 128-bit integers with
// mathematical floor/trunc division and reduction modulo 2^32, not with the
// shifts and casts the engine uses.

#include <cmath>
#include <cstdint>
#include <vector>

namespace bvtest {

typedef __int128 i128;

/// Floor of n / d for any signs.
inline i128 FloorDiv(i128 n, i128 d)
{
    i128 q = n / d;
    if ((n % d != 0) && ((n < 0) != (d < 0)))
        q -= 1;
    return q;
}

/// v reduced into [-2^31, 2^31): the value a 32-bit register keeps.
inline int32_t Wrap32(i128 v)
{
    const i128 m = i128(1) << 32;
    i128 r = v - FloorDiv(v + (i128(1) << 31), m) * m;
    return int32_t(int64_t(r));
}

/// Real product a/2^16 × b/2^16, floored to a multiple of 2^-16, wrapped.
inline int32_t OracleMul(int32_t a, int32_t b)
{
    return Wrap32(FloorDiv(i128(a) * b, 65536));
}

/// (a · 2^32) / b truncated toward zero, then floored by 2^16, wrapped; a zero
/// divisor counts as 1.
inline int32_t OracleDiv(int32_t a, int32_t b)
{
    if (b == 0)
        b = 1;
    const i128 q = i128(a) * (i128(1) << 32) / b;  // __int128 division truncates
    return Wrap32(FloorDiv(q, 65536));
}

/// floor(sqrt(n)) for n < 2^126, corrected from a long double first guess.
inline uint64_t FloorSqrt(i128 n)
{
    i128 s = i128(std::sqrt(static_cast<long double>(n)));
    while (s > 0 && s * s > n)
        --s;
    while ((s + 1) * (s + 1) <= n)
        ++s;
    return uint64_t(s);
}

/// Edge bit patterns every operation is crossed over.
inline std::vector<int32_t> EdgeRaws()
{
    return {0,          1,          -1,          0x7FFF,      -0x7FFF,     0x8000,    -0x8000,
            0xFFFF,     -0xFFFF,    0x10000,     -0x10000,    0x10001,     -0x10001,  3,
            -3,         0x18000,    -0x18000,    0x5A0000,    0x7EFFFF,    0x7FFF0000, -0x7FFF0000,
            0x12345678, -0x789ABCDE, 0x40000000, -0x40000000, INT32_MIN + 1, INT32_MIN, INT32_MAX};
}

}  // namespace bvtest
