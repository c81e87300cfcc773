#include "engine/3d/Frustum.h"

#include "tests/engine/3d/Math3DOracle.h"

#include <gtest/gtest.h>

namespace {

using bv::Box;
using bv::Fixed;
using bv::Frustum;
using bv::Matrix4;
using bv::Vector3;
using namespace bvtest;

// The cube -1 .. 1 on every axis, normals inward, planes in the stored order
// (top, bottom, left, right, near, far); near faces +z as a camera's does.
Frustum UnitCube()
{
    Frustum f;
    const Vector3 normals[6] = {V(0, -1, 0), V(0, 1, 0), V(1, 0, 0), V(-1, 0, 0), V(0, 0, -1), V(0, 0, 1)};
    for (int i = 0; i < 6; ++i) {
        f.m_planes[i].normal = normals[i];
        f.m_planes[i].point = -normals[i];
        f.m_planes[i].distance = Fixed(-1);
    }
    return f;
}

Box MakeBox(const Vector3& lo, const Vector3& hi)
{
    Box b;
    b.SetFromMinMax(lo, hi);
    return b;
}

TEST(Frustum, BoxCornersFollowTheBitOrder)
{
    const Box b = MakeBox(V(1, 2, 3), V(4, 5, 6));
    EXPECT_EQ(b.corners[0], V(1, 2, 3));
    EXPECT_EQ(b.corners[1], V(1, 2, 6));
    EXPECT_EQ(b.corners[2], V(1, 5, 3));
    EXPECT_EQ(b.corners[4], V(4, 2, 3));
    EXPECT_EQ(b.corners[7], V(4, 5, 6));
}

TEST(Frustum, PointsOnAPlaneAreInsideAndJustBehindAreOutside)
{
    const Frustum f = UnitCube();
    struct Case {
        Vector3 p;
        bool inside;
    } cases[] = {
        {V(0, 0, 0), true},
        {V(1, 1, 1), true},  // a corner: on three planes
        {V(-1, 0.5L, 0), true},
        {Vector3(Fixed(1) + Raw(1), Fixed(), Fixed()), false},
        {Vector3(Fixed(), Fixed(-1) - Raw(1), Fixed()), false},
        {Vector3(Fixed(), Fixed(), Fixed(1) + Raw(1)), false},
        {V(0, 0, -5), false},
        {V(30000, 0, 0), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(f.ContainsPoint(c.p), c.inside) << Str(c.p);
}

TEST(Frustum, SphereReachingBackToAPlanePasses)
{
    const Frustum f = UnitCube();
    // Centre 1.0 outside the right plane.
    const Vector3 c = V(2, 0, 0);
    EXPECT_TRUE(f.ContainsSphere(c, Fixed(1)));
    EXPECT_FALSE(f.ContainsSphere(c, Fixed(0.99)));
    EXPECT_FALSE(f.ContainsSphere(c, Fixed(1) - Raw(1)));
    // Each plane rejects on its own.
    for (const Vector3& out : {V(0, 3, 0), V(0, -3, 0), V(-3, 0, 0), V(3, 0, 0), V(0, 0, 3), V(0, 0, -3)}) {
        EXPECT_FALSE(f.ContainsSphere(out, Fixed(1.5))) << Str(out);
        EXPECT_TRUE(f.ContainsSphere(out, Fixed(2))) << Str(out);
    }
    EXPECT_TRUE(f.ContainsSphere(Vector3(), Fixed()));
}

TEST(Frustum, BoxOnlyTouchingAPlaneIsOutside)
{
    const Frustum f = UnitCube();
    // Beside the right plane, touching it with one face.
    EXPECT_FALSE(f.ContainsAxisAlignedBox(MakeBox(V(1, -0.5L, -0.5L), V(2, 0.5L, 0.5L))));
    // One raw unit further in and it counts.
    EXPECT_TRUE(f.ContainsAxisAlignedBox(
        MakeBox(Vector3(Fixed(1) - Raw(1), Fixed(-0.5), Fixed(-0.5)), V(2, 0.5L, 0.5L))));
    // Straddling, containing, contained.
    EXPECT_TRUE(f.ContainsAxisAlignedBox(MakeBox(V(0.5L, 0.5L, 0.5L), V(3, 3, 3))));
    EXPECT_TRUE(f.ContainsAxisAlignedBox(MakeBox(V(-5, -5, -5), V(5, 5, 5))));
    EXPECT_TRUE(f.ContainsAxisAlignedBox(MakeBox(V(-0.1L, -0.1L, -0.1L), V(0.1L, 0.1L, 0.1L))));
    // Wholly behind any one plane.
    EXPECT_FALSE(f.ContainsAxisAlignedBox(MakeBox(V(-0.5L, 2, -0.5L), V(0.5L, 3, 0.5L))));
    EXPECT_FALSE(f.ContainsAxisAlignedBox(MakeBox(V(-0.5L, -0.5L, -9), V(0.5L, 0.5L, -2))));
    // The point test accepts the touching face's corner.
    EXPECT_TRUE(f.ContainsPoint(V(1, 0.5L, 0.5L)));
}

TEST(Frustum, SetNormalisesThePlaneVectorsOfTheTransposedMatrix)
{
    // An orthographic projection of the box x in -4..4, y in -2..2, z in
    // -1..-9 as a camera looking down -z sees it: clip = m · p.
    Matrix4 m;
    m.SetIdentity();
    m.m[0] = Fixed(0.25);
    m.m[5] = Fixed(0.5);
    m.m[10] = Fixed(-0.25);
    m.m[14] = Fixed(-1.25);
    // Set combines m[12..15] with m[0..3], m[4..7], m[8..11]: the columns of
    // its argument, so the GL matrix goes in transposed.
    Matrix4 t;
    m.Transpose(t);
    Frustum f;
    f.Set(t);
    // Plane vectors from the rows: (w - y), (w + y), (w + x), (w - x), (w + z), (w - z).
    const RealVector normals[6] = {{0, -1, 0}, {0, 1, 0}, {1, 0, 0}, {-1, 0, 0}, {0, 0, -1}, {0, 0, 1}};
    const ld distances[6] = {2, 2, 4, 4, -1, 9};  // constant over the vector's length
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE("plane " + std::to_string(i));
        EXPECT_LT(Steps(f.m_planes[i].normal, normals[i]), 2);
        EXPECT_NEAR(Real(f.m_planes[i].distance), distances[i], 1e-3L);
    }
    // The exact rounding: k = 1.0 / |N| as a fixed quotient, every product floored.
    const Vector3 n(Raw(0), Raw(-32768), Raw(0));  // row 3 - row 1
    const Fixed k = Fixed(1) / n.magnitude();
    EXPECT_EQ(f.m_planes[0].normal, n * k);
    EXPECT_EQ(f.m_planes[0].distance, Fixed(1) * k);
}

TEST(Frustum, SetPutsThePlanePointOnTheMirrorSide)
{
    // The identity: the top plane is -y + 1 >= 0, i.e. y <= 1, so a point of
    // the plane is (0, 1, 0). Set stores the raw vector scaled by the
    // distance with no change of sign: (0, -1, 0).
    Matrix4 id;
    id.SetIdentity();
    Frustum f;
    f.Set(id);
    EXPECT_EQ(f.m_planes[Frustum::eTop].normal, V(0, -1, 0));
    EXPECT_EQ(f.m_planes[Frustum::eTop].distance, Fixed(1));
    EXPECT_EQ(f.m_planes[Frustum::eTop].point, V(0, -1, 0));
    // As a result the origin, inside the true volume, fails the point test.
    EXPECT_FALSE(f.ContainsPoint(Vector3()));
    // A raw vector of length 2 puts the point at N · d / |N|² = N / 4.
    Matrix4 m;
    m.SetIdentity();
    m.m[15] = Fixed(2);
    m.m[5] = Fixed(2);
    f.Set(m);
    EXPECT_EQ(f.m_planes[Frustum::eTop].normal, V(0, -1, 0));
    EXPECT_EQ(f.m_planes[Frustum::eTop].distance, Fixed(1));
    EXPECT_EQ(f.m_planes[Frustum::eTop].point, V(0, -0.5L, 0));
}

TEST(Frustum, SetWithAZeroPlaneVectorDoesNotTrap)
{
    Frustum f;
    f.Set(Matrix4());
    for (const Frustum::Plane& p : f.m_planes) {
        EXPECT_EQ(p.normal, Vector3());
        EXPECT_EQ(p.point, Vector3());
    }
}

}  // namespace
