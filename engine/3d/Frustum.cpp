#include "engine/3d/Frustum.h"

namespace bv {

namespace {

// Signed distance of p from the plane, in units of the normal's length.
inline Fixed SignedDistance(const Frustum::Plane& plane, const Vector3& p)
{
    return (p - plane.point).dot(plane.normal);
}

}  // namespace

Frustum::Frustum() : m_planes() {}

bool Frustum::ContainsPoint(const Vector3& p) const
{
    for (const Plane& plane : m_planes)
        if (SignedDistance(plane, p) < Fixed())
            return false;
    return true;
}

bool Frustum::ContainsSphere(const Vector3& c, Fixed r) const
{
    for (const Plane& plane : m_planes)
        if (SignedDistance(plane, c) < -r)
            return false;
    return true;
}

bool Frustum::ContainsAxisAlignedBox(const Box& b) const
{
    for (const Plane& plane : m_planes) {
        bool anyInside = false;
        for (const Vector3& corner : b.corners) {
            // At least one raw unit in front: a corner on the plane does not count.
            if (SignedDistance(plane, corner).raw >= 1) {
                anyInside = true;
                break;
            }
        }
        if (!anyInside)
            return false;
    }
    return true;
}

void Frustum::Set(const Matrix4& m)
{
    const Fixed* e = m.m;
    const Vector3 n[ePlaneCount] = {
        Vector3(e[12] - e[4], e[13] - e[5], e[14] - e[6]),
        Vector3(e[4] + e[12], e[5] + e[13], e[6] + e[14]),
        Vector3(e[0] + e[12], e[1] + e[13], e[2] + e[14]),
        Vector3(e[12] - e[0], e[13] - e[1], e[14] - e[2]),
        Vector3(e[8] + e[12], e[9] + e[13], e[10] + e[14]),
        Vector3(e[12] - e[8], e[13] - e[9], e[14] - e[10]),
    };
    const Fixed d[ePlaneCount] = {e[15] - e[7], e[7] + e[15], e[3] + e[15],
                                  e[15] - e[3], e[11] + e[15], e[15] - e[11]};
    for (u32 i = 0; i < ePlaneCount; ++i) {
        Plane& plane = m_planes[i];
        const Fixed k = Fixed(1) / n[i].magnitude();
        plane.distance = d[i] * k;
        plane.normal = n[i] * k;
        // WARNING (see the header): the raw vector and the scaled distance,
        // no change of sign.
        const Fixed t = plane.distance / n[i].magnitudeSquared();
        plane.point = n[i] * t;
    }
}

}  // namespace bv
