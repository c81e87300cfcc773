/*
 * Resets and integrates particles and draws them as debug points, using a helper that turns a
 * colour word into overlay fractions.
 */
#include "engine/physics/Particle.h"

#include "engine/graphics/Camera.h"
#include "engine/graphics/DebugOverlay.h"

namespace bv {

Vector3 DebugColourFromWord(u32 colour)
{
    // (byte << 32) / (255 << 16): the fraction byte / 255 in 16.16, rounded down.
    const auto channel = [](u32 byte) { return Fixed::FromRaw(s32((u64(byte) << 32) / (255u << 16))); };
    // Byte 255 gives exactly 1.0; byte 128 gives raw 32896, about 0.502.
    return Vector3(channel((colour >> 24) & 0xFFu), channel((colour >> 16) & 0xFFu), channel((colour >> 8) & 0xFFu));
}

void Particle::Reset()
{
    m_vLastFree = Vector3();
    m_vPrevious = Vector3();
    m_vAcceleration = Vector3();
    m_tMass = Fixed(1);
    m_tInverseMass = Fixed(1);
    m_bFixed = false;
    // Starting as moved lets the hull be projected on its first pass.
    m_bMoved = true;
    m_bPinnedX = false;
    m_vPosition = Vector3();
}

void Particle::update(Fixed t2, Fixed damping)
{
    // A fixed particle drops its acceleration and keeps both its position and its previous
    // position.
    if (m_bFixed) {
        m_vAcceleration = Vector3();
        return;
    }
    const Vector3 p = m_vPosition;
    m_vAcceleration *= t2;
    // A Verlet step scaled by damping: x 10, previous 8, no acceleration and damping 1 give 12,
    // and damping 0.5 gives 11.
    m_vPosition.x += damping * (m_vPosition.x - m_vPrevious.x + m_vAcceleration.x);
    m_vPosition.y += damping * (m_vPosition.y - m_vPrevious.y + m_vAcceleration.y);
    m_vPosition.z += damping * (m_vPosition.z - m_vPrevious.z + m_vAcceleration.z);
    m_vPrevious = p;
    m_vAcceleration = Vector3();
    // Depth alone does not count as moving.
    if (m_vPosition.x != p.x || m_vPosition.y != p.y)
        m_bMoved = true;
}

void Particle::Draw(const Vector2&, u32 colour)
{
    if (DebugOverlay::sm_pInstance == nullptr)
        return;
    DebugOverlay::sm_pInstance->AddPoint(false, m_vPosition, Camera::s_pCurrentCamera, DebugColourFromWord(colour), 1);
}

}  // namespace bv
