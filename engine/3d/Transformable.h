#pragma once
// The placement of a thing in the 3D world: a position and three orientation
// axes, kept together with the world matrix (local to world) and the inverse
// matrix (world to local: the view matrix of a camera). Model instances derive
// from it and the 3D camera embeds one. Operations that set the vectors
// rebuild the matrices; operations that multiply the matrices read the
// vectors back, un-normalised, so repeated relative moves accumulate 16.16
// rounding. Game thread only.

#include "engine/3d/Matrix4.h"
#include "engine/3d/Quaternion.h"
#include "engine/foundation/Vector3.h"

namespace bv {

class Transformable {
public:
    /// At the origin, axes along x, y and z, both matrices the identity.
    Transformable();
    virtual ~Transformable();

    void SetPosition(const Vector3& p);
    /// The axes become rows 0, 1 and 2 of the quaternion's ToMatrix: the
    /// object turns the way the quaternion's Transform turns a vector.
    void SetRotation(const Quaternion& q);
    /// Axes back to x, y and z; the position stays.
    void ClearRotation();
    /// Along the object's own axes.
    void MoveLocal(const Vector3& v);
    /// Along the world axes.
    void MoveWorld(const Vector3& v);
    /// world = world · ToMatrix(q). On an unrotated object this turns the
    /// opposite way to SetRotation(q).
    void RotateLocal(const Quaternion& q);
    /// world = ToMatrix(q) · world: about the world origin, so the position
    /// turns too.
    void RotateWorld(const Quaternion& q);

    /// Rebuilds both matrices from the position and the axes.
    void UpdateTransformations();
    /// Reads the axes (rows of the inverse matrix) and the position (the
    /// world matrix's translation) back.
    void UpdateAttributes();

    /// glMultMatrixx with the world matrix.
    virtual void ApplyTransformation();
    /// Debug drawing: the position as a white point and each axis as a line
    /// two units long (x red, y green, z blue). The caller sets up the
    /// matrices; the world matrix is not applied.
    void Draw() const;

    const Matrix4& GetInverseMatrix() const { return m_inverse; }
    const Matrix4& GetWorldMatrix() const { return m_world; }
    const Vector3& GetPosition() const { return m_position; }
    const Vector3& GetXAxis() const { return m_xAxis; }
    const Vector3& GetYAxis() const { return m_yAxis; }
    const Vector3& GetZAxis() const { return m_zAxis; }

protected:
    Matrix4 m_inverse;
    Matrix4 m_world;
    Vector3 m_position;
    Vector3 m_xAxis;
    Vector3 m_yAxis;
    Vector3 m_zAxis;
};

}  // namespace bv
