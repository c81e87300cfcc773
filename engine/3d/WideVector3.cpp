#include "engine/3d/WideVector3.h"

namespace bv {

namespace {

inline s64 Product(Fixed a, Fixed b)
{
    // Arithmetic shift: floors like bv::Fixed's product.
    return (s64(a.raw) * s64(b.raw)) >> 16;
}

inline u64 Magnitude(s64 v)
{
    return v < 0 ? 0u - u64(v) : u64(v);
}

inline bool FitsIn32(s64 v)
{
    return v >= INT32_MIN && v <= INT32_MAX;
}

// v scaled by 2^-shift (2^-shift > 1 for a negative shift), flooring.
inline Fixed Scaled(s64 v, int shift)
{
    return Fixed::FromRaw(s32(shift >= 0 ? v >> shift : s64(u64(v) << -shift)));
}

}  // namespace

WideVector3 WideVector3::Cross(const Vector3& a, const Vector3& b)
{
    return WideVector3(Product(a.y, b.z) - Product(a.z, b.y), Product(a.z, b.x) - Product(a.x, b.z),
                       Product(a.x, b.y) - Product(a.y, b.x));
}

s64 WideVector3::Dot(const Vector3& a, const Vector3& b)
{
    return Product(a.x, b.x) + Product(a.y, b.y) + Product(a.z, b.z);
}

Vector3 WideVector3::Direction() const
{
    if (FitsIn32(x) && FitsIn32(y) && FitsIn32(z)) {
        const Vector3 v(Fixed::FromRaw(s32(x)), Fixed::FromRaw(s32(y)), Fixed::FromRaw(s32(z)));
        // As Vector3::normalize, sharing its length. A length of 32768 or
        // more wraps negative, and components below raw 256 square to a
        // length of 0: only those two are done differently.
        const Fixed length = v.magnitude();
        if (length.raw > 0 || v == Vector3())
            return v * (Fixed(1) / length);
    }

    u64 largest = Magnitude(x);
    if (Magnitude(y) > largest)
        largest = Magnitude(y);
    if (Magnitude(z) > largest)
        largest = Magnitude(z);
    int bits = 0;
    while (bits < 64 && (largest >> bits) != 0)
        ++bits;
    // Afterwards the largest component is raw 2^15 to 2^16 - 1.
    const int shift = bits - 16;
    return Vector3(Scaled(x, shift), Scaled(y, shift), Scaled(z, shift)).normalize();
}

}  // namespace bv
