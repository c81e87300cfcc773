/*
 * Implements 16.16 quaternion arithmetic: building from an axis and angle or from two unit
 * vectors, the Hamilton product, vector rotation, matrix conversion, norm and inverse. Every step
 * goes through bv::Fixed, so sums wrap and products truncate, and the doubling helper wraps the
 * same way. Sine and cosine take degrees, and the norm uses the fixed-point square root.
 */
#include "engine/3d/Quaternion.h"

#include "engine/3d/Matrix4.h"
#include "engine/foundation/Trigonometry.h"

namespace bv {

namespace {

// Doubling wraps like every other sum.
inline Fixed Twice(Fixed a)
{
    return a + a;
}

}  // namespace

Quaternion::Quaternion() : x(), y(), z(), w(Fixed(1)) {}

Quaternion::Quaternion(Fixed qx, Fixed qy, Fixed qz, Fixed qw) : x(qx), y(qy), z(qz), w(qw) {}

Quaternion::Quaternion(const Vector3& axis, Fixed angle)
{
    Set(axis, angle);
}

Quaternion::Quaternion(const Vector3& from, const Vector3& to)
{
    const Vector3 c = from.cross(to);
    x = c.x;
    y = c.y;
    z = c.z;
    // The cross product carries sin θ along the axis and w carries 1 + cos θ, so dividing by the
    // norm gives the half-angle rotation; e.g. (1,0,0) to (0,1,0) gives (0,0,1,1) / √2 ≈ (0, 0,
    // 0.707, 0.707), 90° about z.
    w = from.dot(to) + Fixed(1);
    const Fixed n = Norm();
    x /= n;
    y /= n;
    z /= n;
    w /= n;
}

void Quaternion::Set(Fixed qx, Fixed qy, Fixed qz, Fixed qw)
{
    x = qx;
    y = qy;
    z = qz;
    w = qw;
}

void Quaternion::Set(const Vector3& axis, Fixed angle)
{
    // Half the angle by an arithmetic shift: odd raw values round down.
    const Fixed half = Fixed::FromRaw(angle.raw >> 1);
    const Fixed s = sin(half);
    x = axis.x * s;
    y = axis.y * s;
    z = axis.z * s;
    w = cos(half);
}

Quaternion Quaternion::Pure() const
{
    return Quaternion(x, y, z, Fixed());
}

Quaternion Quaternion::Conjugate() const
{
    return Quaternion(-x, -y, -z, w);
}

Quaternion Quaternion::operator*(const Quaternion& b) const
{
    return Quaternion(x * b.w + w * b.x + y * b.z - z * b.y,
                      y * b.w + w * b.y + z * b.x - x * b.z,
                      z * b.w + w * b.z + x * b.y - y * b.x,
                      w * b.w - x * b.x - y * b.y - z * b.z);
}

Vector3 Quaternion::Transform(const Vector3& v) const
{
    const Vector3 u(x, y, z);
    const Vector3 c = u.cross(v);
    const Vector3 t(Twice(c.x), Twice(c.y), Twice(c.z));
    // v + 2w(u × v) + u × 2(u × v); for (0,0,0.707,0.707) and v = (1,0,0): (1,0,0) + (0,1,0) +
    // (−1,0,0) = (0,1,0).
    return v + t * w + u.cross(t);
}

void Quaternion::ToMatrix(Matrix4& out) const
{
    const Fixed one(1);
    const Fixed x2 = Twice(x);
    const Fixed y2 = Twice(y);
    const Fixed z2 = Twice(z);
    const Fixed w2 = Twice(w);
    out.m[0] = one - z2 * z - y2 * y;
    out.m[1] = x2 * y - w2 * z;
    out.m[2] = w2 * y + x2 * z;
    out.m[4] = w2 * z + x2 * y;
    out.m[5] = one - z2 * z - x2 * x;
    out.m[6] = y2 * z - w2 * x;
    out.m[8] = x2 * z - w2 * y;
    out.m[9] = w2 * x + y2 * z;
    out.m[10] = one - y2 * y - x2 * x;
    out.m[3] = out.m[7] = out.m[11] = Fixed();
    out.m[12] = out.m[13] = out.m[14] = Fixed();
    out.m[15] = one;
}

Fixed Quaternion::Norm() const
{
    return sqrt(x * x + y * y + z * z + w * w);
}

Quaternion Quaternion::Inverse() const
{
    const Fixed n = Norm();
    return Quaternion(-x / n, -y / n, -z / n, w / n);
}

}  // namespace bv
