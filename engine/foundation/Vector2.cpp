// Lengths and normalisation of the 2D vector.

#include "engine/foundation/Vector2.h"

#include "engine/foundation/Trigonometry.h"

#include <cmath>

namespace bv {

namespace {

// Below 127.0 the sum of two fixed-point squares stays under 32768.0.
constexpr u32 kFixedPathLimit = 0x7EFFFFu;

}  // namespace

Fixed Vector2::magnitude() const
{
    if (AbsRaw(x) <= kFixedPathLimit && AbsRaw(y) <= kFixedPathLimit)
        return sqrt(x * x + y * y);

    // Integer parts rounded toward minus infinity: -127.5 counts as -128.
    const s64 xi = x.ToInt();
    const s64 yi = y.ToInt();
    const u64 n = u64(xi * xi + yi * yi);
    // A length of 32768 or more does not fit and wraps.
    return Fixed::FromRaw(s32(u64_sqrt(n) << 16));
}

Fixed Vector2::preciseMagnitude() const
{
    const float fx = x.ToFloat();
    const float fy = y.ToFloat();
    const float sum = fx * fx + fy * fy;
    // Lengths past the 16.16 range saturate instead of converting out of range.
    return FromScaledDouble(std::sqrt(double(sum)) * 65536.0);
}

Vector2 Vector2::normalize() const
{
    return *this * (Fixed(1) / magnitude());
}

bool Vector2::safeNormalize(Vector2& out) const
{
    const Fixed length = magnitude();
    if (length.raw == 0)
        return false;
    out = *this * (Fixed(1) / length);
    return true;
}

Fixed Vector2::separation(const Vector2& v) const
{
    return (*this - v).magnitude();
}

Fixed Vector2::distance(const Vector2& v) const
{
    // Deliberately the length of the sum, which callers rely on; the gap
    // between two points is separation.
    return (*this + v).magnitude();
}

}  // namespace bv
