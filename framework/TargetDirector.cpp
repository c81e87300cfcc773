/*
 * Follows a target with the camera: Update eases a stored yaw towards the target's facing by a
 * share of the remaining angle, then rebuilds the camera transform from scratch. GetCameraDir and
 * Draw only read state, giving a level direction from the camera to the point offset from the
 * target and drawing it with the offset and z axis as debug lines. HandleInput forwards to a
 * rotation hook that subclasses may override.
 */
#include "framework/TargetDirector.h"

#include "engine/foundation/ElapsedTime.h"
#include "engine/3d/Camera3D.h"
#include "engine/3d/Quaternion.h"
#include "engine/3d/Transformable.h"
#include "engine/3d/ViewHelpers.h"

#include <GLES/gl.h>

namespace bvfw {

using bv::Fixed;
using bv::Quaternion;
using bv::Vector3;

namespace {

const Vector3 kXAxis(Fixed(1), Fixed(), Fixed());
const Vector3 kYAxis(Fixed(), Fixed(1), Fixed());


}  // namespace

void TargetDirector::HandleInput()
{
    if (m_pCamera != nullptr)
        HandleRotationInput();
}

void TargetDirector::Update(bv::u32 dt)
{
    if (m_pTarget == nullptr || m_pCamera == nullptr)
        return;

    // The target faces along its z axis.
    const Fixed wanted = bv::GetVectorYaw(m_pTarget->GetZAxis());
    // The short way round: 350 to 10 turns +20 through 360.
    Fixed d = wanted - m_yaw;
    if (d > Fixed(180))
        d -= Fixed(360);
    else if (d < Fixed(-180))
        d += Fixed(360);

    // The elapsed ms pass through ClampElapsedMs before scaling; with dt 16, rate 4 and a
    // difference of 20 degrees the step is 20 * 4 * 0.016, about 1.28 degrees.
    const Fixed seconds = Fixed(bv::ClampElapsedMs(dt)) / Fixed(1000);
    Fixed step = d * m_turnRate * seconds;
    // Never past the wanted yaw: a long frame lands on it exactly.
    if (bv::AbsRaw(step) >= bv::AbsRaw(d))
        step = d;

    // A step never exceeds the adjusted difference, so one turn either way brings the yaw back
    // within range.
    m_yaw += step;
    if (m_yaw > Fixed(360))
        m_yaw -= Fixed(360);
    else if (m_yaw < Fixed())
        m_yaw += Fixed(360);

    // Clearing first applies yaw and pitch afresh rather than on top of last frame's; the pitch
    // turns about the already-yawed x axis and the offset moves in that turned frame.
    m_pCamera->ClearRotation();
    m_pCamera->SetPosition(m_pTarget->GetPosition());
    m_pCamera->RotateLocal(Quaternion(kYAxis, -m_yaw));
    m_pCamera->RotateLocal(Quaternion(kXAxis, m_pitch));
    m_pCamera->MoveLocal(m_offset);
}

void TargetDirector::GetCameraDir(Vector3& cameraDirection, Vector3& offsetDirection) const
{
    // Without a camera the direction is taken from the origin.
    const Vector3 cameraPosition = m_pCamera != nullptr ? m_pCamera->GetTransformable().GetPosition() : Vector3();
    if (m_pTarget != nullptr) {
        offsetDirection = m_pTarget->GetWorldMatrix().FastTransformNormal(m_offset);
        cameraDirection = (m_pTarget->GetPosition() + offsetDirection) - cameraPosition;
    } else {
        offsetDirection = m_offset;
        cameraDirection = offsetDirection - cameraPosition;
    }
    // A camera exactly at the aimed point gives a zero vector, replaced by -z before levelling.
    if (cameraDirection == Vector3())
        cameraDirection = Vector3(Fixed(), Fixed(), Fixed(-1));
    cameraDirection.y = Fixed();
    // A zero vector normalises to zero (1.0 / 0 wraps to 0 in 16.16).
    cameraDirection = cameraDirection.normalize();
}

void TargetDirector::Draw() const
{
    if (m_pTarget == nullptr)
        return;
    Vector3 cameraDirection;
    Vector3 offsetDirection;
    GetCameraDir(cameraDirection, offsetDirection);

    const Vector3& from = m_pTarget->GetPosition();
    const Vector3 ends[3] = {from + offsetDirection, from + cameraDirection, from + m_pTarget->GetZAxis()};
    // 0x10000 is 1.0 in GL_FIXED, so colour i has only component i at full.
    const GLfixed one = 0x10000;
    glEnableClientState(GL_VERTEX_ARRAY);
    for (int i = 0; i < 3; ++i) {
        const Vector3 line[2] = {from, ends[i]};
        glColor4x(i == 0 ? one : 0, i == 1 ? one : 0, i == 2 ? one : 0, one);
        // Stride 12 is three 4-byte GLfixed values per vertex, matching a Vector3 of three 16.16
        // components.
        glVertexPointer(3, GL_FIXED, 12, line);
        glDrawArrays(GL_LINES, 0, 2);
    }
    glDisableClientState(GL_VERTEX_ARRAY);
}

}  // namespace bvfw
