#include "engine/3d/ViewHelpers.h"

#include "engine/3d/WideVector3.h"
#include "engine/foundation/Trigonometry.h"
#include "engine/graphics/Screen.h"
#include "engine/graphics/Window.h"

#include <GLES/gl.h>

namespace bv {

namespace {

// 57.2958 degrees per radian.
constexpr Fixed kDegreesPerRadian = Fixed::FromRaw(3754939);

}  // namespace

Fixed GetVectorYaw(const Vector3& v)
{
    Fixed yaw = atan2(v.x, v.z) * kDegreesPerRadian;
    if (yaw < Fixed())
        yaw += Fixed(360);
    return yaw;
}

Fixed GetVectorPitch(const Vector3& v)
{
    // Direction, not normalize: a length past 32768 or below raw 256 would
    // not survive it, and only the ratio of the two components matters.
    Fixed pitch;
    if (Abs(v.z) < Abs(v.x)) {
        const Vector3 w = WideVector3(Vector3(v.x, v.y, Fixed())).Direction();
        pitch = atan2(w.y, Abs(w.x));
    } else {
        const Vector3 w = WideVector3(Vector3(Fixed(), v.y, v.z)).Direction();
        pitch = atan2(w.y, Abs(w.z));
    }
    return pitch * kDegreesPerRadian;
}

void CreateLookAtMatrix(Fixed* m, const Vector3& eye, const Vector3& target, const Vector3& up)
{
    const Vector3 f = (target - eye).normalize();
    const Vector3 s = f.cross(up).normalize();
    const Vector3 u = s.cross(f);
    m[0] = s.x;
    m[4] = s.y;
    m[8] = s.z;
    m[1] = u.x;
    m[5] = u.y;
    m[9] = u.z;
    m[2] = -f.x;
    m[6] = -f.y;
    m[10] = -f.z;
    m[12] = m[13] = m[14] = Fixed();
    // WARNING (see the header): -eye in the bottom row, not rotated.
    m[3] = -eye.x;
    m[7] = -eye.y;
    m[11] = -eye.z;
    m[15] = Fixed(1);
}

void ApplyOrientationTurn(u32 orientation)
{
    const GLfixed one = 0x10000;
    switch (orientation) {
    case 1:
        glRotatex(-90 * one, 0, 0, one);
        break;
    case 2:
        glRotatex(90 * one, 0, 0, one);
        break;
    case 3:
        glRotatex(180 * one, 0, 0, one);
        break;
    default:
        break;
    }
}

void ApplyPerspectiveProjection(const Window* window, Fixed fovY, Fixed zNear, Fixed zFar)
{
    // No window, no size to project for: GL is left as the caller had it.
    if (window == nullptr)
        return;
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    const Screen* screen = window->GetScreen();
    ApplyOrientationTurn(screen != nullptr ? screen->m_orientation : 0);

    const Vector2 size = window->GetSize();
    const Fixed aspect = size.x / size.y;
    const Fixed top = zNear * tan(Fixed::FromRaw(fovY.raw >> 1));
    const Fixed bottom = -top;
    glFrustumx((aspect * bottom).raw, (aspect * top).raw, bottom.raw, top.raw, zNear.raw, zFar.raw);
    glMatrixMode(GL_MODELVIEW);
}

}  // namespace bv
