/*
 * Keeps a rotated rectangle centred on and turned along the line between two particles. Each
 * collide call refreshes the axes from the particles before testing. Collision pushes go to the
 * free particles rather than to one body.
 */
#include "engine/physics/TumbleRectangleHull.h"

#include "engine/foundation/Trigonometry.h"
#include "engine/physics/Particle.h"

namespace bv {

TumbleRectangleHull::TumbleRectangleHull(Particle* first, Particle* second, Fixed width, Fixed height,
                                         Fixed elasticity, Fixed friction, CollisionNotifier* notifier,
                                         RTTIBase* owner, Fixed depth)
    : RotateRectHull(first, width, height, elasticity, friction, notifier, owner, depth), m_pSecondParticle(second)
{
    // Angle zero gives axis X (1,0) and Y (0,1) until the first update.
    setAxes(Fixed());
}

Vector3 TumbleRectangleHull::getPosition() const
{
    const Fixed half(0.5);
    const Vector3 s = m_pParticle->m_vPosition + m_pSecondParticle->m_vPosition;
    // First (0,0,0) and second (4,2,0) give a centre of (2,1,0).
    return Vector3(s.x * half, s.y * half, s.z * half);
}

Fixed TumbleRectangleHull::getZRotation()
{
    const Vector3& a = m_pParticle->m_vPosition;
    const Vector3& b = m_pSecondParticle->m_vPosition;
    // First (0,0) and second (0,5) give atan2(5,0), a quarter turn.
    return atan2(b.y - a.y, b.x - a.x);
}

void TumbleRectangleHull::getDelta(Vector2& out)
{
    const Vector3 d = m_pSecondParticle->m_vPosition - m_pParticle->m_vPosition;
    out = Vector2(d.x, d.y);
}

void TumbleRectangleHull::getDelta(Vector3& out)
{
    out = m_pSecondParticle->m_vPosition - m_pParticle->m_vPosition;
}

void TumbleRectangleHull::update()
{
    // Stored so that callers can read the last angle applied.
    m_tRotation = getZRotation();
    setAxes(m_tRotation);
}

void TumbleRectangleHull::resolveCollision(Vector3 push, Vector3 velocity, Vector3, Fixed, Fixed)
{
    Particle* const particles[2] = {m_pParticle, m_pSecondParticle};
    for (Particle* p : particles) {
        // A fixed particle is neither pushed nor given the velocity.
        if (p->m_bFixed)
            continue;
        p->m_vPosition += push;
        // Previous is set so that the implied velocity equals velocity; normal, depth and factor
        // are not used.
        p->m_vPrevious = p->m_vPosition - velocity;
    }
}

CollisionInfo TumbleRectangleHull::collide(AbstractHull& other)
{
    update();
    // The axes must follow the particles before the other hull's test reads them.
    return other.collide(*this);
}

CollisionInfo TumbleRectangleHull::collide(RectangleHull& other)
{
    update();
    return RectangleHull::collide(other);
}

CollisionInfo TumbleRectangleHull::collide(CircleHull& other)
{
    update();
    return RectangleHull::collide(other);
}

bool TumbleRectangleHull::intersectsRay(Vector3, Vector3, Vector3&)
{
    // Ray tests never hit this hull.
    return false;
}

}  // namespace bv
