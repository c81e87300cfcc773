#pragma once
// Signed fixed-point number: the raw value holds value × 2^N. The system uses
// one instance, 16.16 in 32 bits (bv::Fixed), the form OpenGL ES 1.1's fixed
// entry points take. Every operation keeps the low 32 bits, so overflow wraps
// as it did on the device; the wrap is done in unsigned arithmetic so that it
// is defined behaviour here.

#include "engine/foundation/Types.h"

#include <cstdint>
#include <type_traits>

namespace bv {

template <typename T, unsigned N>
class FixedPoint {
    static_assert(sizeof(T) == 4, "the raw value is 32 bits, as on the device");

public:
    typedef T RawType;
    static constexpr unsigned kFractionBits = N;
    static constexpr T kOne = T(1) << N;

    T raw;

    constexpr FixedPoint() : raw(0) {}
    /// From an integer of any width: n shifted left by N, wrapping in 32 bits.
    template <typename I, typename std::enable_if<std::is_integral<I>::value, int>::type = 0>
    constexpr FixedPoint(I n) : raw(T(uint32_t(n) << N)) {}
    /// From a float: f × 2^N in single precision, toward zero, saturating at the ends.
    constexpr FixedPoint(float f) : raw(FromFloatRaw(f)) {}
    /// Literal convenience; the conversion is still done in single precision.
    constexpr FixedPoint(double d) : raw(FromFloatRaw(float(d))) {}

    static constexpr FixedPoint FromRaw(T r)
    {
        FixedPoint f;
        f.raw = r;
        return f;
    }

    /// Integer part, rounded toward minus infinity.
    constexpr T ToInt() const { return T(raw >> N); }
    constexpr float ToFloat() const { return float(raw) * (1.0f / float(1u << N)); }

    constexpr FixedPoint& operator+=(FixedPoint o)
    {
        raw = T(uint32_t(raw) + uint32_t(o.raw));
        return *this;
    }
    constexpr FixedPoint& operator-=(FixedPoint o)
    {
        raw = T(uint32_t(raw) - uint32_t(o.raw));
        return *this;
    }
    constexpr FixedPoint& operator*=(FixedPoint o)
    {
        raw = Mul(raw, o.raw);
        return *this;
    }
    constexpr FixedPoint& operator/=(FixedPoint o)
    {
        raw = Div(raw, o.raw);
        return *this;
    }

    constexpr FixedPoint operator-() const { return FromRaw(T(0u - uint32_t(raw))); }
    constexpr FixedPoint operator+() const { return *this; }

    friend constexpr FixedPoint operator+(FixedPoint a, FixedPoint b) { return a += b; }
    friend constexpr FixedPoint operator-(FixedPoint a, FixedPoint b) { return a -= b; }
    friend constexpr FixedPoint operator*(FixedPoint a, FixedPoint b) { return a *= b; }
    friend constexpr FixedPoint operator/(FixedPoint a, FixedPoint b) { return a /= b; }

    friend constexpr bool operator==(FixedPoint a, FixedPoint b) { return a.raw == b.raw; }
    friend constexpr bool operator!=(FixedPoint a, FixedPoint b) { return a.raw != b.raw; }
    friend constexpr bool operator<(FixedPoint a, FixedPoint b) { return a.raw < b.raw; }
    friend constexpr bool operator<=(FixedPoint a, FixedPoint b) { return a.raw <= b.raw; }
    friend constexpr bool operator>(FixedPoint a, FixedPoint b) { return a.raw > b.raw; }
    friend constexpr bool operator>=(FixedPoint a, FixedPoint b) { return a.raw >= b.raw; }

    /// 64-bit product shifted right arithmetically by N, low 32 bits kept.
    static constexpr T Mul(T a, T b) { return T(uint32_t(uint64_t((int64_t(a) * int64_t(b)) >> N))); }

    /// (a << 32) / b, then shifted right arithmetically by N. A zero divisor
    /// counts as raw 1; the one quotient that traps on x86-64 (a = INT32_MIN,
    /// b = −1) wraps to what the device computed.
    static constexpr T Div(T a, T b)
    {
        if (b == 0)
            b = 1;
        const int64_t dividend = int64_t(uint64_t(int64_t(a)) << 32);
        const int64_t quotient = (dividend == INT64_MIN && b == -1) ? INT64_MIN : dividend / int64_t(b);
        return T(uint32_t(uint64_t(quotient >> N)));
    }

private:
    static constexpr T FromFloatRaw(float f)
    {
        const float scaled = f * float(1u << N);
        if (!(scaled == scaled))
            return 0;
        if (scaled >= 2147483648.0f)
            return T(INT32_MAX);
        if (scaled <= -2147483648.0f)
            return T(INT32_MIN);
        return T(scaled);
    }
};

/// The engine's 16.16 number.
typedef FixedPoint<int32_t, 16u> Fixed;

inline constexpr Fixed Abs(Fixed v) { return v.raw < 0 ? -v : v; }
/// |raw| as unsigned: the most negative value counts as 32768.0 instead of
/// staying negative, as Abs leaves it.
inline constexpr u32 AbsRaw(Fixed v) { return v.raw < 0 ? 0u - u32(v.raw) : u32(v.raw); }
/// A raw value computed in double precision (already scaled by 65536),
/// toward zero, saturating at the ends.
inline constexpr Fixed FromScaledDouble(double scaled)
{
    return scaled >= 2147483647.0 ? Fixed::FromRaw(INT32_MAX)
         : scaled <= -2147483648.0 ? Fixed::FromRaw(INT32_MIN)
         : Fixed::FromRaw(s32(scaled));
}
inline constexpr Fixed Min(Fixed a, Fixed b) { return b < a ? b : a; }
inline constexpr Fixed Max(Fixed a, Fixed b) { return a < b ? b : a; }

}  // namespace bv
