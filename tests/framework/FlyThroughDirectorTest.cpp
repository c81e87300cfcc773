#include "framework/FlyThroughDirector.h"

#include "engine/3d/Camera3D.h"
#include "engine/input/Controller.h"
#include "tests/engine/3d/Math3DOracle.h"
#include "tests/engine/input/InputFixture.h"

#include "device/DeviceControl.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using bv::Camera3D;
using bv::Fixed;
using bv::Quaternion;
using bv::Vector2;
using bv::Vector3;
using bv::Screen;
using namespace bvtest;

constexpr ld kPi = 3.14159265358979323846264338327950288L;
constexpr bv::u32 kUp = 0x1, kDown = 0x2, kRight = 0x4, kLeft = 0x8, kA = 0x10, kB = 0x20, kShoulder = 0x40;

// A concrete director as a game would write one; the test reads its angles
// and sets its tuning.
struct ProbeDirector : bvfw::FlyThroughDirector {
    using bvfw::FlyThroughDirector::m_bFreeRotation;
    using bvfw::FlyThroughDirector::m_moveStep;
    using bvfw::FlyThroughDirector::m_pitch;
    using bvfw::FlyThroughDirector::m_turnFactor;
    using bvfw::FlyThroughDirector::m_yaw;
};

// A director wired to a hand-fed touch list and controller.
struct Rig {
    Camera3D camera;
    ProbeDirector director;
    bvfw::FlyThroughDirector::TouchList touches;
    bv::Controller controller;

    Rig()
    {
        director.SetCamera(&camera);
        director.SetTouchSource(&touches);
        director.SetController(&controller);
    }

    void Hold(bv::u32 buttons)
    {
        controller.held = buttons;
        director.HandleInput();
        controller.held = 0;
    }
    void TouchDown(int x, int y)
    {
        Screen::MultiTouchState t;
        t.pressed = t.triggered = true;
        t.start = t.current = Vector2(Fixed(x), Fixed(y));
        touches.assign(1, t);
        director.HandleInput();
    }
    void DragTo(int x, int y)
    {
        touches.front().triggered = false;
        touches.front().current = Vector2(Fixed(x), Fixed(y));
        director.HandleInput();
    }
    const Vector3& Position() const { return camera.GetTransformable().GetPosition(); }
};

TEST(FlyThroughDirector, PitchStopsAt90EitherWay)
{
    struct Row {
        int dy;
        int limit;
    } rows[] = {{70, 90}, {-70, -90}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.dy);
        Rig rig;
        rig.TouchDown(100, 100);
        rig.DragTo(100, 100 + r.dy);
        EXPECT_EQ(rig.director.m_pitch, Fixed(r.dy));
        rig.DragTo(100, 100 + 2 * r.dy);
        EXPECT_EQ(rig.director.m_pitch, Fixed(r.limit));
        // The limit is held, not accumulated: dragging back answers at once.
        rig.DragTo(100, 100 + 2 * r.dy - r.dy / 7);
        EXPECT_EQ(rig.director.m_pitch, Fixed(r.limit - r.dy / 7));
    }
}

TEST(FlyThroughDirector, FullPitchLooksStraightDown)
{
    Rig rig;
    rig.TouchDown(0, 0);
    rig.DragTo(0, 200);
    // Looking along -z, turned down 90 degrees: the back axis points up.
    EXPECT_LT(Steps(rig.camera.GetTransformable().GetZAxis(), {0, 1, 0}), 16);
}

TEST(FlyThroughDirector, DragTurnsLevelAboutTheWorldUp)
{
    // Down and right: the camera pitches down by 30 and yaws right by 40; its
    // x axis stays level however it is pitched.
    Rig rig;
    rig.director.m_turnFactor = Fixed(0.5);
    rig.TouchDown(50, 50);
    rig.DragTo(130, 110);
    EXPECT_EQ(rig.director.m_yaw, Fixed(40));
    EXPECT_EQ(rig.director.m_pitch, Fixed(30));
    const ld p = 30 * kPi / 180, y = 40 * kPi / 180;
    const bv::Transformable& placed = rig.camera.GetTransformable();
    const RealVector look = {std::cos(p) * std::sin(y), -std::sin(p), -std::cos(p) * std::cos(y)};
    EXPECT_LT(Steps(-placed.GetZAxis(), look), 40);
    EXPECT_LT(Steps(placed.GetXAxis(), {std::cos(y), 0, std::sin(y)}), 40);
}

TEST(FlyThroughDirector, FreeRotationTurnsAboutTheCamerasOwnAxes)
{
    Rig rig;
    rig.director.m_bFreeRotation = true;
    const bv::Transformable& placed = rig.camera.GetTransformable();
    rig.TouchDown(0, 0);
    // A quarter turn about the camera's own x: it looks straight down.
    rig.DragTo(0, 90);
    EXPECT_LT(Steps(placed.GetZAxis(), {0, 1, 0}), 16);
    EXPECT_LT(Steps(placed.GetYAxis(), {0, 0, -1}), 16);
    // Then 45 degrees about its own y, which stays where it is.
    rig.DragTo(45, 90);
    const ld h = std::sqrt(0.5L);
    EXPECT_LT(Steps(placed.GetYAxis(), {0, 0, -1}), 16);
    EXPECT_LT(Steps(placed.GetZAxis(), {-h, h, 0}), 16);
    // The accumulated angles belong to the other rule.
    EXPECT_EQ(rig.director.m_pitch, Fixed());
    EXPECT_EQ(rig.director.m_yaw, Fixed());
}

TEST(FlyThroughDirector, HeldButtonsMoveOneStepEachInTurn)
{
    // Down then right in one update: (0, 0, s) and (s, 0, 0) along the
    // camera's axes; with the shoulder, along the world's.
    struct Row {
        bv::u32 buttons;
        ld x, y, z;  // in units of the step, in the camera's frame
    } rows[] = {
        {kDown | kRight, 1, 0, 1}, {kUp, 0, 0, -1},          {kLeft | kA, -1, 1, 0},
        {kB, 0, -1, 0},            {kUp | kDown, 0, 0, 0},   {kUp | kDown | kRight | kLeft | kA | kB, 0, 0, 0},
    };
    for (bool world : {false, true}) {
        for (const Row& r : rows) {
            SCOPED_TRACE(testing::Message() << std::hex << r.buttons << (world ? " world" : " local"));
            Rig rig;
            rig.director.m_moveStep = Fixed(0.5);
            // Turned 90 degrees about y: the camera's x axis is the world's -z.
            rig.camera.SetRotation(Quaternion(V(0, 1, 0), Fixed(90)));
            rig.camera.SetPosition(V(1, 2, 3));
            rig.Hold(r.buttons | (world ? kShoulder : 0));
            const RealVector local = {r.x / 2, r.y / 2, r.z / 2};
            const RealVector moved = world ? local : RealVector{local.z, local.y, -local.x};
            EXPECT_LT(Steps(rig.Position(), {1 + moved.x, 2 + moved.y, 3 + moved.z}), 4);
        }
    }
}

TEST(FlyThroughDirector, WithoutInputTheCameraStays)
{
    Rig rig;
    rig.camera.SetRotation(Quaternion(V(1, 1, 0), Fixed(33)));
    rig.camera.SetPosition(V(4, 5, 6));
    const bv::Matrix4 before = rig.camera.GetTransformable().GetWorldMatrix();
    auto unchanged = [&] { EXPECT_EQ(rig.camera.GetTransformable().GetWorldMatrix(), before); };

    rig.Hold(0);
    unchanged();
    // Buttons that do not move: the right shoulder, Home, Hint, Pause.
    rig.Hold(0x80 | 0x100 | 0x200 | 0x400);
    unchanged();
    // A touch going down only remembers where; holding it still does nothing.
    rig.TouchDown(10, 10);
    unchanged();
    rig.DragTo(10, 10);
    unchanged();
    // A released touch is not a drag.
    rig.touches.front().pressed = false;
    rig.touches.front().released = true;
    rig.DragTo(60, 60);
    unchanged();
    // No touch source, no controller, no camera.
    rig.director.SetTouchSource(nullptr);
    rig.director.SetController(nullptr);
    rig.director.HandleInput();
    unchanged();
    ProbeDirector cameraless;
    bv::Controller controller;
    controller.held = kDown;
    cameraless.SetController(&controller);
    cameraless.HandleInput();
    cameraless.HandleTranslationInput();
    EXPECT_EQ(cameraless.m_pitch, Fixed());
}

// Wired to the real input: screen 0's touch list and player 0's controller.
class FlyThroughInputTest : public InputFixture {};

TEST_F(FlyThroughInputTest, StylusAndButtonsFromTheDevice)
{
    Camera3D camera;
    ProbeDirector director;
    director.SetCamera(&camera);
    director.SetTouchSource(&Screen0()->m_touchStates);
    director.SetController(In().GetController(0));

    device::PostTouchEvent(100, 100, 100);
    Frame();
    director.HandleInput();
    device::PostTouchEvent(100, 130, 120);
    Frame();
    director.HandleInput();
    // The drag in virtual pixels, by the screen's own conversion.
    const Vector2 drag = Screen0()->GetVirtualPixelFromDevicePixel(Fixed(130), Fixed(120)) -
                         Screen0()->GetVirtualPixelFromDevicePixel(Fixed(100), Fixed(100));
    EXPECT_EQ(director.m_yaw, drag.x);
    EXPECT_EQ(director.m_pitch, drag.y);
    EXPECT_NEAR(Real(drag.x), 30.0L, 0.01L);
    device::PostTouchEvent(0, 130, 120);
    Frame();

    // Held: down on the second frame.
    const Vector3 start = camera.GetTransformable().GetPosition();
    device::SetButtons(kDown);
    Frame();
    director.HandleInput();
    EXPECT_EQ(camera.GetTransformable().GetPosition(), start);
    Frame();
    director.HandleInput();
    EXPECT_NE(camera.GetTransformable().GetPosition(), start);
}

}  // namespace
