#include "engine/3d/ViewHelpers.h"

#include "engine/foundation/Trigonometry.h"
#include "engine/graphics/Window.h"
#include "tests/engine/3d/Math3DOracle.h"
#include "tests/support/ScreenFixture.h"

#include <GLES/gl.h>
#include <gtest/gtest.h>

#include <cstdlib>

namespace {

using bv::Fixed;
using bv::Vector3;
using namespace bvtest;

constexpr ld kPi = 3.14159265358979323846264338327950288L;

ld Degrees(ld y, ld x)
{
    return std::atan2(y, x) * 180.0L / kPi;
}

TEST(ViewHelpers, YawRunsFromPlusZTowardPlusXOverAFullTurn)
{
    struct Case {
        Vector3 v;
        ld degrees;
    } cases[] = {
        {V(0, 0, 1), 0},     {V(1, 0, 0), 90},          {V(0, 0, -1), 180},     {V(-1, 0, 0), 270},
        {V(1, 5, 1), 45},    {V(-3, 0, 4), 360 - 36.8699L}, {V(0.001L, 0, -100), 180 - 0.000573L},
        {V(-0.001L, 0, -100), 180 + 0.000573L},
    };
    for (const Case& c : cases) {
        const ld got = Real(bv::GetVectorYaw(c.v));
        // The fixed-point atan2 and the 57.2958 factor are good to ~0.002 degrees.
        EXPECT_NEAR(got, c.degrees, 3e-3L) << Str(c.v);
        EXPECT_GE(got, 0.0L);
        EXPECT_LT(got, 360.0L);
    }
}

TEST(ViewHelpers, PitchUsesTheLargerHorizontalComponentAlone)
{
    struct Case {
        Vector3 v;
        ld degrees;
    } cases[] = {
        {V(1, 1, 0), 45},
        // |z| is not smaller than |x|: (0, 4, 3) normalised gives atan2(0.8, 0.6).
        {V(3, 4, 3), Degrees(0.8L, 0.6L)},
        {V(0, -1, 0), -90},
        {V(0, 1, 0), 90},
        {V(0, 0, -7), 0},
        // The horizontal length would be 5; only 4 counts.
        {V(-4, 3, 3), Degrees(3, 4)},
        {V(2, -2, -1), -45},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(Real(bv::GetVectorPitch(c.v)), c.degrees, 3e-3L) << Str(c.v);
    // A zero vector normalises to zero: atan2(0, 0) is 0.
    EXPECT_EQ(bv::GetVectorPitch(Vector3()).raw, 0);
}

TEST(ViewHelpers, PitchDependsOnlyOnTheRatioFromRawUnitsToTheLargestLengths)
{
    // Whole-number directions, scaled from raw units up to where a component
    // nears 32768. The oracle is libm's atan2 on the unscaled direction. The
    // fixed path keeps about 16 bits of the normalised vector (a few raw units,
    // ~3e-3 degrees at worst) and the 57.2958 factor is good to 1e-6 relative.
    struct Case {
        int x, y, z;
    } cases[] = {{1, 1, 0}, {3, 4, 3}, {-4, 3, 3}, {2, -2, -1}, {0, 1, 0}, {0, -1, 0}, {1, 3, 0}, {4, -1, 1}};
    for (const Case& c : cases) {
        const ld horizontal = std::abs(c.z) < std::abs(c.x) ? std::abs(c.x) : std::abs(c.z);
        const ld want = Degrees(c.y, horizontal);
        // Raw units: squared in 16.16 they give a length of 0.
        const Vector3 raw(Raw(c.x), Raw(c.y), Raw(c.z));
        EXPECT_NEAR(Real(bv::GetVectorPitch(raw)), want, 5e-3L) << Str(raw);
        for (int scale : {1, 5, 300, 8000}) {
            const Vector3 v(Fixed(c.x * scale), Fixed(c.y * scale), Fixed(c.z * scale));
            EXPECT_NEAR(Real(bv::GetVectorPitch(v)), want, 5e-3L) << Str(v);
        }
    }
    // A length of 32768 or more.
    EXPECT_NEAR(Real(bv::GetVectorPitch(V(30000, 30000, 0))), 45.0L, 5e-3L);
    EXPECT_NEAR(Real(bv::GetVectorPitch(V(-32767, -32767, 32767))), -45.0L, 5e-3L);
    EXPECT_NEAR(Real(bv::GetVectorPitch(Vector3(Raw(0), Raw(200), Raw(0)))), 90.0L, 5e-3L);
}

TEST(ViewHelpers, LookAtStoresTheAxesAsRowsAndMinusEyeInTheBottomRow)
{
    Fixed m[16];
    for (Fixed& e : m)
        e = Fixed(99);
    bv::CreateLookAtMatrix(m, V(1, 2, 3), V(1, 2, -7), V(0, 1, 0));
    // Looking down -z with y up: side +x, up +y, backward +z.
    const Fixed want[16] = {Fixed(1),  Fixed(0),  Fixed(0),  Fixed(-1), Fixed(0), Fixed(1), Fixed(0), Fixed(-2),
                            Fixed(0),  Fixed(0),  Fixed(1),  Fixed(-3), Fixed(0), Fixed(0), Fixed(0), Fixed(1)};
    // The normalisation of (0, 0, -10) rounds: 1/10 is raw 6553.
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(Real(m[i]), Real(want[i]), 1e-4L) << i;
    for (int i : {3, 7, 11, 12, 13, 14, 15})
        EXPECT_EQ(m[i], want[i]) << i;

    // Turned: from the origin toward +x; the side axis is f × up.
    bv::CreateLookAtMatrix(m, V(0, 0, 0), V(5, 0, 0), V(0, 1, 0));
    EXPECT_LT(Steps(Vector3(m[0], m[4], m[8]), {0, 0, 1}), 8);
    EXPECT_LT(Steps(Vector3(m[1], m[5], m[9]), {0, 1, 0}), 8);
    EXPECT_LT(Steps(Vector3(m[2], m[6], m[10]), {-1, 0, 0}), 8);

    // As a view matrix it fails: the eye does not go to the origin, because
    // the translation column stays zero.
    bv::CreateLookAtMatrix(m, V(4, 0, 0), V(4, 0, -1), V(0, 1, 0));
    EXPECT_EQ(m[12].raw, 0);
    EXPECT_EQ(m[3], Fixed(-4));
}

TEST(ViewHelpers, LookAtWithEqualEyeAndTargetGivesAZeroBlockWithoutTrapping)
{
    Fixed m[16];
    bv::CreateLookAtMatrix(m, V(1, 1, 1), V(1, 1, 1), V(0, 1, 0));
    for (int i : {0, 1, 2, 4, 5, 6, 8, 9, 10})
        EXPECT_EQ(m[i].raw, 0) << i;
    EXPECT_EQ(m[15], Fixed(1));
}

class TestWindow : public bv::Window {
public:
    void Draw() override {}
};

class ViewHelpersGLTest : public ScreenFixture {
protected:
    // The GL projection matrix as GL holds it.
    static void Projection(GLfloat out[16]) { glGetFloatv(GL_PROJECTION_MATRIX, out); }
};

TEST_F(ViewHelpersGLTest, PerspectiveFromTheWindowSizeAndOrientation)
{
    TestWindow window;
    window.SetScreen(Screen0());
    ASSERT_EQ(window.GetSize().x, Fixed(320));
    ASSERT_EQ(window.GetSize().y, Fixed(240));
    const Fixed zNear(2), zFar(100);

    for (bv::u32 o = 0; o < 4; ++o) {
        SCOPED_TRACE("orientation " + std::to_string(o));
        SetOrientation(o);
        glMatrixMode(GL_TEXTURE);
        bv::ApplyPerspectiveProjection(&window, Fixed(90), zNear, zFar);
        GLint mode = 0;
        glGetIntegerv(GL_MATRIX_MODE, &mode);
        EXPECT_EQ(mode, GL_MODELVIEW);

        // fovY 90: top = zNear, right = 4/3 of it.
        const ld top = Real(zNear * bv::tan(Fixed(45)));
        EXPECT_EQ(top, 2.0L);
        const ld right = Real(Fixed::FromRaw(OracleDiv(320 << 16, 240 << 16)) * zNear * bv::tan(Fixed(45)));
        EXPECT_NEAR(right, 2.0L * 4 / 3, 1e-4L);
        // glFrustum with l = -r, b = -t, turned by the orientation's angle.
        const ld n = 2, f = 100;
        const ld sx = n / right, sy = n / top;
        const ld angle[4] = {0, -90, 90, 180};
        const ld c = std::cos(angle[o] * kPi / 180), s = std::sin(angle[o] * kPi / 180);
        // R · F: only the upper-left 2 x 2 mixes.
        const ld want[16] = {c * sx, s * sx, 0, 0, -s * sy, c * sy, 0, 0,
                             0,      0,      -(f + n) / (f - n), -1, 0, 0, -2 * f * n / (f - n), 0};
        GLfloat got[16];
        Projection(got);
        for (int i = 0; i < 16; ++i)
            EXPECT_NEAR(got[i], want[i], 2e-4L) << i;
    }
}

TEST_F(ViewHelpersGLTest, NoWindowLeavesTheProjectionAndMatrixModeAlone)
{
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glTranslatex(5 << 16, 0, 0);
    glMatrixMode(GL_TEXTURE);
    bv::ApplyPerspectiveProjection(nullptr, Fixed(90), Fixed(1), Fixed(10));
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    GLint mode = 0;
    glGetIntegerv(GL_MATRIX_MODE, &mode);
    EXPECT_EQ(mode, GL_TEXTURE);
    GLfloat got[16];
    Projection(got);
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(got[i], i == 12 ? 5.0f : (i % 5 == 0 ? 1.0f : 0.0f)) << i;
}

TEST_F(ViewHelpersGLTest, WindowWithoutAScreenCountsAsUpright)
{
    TestWindow window;
    window.SetSize(bv::Vector2(Fixed(100), Fixed(100)));
    SetOrientation(3);
    bv::ApplyPerspectiveProjection(&window, Fixed(90), Fixed(1), Fixed(10));
    GLfloat got[16];
    Projection(got);
    EXPECT_NEAR(got[0], 1.0f, 1e-4f);
    EXPECT_NEAR(got[5], 1.0f, 1e-4f);
    EXPECT_EQ(got[1], 0.0f);
}

}  // namespace
