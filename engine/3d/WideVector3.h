#pragma once
// A 16.16 vector whose components are kept in 64 bits: sums of products of
// ordinary 3D sizes (a frustum edge crossed with its depth, a long direction
// dotted with a normal) pass 32768.0, where bv::Vector3 would wrap. Used for
// directions only, where the length does not matter. A plain value type.

#include "engine/foundation/Types.h"
#include "engine/foundation/Vector3.h"

namespace bv {

class WideVector3 {
public:
    s64 x;
    s64 y;
    s64 z;

    constexpr WideVector3() : x(0), y(0), z(0) {}
    constexpr WideVector3(s64 xv, s64 yv, s64 zv) : x(xv), y(yv), z(zv) {}
    constexpr WideVector3(const Vector3& v) : x(v.x.raw), y(v.y.raw), z(v.z.raw) {}

    /// a × b with each product floored to 16.16 as bv::Fixed does, nothing wrapped.
    static WideVector3 Cross(const Vector3& a, const Vector3& b);
    /// a · b as raw 16.16 with each product floored as bv::Fixed does, the sum
    /// not wrapped: equal to Vector3::dot wherever that does not wrap.
    static s64 Dot(const Vector3& a, const Vector3& b);

    /// The unit vector along this one. Where the vector fits in 16.16 and its
    /// length does too, exactly Vector3::normalize (a zero vector gives zero);
    /// otherwise the vector is first scaled by a power of two so its largest
    /// component lies in [0.5, 1.0), where the normalisation is at its most
    /// precise.
    Vector3 Direction() const;
};

}  // namespace bv
