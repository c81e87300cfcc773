#pragma once
// Rotation quaternion (x, y, z, w) of 16.16 values; the identity is
// (0, 0, 0, 1.0). A plain value type. Products and sums follow bv::Fixed:
// 64-bit products shifted right arithmetically by 16, sums wrapping in 32 bits.
// Angles are in degrees.

#include "engine/foundation/FixedPoint.h"
#include "engine/foundation/Vector3.h"

namespace bv {

class Matrix4;

class Quaternion {
public:
    Fixed x;
    Fixed y;
    Fixed z;
    Fixed w;

    /// The identity.
    Quaternion();
    Quaternion(Fixed qx, Fixed qy, Fixed qz, Fixed qw);
    /// `angle` degrees about `axis`, which is not normalised: a unit axis
    /// gives a unit quaternion.
    Quaternion(const Vector3& axis, Fixed angle);
    /// The rotation that turns unit vector `from` into unit vector `to`:
    /// (from × to, from · to + 1.0) divided by its norm. Opposite vectors give
    /// a zero norm, which the fixed-point division counts as raw 1: the
    /// result is then a near-zero quaternion, not a rotation.
    Quaternion(const Vector3& from, const Vector3& to);

    void Set(Fixed qx, Fixed qy, Fixed qz, Fixed qw);
    void Set(const Vector3& axis, Fixed angle);

    /// (x, y, z, 0).
    Quaternion Pure() const;
    /// (-x, -y, -z, w).
    Quaternion Conjugate() const;
    /// Hamilton product this · b.
    Quaternion operator*(const Quaternion& b) const;
    /// v rotated by this quaternion (q v q*).
    Vector3 Transform(const Vector3& v) const;
    /// The rotation matrix of the conjugate: its rows 0, 1, 2 are the images
    /// of the x, y and z axes under Transform.
    void ToMatrix(Matrix4& out) const;
    /// sqrt(x² + y² + z² + w²) with the fixed-point square root.
    Fixed Norm() const;
    /// The conjugate divided by Norm() (not its square): the inverse of a unit
    /// quaternion only. A zero norm counts as raw 1.
    Quaternion Inverse() const;
    /// Always (0, 0, 0).
    Vector3 GetAxis() const { return Vector3(); }
    /// Always 0.
    Fixed GetAngle() const { return Fixed(); }

    friend bool operator==(const Quaternion& a, const Quaternion& b)
    {
        return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
    }
    friend bool operator!=(const Quaternion& a, const Quaternion& b) { return !(a == b); }
};

}  // namespace bv
