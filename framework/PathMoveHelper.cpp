/*
 * Drives a character's target position each update. While approaching, it steps straight toward
 * the path start, minus the offset, by one speed length per update. After that it samples the path
 * at a parameter built from distance covered, speed and curvature, and stores the position,
 * direction, angle and distance it reads back. Reset clears the path, so a path must be set again
 * before movement resumes.
 */
#include "framework/PathMoveHelper.h"

#include "engine/foundation/Path.h"
#include "framework/PlatformerCharacter.h"

namespace bvfw {

PathMoveHelper::PathMoveHelper(PlatformerCharacter& character)
    : m_pCharacter(&character), m_bAtEnd(false), m_pPath(nullptr), m_bApproaching(true)
{
}

void PathMoveHelper::Reset()
{
    m_vTargetPosition = bv::Vector3();
    m_bApproaching = true;
    const bv::Vector3 at = m_pCharacter->GetPosition();
    m_vPathPosition = bv::Vector2(at.x, at.y);
    m_vPathDirection = bv::Vector2(bv::Fixed(int(m_pCharacter->GetFacing())), bv::Fixed());
    m_tAngle = bv::Fixed();
    m_tDistance = bv::Fixed();
    m_bAtEnd = false;
    m_vStartPoint = bv::Vector2();
    m_pPath = nullptr;
}

void PathMoveHelper::Update(bv::u32)
{
    // A path is needed; Reset clears it until the owner gives one again.
    if (m_pPath == nullptr)
        return;
    if (m_bApproaching) {
        const bv::Vector3 at = m_pCharacter->GetPosition();
        m_vStartPoint = m_pPath->Interpolate(bv::Fixed());
        // d points from the character's offset position to the path start; stepping only while the
        // speed is below its length keeps the step from overshooting.
        const bv::Vector2 d = m_vStartPoint - bv::Vector2(at.x, at.y) - m_vOffset;
        if (m_tSpeed < d.magnitude()) {
            const bv::Vector2 step = d.normalize() * m_tSpeed;
            m_vTargetPosition = at + bv::Vector3(step.x, step.y, bv::Fixed());
            return;
        }
        // Within one step: onto the path in this same update.
        m_bApproaching = false;
    }
    // Once the end is reached the parameter stays at 1, so the end position is held.
    const bv::Fixed t = m_bAtEnd ? bv::Fixed(1) : GetCurveParameter();
    const bv::Vector2 kept = m_vPathPosition;
    m_pPath->Interpolate(t, m_vPathPosition, m_vPathDirection, m_tAngle, m_tDistance);
    m_vLastStep = m_vPathPosition - kept;
    const bv::Vector2 target = m_vPathPosition - m_vOffset;
    m_vTargetPosition = bv::Vector3(target.x, target.y, bv::Fixed());
    if (t >= bv::Fixed(1))
        m_bAtEnd = true;
}

bv::Fixed PathMoveHelper::GetCurveParameter()
{
    const bv::Fixed length = m_pPath != nullptr ? m_pPath->GetArcLength() : bv::Fixed();
    if (length.raw == 0)
        return bv::Fixed();
    const bv::Fixed quarter = bv::Fixed::FromRaw(m_tSpeed.raw >> 2);
    const bv::Fixed threeQuarters = bv::Fixed::FromRaw((bv::Fixed(3) * m_tSpeed).raw >> 2);
    // Example: speed 8 gives a quarter of 2 and three quarters of 6; with angle 45, distance 10
    // and length 100 this is (10 + 2 + 6 × 45 / 90) / 100 = 0.15.
    return (m_tDistance + quarter + threeQuarters * bv::Abs(m_tAngle) / bv::Fixed(90)) / length;
}

}  // namespace bvfw
