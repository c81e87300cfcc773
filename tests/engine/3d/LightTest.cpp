/*
 * Checks the light classes two ways: the fields a new PointLight or DirectionalLight starts with,
 * and the GL state that Apply leaves behind. The colours are read back with glGetLightfv. The
 * rendering tests draw a lit full-screen quad and compare its pixels with the fixed-function
 * lighting formula. Each GL test starts from an identity modelview matrix, because GL transforms a
 * light position by the modelview matrix that is current when the position is set.
 */
#include "engine/3d/DirectionalLight.h"
#include "engine/3d/Light.h"
#include "engine/3d/PointLight.h"

#include "tests/engine/3d/Math3DOracle.h"
#include "tests/support/GLFixture.h"

#include <GLES/gl.h>
#include <gtest/gtest.h>

#include <array>

namespace {

using bv::DirectionalLight;
using bv::Fixed;
using bv::PointLight;
using namespace bvtest;

std::array<GLfloat, 4> GetLight(GLenum light, GLenum what)
{
    // Every slot starts at -7, a value no light parameter here takes, so a component that
    // glGetLightfv leaves unwritten fails the comparison instead of passing by chance.
    std::array<GLfloat, 4> v{-7, -7, -7, -7};
    glGetLightfv(light, what, v.data());
    return v;
}

void ExpectColour(const std::array<GLfloat, 4>& got, const Fixed (&want)[4])
{
    // Real turns the 16.16 raw value into a long double; for example, raw 32768 gives 0.5.
    // EXPECT_FLOAT_EQ then allows a few float ulps for the narrowing to float.
    for (int i = 0; i < 4; ++i)
        EXPECT_FLOAT_EQ(got[size_t(i)], float(Real(want[i]))) << "component " << i;
}

TEST(Light, StartsWithTheDefaultColoursForItsIndex)
{
    const PointLight p(3);
    // The GL enum is GL_LIGHT0 plus the index, so index 3 addresses GL_LIGHT3.
    EXPECT_EQ(p.GetId(), 3u);
    EXPECT_EQ(p.m_light, GLenum(GL_LIGHT0 + 3));
    EXPECT_TRUE(p.m_enabled);
    // These are raw 16.16 values: 6553 is 0.1 rounded down (0.1 × 65536 = 6553.6) and 65536 is 1.
    // A new light therefore has ambient (0.1, 0.1, 0.1, 1), white diffuse and all-zero specular.
    const int32_t ambient[4] = {6553, 6553, 6553, 65536};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(p.m_ambient[i].raw, ambient[i]);
        EXPECT_EQ(p.m_diffuse[i].raw, 65536);
        EXPECT_EQ(p.m_specular[i].raw, 0);
        EXPECT_EQ(p.m_reserved[i].raw, 0);
    }
    // Only w is checked here: a w of 1 makes GL treat the position as a point, while a w of 0
    // would make the light directional.
    EXPECT_EQ(p.m_position[3], Fixed(1));
    const DirectionalLight d(0);
    EXPECT_EQ(d.GetId(), 0u);
    for (const Fixed& c : d.m_direction)
        EXPECT_EQ(c.raw, 0);
}

class LightGLTest : public GLTest {
protected:
    void SetUp() override
    {
        // The base SetUp runs first, so that the GL context exists before any matrix call.
        GLTest::SetUp();
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
    }
};

TEST_F(LightGLTest, ApplySendsTheColoursAndPositionAndEnables)
{
    DirectionalLight d(0);
    d.m_direction[0] = Fixed(-0.5);
    d.m_direction[1] = Fixed(0.809);
    d.m_direction[2] = Fixed(0.309);
    d.m_diffuse[1] = Fixed(0.5);
    d.m_specular[2] = Fixed(0.25);
    d.Apply();
    EXPECT_TRUE(glIsEnabled(GL_LIGHT0));
    // The position reads back unchanged only because the modelview matrix is identity; GL stores
    // it transformed by that matrix. All four components are compared, including the zero in
    // m_direction[3].
    ExpectColour(GetLight(GL_LIGHT0, GL_POSITION), d.m_direction);
    EXPECT_EQ(GetLight(GL_LIGHT0, GL_POSITION)[3], 0.0f);
    ExpectColour(GetLight(GL_LIGHT0, GL_AMBIENT), d.m_ambient);
    ExpectColour(GetLight(GL_LIGHT0, GL_DIFFUSE), d.m_diffuse);
    ExpectColour(GetLight(GL_LIGHT0, GL_SPECULAR), d.m_specular);

    // A PointLight keeps the w of 1 from its constructor, so GL receives its position as a point
    // rather than a direction.
    PointLight p(2);
    p.m_position[0] = Fixed(3);
    p.m_position[2] = Fixed(-4);
    p.Apply();
    EXPECT_TRUE(glIsEnabled(GL_LIGHT2));
    ExpectColour(GetLight(GL_LIGHT2, GL_POSITION), p.m_position);
    ExpectColour(GetLight(GL_LIGHT2, GL_AMBIENT), p.m_ambient);
}

TEST_F(LightGLTest, DisabledLightOnlyDisables)
{
    PointLight p(1);
    p.Apply();
    ASSERT_TRUE(glIsEnabled(GL_LIGHT1));
    const auto diffuse = GetLight(GL_LIGHT1, GL_DIFFUSE);
    const auto position = GetLight(GL_LIGHT1, GL_POSITION);
    // The changed colour and position must not reach GL. Apply on a disabled light only disables
    // the light's enum, so the values from the first Apply read back unchanged.
    p.m_enabled = false;
    p.m_diffuse[0] = Fixed(0.25);
    p.m_position[0] = Fixed(9);
    p.Apply();
    EXPECT_FALSE(glIsEnabled(GL_LIGHT1));
    EXPECT_EQ(GetLight(GL_LIGHT1, GL_DIFFUSE), diffuse);
    EXPECT_EQ(GetLight(GL_LIGHT1, GL_POSITION), position);
}

// A full-screen quad facing +z (normal (0, 0, 1)) at z = 0, identity
// matrices, no global ambient, material ambient 1 and diffuse 0.8.
void DrawLitQuad()
{
    // A 320 × 240 viewport matches the pixel coordinates that the tests probe.
    glViewport(0, 0, 320, 240);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    // A black global ambient means the only ambient term left is the light's ambient times the
    // material ambient of 1.
    const GLfixed zero[4] = {0, 0, 0, 0x10000};
    glLightModelxv(GL_LIGHT_MODEL_AMBIENT, zero);
    const GLfixed ambient[4] = {0x10000, 0x10000, 0x10000, 0x10000};
    glMaterialxv(GL_FRONT_AND_BACK, GL_AMBIENT, ambient);
    const GLfixed diffuse[4] = {52428, 52428, 52428, 0x10000};  // 0.8
    glMaterialxv(GL_FRONT_AND_BACK, GL_DIFFUSE, diffuse);
    glEnable(GL_LIGHTING);
    // The corners come in strip order (-1,-1), (1,-1), (-1,1), (1,1), so the two triangles cover
    // clip space, which is the whole viewport under identity matrices.
    const GLfixed quad[] = {-0x10000, -0x10000, 0, 0x10000, -0x10000, 0, -0x10000, 0x10000, 0, 0x10000, 0x10000, 0};
    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(3, GL_FIXED, 0, quad);
    // No normal array is enabled, so this one current normal applies to every vertex.
    glNormal3x(0, 0, 0x10000);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    glDisableClientState(GL_VERTEX_ARRAY);
    // Lighting is switched off again, so that later draws in the same test start unlit.
    glDisable(GL_LIGHTING);
}

// Colour read back against the fixed-function formula, to within one step of
// the 5-6-5 frame buffer.
void ExpectPixel(int x, int y, ld r, ld g, ld b)
{
    const Rgba p = ReadPixel(x, y);
    SCOPED_TRACE("pixel " + std::to_string(x) + ", " + std::to_string(y));
    // Lit colours above 1 clamp to 1, as GL clamps them. The tolerance is one step of the 5-bit
    // channels (255/31) and of the 6-bit green channel (255/63).
    EXPECT_NEAR(p.r, std::fmin(r, 1.0L) * 255, 255.0L / 31);
    EXPECT_NEAR(p.g, std::fmin(g, 1.0L) * 255, 255.0L / 63);
    EXPECT_NEAR(p.b, std::fmin(b, 1.0L) * 255, 255.0L / 31);
}

TEST_F(LightGLTest, DirectionalLightShadesTheQuadByTheFixedFunctionFormula)
{
    DirectionalLight d(0);
    d.m_direction[1] = Fixed(0.6);
    d.m_direction[2] = Fixed(0.8);
    d.m_diffuse[1] = Fixed(0.5);
    d.m_diffuse[2] = Fixed(0.25);
    d.Apply();
    DrawLitQuad();
    // ambient × 1 + diffuse × 0.8 × (n · L); L normalised from the stored
    // fixed values, the ambient 6553 / 65536.
    const ld lx = Real(d.m_direction[0]), ly = Real(d.m_direction[1]), lz = Real(d.m_direction[2]);
    // The quad's normal is (0, 0, 1), so n · L is the z component of the normalised direction. For
    // (0, 0.6, 0.8) that is about 0.8, which makes red about 0.1 + 0.8 × 0.8 = 0.74, green 0.42
    // and blue 0.26.
    const ld nDotL = lz / std::sqrt(lx * lx + ly * ly + lz * lz);
    const ld a = 6553.0L / 65536.0L;
    // A directional light gives the same colour at every vertex, so the centre and two opposite
    // corners must all match.
    for (const auto& at : {std::pair<int, int>{160, 120}, {10, 10}, {300, 220}})
        ExpectPixel(at.first, at.second, a + 0.8L * 1.0L * nDotL, a + 0.8L * 0.5L * nDotL, a + 0.8L * 0.25L * nDotL);

    // Disabled, the quad keeps only what no light gives: black.
    d.m_enabled = false;
    d.Apply();
    DrawLitQuad();
    ExpectPixel(160, 120, 0, 0, 0);
}

TEST_F(LightGLTest, PointLightShadesByTheDirectionToItsPosition)
{
    PointLight p(4);
    // One unit in front of the quad's left edge.
    p.m_position[0] = Fixed(-1);
    p.m_position[2] = Fixed(1);
    // Zeroing the ambient leaves only the diffuse term. The default diffuse is white, so all three
    // channels expect the same value.
    p.m_ambient[0] = p.m_ambient[1] = p.m_ambient[2] = Fixed();
    p.Apply();
    DrawLitQuad();
    // Lit per vertex and interpolated: n · L is 1/sqrt(2) at the left
    // corners and 1/sqrt(6) at the right ones, so the colour runs linearly
    // across the screen.
    const ld left = 0.8L / std::sqrt(2.0L), right = 0.8L / std::sqrt(6.0L);
    for (const auto& at : {std::pair<int, int>{0, 120}, {80, 10}, {160, 120}, {240, 230}, {319, 0}}) {
        // Pixel centres lie at x + 0.5, so t runs from about 0.0016 at x 0 to 0.9984 at x 319. The
        // top and bottom corners on each side are lit equally, so y does not matter.
        const ld t = (at.first + 0.5L) / 320;
        const ld c = left + (right - left) * t;
        ExpectPixel(at.first, at.second, c, c, c);
    }
}

}  // namespace
