/*
 * Helpers shared by constraints: Measure gives the relative stretch, Apply shares a correction
 * between the particles by mass, and DrawLine draws the tie.
 */
#include "engine/physics/AbstractConstraint.h"

#include "engine/graphics/Camera.h"
#include "engine/graphics/DebugOverlay.h"
#include "engine/physics/Particle.h"

namespace bv {

void AbstractConstraint::Apply(Particle& first, Particle& second, const Vector3& c)
{
    if (first.m_bFixed) {
        if (!second.m_bFixed)
            second.m_vPosition += c;
        return;
    }
    if (second.m_bFixed) {
        first.m_vPosition -= c;
        return;
    }
    // Masses 1 and 3 with c (4, 0, 0): first moves by -3 and second by +1, so the lighter particle
    // moves further.
    const Fixed inv = Fixed(1) / (first.m_tMass + second.m_tMass);
    first.m_vPosition -= c * second.m_tMass * inv;
    second.m_vPosition += c * first.m_tMass * inv;
}

Fixed AbstractConstraint::Measure(const Particle& first, const Particle& second, Fixed rest, Vector3& delta,
                                  Fixed& length)
{
    delta = first.m_vPosition - second.m_vPosition;
    length = delta.magnitude();
    if (length.raw == 0) {
        // Coincident particles separate vertically rather than divide by zero.
        length = Fixed(1);
        delta = Vector3(Fixed(), Fixed(1), Fixed());
    }
    // Length 10 at rest 8 gives 0.2; a compressed pair gives a negative ratio.
    return (length - rest) / length;
}

void AbstractConstraint::DrawLine(u32 colour) const
{
    DebugOverlay* overlay = DebugOverlay::sm_pInstance;
    // Nothing is drawn without a debug overlay.
    if (overlay == nullptr)
        return;
    overlay->AddLine(false, m_pFirst->m_vPosition, m_pSecond->m_vPosition, Camera::s_pCurrentCamera,
                     DebugColourFromWord(colour), 1);
}

}  // namespace bv
