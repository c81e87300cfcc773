/*
 * Checks Camera3D's fixed-point projection, frustum, angles and GL output against long double
 * maths. The projection entries are compared to the textbook perspective and, bit for bit, to an
 * oracle that repeats the camera's 16.16 rounding and 32-bit wrapping. Frustum containment after
 * moves and turns is compared to RealCamera, a long double model of the same volume, over
 * thousands of random points, with points too close to a plane skipped. The GL tests, built on
 * ScreenFixture, check the matrices that ApplyProjection and ApplyView leave, that a drawn point
 * lands where the perspective puts it in each screen orientation, and that Draw restores the
 * placement.
 */
#include "engine/3d/Camera3D.h"

#include "engine/foundation/Trigonometry.h"
#include "tests/engine/3d/Math3DOracle.h"
#include "tests/support/ScreenFixture.h"

#include <GLES/gl.h>
#include <gtest/gtest.h>

#include <memory>
#include <random>

namespace {

using bv::Camera3D;
using bv::Fixed;
using bv::Quaternion;
using bv::Vector3;
using namespace bvtest;

constexpr ld kPi = 3.14159265358979323846264338327950288L;

struct ResetCurrentCamera {
    // The current camera is a static pointer, so it is cleared on entry and on exit; no test
    // starts with, or leaves behind, a pointer to a destroyed camera.
    ResetCurrentCamera() { Camera3D::sm_pCurrentCamera = nullptr; }
    ~ResetCurrentCamera() { Camera3D::sm_pCurrentCamera = nullptr; }
};

TEST(Camera3D, ProjectionIsTheStandardPerspectiveInFixedPoint)
{
    ResetCurrentCamera reset;
    // The default camera: the expected values fit a 45 degree field of view with near 1 and far
    // 1000, since -(f+n)/(f-n) = -1001/999.
    const Camera3D cam;
    const bv::Matrix4& p = cam.GetProjectionMatrix();
    // The named values: cot 22.5 degrees, -(1001/999), -(2000/999).
    EXPECT_NEAR(Real(p.m[0]), 2.41421356L, 2e-4L);
    // Equal field-of-view angles give equal x and y scales.
    EXPECT_EQ(p.m[5], p.m[0]);
    EXPECT_NEAR(Real(p.m[10]), -1001.0L / 999.0L, 1e-4L);
    EXPECT_NEAR(Real(p.m[14]), -2000.0L / 999.0L, 1e-4L);
    // The -1 in the w row makes the divide by w a divide by -z.
    EXPECT_EQ(p.m[11], Fixed(-1));
    for (int i : {1, 2, 3, 4, 6, 7, 8, 9, 12, 13, 15})
        EXPECT_EQ(p.m[i].raw, 0) << i;

    // The exact rounding, for a table of frusta: products floored, each
    // quotient truncated then floored, numerators negated before dividing.
    struct Case {
        ld fovX, fovY, zNear, zFar;
    } cases[] = {{45, 45, 1, 1000}, {90, 60, 0.5L, 50}, {30.25L, 120, 3, 3.5L}, {170, 10, 0.01L, 30000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(double(c.fovX)) + " x " + std::to_string(double(c.fovY)));
        Camera3D k;
        k.SetFrustum(ToFixed(c.fovX), ToFixed(c.fovY), ToFixed(c.zNear), ToFixed(c.zFar));
        const int32_t n = ToFixed(c.zNear).raw, f = ToFixed(c.zFar).raw;
        // Shifting the raw angle right by one halves it, giving the half-angle tangent the camera
        // uses.
        const int32_t tx = bv::tan(Raw(ToFixed(c.fovX).raw >> 1)).raw;
        const int32_t ty = bv::tan(Raw(ToFixed(c.fovY).raw >> 1)).raw;
        // Sums and products are formed in 128 bits and then wrapped, so the oracle reproduces any
        // 32-bit overflow in the camera.
        const int32_t twoN = Wrap32(2 * i128(n));
        // The near plane's width, 2n·tan(fovX/2); m[0] = 2n/w then equals cot(fovX/2).
        const int32_t w = Wrap32(2 * i128(OracleMul(n, tx)));
        const int32_t h = Wrap32(2 * i128(OracleMul(n, ty)));
        const int32_t depth = Wrap32(i128(f) - n);
        const bv::Matrix4& q = k.GetProjectionMatrix();
        EXPECT_EQ(q.m[0].raw, OracleDiv(twoN, w));
        EXPECT_EQ(q.m[5].raw, OracleDiv(twoN, h));
        // Both numerators are negated before the divide, as the camera does, since rounding a
        // quotient differs by sign.
        EXPECT_EQ(q.m[10].raw, OracleDiv(Wrap32(-(i128(f) + n)), depth));
        EXPECT_EQ(q.m[14].raw, OracleDiv(Wrap32(-i128(OracleMul(f, twoN))), depth));
        // The setters keep the values they were given.
        EXPECT_EQ(k.GetFovX(), ToFixed(c.fovX));
        EXPECT_EQ(k.GetFar(), ToFixed(c.zFar));
    }
}

TEST(Camera3D, NearTimesFarPastTheFixedRangeStillGivesTheProjection)
{
    ResetCurrentCamera reset;
    // Whole-number distances: the 16.16 operands are exact, so the only
    // rounding is the quotient's (truncated, then floored): under one raw unit.
    struct Case {
        int fovX, fovY, zNear, zFar;
    } cases[] = {{45, 45, 20, 1000}, {90, 90, 8, 4096}, {60, 40, 100, 5000}, {45, 45, 200, 30000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.zNear) + " to " + std::to_string(c.zFar));
        Camera3D cam;
        cam.SetFrustum(Fixed(c.fovX), Fixed(c.fovY), Fixed(c.zNear), Fixed(c.zFar));
        const ld n = c.zNear, f = c.zFar;
        const bv::Matrix4& p = cam.GetProjectionMatrix();
        EXPECT_NEAR(Real(p.m[14]), -2 * f * n / (f - n), 1.0L / 65536);
        EXPECT_NEAR(Real(p.m[10]), -(f + n) / (f - n), 1.0L / 65536);
    }
}

TEST(Camera3D, ZeroDepthDividesByRawOne)
{
    ResetCurrentCamera reset;
    Camera3D cam;
    // Near equal to far makes the depth f - n zero; the expected m[10] is the oracle's quotient of
    // -(5 + 5), raw -(10 << 16), by that zero.
    cam.SetFrustum(Fixed(45), Fixed(45), Fixed(5), Fixed(5));
    EXPECT_EQ(cam.GetProjectionMatrix().m[10].raw, OracleDiv(-(10 << 16), 0));
}

TEST(Camera3D, TheFirstCameraWhileNoneIsCurrentBecomesCurrent)
{
    ResetCurrentCamera reset;
    // A camera built while none is current becomes current; a second one does not replace it.
    auto first = std::make_unique<Camera3D>();
    EXPECT_EQ(Camera3D::sm_pCurrentCamera, first.get());
    auto second = std::make_unique<Camera3D>();
    EXPECT_EQ(Camera3D::sm_pCurrentCamera, first.get());
    second.reset();
    // Destroying a camera that is not current leaves the current one alone.
    EXPECT_EQ(Camera3D::sm_pCurrentCamera, first.get());
    first.reset();
    // Destroying the current camera clears the pointer instead of handing it to another camera.
    EXPECT_EQ(Camera3D::sm_pCurrentCamera, nullptr);
    // Nothing else makes a camera current.
    Camera3D third;
    EXPECT_EQ(Camera3D::sm_pCurrentCamera, &third);
}

TEST(Camera3D, FrustumOfTheUnmovedCamera)
{
    ResetCurrentCamera reset;
    Camera3D cam;
    const bv::Frustum& f = cam.GetFrustum();
    EXPECT_TRUE(f.ContainsPoint(V(0, 0, -10)));
    EXPECT_FALSE(f.ContainsPoint(V(0, 0, 10)));
    EXPECT_FALSE(f.ContainsPoint(V(0, 0, -0.5L)));
    // At depth 10 the half-width is about 10 × tan 22.5, or 4.14, so x = 20 is outside.
    EXPECT_FALSE(f.ContainsPoint(V(20, 0, -10)));
    EXPECT_FALSE(f.ContainsPoint(V(0, 0, -1001)));
    // Moved to z = 5, the origin is at depth 5, inside, and z = 4.5 is at depth 0.5, nearer than
    // the near plane.
    cam.SetPosition(V(0, 0, 5));
    EXPECT_TRUE(cam.GetFrustum().ContainsPoint(V(0, 0, 0)));
    EXPECT_FALSE(cam.GetFrustum().ContainsPoint(V(0, 0, 4.5L)));
}

// Where a point lies in the camera's own axes, in long double.
struct RealCamera {
    // Holds the camera's position, turn axis and angle in degrees, the half-angle tangents and the
    // near and far distances.
    RealVector position;
    RealVector axis;
    ld degrees;
    ld tx, ty, zNear, zFar;

    // Undoes the camera's placement: subtracts the position, then turns by the negative angle.
    RealVector ToEye(const RealVector& p) const
    {
        const RealVector d{p.x - position.x, p.y - position.y, p.z - position.z};
        return Rotate(d, axis, -degrees);
    }
    RealVector ToWorld(const RealVector& e) const
    {
        // The inverse of ToEye: turns by the angle, then adds the position.
        const RealVector r = Rotate(e, axis, degrees);
        return {r.x + position.x, r.y + position.y, r.z + position.z};
    }
    // Distance inside the volume (negative outside), in world units.
    ld Margin(const RealVector& p) const
    {
        const RealVector e = ToEye(p);
        const ld depth = -e.z;
        // The smallest of the distances to the six planes. A side plane |x| = depth·t has a normal
        // of length sqrt(1 + t²); for t = 1, depth 10 and x = 4 the distance is 6/√2, about 4.24.
        ld m = std::fmin(depth - zNear, zFar - depth);
        m = std::fmin(m, (depth * tx - std::fabs(e.x)) / std::sqrt(1 + tx * tx));
        m = std::fmin(m, (depth * ty - std::fabs(e.y)) / std::sqrt(1 + ty * ty));
        return m;
    }
};

TEST(Camera3D, FrustumFollowsMovesAndTurnsLikeTheRealVolume)
{
    ResetCurrentCamera reset;
    Camera3D cam;
    cam.SetFrustum(Fixed(60), Fixed(40), Fixed(2), Fixed(300));
    // 1/√3 in each component makes (s, s, s) a unit axis.
    const ld s = 1 / std::sqrt(3.0L);
    cam.SetRotation(Quaternion(V(s, s, s), Fixed(50)));
    cam.SetPosition(V(10, -20, 30));
    // The half angles 30 and 20 degrees, from the field of view 60 × 40 set above.
    const RealCamera real{{10, -20, 30}, {s, s, s}, 50, std::tan(30 * kPi / 180), std::tan(20 * kPi / 180), 2, 300};

    // A fixed seed gives the same points on every run.
    std::mt19937 rng(5);
    std::uniform_real_distribution<double> d(-200, 200);
    int inside = 0, checked = 0;
    for (int i = 0; i < 4000; ++i) {
        const RealVector p{d(rng), d(rng), d(rng)};
        const ld margin = real.Margin(p);
        if (std::fabs(margin) < 0.05L)
            continue;  // too near a plane for 16.16 rounding to decide
        ++checked;
        inside += margin > 0;
        const Vector3 fp = V(p.x, p.y, p.z);
        ASSERT_EQ(cam.GetFrustum().ContainsPoint(fp), margin > 0) << Str(fp) << " margin " << double(margin);
        // The radius 0.01 is below the 0.05 skip band, so a tiny sphere must agree with the point
        // test.
        ASSERT_EQ(cam.GetFrustum().ContainsSphere(fp, Fixed(0.01)), margin > 0) << Str(fp);
    }
    // At least 20 inside and 3000 decided points keep the check from passing on an almost empty
    // sample.
    EXPECT_GT(inside, 20);
    EXPECT_GT(checked, 3000);
}

TEST(Camera3D, WideDeepFrustaKeepUnitSideNormalsAndWhatIsInside)
{
    ResetCurrentCamera reset;
    // Frusta whose near edge times depth passes 32768: a side plane's raw
    // normal does not fit 16.16, or its length does not.
    struct Case {
        int fovX, fovY, zNear, zFar;
        ld degrees;
        RealVector position;
    } cases[] = {
        {90, 90, 8, 4096, 0, {0, 0, 0}},
        {90, 90, 4, 4096, 0, {0, 0, 0}},
        {120, 100, 10, 2000, 0, {0, 0, 0}},
        {90, 60, 16, 3000, 35, {100, -50, 200}},
    };
    const ld s = 1 / std::sqrt(3.0L);
    const RealVector axis{s, s, s};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.fovX) + " x " + std::to_string(c.fovY) + ", " + std::to_string(c.zNear) +
                     " to " + std::to_string(c.zFar) + ", turned " + std::to_string(double(c.degrees)));
        Camera3D cam;
        cam.SetFrustum(Fixed(c.fovX), Fixed(c.fovY), Fixed(c.zNear), Fixed(c.zFar));
        if (c.degrees != 0)
            cam.SetRotation(Quaternion(V(s, s, s), ToFixed(c.degrees)));
        cam.SetPosition(V(c.position.x, c.position.y, c.position.z));
        // The camera's own tangents: the table's rounding is not under test.
        const ld tx = Real(bv::tan(Raw(Fixed(c.fovX).raw >> 1))), ty = Real(bv::tan(Raw(Fixed(c.fovY).raw >> 1)));
        const RealCamera real{c.position, axis, c.degrees, tx, ty, ld(c.zNear), ld(c.zFar)};

        // Inward side normals in eye space: top, bottom, left, right.
        const RealVector eyeNormal[4] = {{0, -1, -ty}, {0, 1, -ty}, {1, 0, -tx}, {-1, 0, -tx}};
        for (int i = 0; i < 4; ++i) {
            const RealVector e = eyeNormal[i];
            const ld len = std::sqrt(e.x * e.x + e.y * e.y + e.z * e.z);
            // Each eye-space normal is normalised, then turned by the camera's rotation into the
            // world normal the plane should have.
            const RealVector want = Rotate({e.x / len, e.y / len, e.z / len}, axis, c.degrees);
            // 16 significant bits of the raw normal, then the 16.16 square
            // root, reciprocal and products: a few raw units; the turned
            // camera adds the rounding of its 16.16 axes (about 2 raw each).
            EXPECT_LT(Steps(cam.GetFrustum().m_planes[i].normal, want), c.degrees != 0 ? 16 : 8) << "plane " << i;
        }

        // A point 100 units straight ahead must be inside whatever the random sample holds.
        const RealVector ahead = real.ToWorld({0, 0, -100});
        EXPECT_TRUE(cam.GetFrustum().ContainsPoint(V(ahead.x, ahead.y, ahead.z)));
        std::mt19937 rng(7);
        std::uniform_real_distribution<double> d(-4500, 4500);
        int inside = 0, checked = 0;
        for (int i = 0; i < 1500; ++i) {
            // Points spread up to 4500 units around the camera, reaching past the far plane of
            // several cases.
            const RealVector p{c.position.x + d(rng), c.position.y + d(rng), c.position.z + d(rng)};
            const ld margin = real.Margin(p);
            // A few raw units of normal over a reach of several thousand.
            if (std::fabs(margin) < 1)
                continue;
            ++checked;
            inside += margin > 0;
            const Vector3 fp = V(p.x, p.y, p.z);
            ASSERT_EQ(cam.GetFrustum().ContainsPoint(fp), margin > 0) << Str(fp) << " margin " << double(margin);
        }
        EXPECT_GT(inside, 20);
        EXPECT_GT(checked, 1000);
    }
}

TEST(Camera3D, TurnsUpdateYawAndPitchMovesDoNot)
{
    ResetCurrentCamera reset;
    Camera3D cam;
    cam.RotateLocal(Quaternion(V(0, 1, 0), Fixed(90)));
    // RotateLocal turns the z axis to -x: yaw 270.
    EXPECT_NEAR(Real(cam.GetYaw()), 270.0L, 5e-3L);
    EXPECT_NEAR(Real(cam.GetPitch()), 0.0L, 5e-3L);
    const Fixed yaw = cam.GetYaw();
    // Moves change only the position, so the yaw stays as it was.
    cam.MoveLocal(V(1, 2, 3));
    cam.MoveWorld(V(1, 2, 3));
    cam.SetPosition(V(4, 4, 4));
    EXPECT_EQ(cam.GetYaw(), yaw);

    // Looking 30 degrees up: the z axis points down and back.
    cam.SetRotation(Quaternion(V(1, 0, 0), Fixed(30)));
    EXPECT_NEAR(Real(cam.GetPitch()), 30.0L, 5e-3L);
    EXPECT_NEAR(Real(cam.GetYaw()), 0.0L, 5e-3L);
    // ToMatrix turns by the conjugate: -45 degrees about y in the world swings
    // the z axis toward +x.
    cam.RotateWorld(Quaternion(V(0, 1, 0), Fixed(-45)));
    EXPECT_NEAR(Real(cam.GetYaw()), 45.0L, 5e-3L);

    cam.SetPosition(V(4, 4, 4));
    // ClearRotation zeroes yaw and pitch but keeps the position, and the frustum follows: (4, 4,
    // -10) is 14 units straight ahead.
    cam.ClearRotation();
    EXPECT_EQ(cam.GetYaw().raw, 0);
    EXPECT_EQ(cam.GetPitch().raw, 0);
    EXPECT_EQ(cam.GetTransformable().GetPosition(), V(4, 4, 4));
    EXPECT_TRUE(cam.GetFrustum().ContainsPoint(V(4, 4, -10)));
}

class Camera3DGLTest : public ScreenFixture {
protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        // Cleared after the screen set-up and before its tear-down, so the GL state and the
        // current camera both start fresh.
        Camera3D::sm_pCurrentCamera = nullptr;
    }
    void TearDown() override
    {
        Camera3D::sm_pCurrentCamera = nullptr;
        ScreenFixture::TearDown();
    }
};

TEST_F(Camera3DGLTest, ApplyProjectionTurnsForScreenZerosOrientation)
{
    Camera3D cam;
    // The turn applied for each screen orientation index 0 to 3.
    const ld angle[4] = {0, -90, 90, 180};
    for (bv::u32 o = 0; o < 4; ++o) {
        SCOPED_TRACE("orientation " + std::to_string(o));
        SetOrientation(o);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glTranslatex(5 << 16, 0, 0);  // replaced, not multiplied
        cam.ApplyProjection();
        GLfloat got[16];
        glGetFloatv(GL_PROJECTION_MATRIX, got);
        const bv::Matrix4& p = cam.GetProjectionMatrix();
        // For orientation 2 (90 degrees) c = 0 and s = 1: column 0 becomes P's column 1, and
        // column 1 becomes P's column 0 negated.
        const ld c = std::cos(angle[o] * kPi / 180), s = std::sin(angle[o] * kPi / 180);
        // P · Rz: the first two columns mix.
        for (int r = 0; r < 4; ++r) {
            EXPECT_NEAR(got[r], c * Real(p.m[r]) + s * Real(p.m[4 + r]), 1e-4L);
            EXPECT_NEAR(got[4 + r], -s * Real(p.m[r]) + c * Real(p.m[4 + r]), 1e-4L);
            EXPECT_NEAR(got[8 + r], Real(p.m[8 + r]), 1e-4L);
            EXPECT_NEAR(got[12 + r], Real(p.m[12 + r]), 1e-4L);
        }
    }
}

TEST_F(Camera3DGLTest, ApplyViewMultipliesTheInverseMatrixIn)
{
    Camera3D cam;
    cam.SetRotation(Quaternion(V(0, 1, 0), Fixed(30)));
    cam.SetPosition(V(1, 2, 3));
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    // Starting from identity, the modelview matrix ends up equal to the camera's inverse world
    // matrix, compared after conversion to float.
    cam.ApplyView();
    GLfloat got[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, got);
    for (int i = 0; i < 16; ++i)
        EXPECT_FLOAT_EQ(got[i], float(Real(cam.GetTransformable().GetInverseMatrix().m[i]))) << i;
}

// Draws one 3-pixel point through the camera and returns the centre of the
// lit pixels, counted from the top left, with their count.
struct Spot {
    ld x = -1, y = -1;
    int count = 0;
};
// Sets both matrices from the camera on each call, so the current screen orientation applies, and
// draws with depth testing off. Pixels whose red exceeds 128 are counted; the centre is the mean
// of their pixel centres, rows counted from the top. With nothing lit, x and y stay -1.
Spot DrawPointAndFind(Camera3D& cam, const Vector3& world)
{
    glViewport(0, 0, 320, 240);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_DEPTH_TEST);
    glMatrixMode(GL_PROJECTION);
    cam.ApplyProjection();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    cam.ApplyView();
    glColor4x(0x10000, 0x10000, 0x10000, 0x10000);
    glPointSizex(3 << 16);
    glEnableClientState(GL_VERTEX_ARRAY);
    // A stride of 12 reads three 32-bit GL_FIXED values, so the Vector3 is passed as three
    // fixed-point coordinates.
    glVertexPointer(3, GL_FIXED, 12, &world);
    glDrawArrays(GL_POINTS, 0, 1);
    glDisableClientState(GL_VERTEX_ARRAY);

    const std::vector<Rgba> frame = ReadFrameBuffer();
    Spot s;
    ld sx = 0, sy = 0;
    for (int y = 0; y < 240; ++y)
        for (int x = 0; x < 320; ++x)
            if (frame[size_t(y) * 320 + size_t(x)].r > 128) {
                ++s.count;
                sx += x + 0.5L;
                sy += y + 0.5L;
            }
    if (s.count > 0) {
        s.x = sx / s.count;
        s.y = sy / s.count;
    }
    return s;
}

TEST_F(Camera3DGLTest, PointLandsWhereThePerspectivePutsItInEveryOrientation)
{
    Camera3D cam;
    cam.SetRotation(Quaternion(V(0, 1, 0), Fixed(30)));
    cam.SetPosition(V(1, 2, 10));
    // The model matches the default camera: 45 degree field of view, so tan 22.5 on both axes,
    // near 1 and far 1000.
    const RealCamera real{{1, 2, 10}, {0, 1, 0}, 30, std::tan(22.5L * kPi / 180), std::tan(22.5L * kPi / 180), 1,
                          1000};
    // A point 6 units ahead, right of and below the view axis.
    const RealVector eye{1.2L, -0.7L, -6};
    const RealVector w = real.ToWorld(eye);
    const Vector3 world = V(w.x, w.y, w.z);

    const ld angle[4] = {0, -90, 90, 180};
    Spot seen[4];
    for (bv::u32 o = 0; o < 4; ++o) {
        SCOPED_TRACE("orientation " + std::to_string(o));
        SetOrientation(o);
        const Spot s = DrawPointAndFind(cam, world);
        seen[o] = s;
        // The turn acts on eye coordinates before the projection.
        const ld c = std::cos(angle[o] * kPi / 180), sn = std::sin(angle[o] * kPi / 180);
        // At orientation 0: cot ≈ 2.414, so ndcX = 2.414 × 1.2 / 6 ≈ 0.483 and px ≈ 237.3; ndcY ≈
        // -0.282, pyUp ≈ 86.2, so y ≈ 153.8 from the top.
        const ld ex = c * eye.x - sn * eye.y, ey = sn * eye.x + c * eye.y;
        const ld cot = 1 / real.tx;
        const ld ndcX = cot * ex / -eye.z, ndcY = cot * ey / -eye.z;
        const ld px = (ndcX + 1) * 160, pyUp = (ndcY + 1) * 120;
        // A point of size 3 lights a 3 × 3 block of 9 pixels.
        EXPECT_EQ(s.count, 9);
        EXPECT_NEAR(s.x, px, 0.75L);
        EXPECT_NEAR(s.y, 240 - pyUp, 0.75L);
    }
    // Four different places on the screen.
    for (int a = 0; a < 4; ++a)
        for (int b = a + 1; b < 4; ++b)
            EXPECT_GT(std::fabs(seen[a].x - seen[b].x) + std::fabs(seen[a].y - seen[b].y), 10) << a << " " << b;

    // Behind the camera nothing is drawn.
    SetOrientation(0);
    // Six units behind the camera, the point is clipped.
    const RealVector back = real.ToWorld({0, 0, 6});
    EXPECT_EQ(DrawPointAndFind(cam, V(back.x, back.y, back.z)).count, 0);
}

TEST_F(Camera3DGLTest, DrawShowsThePlacementFiveUnitsAheadAndRestoresIt)
{
    Camera3D cam;
    cam.SetPosition(V(0, 0, 3));
    // Saved to check that Draw puts the placement back.
    const bv::Matrix4 before = cam.GetTransformable().GetWorldMatrix();
    glViewport(0, 0, 320, 240);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    // Seen from above: x across, z up the screen, 1 unit = 20 pixels.
    glMatrixMode(GL_PROJECTION);
    // 16 units across 320 pixels and 12 up 240 pixels: 20 pixels per unit both ways.
    glOrthox(-8 * 65536, 8 * 65536, -6 * 65536, 6 * 65536, -100 * 65536, 100 * 65536);
    glMatrixMode(GL_MODELVIEW);
    // Turning 90 degrees about x sends world z to screen -y, so z = -2 lands 2 units, 40 pixels,
    // above the centre.
    glRotatex(90 << 16, 1 << 16, 0, 0);
    cam.Draw();
    // The point is at z = 3 - 5 = -2: 40 pixels above the centre.
    const Rgba p = ReadPixel(158, 120 - 40);
    EXPECT_EQ(p.r, 255);
    EXPECT_EQ(p.g, 255);
    EXPECT_EQ(p.b, 255);
    // Eight pixels lower is unlit, which bounds the mark's size.
    EXPECT_EQ(ReadPixel(158, 120 - 40 + 8).g, 0);
    EXPECT_EQ(cam.GetTransformable().GetWorldMatrix(), before);
}

}  // namespace
