/*
 * Keeps a perspective camera's projection matrix and six world-space culling planes in step with
 * its placement. SetFrustum builds the matrix in 16.16 fixed point. Every placement change then
 * runs UpdateFrustum, which transforms the corners of the viewing volume into world space and
 * derives inward plane normals from cross products. Rotations also refresh the stored yaw and
 * pitch. ApplyProjection and ApplyView hand the matrices to OpenGL ES as GLfixed arrays.
 */
#include "engine/3d/Camera3D.h"

#include "engine/3d/ViewHelpers.h"
#include "engine/3d/WideVector3.h"
#include "engine/foundation/Trigonometry.h"
#include "engine/graphics/Screen.h"
#include "engine/graphics/ScreenManager.h"

#include <GLES/gl.h>

namespace bv {

Camera3D* Camera3D::sm_pCurrentCamera = nullptr;

namespace {

// The shift floors odd raw values: raw 3 halves to 1, and negative angles round toward minus
// infinity.
inline Fixed HalfAngleTan(Fixed fov)
{
    // Half by an arithmetic shift, as the rest of the 3D code halves angles.
    return tan(Fixed::FromRaw(fov.raw >> 1));
}

// (-(a × b)) / d as bv::Fixed forms it, with the product and the shifted
// numerator kept wide: far × near passes 32768.0 for ordinary frusta.
inline Fixed NegatedProductOver(Fixed a, Fixed b, Fixed d)
{
    // Example: far 1000 times 2 x near 40 gives 40000, beyond what a 16.16 value holds, so the
    // product stays in 64 bits. The numerator scaled by 2^32 is divided in 128 bits, then shifted
    // right 16 to a 16.16 raw, and the final casts keep its low 32 bits.
    const s64 product = (s64(a.raw) * s64(b.raw)) >> 16;
    const __int128 numerator = __int128(-product) * (__int128(1) << 32);
    // A zero depth divides by raw 1 instead of trapping.
    const __int128 quotient = numerator / (d.raw == 0 ? 1 : d.raw);
    return Fixed::FromRaw(s32(u32(u64(s64(quotient >> 16)))));
}

// The unit normal of the plane through a corner and two edges leaving it.
inline Vector3 PlaneNormal(const Vector3& a, const Vector3& b)
{
    // The normal's direction follows the argument order, so the operand order at each call in
    // UpdateFrustum decides which way a plane faces.
    return WideVector3::Cross(a, b).Direction();
}

}  // namespace

Camera3D::Camera3D()
    : m_placement(), m_fovX(), m_fovY(), m_zNear(), m_zFar(), m_projection(), m_frustum(), m_yaw(), m_pitch()
{
    for (Frustum::Plane& plane : m_frustum.m_planes)
        plane.normal = Vector3(Fixed(), Fixed(), Fixed(1));
    SetFrustum(Fixed(45), Fixed(45), Fixed(1), Fixed(1000));
    // Only a camera built while none is current claims the static pointer; later cameras leave it
    // alone.
    if (sm_pCurrentCamera == nullptr)
        sm_pCurrentCamera = this;
}

Camera3D::~Camera3D()
{
    if (sm_pCurrentCamera == this)
        sm_pCurrentCamera = nullptr;
}

void Camera3D::SetFrustum(Fixed fovX, Fixed fovY, Fixed zNear, Fixed zFar)
{
    m_fovX = fovX;
    m_fovY = fovY;
    m_zNear = zNear;
    m_zFar = zFar;

    const Fixed two(2);
    const Fixed w = two * (zNear * HalfAngleTan(fovX));
    const Fixed h = two * (zNear * HalfAngleTan(fovY));
    const Fixed depth = zFar - zNear;
    m_projection.SetZero();
    // Equals 1 / tan(fovX / 2): a 90-degree field gives 1, and the default 45 gives about 2.414.
    m_projection.m[0] = (two * zNear) / w;
    m_projection.m[5] = (two * zNear) / h;
    // The numerators are negated before the division: with the quotient's
    // final floor, -(a / b) could differ from (-a) / b by one raw unit.
    m_projection.m[10] = (-(zFar + zNear)) / depth;
    // In GL's column-major layout, which glLoadMatrixx reads, -1 at index 11 makes clip w equal to
    // -z.
    m_projection.m[11] = Fixed(-1);
    // With the defaults, near 1 and far 1000, m[10] is -1001/999 and m[14] is -2000/999, about
    // -1.002 and -2.002.
    m_projection.m[14] = NegatedProductOver(zFar, two * zNear, depth);
    UpdateFrustum();
}

void Camera3D::SetPosition(const Vector3& p)
{
    // Each placement change is followed by UpdateFrustum so the culling planes match the new pose.
    m_placement.SetPosition(p);
    UpdateFrustum();
}

void Camera3D::MoveLocal(const Vector3& v)
{
    m_placement.MoveLocal(v);
    UpdateFrustum();
}

void Camera3D::MoveWorld(const Vector3& v)
{
    m_placement.MoveWorld(v);
    UpdateFrustum();
}

void Camera3D::RotateLocal(const Quaternion& q)
{
    m_placement.RotateLocal(q);
    // Rotations also re-derive yaw and pitch from the new z axis; moves leave them unchanged.
    ComputeEuler();
    UpdateFrustum();
}

void Camera3D::RotateWorld(const Quaternion& q)
{
    m_placement.RotateWorld(q);
    ComputeEuler();
    UpdateFrustum();
}

void Camera3D::SetRotation(const Quaternion& q)
{
    m_placement.SetRotation(q);
    ComputeEuler();
    UpdateFrustum();
}

void Camera3D::ClearRotation()
{
    m_placement.ClearRotation();
    // Zeroed directly instead of through ComputeEuler.
    m_yaw = Fixed();
    m_pitch = Fixed();
    UpdateFrustum();
}

void Camera3D::ComputeEuler()
{
    const Vector3& z = m_placement.GetZAxis();
    m_yaw = GetVectorYaw(z);
    m_pitch = GetVectorPitch(-z);
}

void Camera3D::ApplyProjection()
{
    glLoadMatrixx(reinterpret_cast<const GLfixed*>(m_projection.m));
    const Screen* screen = ScreenManager::GetMainScreen();
    // Passes the main screen's orientation, or 0 when there is no screen.
    ApplyOrientationTurn(screen != nullptr ? screen->m_orientation : 0);
}

void Camera3D::ApplyView()
{
    // Multiplies onto the current matrix instead of loading it, so whatever the caller set up
    // first stays applied.
    glMultMatrixx(reinterpret_cast<const GLfixed*>(m_placement.GetInverseMatrix().m));
}

void Camera3D::UpdateFrustum()
{
    const Matrix4& W = m_placement.GetWorldMatrix();
    // a and b are the near rectangle's half-width and half-height, and c and d the far one's.
    const Fixed tx = HalfAngleTan(m_fovX);
    const Fixed ty = HalfAngleTan(m_fovY);
    const Fixed a = m_zNear * tx;
    const Fixed b = m_zNear * ty;
    const Fixed c = m_zFar * tx;
    const Fixed d = m_zFar * ty;
    const Fixed n = -m_zNear;
    const Fixed f = -m_zFar;

    // Camera-space corners, near at z = -near and far at -far. Each side plane uses one far
    // corner, so only three far corners are computed.
    const Vector3 n0 = W.FastTransformPoint(Vector3(-a, b, n));
    const Vector3 n1 = W.FastTransformPoint(Vector3(a, b, n));
    const Vector3 n2 = W.FastTransformPoint(Vector3(-a, -b, n));
    const Vector3 n3 = W.FastTransformPoint(Vector3(a, -b, n));
    const Vector3 f0 = W.FastTransformPoint(Vector3(-c, d, f));
    const Vector3 f1 = W.FastTransformPoint(Vector3(c, d, f));
    const Vector3 f3 = W.FastTransformPoint(Vector3(c, -d, f));
    // Subtracting two transformed points cancels the translation, leaving the world direction of
    // local +z. The view looks the other way, so the near plane faces forward and the far plane
    // faces back.
    const Vector3 back = W.FastTransformPoint(Vector3(Fixed(), Fixed(), Fixed(1))) - W.FastTransformPoint(Vector3());
    const Vector3 forward = -back;

    Frustum::Plane* p = m_frustum.m_planes;
    // For the top plane at the identity pose the cross product has negative y and z, pointing down
    // and forward, into the volume.
    p[Frustum::eTop].normal = PlaneNormal(n0 - n1, f1 - n1);
    p[Frustum::eTop].point = n1;
    p[Frustum::eBottom].normal = PlaneNormal(f3 - n3, n2 - n3);
    p[Frustum::eBottom].point = n2;
    p[Frustum::eLeft].normal = PlaneNormal(n2 - n0, f0 - n0);
    p[Frustum::eLeft].point = n0;
    p[Frustum::eRight].normal = PlaneNormal(n1 - n3, f3 - n3);
    p[Frustum::eRight].point = n3;
    p[Frustum::eNear].normal = forward;
    p[Frustum::eNear].point = W.FastTransformPoint(Vector3(Fixed(), Fixed(), n));
    p[Frustum::eFar].normal = back;
    p[Frustum::eFar].point = W.FastTransformPoint(Vector3(Fixed(), Fixed(), f));
    for (u32 i = 0; i < Frustum::ePlaneCount; ++i)
        p[i].distance = p[i].normal.dot(p[i].point);
}

void Camera3D::Draw()
{
    const Vector3 position = m_placement.GetPosition();
    // Moved on the placement directly, so UpdateFrustum is not run, and restored after drawing, so
    // the frustum is unchanged.
    m_placement.SetPosition(position - m_placement.GetZAxis() * Fixed(5));
    m_placement.Draw();
    m_placement.SetPosition(position);
}

}  // namespace bv
