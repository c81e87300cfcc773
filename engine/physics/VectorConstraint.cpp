/*
 * Holds a particle pair at a fixed vector offset, second minus first, with a special case when
 * exactly one particle is pinned in x.
 */
#include "engine/physics/VectorConstraint.h"

#include "engine/physics/Particle.h"

namespace bv {

VectorConstraint::VectorConstraint(Particle& first, Particle& second, Fixed stiffness)
    : AbstractConstraint(&first, &second, stiffness), m_vOffset(second.m_vPosition - first.m_vPosition)
{
}

VectorConstraint::VectorConstraint(Particle& first, Particle& second, const Vector3& offset, Fixed stiffness)
    : AbstractConstraint(&first, &second, stiffness), m_vOffset(offset)
{
}

Vector3 VectorConstraint::getCenter() const
{
    // The midpoint of the two particles.
    return (m_pFirst->m_vPosition + m_pSecond->m_vPosition) / Fixed(2);
}

void VectorConstraint::resolve()
{
    Particle& a = *m_pFirst;
    Particle& b = *m_pSecond;
    if (a.m_bFixed && b.m_bFixed)
        return;
    // Offset (2,0,0), a at 0, b at (3,0,0) and stiffness 1 give c = (-1,0,0).
    const Vector3 c = (m_vOffset + a.m_vPosition - b.m_vPosition) * m_tStiffness;
    // The general path covers the cases where one particle is fixed or both share a pin state.
    if (a.m_bFixed || b.m_bFixed || a.m_bPinnedX == b.m_bPinnedX) {
        Apply(a, b, c);
        return;
    }
    // One pinned in x: the other takes the whole x correction, y is shared
    // by mass, z is left alone.
    if (a.m_bPinnedX)
        b.m_vPosition.x += c.x;
    else
        a.m_vPosition.x -= c.x;
    // The two masses must not sum to zero here.
    const Fixed inv = Fixed(1) / (a.m_tMass + b.m_tMass);
    a.m_vPosition.y -= c.y * b.m_tMass * inv;
    b.m_vPosition.y += c.y * a.m_tMass * inv;
}

}  // namespace bv
