#pragma once
// The viewing volume of a 3D camera as six planes whose normals point inward,
// with tests of points, spheres and boxes; the model renderer culls with it.
// The camera builds its planes from corner points; Set builds them from a
// combined projection-view matrix. Game thread only.

#include "engine/3d/Box.h"
#include "engine/3d/Matrix4.h"
#include "engine/foundation/FixedPoint.h"
#include "engine/foundation/Vector3.h"

namespace bv {

class Frustum {
public:
    enum Side : u32 { eTop = 0, eBottom = 1, eLeft = 2, eRight = 3, eNear = 4, eFar = 5, ePlaneCount = 6 };

    struct Plane {
        /// Unit length, pointing into the volume.
        Vector3 normal;
        /// A point of the plane.
        Vector3 point;
        /// normal · point for the camera's planes; the tests do not read it.
        Fixed distance;
    };

    /// Every plane zero.
    Frustum();

    /// Rejected at the first plane (top, bottom, left, right, near, far) the
    /// point lies behind; a point on a plane is inside.
    bool ContainsPoint(const Vector3& p) const;
    /// Rejected where the centre lies more than r behind a plane.
    bool ContainsSphere(const Vector3& c, Fixed r) const;
    /// Rejected at the first plane that every corner lies behind or on: a box
    /// that only touches a plane is outside, unlike a point on it.
    bool ContainsAxisAlignedBox(const Box& b) const;

    /// Planes from a combined matrix. The plane vectors are m[12..15] plus or
    /// minus m[0..3], m[4..7] and m[8..11]: the columns of m, so a
    /// column-major GL matrix goes in transposed. WARNING: each plane's point is the raw
    /// plane vector times (scaled distance / its squared length), with no
    /// change of sign, so it is on the plane only when the distance is 0 (for
    /// a unit raw vector it lies on the plane's mirror image through the
    /// origin). The tests read the point, so a frustum built here culls
    /// wrongly for planes off the origin. Nothing in the engine calls it. A
    /// zero plane vector divides by raw 1.
    void Set(const Matrix4& m);

    Plane m_planes[ePlaneCount];
};

}  // namespace bv
