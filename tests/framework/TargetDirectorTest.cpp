#include "framework/TargetDirector.h"

#include "engine/3d/Camera3D.h"
#include "engine/3d/Transformable.h"
#include "engine/3d/ViewHelpers.h"
#include "tests/engine/3d/Math3DOracle.h"
#include "tests/support/GLFixture.h"

#include <GLES/gl.h>
#include <gtest/gtest.h>

#include <cmath>

namespace {

using bv::Camera3D;
using bv::Fixed;
using bv::Quaternion;
using bv::Transformable;
using bv::Vector3;
using namespace bvtest;

constexpr ld kPi = 3.14159265358979323846264338327950288L;

// A concrete director, as a game would write one, that lets the test read and
// seed the angles.
struct ProbeDirector : bvfw::TargetDirector {
    using bvfw::TargetDirector::m_pitch;
    using bvfw::TargetDirector::m_turnRate;
    using bvfw::TargetDirector::m_yaw;
};

// The target faces yaw `degrees`: its z axis (sin, 0, cos), as a model turned
// about y.
void Face(Transformable& target, ld degrees)
{
    target.SetRotation(Quaternion(V(0, 1, 0), ToFixed(degrees)));
}

struct Scene {
    Camera3D camera;
    Transformable target;
    ProbeDirector director;
    Scene()
    {
        director.SetCamera(&camera);
        director.SetTarget(&target);
    }
    Fixed Wanted() const { return bv::GetVectorYaw(target.GetZAxis()); }
};

// The short way round, worked out in long double: -180 to 180.
ld OracleYawDifference(Fixed from, Fixed to)
{
    return std::remainder(Real(to) - Real(from), 360.0L);
}

// How far apart two yaws are, 0 and 360 being the same direction.
ld YawGap(Fixed got, ld want)
{
    return std::fabs(std::remainder(Real(got) - want, 360.0L));
}

TEST(TargetDirector, TurnsFrom350Through360Towards10)
{
    Scene s;
    s.director.m_yaw = Fixed(350);
    Face(s.target, 10);
    // 4.0 per second over 125 ms turns half the difference: +10 of +20.
    s.director.Update(125);
    const ld d = OracleYawDifference(Fixed(350), s.Wanted());
    EXPECT_NEAR(d, 20.0L, 0.01L);
    EXPECT_LE(YawGap(s.director.m_yaw, 350.0L + d / 2), 3.0L / 65536);
    EXPECT_LE(YawGap(s.director.m_yaw, 0), 0.01L);
}

TEST(TargetDirector, LongFrameLandsExactlyOnTheWantedYaw)
{
    // 250 ms at 4.0 per second is the whole difference; longer frames,
    // including one past what 16.16 seconds can hold, must not overshoot.
    for (bv::u32 dt : {250u, 1000u, 40000u, 0xFFFFFFFFu}) {
        SCOPED_TRACE(dt);
        Scene s;
        s.director.m_yaw = Fixed(350);
        Face(s.target, 10);
        s.director.Update(dt);
        EXPECT_EQ(s.director.m_yaw, s.Wanted());
    }
}

TEST(TargetDirector, YawDifferenceWrapsTheShortWayRound)
{
    struct Row {
        ld yaw, wanted;
    } rows[] = {{0, 180}, {179, -179}, {-170, 170}, {350, 10}, {10, 350}, {90, 300}, {300, 90}, {0, 0}, {45, 225.5L}};
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.yaw << " -> " << r.wanted);
        Scene s;
        const Fixed start = ToFixed(std::fmod(r.yaw + 360.0L, 360.0L));
        s.director.m_yaw = start;
        Face(s.target, r.wanted);
        s.director.Update(125);
        const ld d = OracleYawDifference(start, s.Wanted());
        EXPECT_LE(YawGap(s.director.m_yaw, Real(start) + d / 2), 3.0L / 65536);
        EXPECT_GE(s.director.m_yaw, Fixed());
        EXPECT_LE(s.director.m_yaw, Fixed(360));
    }
}

TEST(TargetDirector, CameraSitsAtTheOffsetTurnedByYawAndTiltedByPitch)
{
    Scene s;
    s.target.SetPosition(V(3, 1, -2));
    Face(s.target, 30);
    s.director.SetOffset(V(0, 2, 5));
    s.director.Update(1000);
    const ld yaw = Real(s.director.m_yaw) * kPi / 180;
    const ld pitch = 13.0L * kPi / 180;
    EXPECT_NEAR(Real(s.director.m_yaw), 30.0L, 0.01L);
    // The camera's own frame: turned by the yaw about y, then tilted about x
    // so that it looks down.
    const RealVector back = {std::sin(yaw) * std::cos(pitch), std::sin(pitch), std::cos(yaw) * std::cos(pitch)};
    const RealVector up = {-std::sin(yaw) * std::sin(pitch), std::cos(pitch), -std::cos(yaw) * std::sin(pitch)};
    const bv::Transformable& placed = s.camera.GetTransformable();
    EXPECT_LT(Steps(placed.GetZAxis(), back), 40);
    EXPECT_LT(Steps(placed.GetYAxis(), up), 40);
    const RealVector at = {3 + 2 * up.x + 5 * back.x, 1 + 2 * up.y + 5 * back.y, -2 + 2 * up.z + 5 * back.z};
    EXPECT_LT(Steps(placed.GetPosition(), at), 200);
    // The camera reports the yaw the director holds.
    EXPECT_NEAR(Real(s.camera.GetYaw()), 30.0L, 0.01L);
}

TEST(TargetDirector, WithoutTargetOrCameraNothingMoves)
{
    Camera3D camera;
    camera.SetPosition(V(1, 2, 3));
    const bv::Matrix4 before = camera.GetTransformable().GetWorldMatrix();
    ProbeDirector director;
    director.SetCamera(&camera);
    director.HandleInput();
    director.Update(1000);
    EXPECT_EQ(camera.GetTransformable().GetWorldMatrix(), before);
    EXPECT_EQ(director.m_yaw, Fixed());

    Transformable target;
    Face(target, 90);
    ProbeDirector cameraless;
    cameraless.SetTarget(&target);
    cameraless.Update(1000);
    EXPECT_EQ(cameraless.m_yaw, Fixed());
}

TEST(TargetDirector, CameraDirectionIsLevelAndNormalised)
{
    Scene s;
    s.director.SetOffset(V(0, 0, -3));
    // The target turned 90 degrees: its matrix turns the offset onto -x.
    Face(s.target, 90);
    s.target.SetPosition(V(1, 0, 0));
    s.camera.SetPosition(V(-6, 7, -4));
    Vector3 cameraDir, offsetDir;
    s.director.GetCameraDir(cameraDir, offsetDir);
    EXPECT_LT(Steps(offsetDir, {-3, 0, 0}), 4);
    // (1 - 3, 0, 0) - (-6, 7, -4) = (4, -7, 4), made level: (4, 0, 4) / |.|.
    EXPECT_EQ(cameraDir.y, Fixed());
    EXPECT_LT(Steps(cameraDir, {std::sqrt(0.5L), 0, std::sqrt(0.5L)}), 8);

    // A camera exactly at the point looks down -z.
    s.camera.SetPosition(offsetDir + s.target.GetPosition());
    s.director.GetCameraDir(cameraDir, offsetDir);
    EXPECT_EQ(cameraDir, V(0, 0, -1));

    // Straight above the point there is no level direction left.
    s.camera.SetPosition(offsetDir + s.target.GetPosition() + V(0, 5, 0));
    s.director.GetCameraDir(cameraDir, offsetDir);
    EXPECT_EQ(cameraDir, Vector3());
}

TEST(TargetDirector, WithoutCameraTheDirectionIsTakenFromTheOrigin)
{
    // A debug draw may come before the camera is given.
    Transformable target;
    target.SetPosition(V(3, 9, 4));
    ProbeDirector director;
    director.SetTarget(&target);
    Vector3 cameraDir, offsetDir;
    director.GetCameraDir(cameraDir, offsetDir);
    EXPECT_EQ(offsetDir, Vector3());
    EXPECT_LT(Steps(cameraDir, {0.6L, 0, 0.8L}), 8);

    // Neither target nor camera: the offset alone.
    ProbeDirector bare;
    bare.SetOffset(V(0, 1, 2));
    bare.GetCameraDir(cameraDir, offsetDir);
    EXPECT_EQ(offsetDir, V(0, 1, 2));
    EXPECT_EQ(cameraDir, V(0, 0, 1));
}

class TargetDirectorGLTest : public GLTest {};

// One unit is 20 pixels; the world's x-z plane is seen from above, +x to the
// right and -z up the screen, the origin at the centre.
void TopDownView()
{
    glViewport(0, 0, 320, 240);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrthox(-8 * 65536, 8 * 65536, -6 * 65536, 6 * 65536, -10 * 65536, 10 * 65536);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glRotatex(90 * 65536, 65536, 0, 0);
}

// The brightest of the 3 x 3 pixels around (x, y), from the top left.
Rgba Around(int x, int y)
{
    Rgba best = {0, 0, 0, 0};
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
            const Rgba p = ReadPixel(x + dx, y + dy);
            if (p.r + p.g + p.b > best.r + best.g + best.b)
                best = p;
        }
    return best;
}

TEST_F(TargetDirectorGLTest, DebugLinesRunFromTheTarget)
{
    TopDownView();
    Camera3D camera;
    Transformable target;
    ProbeDirector director;
    director.SetCamera(&camera);
    director.SetTarget(&target);
    director.SetOffset(V(0, 0, -3));
    // Camera direction (0, 0, -3) - (-4, 0, 0): (0.8, 0, -0.6).
    camera.SetPosition(V(-4, 0, 0));
    director.Draw();

    struct Probe {
        const char* line;
        ld x, z;  // world point on the line
        bool r, g, b;
    } probes[] = {
        {"red: offset", 0, -1.5L, true, false, false},
        {"green: camera direction", 0.4L, -0.3L, false, true, false},
        {"blue: facing", 0, 0.5L, false, false, true},
    };
    for (const Probe& p : probes) {
        SCOPED_TRACE(p.line);
        const Rgba px = Around(160 + int(std::lround(p.x * 20)), 120 + int(std::lround(p.z * 20)));
        EXPECT_EQ(px.r > 200, p.r);
        EXPECT_EQ(px.g > 200, p.g);
        EXPECT_EQ(px.b > 200, p.b);
    }
    // Past the ends of the lines nothing is drawn.
    for (const auto& beyond : {std::pair<int, int>{160, 120 - 70}, {160 + 22, 120 - 17}, {160, 120 + 25}}) {
        const Rgba px = Around(beyond.first, beyond.second);
        EXPECT_EQ(px.r + px.g + px.b, 0) << beyond.first << ", " << beyond.second;
    }
    GLboolean on = GL_TRUE;
    glGetBooleanv(GL_VERTEX_ARRAY, &on);
    EXPECT_EQ(on, GL_FALSE);
}

TEST_F(TargetDirectorGLTest, NoTargetDrawsNothing)
{
    TopDownView();
    Camera3D camera;
    ProbeDirector director;
    director.SetCamera(&camera);
    director.Draw();
    for (const Rgba& px : ReadFrameBuffer())
        ASSERT_EQ(px.r + px.g + px.b, 0);
}

}  // namespace
