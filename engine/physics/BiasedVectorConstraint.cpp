/*
 * Moves only the second particle toward the first particle's position plus the offset. The first
 * particle is never moved.
 */
#include "engine/physics/BiasedVectorConstraint.h"

#include "engine/physics/Particle.h"

namespace bv {

BiasedVectorConstraint::BiasedVectorConstraint(Particle& first, Particle& second, Fixed stiffness)
    : VectorConstraint(first, second, stiffness)
{
}

BiasedVectorConstraint::BiasedVectorConstraint(Particle& first, Particle& second, const Vector3& offset,
                                               Fixed stiffness)
    : VectorConstraint(first, second, offset, stiffness)
{
}

void BiasedVectorConstraint::resolve()
{
    const Vector3 d = m_vOffset + m_pFirst->m_vPosition - m_pSecond->m_vPosition;
    // d is the gap between the second particle and first + offset. When that gap is longer than
    // the offset itself it is closed in one step; otherwise only the stiffness fraction of it is
    // closed, so 0.25 closes a quarter.
    if (d.magnitudeSquared() > m_vOffset.magnitudeSquared())
        m_pSecond->m_vPosition += d;
    else
        m_pSecond->m_vPosition += d * m_tStiffness;
}

}  // namespace bv
