/*
 * Keeps a placement's position and axes in step with its two matrices. The inverse matrix holds
 * the axes as rows with the world-to-local translation, and the world matrix is its inverse.
 * Setters of the vectors rebuild both matrices through UpdateTransformations. Relative moves and
 * turns multiply each matrix, the inverse by the opposite operation on the opposite side, then
 * read the vectors back through UpdateAttributes.
 */
#include "engine/3d/Transformable.h"

#include <GLES/gl.h>

namespace bv {

// Vertices go to GL straight from Vector3 arrays.
static_assert(sizeof(Vector3) == 12, "three packed GLfixed values");

namespace {

Matrix4 Translation(const Vector3& v)
{
    Matrix4 t;
    t.CreateTranslation(v);
    return t;
}

Matrix4 Transposed(const Matrix4& m)
{
    Matrix4 t;
    m.Transpose(t);
    return t;
}

Matrix4 RotationOf(const Quaternion& q)
{
    Matrix4 r;
    q.ToMatrix(r);
    return r;
}

}  // namespace

Transformable::Transformable()
    : m_inverse(), m_world(), m_position(), m_xAxis(Fixed(1), Fixed(), Fixed()),
      m_yAxis(Fixed(), Fixed(1), Fixed()), m_zAxis(Fixed(), Fixed(), Fixed(1))
{
    // The default-constructed matrices are set to the identity here.
    m_inverse.SetIdentity();
    m_world.SetIdentity();
}

Transformable::~Transformable() = default;

void Transformable::SetPosition(const Vector3& p)
{
    m_position = p;
    UpdateTransformations();
}

void Transformable::SetRotation(const Quaternion& q)
{
    const Matrix4 m = RotationOf(q);
    m_xAxis = m.GetRow(0);
    m_yAxis = m.GetRow(1);
    m_zAxis = m.GetRow(2);
    UpdateTransformations();
}

void Transformable::ClearRotation()
{
    m_xAxis = Vector3(Fixed(1), Fixed(), Fixed());
    m_yAxis = Vector3(Fixed(), Fixed(1), Fixed());
    m_zAxis = Vector3(Fixed(), Fixed(), Fixed(1));
    UpdateTransformations();
}

void Transformable::MoveLocal(const Vector3& v)
{
    m_world = m_world * Translation(v);
    // Since (W·T)⁻¹ = T⁻¹·W⁻¹, the inverse takes the negated translation on the other side.
    m_inverse = Translation(-v) * m_inverse;
    UpdateAttributes();
}

void Transformable::MoveWorld(const Vector3& v)
{
    m_world = Translation(v) * m_world;
    m_inverse = m_inverse * Translation(-v);
    UpdateAttributes();
}

void Transformable::RotateLocal(const Quaternion& q)
{
    const Matrix4 m = RotationOf(q);
    m_world = m_world * m;
    // The transpose inverts a pure rotation matrix, so no general inversion is needed.
    m_inverse = Transposed(m) * m_inverse;
    UpdateAttributes();
}

void Transformable::RotateWorld(const Quaternion& q)
{
    const Matrix4 m = RotationOf(q);
    m_world = m * m_world;
    m_inverse = m_inverse * Transposed(m);
    UpdateAttributes();
}

void Transformable::UpdateTransformations()
{
    // The axes form the rotation rows, with a zero translation column until the position is
    // applied below.
    m_inverse.SetRow(0, m_xAxis, Fixed());
    m_inverse.SetRow(1, m_yAxis, Fixed());
    m_inverse.SetRow(2, m_zAxis, Fixed());
    m_inverse.SetRow(3, Vector3(), Fixed(1));
    // The transposed rotation puts the axes in the world matrix's columns.
    m_world = Transposed(m_inverse);
    // The inverse translates by -p and then rotates, while the world matrix rotates and then
    // translates by +p. With unit axes and p = (1, 2, 3), the two translations are -(1, 2, 3) and
    // (1, 2, 3).
    m_inverse = m_inverse * Translation(-m_position);
    m_world = Translation(m_position) * m_world;
}

void Transformable::UpdateAttributes()
{
    m_xAxis = m_inverse.GetRow(0);
    m_yAxis = m_inverse.GetRow(1);
    m_zAxis = m_inverse.GetRow(2);
    m_position = m_world.GetTranslationPortion();
}

void Transformable::ApplyTransformation()
{
    // Fixed is used as 16.16 raw bits, matching GLfixed, so the matrix goes to GL unconverted.
    glMultMatrixx(reinterpret_cast<const GLfixed*>(m_world.m));
}

void Transformable::Draw() const
{
    const GLfixed one = 0x10000;
    glEnableClientState(GL_VERTEX_ARRAY);

    glPointSizex(4 * one);
    glColor4x(one, one, one, one);
    // A stride of 12 matches the packed Vector3 size asserted above.
    glVertexPointer(3, GL_FIXED, 12, &m_position);
    glDrawArrays(GL_POINTS, 0, 1);

    const Vector3* axes[3] = {&m_xAxis, &m_yAxis, &m_zAxis};
    for (int i = 0; i < 3; ++i) {
        // The line array is local, which works because glDrawArrays reads client arrays during the
        // call.
        const Vector3 line[2] = {m_position, m_position + *axes[i] * Fixed(2)};
        glColor4x(i == 0 ? one : 0, i == 1 ? one : 0, i == 2 ? one : 0, one);
        glVertexPointer(3, GL_FIXED, 12, line);
        glDrawArrays(GL_LINES, 0, 2);
    }

    glDisableClientState(GL_VERTEX_ARRAY);
}

}  // namespace bv
