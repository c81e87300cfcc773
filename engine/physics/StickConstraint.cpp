/*
 * A rigid distance constraint: each resolve measures the pair and applies the whole correction.
 */
#include "engine/physics/StickConstraint.h"

#include "engine/physics/Particle.h"

namespace bv {

StickConstraint::StickConstraint(Particle& first, Particle& second)
    : AbstractConstraint(&first, &second, Fixed()),
      m_tRestLength(),
      m_vDelta(first.m_vPosition - second.m_vPosition),
      m_tLength()
{
    m_tRestLength = m_vDelta.magnitude();
}

StickConstraint::StickConstraint(Particle& first, Particle& second, Fixed length)
    : AbstractConstraint(&first, &second, Fixed()), m_tRestLength(length), m_vDelta(), m_tLength()
{
}

void StickConstraint::resolve()
{
    // Both fixed: nothing can move, so skip.
    if (m_pFirst->m_bFixed && m_pSecond->m_bFixed)
        return;
    const Fixed ratio = Measure(*m_pFirst, *m_pSecond, m_tRestLength, m_vDelta, m_tLength);
    // No stiffness factor: the correction is applied in full on every pass.
    Apply(*m_pFirst, *m_pSecond, m_vDelta * ratio);
}

void StickConstraint::Draw(const Vector2&, u32 colour)
{
    DrawLine(colour);
}

bool StickConstraint::checkForIllegalParticlesLocation() const
{
    // Returns true when the positions differ in x or y, whatever z is.
    return m_pFirst->m_vPosition.x != m_pSecond->m_vPosition.x || m_pFirst->m_vPosition.y != m_pSecond->m_vPosition.y;
}

}  // namespace bv
