#pragma once
// 2D vector of 16.16 components: positions, velocities, sizes and normals.
// A plain value type, copied by value, no virtual operations. All arithmetic
// is the fixed-point arithmetic of bv::Fixed applied per component, so it
// wraps in 32 bits like the device did. Lengths use integer square roots only;
// preciseMagnitude is the one floating-point path.

#include "engine/foundation/FixedPoint.h"

namespace bv {

class Vector2 {
public:
    Fixed x;
    Fixed y;

    constexpr Vector2() : x(), y() {}
    constexpr Vector2(Fixed xv, Fixed yv) : x(xv), y(yv) {}

    friend constexpr bool operator==(const Vector2& a, const Vector2& b) { return a.x == b.x && a.y == b.y; }
    friend constexpr bool operator!=(const Vector2& a, const Vector2& b) { return !(a == b); }

    constexpr Vector2& operator+=(const Vector2& v)
    {
        x += v.x;
        y += v.y;
        return *this;
    }
    constexpr Vector2& operator-=(const Vector2& v)
    {
        x -= v.x;
        y -= v.y;
        return *this;
    }
    constexpr Vector2& operator*=(Fixed s)
    {
        x *= s;
        y *= s;
        return *this;
    }
    /// Component-wise product.
    constexpr Vector2& operator*=(const Vector2& v)
    {
        x *= v.x;
        y *= v.y;
        return *this;
    }
    /// A zero divisor counts as raw 1 (1/65536), so dividing by 0 scales every
    /// component by 65536, wrapping.
    constexpr Vector2& operator/=(Fixed d)
    {
        if (d.raw == 0)
            d = Fixed::FromRaw(1);
        x /= d;
        y /= d;
        return *this;
    }

    constexpr Vector2 operator-() const { return Vector2(-x, -y); }
    constexpr Vector2 operator+() const { return *this; }

    friend constexpr Vector2 operator+(Vector2 a, const Vector2& b) { return a += b; }
    friend constexpr Vector2 operator-(Vector2 a, const Vector2& b) { return a -= b; }
    friend constexpr Vector2 operator*(Vector2 a, Fixed s) { return a *= s; }
    friend constexpr Vector2 operator*(Fixed s, Vector2 a) { return a *= s; }
    friend constexpr Vector2 operator/(Vector2 a, Fixed d) { return a /= d; }

    /// x·v.x + y·v.y, each product a fixed-point product, the sum wrapping.
    constexpr Fixed dot(Vector2 v) const { return x * v.x + y * v.y; }
    /// z component of the 3D cross product: x·v.y − v.x·y.
    constexpr Fixed cross(const Vector2& v) const { return x * v.y - v.x * y; }
    /// (y, −x).
    constexpr Vector2 perpendicular() const { return Vector2(y, -x); }
    /// onto × dot(this, onto), with no division by onto's length: exact only
    /// when onto is a unit vector.
    constexpr Vector2 project(const Vector2& onto) const { return onto * dot(onto); }

    constexpr Fixed magnitudeSquared() const { return x * x + y * y; }
    /// Fixed-point square root while both |components| stay below 127.0,
    /// otherwise the integer length of the integer parts (fraction 0).
    Fixed magnitude() const;
    /// Length through single-precision squares and a double square root.
    Fixed preciseMagnitude() const;
    /// Every component times 1.0 / magnitude(). WARNING: a zero vector divides
    /// by zero; callers that may hold one use safeNormalize.
    Vector2 normalize() const;
    /// Returns false and leaves out untouched when the magnitude is 0.
    bool safeNormalize(Vector2& out) const;
    /// Length of (this − v).
    Fixed separation(const Vector2& v) const;
    /// Length of (this + v): the sum, not the difference (use separation for
    /// the distance between two points).
    Fixed distance(const Vector2& v) const;
};

}  // namespace bv
