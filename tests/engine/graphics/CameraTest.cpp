#include "engine/graphics/Camera.h"
#include "tests/support/ScreenFixture.h"

#include <GLES/gl.h>
#include <gtest/gtest.h>

#include <vector>

using namespace bv;

namespace {

Vector3 P(double x, double y, double z = 0) { return Vector3(Fixed(x), Fixed(y), Fixed(z)); }

// The engine's 16.16 quotient and product, worked out in 128 bits: the quotient
// truncated toward zero, then the arithmetic shift; the product's low 32 bits.
int32_t OracleDiv(int32_t a, int32_t b)
{
    const __int128 q = (__int128(a) * (__int128(1) << 32)) / b;
    return int32_t(uint32_t(uint64_t(int64_t(q >> 16))));
}
int32_t OracleMul(int32_t a, int32_t b)
{
    return int32_t(uint32_t(uint64_t(int64_t((__int128(a) * b) >> 16))));
}

// Records every notification as the value it carried.
struct Recorder {
    std::vector<u32> values;
    CameraNotifier notifier{this, [](void* o, u32* v) { static_cast<Recorder*>(o)->values.push_back(*v); }};
};

class CameraTest : public bvtest::ScreenFixture {
protected:
    // The translation Apply puts into a fresh model-view matrix.
    static void AppliedTranslation(Camera& c, float& x, float& y)
    {
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        c.Apply();
        GLfloat m[16];
        glGetFloatv(GL_MODELVIEW_MATRIX, m);
        x = m[12];
        y = m[13];
        // Never scaled: the zoom is not applied.
        EXPECT_EQ(m[0], 1.0f);
        EXPECT_EQ(m[5], 1.0f);
    }
};

TEST_F(CameraTest, ViewIsScreenZerosMappingAtConstruction)
{
    Camera upright;
    EXPECT_EQ(upright.m_viewWidth, Fixed(320));
    EXPECT_EQ(upright.m_viewHeight, Fixed(240));
    EXPECT_EQ(upright.m_translation, P(-160, -120));
    SetOrientation(1);
    Camera sideways;
    EXPECT_EQ(sideways.m_viewWidth, Fixed(240));
    EXPECT_EQ(sideways.m_viewHeight, Fixed(320));
}

TEST_F(CameraTest, CurrentCameraIsTheLastConstructed)
{
    auto* first = new Camera;
    EXPECT_EQ(Camera::s_pCurrentCamera, first);
    auto* second = new Camera;
    EXPECT_EQ(Camera::s_pCurrentCamera, second);
    delete first;  // not current: leaves the pointer alone
    EXPECT_EQ(Camera::s_pCurrentCamera, second);
    delete second;
    EXPECT_EQ(Camera::s_pCurrentCamera, nullptr);
}

TEST_F(CameraTest, Pan320PixelsTakes20UpdatesAndEndsInThe21st)
{
    Camera c;
    Recorder r;
    c.SetCallback(&r.notifier);
    c.PanToPosition(P(320, 0));
    EXPECT_TRUE(c.m_tracking);
    EXPECT_TRUE(r.values.empty());
    for (int u = 1; u <= 20; ++u) {
        SCOPED_TRACE(u);
        c.Update(33);
        // 320/24 is below the 16-pixel minimum, so every step is 16 pixels.
        EXPECT_EQ(c.m_position, P(16 * u, 0));
        EXPECT_TRUE(c.m_tracking);
    }
    EXPECT_TRUE(r.values.empty());
    c.Update(33);
    EXPECT_FALSE(c.m_tracking);
    EXPECT_EQ(c.m_position, P(320, 0));
    EXPECT_EQ(r.values, std::vector<u32>{0});
    // View follows: the position is the centre.
    EXPECT_EQ(c.m_translation, P(160 - 320, 120));
    EXPECT_EQ(c.m_viewRect, Rectangle(Fixed(160), Fixed(-120), Fixed(480), Fixed(120)));
}

TEST_F(CameraTest, LongPanMovesAtTheMaximumSpeed)
{
    Camera c;
    c.PanToPosition(P(0, 1000));
    // 1000/24 = 41.7 is above the 32-pixel maximum.
    for (int u = 1; u <= 5; ++u) {
        c.Update(0);
        EXPECT_EQ(c.m_position, P(0, 32 * u));
    }
    // Between the limits the speed is a twenty-fourth of the distance: 600 / 24.
    c.SnapToPosition(P(0, 400));
    c.PanToPosition(P(0, 1000));
    c.Update(0);
    EXPECT_EQ(c.m_position, P(0, 425));
}

TEST_F(CameraTest, DiagonalPanStepsAlongTheUnitDirectionAtTheClampedSpeed)
{
    // Lengths of 3-4-5 triangles are exact, so the oracle needs no square root.
    struct Row {
        s32 divX, divY;
        int dx, dy, length;
    } rows[] = {
        {24, 24, -300, 400, 500},  // 500 / 24 lies between the limits
        {30, 10, -300, 400, 500},  // the larger divisor counts: 500 / 30
        {10, 20, 300, -400, 500},  // 500 / 20
        {24, 24, 600, 800, 1000},  // 1000 / 24 is above 32
        {24, 24, 90, -120, 150},   // 150 / 24 is below 16
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.dx << ", " << r.dy << " divisors " << r.divX << ", " << r.divY);
        Camera c;
        Recorder rec;
        c.SetCallback(&rec.notifier);
        c.m_panDivisorX = r.divX;
        c.m_panDivisorY = r.divY;
        const Vector3 target = P(r.dx, r.dy);
        c.PanToPosition(target);
        c.Update(0);

        const int32_t dist = r.length << 16;
        int32_t speed = OracleDiv(dist, (r.divX > r.divY ? r.divX : r.divY) << 16);
        speed = speed > (32 << 16) ? (32 << 16) : speed < (16 << 16) ? (16 << 16) : speed;
        const int32_t vx = OracleMul(OracleDiv(Fixed(r.dx).raw, dist), speed);
        const int32_t vy = OracleMul(OracleDiv(Fixed(r.dy).raw, dist), speed);
        EXPECT_EQ(c.m_velocity, Vector3(Fixed::FromRaw(vx), Fixed::FromRaw(vy), Fixed()));
        EXPECT_EQ(c.m_position, c.m_velocity);

        // However the steps round, the pan lands exactly on the target.
        for (int u = 0; u < 100 && c.m_tracking; ++u)
            c.Update(0);
        EXPECT_FALSE(c.m_tracking);
        EXPECT_EQ(c.m_position, target);
        EXPECT_EQ(rec.values, std::vector<u32>{0});
    }
}

TEST_F(CameraTest, DonePanningAndShiftingIncludeExactlyOnePixel)
{
    const Fixed one(1);
    const Fixed past = Fixed::FromRaw(0x10001);
    struct Row {
        Fixed dx, dy;
        bool done;
    } rows[] = {
        {one, -one, true}, {-one, one, true}, {past, Fixed(), false}, {Fixed(), -past, false}, {-past, -past, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.dx.raw << ", " << r.dy.raw);
        Camera c;
        c.SnapToPosition(P(50, 60));
        c.PanToPosition(Vector3(Fixed(50) + r.dx, Fixed(60) + r.dy, Fixed()));
        EXPECT_EQ(c.IsDonePanning(), r.done);
        c.m_shift = P(-5, 7);
        c.m_shiftTarget = Vector3(Fixed(-5) + r.dx, Fixed(7) + r.dy, Fixed());
        EXPECT_EQ(c.IsDoneShifting(), r.done);
    }
    // A followed position is never the own target: a follow is never done.
    Camera c;
    Vector3 followed = P(0, 0);
    c.TrackToPosition(&followed);
    EXPECT_FALSE(c.IsDonePanning());
}

TEST_F(CameraTest, PanWithinOnePixelSnapsInTheNextUpdate)
{
    Camera c;
    Recorder r;
    c.SetCallback(&r.notifier);
    c.SnapToPosition(P(10, 10));
    const Vector3 near(Fixed(10.75), Fixed(9.25), Fixed());
    c.PanToPosition(near);
    EXPECT_TRUE(c.IsDonePanning());
    c.Update(0);
    EXPECT_FALSE(c.m_tracking);
    EXPECT_EQ(c.m_position, near);
    EXPECT_EQ(r.values, std::vector<u32>{0});
}

TEST_F(CameraTest, SnapWhilePanningReportsOneAndIdles)
{
    Camera c;
    Recorder r;
    c.SetCallback(&r.notifier);
    c.SnapToPosition(P(5, 5));  // idle: no report
    EXPECT_TRUE(r.values.empty());
    c.PanToPosition(P(500, 0));
    c.Update(0);
    c.SnapToPosition(P(-40, 30));
    // A snap reports 1, like a start, not the 0 of an arrival.
    EXPECT_EQ(r.values, std::vector<u32>{1});
    EXPECT_FALSE(c.m_tracking);
    EXPECT_EQ(c.m_position, P(-40, 30));
    EXPECT_TRUE(c.IsDonePanning());
    c.Update(0);
    EXPECT_EQ(c.m_position, P(-40, 30));
    EXPECT_EQ(r.values.size(), 1u);
}

TEST_F(CameraTest, TrackFollowsUntilStopped)
{
    Camera c;
    Recorder r;
    c.SetCallback(&r.notifier);
    Vector3 followed = P(8, 0);
    c.TrackToPosition(&followed);
    EXPECT_EQ(r.values, std::vector<u32>{1});
    c.Update(0);
    EXPECT_EQ(c.m_position, P(8, 0));  // within the snap distance: all of it
    followed = P(8, 100);
    c.Update(0);
    EXPECT_EQ(c.m_position, P(8, 16));
    // Reaching the followed point does not end a follow.
    followed = P(8, 16);
    for (int i = 0; i < 3; ++i)
        c.Update(0);
    EXPECT_TRUE(c.m_tracking);
    EXPECT_EQ(r.values.size(), 1u);
    followed = P(50, 16);
    c.Stop();
    EXPECT_FALSE(c.m_tracking);
    EXPECT_EQ(c.m_position, P(50, 16));
    EXPECT_EQ(r.values, (std::vector<u32>{1, 1}));
}

// A null follow is kept nowhere: the camera stops where it is, and the next
// Update and Stop read no target through it.
TEST_F(CameraTest, TrackingNullStopsWhereTheCameraIs)
{
    Camera c;
    Recorder r;
    c.SetCallback(&r.notifier);
    Vector3 followed = P(100, 0);
    c.TrackToPosition(&followed);
    c.Update(0);
    const Vector3 reached = c.m_position;
    EXPECT_NE(reached, P(0, 0));
    c.TrackToPosition(nullptr);
    EXPECT_FALSE(c.m_tracking);
    EXPECT_EQ(c.m_pTarget, &c.m_ownTarget);
    EXPECT_EQ(r.values, (std::vector<u32>{1, 1}));
    for (int i = 0; i < 3; ++i)
        c.Update(0);
    c.Stop();
    EXPECT_EQ(c.m_position, reached);
    EXPECT_TRUE(c.IsDonePanning());

    // Idle, it reports nothing and changes nothing.
    c.TrackToPosition(nullptr);
    EXPECT_EQ(r.values.size(), 2u);
    EXPECT_EQ(c.m_position, reached);
}

TEST_F(CameraTest, NullNotifierOrObjectCallsNothing)
{
    Camera c;
    CameraNotifier noObject{nullptr, [](void*, u32*) { FAIL(); }};
    c.SetCallback(&noObject);
    c.PanToPosition(P(0.5, 0));
    c.Update(0);
    c.SetCallback(nullptr);
    c.PanToPosition(P(0, 0));
    c.Update(0);
    EXPECT_EQ(c.m_notifyValue, 0u);
}

TEST_F(CameraTest, BoundsClampTheView)
{
    Camera c;
    c.m_bounds = Rectangle(Fixed(0), Fixed(0), Fixed(640), Fixed(240));
    c.m_boundsEnabled = true;
    struct Row {
        double x, y;
        double cx, cy;
    } rows[] = {
        {100, 120, 160, 120},
        {160, 120, 160, 120},
        {320, 120, 320, 120},
        {480, 120, 480, 120},
        // right + 1.0 - W/2: the view's right edge lands one past the bound.
        {600, 120, 481, 120},
        {481, 100, 481, 120},
        {300, 200, 300, 121},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.x << ", " << r.y);
        EXPECT_EQ(c.ClampPosition(P(r.x, r.y, 7)), P(r.cx, r.cy, 7));
    }
    // A world narrower than the view, the position past both edges: the right test wins.
    c.m_bounds = Rectangle(Fixed(0), Fixed(0), Fixed(200), Fixed(240));
    EXPECT_EQ(c.ClampPosition(P(100, 120)).x, Fixed(41));
    c.m_boundsEnabled = false;
    EXPECT_EQ(c.ClampPosition(P(-999, 999)), P(-999, 999));
}

TEST_F(CameraTest, ClampAppliesToTheTranslationAndTheAbsolutePosition)
{
    Camera c;
    c.m_bounds = Rectangle(Fixed(0), Fixed(0), Fixed(640), Fixed(240));
    c.m_boundsEnabled = true;
    c.SnapToPosition(P(600, 120));
    c.Update(0);
    EXPECT_EQ(c.GetAbsolutePosition(), P(481, 120));
    EXPECT_EQ(c.m_translation, P(160 - 481, 0));
    // The boundaries are the unclamped position's.
    EXPECT_EQ(c.GetScreenBoundaries(), Rectangle(Fixed(440), Fixed(0), Fixed(760), Fixed(240)));
}

TEST_F(CameraTest, ShakeAlternatesAndFades)
{
    Camera c;
    c.SnapToPosition(P(200, 100));
    c.m_shakeCount = 5;
    const int expected[] = {-1, 1, 0, 0, 0, 0, 0};
    for (int u = 0; u < 7; ++u) {
        SCOPED_TRACE(u);
        c.Update(0);
        EXPECT_EQ(c.m_shakeOffset, P(expected[u], 0));
        EXPECT_EQ(c.m_translation.x, Fixed(160 - 200 - expected[u]));
    }
    EXPECT_EQ(c.m_shakeCount, 0);

    // Large counts are capped at 6 pixels.
    c.m_shakeCount = 40;
    const int big[] = {6, -6, 6};
    for (int v : big) {
        c.Update(0);
        EXPECT_EQ(c.m_shakeOffset.x, Fixed(v));
    }
    EXPECT_EQ(c.m_shakeCount, 37);
}

TEST_F(CameraTest, ShiftMovesAtLeastThreePixelsAndSettles)
{
    Camera c;
    c.m_shiftTarget = P(30, 0);
    c.m_shifting = true;
    for (int u = 1; u <= 10; ++u) {
        SCOPED_TRACE(u);
        c.Update(0);
        EXPECT_EQ(c.m_shift, P(3 * u, 0));
    }
    EXPECT_TRUE(c.m_shifting);
    c.Update(0);
    EXPECT_FALSE(c.m_shifting);
    EXPECT_EQ(c.m_shift, P(30, 0));
    EXPECT_EQ(c.m_translation.x, Fixed(160 - 30));

    // Under 2 pixels the rest is covered at once; the next update settles.
    c.m_shiftTarget = P(31.5, 0);
    c.m_shifting = true;
    c.Update(0);
    EXPECT_EQ(c.m_shift, P(31.5, 0));
    EXPECT_TRUE(c.m_shifting);
    c.Update(0);
    EXPECT_FALSE(c.m_shifting);
}

TEST_F(CameraTest, ShiftOfExactlyTwoPixelsOvershootsThenSettles)
{
    // Only a distance below 2.0 is covered at once; 2.0 itself moves at the
    // 3-pixel minimum, past the target, and the next update settles on it.
    Camera c;
    c.m_shift = P(30, 0);
    c.m_shiftTarget = P(32, 0);
    c.m_shifting = true;
    c.Update(0);
    EXPECT_EQ(c.m_shift, P(33, 0));
    EXPECT_TRUE(c.m_shifting);
    c.Update(0);
    EXPECT_EQ(c.m_shift, P(32, 0));
    EXPECT_FALSE(c.m_shifting);
}

TEST_F(CameraTest, ShiftSpeedUsesTheLargerDivisor)
{
    struct Row {
        s32 divX, divY;
        double speed;
    } rows[] = {{128, 128, 7.8125}, {100, 200, 5}, {500, 50, 3}};
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.divX << ", " << r.divY);
        Camera c;
        c.m_shiftDivisorX = r.divX;
        c.m_shiftDivisorY = r.divY;
        c.m_shiftTarget = P(0, 1000);
        c.m_shifting = true;
        c.Update(0);
        EXPECT_EQ(c.m_shift, P(0, r.speed));
    }
}

TEST_F(CameraTest, ShakeKeepsTheOffsetsDepth)
{
    Camera c;
    c.m_shakeOffset = P(4, 5, 9);
    c.m_shakeCount = 8;
    c.Update(0);
    EXPECT_EQ(c.m_shakeOffset, P(2, 0, 9));
    EXPECT_EQ(c.m_translation.z, Fixed(9));
    c.m_shakeCount = 0;
    c.Update(0);
    EXPECT_EQ(c.m_shakeOffset, Vector3());
    EXPECT_EQ(c.m_translation.z, Fixed());
}

TEST_F(CameraTest, ZoomStepsInApplyAndNeverScales)
{
    Camera c;
    c.Zoom(Fixed(1.3), Fixed(0.125));
    const Fixed expected[] = {Fixed(1.125), Fixed(1.25), Fixed(1.3), Fixed(1.3)};
    float x = 0, y = 0;
    for (Fixed z : expected) {
        AppliedTranslation(c, x, y);
        EXPECT_EQ(c.m_zoom, z);
    }
    c.Zoom(Fixed(0.9), Fixed(0.25));
    AppliedTranslation(c, x, y);
    EXPECT_EQ(c.m_zoom, Fixed(1.05));
    AppliedTranslation(c, x, y);
    EXPECT_EQ(c.m_zoom, Fixed(0.9));
    c.ResetOffsets();
    EXPECT_EQ(c.m_zoom, Fixed(1));
    EXPECT_EQ(c.m_zoomTarget, Fixed(1));
}

TEST_F(CameraTest, ApplyTranslatesByTheWholePixelCorner)
{
    Camera c;
    float x = 0, y = 0;
    // Before any update: by (-W/2, -H/2).
    AppliedTranslation(c, x, y);
    EXPECT_EQ(x, -160.0f);
    EXPECT_EQ(y, -120.0f);

    struct Row {
        double left, top;  // the view's top-left corner
        float tx, ty;
    } rows[] = {
        {100.25, 0, -100, 0},
        {-100.25, 0, 102, 0},  // fraction bits 0xC000: bit 15 set, one more off the floor
        {-100.75, 0, 101, 0},  // fraction bits 0x4000: the floor alone
        {0, 37.5, 0, -37},
        {0, -0.5, 0, 2},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.left << ", " << r.top);
        c.SnapToPosition(P(r.left + 160, r.top + 120));
        c.Update(0);
        AppliedTranslation(c, x, y);
        EXPECT_EQ(x, r.tx);
        EXPECT_EQ(y, r.ty);
    }
}

TEST_F(CameraTest, WorldAndScreenAreInverses)
{
    Camera c;
    c.SnapToPosition(P(1000, -50));
    c.Update(0);
    const Vector3 world = P(1010.5, -60.25, 3);
    const Vector3 screen = c.WorldToScreen(world);
    EXPECT_EQ(screen, P(170.5, 109.75, 3));
    EXPECT_EQ(c.ScreenToWorld(screen), world);
}

TEST_F(CameraTest, ScreenBoundariesAreTheViewCentredOnThePosition)
{
    Camera c;
    c.SnapToPosition(P(-10.5, 33));
    const Rectangle b = c.GetScreenBoundaries();
    EXPECT_EQ(b.right - b.left, Fixed(320));
    EXPECT_EQ(b.bottom - b.top, Fixed(240));
    EXPECT_EQ(b, Rectangle(Fixed(-170.5), Fixed(-87), Fixed(149.5), Fixed(153)));
}

}  // namespace
