/*
 * A spring between two particles, whose rest length can move step by step toward a target while
 * its correction is scaled by stiffness.
 */
#include "engine/physics/SpringConstraint.h"

#include "engine/physics/Particle.h"

namespace bv {

SpringConstraint::SpringConstraint(Particle& first, Particle& second, Fixed stiffness)
    : AbstractConstraint(&first, &second, stiffness),
      m_tRestLength(),
      m_vDelta(first.m_vPosition - second.m_vPosition),
      m_tLength(),
      m_bGliding(false),
      m_tTargetRestLength(),
      m_tGlideStep(0.5)
{
    // With no length given, the rest length is the distance at construction.
    m_tRestLength = m_vDelta.magnitude();
}

SpringConstraint::SpringConstraint(Particle& first, Particle& second, Fixed stiffness, Fixed restLength)
    : AbstractConstraint(&first, &second, stiffness),
      m_tRestLength(restLength),
      m_vDelta(),
      m_tLength(),
      m_bGliding(false),
      m_tTargetRestLength(),
      m_tGlideStep(0.5)
{
}

void SpringConstraint::resolve()
{
    // Two fixed particles cannot move, so resolve does nothing, and the glide does not advance
    // either.
    if (m_pFirst->m_bFixed && m_pSecond->m_bFixed)
        return;
    // With rest 3, target 4 and step 0.5: first pass 3.5, where the remaining 0.5 is not inside
    // the window; second pass 4.0, which snaps and stops gliding. An overshoot such as 3.8 to 4.3
    // also snaps back to 4.
    if (m_bGliding) {
        if (m_tRestLength < m_tTargetRestLength)
            m_tRestLength += m_tGlideStep;
        else
            m_tRestLength -= m_tGlideStep;
        const Fixed left = m_tTargetRestLength - m_tRestLength;
        if (left > -m_tGlideStep && left < m_tGlideStep) {
            m_tRestLength = m_tTargetRestLength;
            m_bGliding = false;
        }
    }
    const Fixed ratio = Measure(*m_pFirst, *m_pSecond, m_tRestLength, m_vDelta, m_tLength);
    // Scaled by stiffness, unlike StickConstraint, which applies the unscaled product.
    Apply(*m_pFirst, *m_pSecond, (m_vDelta * ratio) * m_tStiffness);
}

void SpringConstraint::Draw(const Vector2&, u32 colour)
{
    DrawLine(colour);
}

bool SpringConstraint::checkForIllegalParticlesLocation() const
{
    // Only x and y are compared; z is ignored.
    return m_pFirst->m_vPosition.x != m_pSecond->m_vPosition.x || m_pFirst->m_vPosition.y != m_pSecond->m_vPosition.y;
}

}  // namespace bv
