#include "framework/FlyThroughDirector.h"

#include "engine/3d/Camera3D.h"
#include "engine/3d/Quaternion.h"
#include "engine/foundation/Vector3.h"
#include "engine/input/Controller.h"

namespace bvfw {

using bv::Fixed;
using bv::Quaternion;
using bv::Vector3;

namespace {

const Vector3 kXAxis(Fixed(1), Fixed(), Fixed());
const Vector3 kYAxis(Fixed(), Fixed(1), Fixed());

}  // namespace

void FlyThroughDirector::HandleInput()
{
    if (m_pCamera == nullptr)
        return;
    HandleRotationInput();
    HandleTranslationInput();
}

void FlyThroughDirector::HandleTranslationInput()
{
    if (m_pController == nullptr || m_pCamera == nullptr)
        return;

    struct Move {
        bv::u32 button;
        int x, y, z;
    };
    // Applied in this order, one move per held button.
    static const Move kMoves[] = {
        {0x02, 0, 0, 1},   // down
        {0x01, 0, 0, -1},  // up
        {0x04, 1, 0, 0},   // right
        {0x08, -1, 0, 0},  // left
        {0x10, 0, 1, 0},   // A
        {0x20, 0, -1, 0},  // B
    };
    const bv::u32 held = m_pController->GetHeldButtons(0xFFFFFFFFu);
    const bool world = (held & 0x40) != 0;  // left shoulder
    for (const Move& move : kMoves) {
        if ((held & move.button) == 0)
            continue;
        // Times +-1.0 and 0: exact.
        const Vector3 v = Vector3(Fixed(move.x), Fixed(move.y), Fixed(move.z)) * m_moveStep;
        if (world)
            m_pCamera->MoveWorld(v);
        else
            m_pCamera->MoveLocal(v);
    }
}

void FlyThroughDirector::HandleRotationInput()
{
    if (m_pTouches == nullptr || m_pTouches->empty() || m_pCamera == nullptr)
        return;
    const bv::Screen::MultiTouchState& touch = m_pTouches->front();
    if (touch.triggered) {
        m_lastTouchPosition = touch.current;
        return;
    }
    if (!touch.pressed || touch.current == m_lastTouchPosition)
        return;
    const bv::Vector2 delta = (touch.current - m_lastTouchPosition) * m_turnFactor;
    m_lastTouchPosition = touch.current;

    if (m_bFreeRotation) {
        if (delta.y.raw != 0)
            m_pCamera->RotateLocal(Quaternion(kXAxis, delta.y));
        if (delta.x.raw != 0)
            m_pCamera->RotateLocal(Quaternion(kYAxis, delta.x));
        return;
    }

    m_pitch += delta.y;
    m_yaw += delta.x;
    m_pitch = bv::Max(Fixed(-90), bv::Min(Fixed(90), m_pitch));
    m_pCamera->SetRotation(Quaternion(kXAxis, Fixed()));
    m_pCamera->RotateLocal(Quaternion(kXAxis, m_pitch));
    // The yaw axis is the world's up seen from the camera's own frame (the
    // view matrix), so the turn stays level however far the camera is pitched.
    const Vector3 up = m_pCamera->GetTransformable().GetInverseMatrix().FastTransformNormal(kYAxis);
    m_pCamera->RotateLocal(Quaternion(up, m_yaw));
}

}  // namespace bvfw
