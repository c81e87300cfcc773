#include "engine/3d/Transformable.h"

#include "tests/engine/3d/Math3DOracle.h"
#include "tests/support/GLFixture.h"

#include <GLES/gl.h>
#include <gtest/gtest.h>

namespace {

using bv::Fixed;
using bv::Matrix4;
using bv::Quaternion;
using bv::Transformable;
using bv::Vector3;
using namespace bvtest;

// world · inverse should stay the identity to within accumulated rounding.
void ExpectInverses(const Transformable& t, ld tolerance)
{
    const Matrix4 p = t.GetWorldMatrix() * t.GetInverseMatrix();
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(Real(p.m[i]), (i % 5 == 0) ? 1.0L : 0.0L, tolerance) << "element " << i;
}

// The vectors and matrices agree: axes are the inverse's rows, the position is
// the world translation, and the bottom rows stay (0, 0, 0, 1).
void ExpectConsistent(const Transformable& t)
{
    EXPECT_EQ(t.GetInverseMatrix().GetRow(0), t.GetXAxis());
    EXPECT_EQ(t.GetInverseMatrix().GetRow(1), t.GetYAxis());
    EXPECT_EQ(t.GetInverseMatrix().GetRow(2), t.GetZAxis());
    EXPECT_EQ(t.GetWorldMatrix().GetTranslationPortion(), t.GetPosition());
    for (const Matrix4* m : {&t.GetWorldMatrix(), &t.GetInverseMatrix()}) {
        EXPECT_EQ(m->m[3].raw, 0);
        EXPECT_EQ(m->m[7].raw, 0);
        EXPECT_EQ(m->m[11].raw, 0);
        EXPECT_EQ(m->m[15].raw, 65536);
    }
}

TEST(Transformable, StartsAtTheOriginWithIdentityMatrices)
{
    const Transformable t;
    Matrix4 id;
    id.SetIdentity();
    EXPECT_EQ(t.GetWorldMatrix(), id);
    EXPECT_EQ(t.GetInverseMatrix(), id);
    EXPECT_EQ(t.GetPosition(), Vector3());
    EXPECT_EQ(t.GetXAxis(), V(1, 0, 0));
    EXPECT_EQ(t.GetYAxis(), V(0, 1, 0));
    EXPECT_EQ(t.GetZAxis(), V(0, 0, 1));
}

TEST(Transformable, PositionIsTheWorldTranslationAndTheInverseUndoesIt)
{
    Transformable t;
    t.SetPosition(V(1, 2, 3));
    EXPECT_EQ(t.GetWorldMatrix().GetTranslationPortion(), V(1, 2, 3));
    EXPECT_EQ(t.GetInverseMatrix().FastTransformPoint(V(1, 2, 3)), Vector3());
    ExpectConsistent(t);

    // Rotated too: the inverse still maps the position to the origin and the
    // world matrix maps local +z onto the z axis from the position.
    t.SetRotation(Quaternion(V(0, 1, 0), Fixed(90)));
    EXPECT_EQ(t.GetInverseMatrix().FastTransformPoint(V(1, 2, 3)), Vector3());
    EXPECT_LT(Steps(t.GetWorldMatrix().FastTransformPoint(V(0, 0, 1)), {2, 2, 3}), 4);
    ExpectConsistent(t);
    ExpectInverses(t, 1e-4L);
}

TEST(Transformable, LocalMovesFollowTheObjectsAxesWorldMovesTheWorlds)
{
    // z axis turned to (1, 0, 0).
    Transformable t;
    t.SetRotation(Quaternion(V(0, 1, 0), Fixed(90)));
    EXPECT_LT(Steps(t.GetZAxis(), {1, 0, 0}), 4);
    t.MoveLocal(V(0, 0, 1));
    EXPECT_LT(Steps(t.GetPosition(), {1, 0, 0}), 4);
    t.MoveWorld(V(0, 0, 1));
    EXPECT_LT(Steps(t.GetPosition(), {1, 0, 1}), 4);
    ExpectConsistent(t);
    ExpectInverses(t, 1e-4L);
    // A world move of an unrotated object is exact.
    Transformable u;
    u.MoveWorld(V(0.5L, -2, 7.25L));
    EXPECT_EQ(u.GetPosition(), V(0.5L, -2, 7.25L));
    EXPECT_EQ(u.GetInverseMatrix().FastTransformPoint(V(0.5L, -2, 7.25L)), Vector3());
}

TEST(Transformable, SetRotationAndRotateLocalTurnOppositeWays)
{
    const Quaternion q(V(0, 0, 1), Fixed(90));
    Transformable set;
    set.SetRotation(q);
    EXPECT_LT(Steps(set.GetXAxis(), {0, 1, 0}), 4);
    Transformable local;
    local.RotateLocal(q);
    EXPECT_LT(Steps(local.GetXAxis(), {0, -1, 0}), 4);
    ExpectConsistent(local);
    ExpectInverses(local, 1e-4L);
}

TEST(Transformable, RotateWorldTurnsThePositionAboutTheOrigin)
{
    Transformable t;
    t.SetPosition(V(1, 0, 0));
    t.RotateWorld(Quaternion(V(0, 1, 0), Fixed(180)));
    EXPECT_LT(Steps(t.GetPosition(), {-1, 0, 0}), 4);
    ExpectConsistent(t);
    ExpectInverses(t, 1e-4L);
    // RotateLocal turns in place.
    Transformable u;
    u.SetPosition(V(1, 0, 0));
    u.RotateLocal(Quaternion(V(0, 1, 0), Fixed(180)));
    EXPECT_EQ(u.GetPosition(), V(1, 0, 0));
}

TEST(Transformable, ClearRotationKeepsThePosition)
{
    Transformable t;
    t.SetPosition(V(4, 5, 6));
    t.RotateLocal(Quaternion(V(1, 0, 0), Fixed(30)));
    const Vector3 p = t.GetPosition();
    t.ClearRotation();
    EXPECT_EQ(t.GetPosition(), p);
    EXPECT_EQ(t.GetXAxis(), V(1, 0, 0));
    EXPECT_EQ(t.GetZAxis(), V(0, 0, 1));
    EXPECT_EQ(t.GetInverseMatrix().FastTransformPoint(p), Vector3());
}

TEST(Transformable, ManyRelativeTurnsAccumulateOnlyRounding)
{
    Transformable t;
    t.SetPosition(V(3, -1, 2));
    const Quaternion q(V(0, 1, 0), Fixed(10));
    for (int i = 0; i < 36; ++i) {
        t.RotateLocal(q);
        t.MoveLocal(V(0, 0, 0.25L));
    }
    // A full turn about y while stepping along the local z: a closed 36-gon.
    EXPECT_LT(Steps(t.GetPosition(), {3, -1, 2}), 400);
    EXPECT_LT(Steps(t.GetXAxis(), {1, 0, 0}), 200);
    ExpectConsistent(t);
    ExpectInverses(t, 1e-2L);
}

class TransformableGLTest : public GLTest {};

TEST_F(TransformableGLTest, ApplyTransformationMultipliesTheWorldMatrixIn)
{
    Transformable t;
    t.SetRotation(Quaternion(V(0, 0, 1), Fixed(90)));
    t.SetPosition(V(1, 2, 3));
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glTranslatex(10 << 16, 0, 0);
    t.ApplyTransformation();
    GLfloat m[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, m);
    const Matrix4& w = t.GetWorldMatrix();
    for (int i = 0; i < 16; ++i) {
        const float want = float(Real(w.m[i])) + (i == 12 ? 10.0f : 0.0f);
        EXPECT_FLOAT_EQ(m[i], want) << i;
    }
}

TEST_F(TransformableGLTest, DrawMarksThePositionAndTheAxes)
{
    glViewport(0, 0, 320, 240);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // One unit = 20 pixels, origin at the centre.
    glOrthox(-8 * 65536, 8 * 65536, -6 * 65536, 6 * 65536, -10 * 65536, 10 * 65536);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    Transformable t;
    t.SetPosition(V(-4.025L, 2.025L, 0));
    t.Draw();
    // Position at pixel (79.5, 79.5) from the top left: a white 4-pixel point,
    // pixels 78 to 81 across and 77 to 80 down; the axes overdraw column and
    // row 79.
    const Rgba p = ReadPixel(78, 80);
    EXPECT_EQ(p.r, 255);
    EXPECT_EQ(p.g, 255);
    EXPECT_EQ(p.b, 255);
    // The x axis, red, runs two units (40 pixels) to the right.
    const Rgba x = ReadPixel(79 + 20, 79);
    EXPECT_GT(x.r, 200);
    EXPECT_EQ(x.g, 0);
    // The y axis, green, two units up.
    const Rgba y = ReadPixel(79, 79 - 20);
    EXPECT_GT(y.g, 200);
    EXPECT_EQ(y.r, 0);
    // Beyond the ends of the lines nothing is drawn.
    const Rgba beyond = ReadPixel(79 + 45, 79);
    EXPECT_EQ(beyond.r, 0);
    GLboolean on = GL_TRUE;
    glGetBooleanv(GL_VERTEX_ARRAY, &on);
    EXPECT_EQ(on, GL_FALSE);
}

}  // namespace
