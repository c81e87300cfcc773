// Lengths and normalisation of the 3D vector.

#include "engine/foundation/Vector3.h"

#include "engine/foundation/Trigonometry.h"

#include <cmath>

namespace bv {

namespace {

// Below 40.0 the sum of three fixed-point squares stays well under 32768.0.
constexpr u32 kFixedPathLimit = 0x27FFFFu;

}  // namespace

Fixed Vector3::magnitude() const
{
    if (AbsRaw(x) <= kFixedPathLimit && AbsRaw(y) <= kFixedPathLimit &&
        AbsRaw(z) <= kFixedPathLimit)
        return sqrt(x * x + y * y + z * z);

    // Integer parts rounded toward minus infinity: -39.5 counts as -40.
    const s64 xi = x.ToInt();
    const s64 yi = y.ToInt();
    const s64 zi = z.ToInt();
    const u64 n = u64(xi * xi + yi * yi + zi * zi);
    // A length of 32768 or more does not fit and wraps.
    return Fixed::FromRaw(s32(u64_sqrt(n) << 16));
}

Fixed Vector3::preciseMagnitude() const
{
    const float fx = x.ToFloat();
    const float fy = y.ToFloat();
    const float fz = z.ToFloat();
    const float sum = fx * fx + fy * fy + fz * fz;
    // Lengths past the 16.16 range saturate instead of converting out of range.
    return FromScaledDouble(std::sqrt(double(sum)) * 65536.0);
}

Vector3 Vector3::normalize() const
{
    return *this * (Fixed(1) / magnitude());
}

bool Vector3::safeNormalize(Vector3& out) const
{
    const Fixed length = magnitude();
    if (length.raw == 0)
        return false;
    out = *this * (Fixed(1) / length);
    return true;
}

Fixed Vector3::separation(const Vector3& v) const
{
    return (*this - v).magnitude();
}

Fixed Vector3::distance(const Vector3& v) const
{
    // Deliberately the length of the sum, which callers rely on; the gap
    // between two points is separation.
    return (*this + v).magnitude();
}

}  // namespace bv
