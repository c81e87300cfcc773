#pragma once
// A perspective camera: a placement looking down its own -z axis, a
// projection from horizontal and vertical fields of view and near and far
// distances, and a world-space frustum kept up to date for culling. It loads
// its matrices into OpenGL ES, turning the projection for screen 0's
// orientation. The first camera constructed while there is none becomes the
// current camera. Owned by whoever creates it. Game thread only.

#include "engine/3d/Frustum.h"
#include "engine/3d/Matrix4.h"
#include "engine/3d/Quaternion.h"
#include "engine/3d/Transformable.h"
#include "engine/foundation/FixedPoint.h"
#include "engine/foundation/Vector3.h"

namespace bv {

class Camera3D {
public:
    /// 45 x 45 degrees, near 1.0, far 1000.0, at the origin looking down -z.
    Camera3D();
    virtual ~Camera3D();
    Camera3D(const Camera3D&) = delete;
    Camera3D& operator=(const Camera3D&) = delete;

    /// Full angles in degrees. Rebuilds the projection and the frustum.
    void SetFrustum(Fixed fovX, Fixed fovY, Fixed zNear, Fixed zFar);

    void SetPosition(const Vector3& p);
    void MoveLocal(const Vector3& v);
    void MoveWorld(const Vector3& v);
    void RotateLocal(const Quaternion& q);
    void RotateWorld(const Quaternion& q);
    void SetRotation(const Quaternion& q);
    /// Yaw and pitch back to 0 too.
    void ClearRotation();
    /// Yaw of the z axis and pitch of the viewing direction (-z), in degrees.
    void ComputeEuler();

    /// glLoadMatrixx with the projection, then screen 0's orientation turn.
    /// The caller selects the projection matrix mode.
    void ApplyProjection();
    /// glMultMatrixx with the view (the placement's inverse) matrix. The
    /// caller selects the model-view matrix mode.
    void ApplyView();
    /// Rebuilds the six world-space planes from the placement.
    void UpdateFrustum();
    /// Debug drawing: the placement drawn 5 units along the viewing direction.
    void Draw();
    /// Does nothing.
    void CreateLookAtMatrix() {}

    /// A change made here directly shows in the frustum only after the next
    /// camera operation.
    Transformable& GetTransformable() { return m_placement; }
    const Transformable& GetTransformable() const { return m_placement; }
    const Matrix4& GetProjectionMatrix() const { return m_projection; }
    const Frustum& GetFrustum() const { return m_frustum; }
    Fixed GetYaw() const { return m_yaw; }
    Fixed GetPitch() const { return m_pitch; }
    Fixed GetFovX() const { return m_fovX; }
    Fixed GetFovY() const { return m_fovY; }
    Fixed GetNear() const { return m_zNear; }
    Fixed GetFar() const { return m_zFar; }

    /// The first camera constructed while none was current; null once it is
    /// destroyed. Nothing else changes it.
    static Camera3D* sm_pCurrentCamera;

private:
    Transformable m_placement;
    Fixed m_fovX;
    Fixed m_fovY;
    Fixed m_zNear;
    Fixed m_zFar;
    Matrix4 m_projection;
    Frustum m_frustum;
    Fixed m_yaw;
    Fixed m_pitch;
};

}  // namespace bv
