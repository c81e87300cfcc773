#pragma once
// The engine's trigonometry on 16.16 numbers. Angles are in degrees, except
// the result of bv::atan2, which is in radians. sin and its kin are integer
// only (a quarter-degree table with linear interpolation); sqrt is the exact
// floor of the root. Results are fixed bit for bit: game logic and drawing
// compare them against constants.

#include "engine/foundation/FixedPoint.h"

#include <cmath>

namespace bv {

/// Sine of an angle in degrees. A multiple of a quarter degree gives the
/// rounded table value (sin 30 is exactly 0.5); odd multiples of 90 give
/// exactly ±1.0, multiples of 180 exactly 0. Any raw value is valid: -32768.0
/// reduces like every other angle (to -8 degrees).
Fixed sin(Fixed degrees);
/// sin(degrees + 90), the sum wrapping in 32 bits.
Fixed cos(Fixed degrees);
/// sin / cos. WARNING: odd multiples of 90 degrees divide by zero, which the
/// fixed-point division treats as raw 1: the result is a meaningless wrapped
/// value. The same holds for csc, sec and cot where their divisor is 0.
Fixed tan(Fixed degrees);
/// 1.0 / sin.
Fixed csc(Fixed degrees);
/// 1.0 / cos.
Fixed sec(Fixed degrees);
/// 1.0 / tan.
Fixed cot(Fixed degrees);

namespace detail {

/// floor(sqrt(n)) for n below 2^52, through the hardware's double square
/// root. Exact: doubles hold n, the root is correctly rounded, and for
/// k^2 <= n < (k + 1)^2 the true root stays below k + 1 by more than half
/// the spacing of doubles there, so rounding never reaches k + 1.
inline u32 FloorSqrtBelow2To52(u64 n) { return u32(std::sqrt(double(n))); }

/// u64_sqrt where the floor is not the answer: n = k^2 - 1 below 2^33 (the
/// iteration itself runs) and n from 2^33 on (the exact floor).
u32 u64_sqrt_rare(u64 n);

}  // namespace detail

/// floor(sqrt(u × 65536)) as raw, u being x's raw read as unsigned 32 bits:
/// callers pass x ≥ 0 (−1.0 gives the root of 65535.0). At most 255.99998.
/// Inline: physics takes it per particle per frame.
inline Fixed sqrt(Fixed x)
{
    return Fixed::FromRaw(s32(detail::FloorSqrtBelow2To52(u64(u32(x.raw)) << 16)));
}

/// Integer square root as Newton's iteration from n / 2 gives it: the
/// iteration stops as soon as two estimates differ by at most 1, so the
/// result may be one above the floor (u64_sqrt(3) is 2). That is the answer
/// below 2^33 (callers pass less than 2^32); from 2^33 on it is the floor.
inline u32 u64_sqrt(u64 n)
{
    // The iteration descends from above onto s = floor(sqrt(n)) and ends on s
    // or s + 1; it can end on s + 1 only when n = (s + 1)^2 - 1, where it must
    // run to tell. Everywhere else below 2^33 s is its answer.
    if (n < (u64(1) << 33)) {
        const u32 s = detail::FloorSqrtBelow2To52(n);
        if (u64(s + 1u) * (s + 1u) - 1u != n)
            return s;
    }
    return detail::u64_sqrt_rare(n);
}

/// Angle of (x, y) in radians, −π to π, through the C library's atan2.
Fixed atan2(Fixed y, Fixed x);

/// A number from lo toward hi (hi itself included when rand() is near its
/// top), drawn from the C library's rand(): the one generator of the system.
Fixed rand_real(Fixed lo, Fixed hi);

}  // namespace bv
