#pragma once
// 3D vector of 16.16 components: positions, normals, colours and sizes in 3D.
// A plain value type, copied by value, no virtual operations. All arithmetic
// is the fixed-point arithmetic of bv::Fixed applied per component, so it
// wraps in 32 bits like the device did. Lengths use integer square roots only;
// preciseMagnitude is the one floating-point path.

#include "engine/foundation/FixedPoint.h"
#include "engine/foundation/Vector2.h"

namespace bv {

class Vector3 {
public:
    Fixed x;
    Fixed y;
    Fixed z;

    constexpr Vector3() : x(), y(), z() {}
    constexpr Vector3(Fixed xv, Fixed yv, Fixed zv) : x(xv), y(yv), z(zv) {}
    /// (v.x, v.y, 0).
    constexpr Vector3(const Vector2& v) : x(v.x), y(v.y), z() {}
    constexpr Vector3(const Vector2& v, Fixed zv) : x(v.x), y(v.y), z(zv) {}

    friend constexpr bool operator==(const Vector3& a, const Vector3& b)
    {
        return a.x == b.x && a.y == b.y && a.z == b.z;
    }
    friend constexpr bool operator!=(const Vector3& a, const Vector3& b) { return !(a == b); }

    constexpr Vector3& operator+=(const Vector3& v)
    {
        x += v.x;
        y += v.y;
        z += v.z;
        return *this;
    }
    constexpr Vector3& operator-=(const Vector3& v)
    {
        x -= v.x;
        y -= v.y;
        z -= v.z;
        return *this;
    }
    constexpr Vector3& operator*=(Fixed s)
    {
        x *= s;
        y *= s;
        z *= s;
        return *this;
    }
    /// Component-wise product.
    constexpr Vector3& operator*=(const Vector3& v)
    {
        x *= v.x;
        y *= v.y;
        z *= v.z;
        return *this;
    }
    /// A zero divisor counts as raw 1 (1/65536), so dividing by 0 scales every
    /// component by 65536, wrapping.
    constexpr Vector3& operator/=(Fixed d)
    {
        if (d.raw == 0)
            d = Fixed::FromRaw(1);
        x /= d;
        y /= d;
        z /= d;
        return *this;
    }

    constexpr Vector3 operator-() const { return Vector3(-x, -y, -z); }
    constexpr Vector3 operator+() const { return *this; }

    friend constexpr Vector3 operator+(Vector3 a, const Vector3& b) { return a += b; }
    friend constexpr Vector3 operator-(Vector3 a, const Vector3& b) { return a -= b; }
    friend constexpr Vector3 operator*(Vector3 a, Fixed s) { return a *= s; }
    friend constexpr Vector3 operator*(Fixed s, Vector3 a) { return a *= s; }
    friend constexpr Vector3 operator/(Vector3 a, Fixed d) { return a /= d; }

    /// Sum of the component products, each a fixed-point product, the sum wrapping.
    constexpr Fixed dot(const Vector3& v) const { return x * v.x + y * v.y + z * v.z; }
    /// x and y only.
    constexpr Fixed dot(const Vector2& v) const { return x * v.x + y * v.y; }
    constexpr Vector3 cross(const Vector3& v) const
    {
        return Vector3(y * v.z - z * v.y, z * v.x - x * v.z, x * v.y - y * v.x);
    }
    /// onto × dot(this, onto), with no division by onto's length: exact only
    /// when onto is a unit vector.
    constexpr Vector3 project(const Vector3& onto) const { return onto * dot(onto); }

    constexpr Fixed magnitudeSquared() const { return x * x + y * y + z * z; }
    /// Fixed-point square root while all |components| stay below 40.0,
    /// otherwise the integer length of the integer parts (fraction 0).
    Fixed magnitude() const;
    /// Length through single-precision squares and a double square root.
    Fixed preciseMagnitude() const;
    /// Every component times 1.0 / magnitude(). WARNING: a zero vector divides
    /// by zero; callers that may hold one use safeNormalize.
    Vector3 normalize() const;
    /// Returns false and leaves out untouched when the magnitude is 0.
    bool safeNormalize(Vector3& out) const;
    /// Length of (this − v).
    Fixed separation(const Vector3& v) const;
    /// Length of (this + v): the sum, not the difference (use separation for
    /// the distance between two points).
    Fixed distance(const Vector3& v) const;
};

}  // namespace bv
