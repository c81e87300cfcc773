/*
 * Base hull bound to one particle: its projections are the empty interval at 0, its z extent is
 * the particle's z plus and minus the half depth, its edges are the particle position, and
 * resolveCollision moves the particle. Notifiers form a singly linked list threaded through their
 * m_pNext, newest first.
 */
#include "engine/physics/AbstractHull.h"

#include "engine/physics/CollisionNotifier.h"
#include "engine/physics/Particle.h"

namespace bv {

// The default half depth is 500 as given; the other constructor and Initialize store the depth
// through HalfByShift.
AbstractHull::AbstractHull()
    : m_pParticle(nullptr),
      m_bCollidable(true),
      m_tFriction(),
      m_tElasticity(),
      m_tHalfDepth(Fixed(500)),
      m_pNotifiers(nullptr),
      m_pOwner(nullptr),
      m_pResolveHandler(nullptr),
      m_bChanged(true),
      m_bCollided(false),
      m_bNotifying(false),
      m_bSameOwnerCollidable(false)
{
}

AbstractHull::AbstractHull(Particle* particle, Fixed elasticity, Fixed friction, CollisionNotifier* notifier,
                           RTTIBase* owner, Fixed depth, bool sameOwnerCollidable)
    : m_pParticle(particle),
      m_bCollidable(true),
      m_tFriction(friction),
      m_tElasticity(elasticity),
      m_tHalfDepth(HalfByShift(depth)),
      m_pNotifiers(notifier),
      m_pOwner(owner),
      m_pResolveHandler(nullptr),
      m_bChanged(true),
      m_bCollided(false),
      m_bNotifying(false),
      m_bSameOwnerCollidable(sameOwnerCollidable)
{
}

void AbstractHull::Initialize(Particle* particle, Fixed elasticity, Fixed friction, CollisionNotifier* notifier,
                              RTTIBase* owner, Fixed depth, bool sameOwnerCollidable)
{
    m_pParticle = particle;
    m_tElasticity = elasticity;
    m_tFriction = friction;
    m_pOwner = owner;
    m_bSameOwnerCollidable = sameOwnerCollidable;
    m_tHalfDepth = HalfByShift(depth);
    if (notifier != nullptr)
        AddNotifier(notifier);
    m_pResolveHandler = nullptr;
    m_bCollided = false;
    // A hull that was collidable already was projected as such: nothing changed.
    m_bChanged = !m_bCollidable;
    m_bCollidable = true;
}

// Any axis gives [0, 0] here; GetProjectionX and GetProjectionY ask along the unit axes.
Interval AbstractHull::getProjection(const Vector2&) const
{
    return Interval{Fixed(), Fixed()};
}

Interval AbstractHull::GetProjectionX() const
{
    return getProjection(Vector2(Fixed(1), Fixed()));
}

Interval AbstractHull::GetProjectionY() const
{
    return getProjection(Vector2(Fixed(), Fixed(1)));
}

Interval AbstractHull::GetProjectionZ() const
{
    const Fixed z = m_pParticle->m_vPosition.z;
    // For z 10 and half depth 250: [-240, 260].
    return Interval{z - m_tHalfDepth, z + m_tHalfDepth};
}

Vector3 AbstractHull::getPosition() const
{
    return m_pParticle->m_vPosition;
}

void AbstractHull::resolveCollision(Vector3 push, Vector3 velocity, Vector3, Fixed, Fixed)
{
    Particle& p = *m_pParticle;
    // A fixed particle is never pushed.
    if (p.m_bFixed)
        return;
    const Vector3 before = p.m_vPosition;
    // The push moves both the position and the previous position, so the implied step is kept;
    // m_bMoved is set only when the position actually changed.
    p.m_vPosition += push;
    p.m_vPrevious += push;
    if (p.m_vPosition != before)
        p.m_bMoved = true;
    // Previous is reset so that position minus previous equals the given velocity at the next
    // step.
    p.m_vPrevious = p.m_vPosition - velocity;
}

// Each edge is the particle's position, so the base hull's bounds collapse to a point.
Fixed AbstractHull::GetLeft()
{
    return getPosition().x;
}

Fixed AbstractHull::GetTop()
{
    return getPosition().y;
}

Fixed AbstractHull::GetRight()
{
    return getPosition().x;
}

Fixed AbstractHull::GetBottom()
{
    return getPosition().y;
}

void AbstractHull::AddNotifier(CollisionNotifier* n)
{
    // Pushed at the head; there is no check for a notifier already listed.
    n->m_pNext = m_pNotifiers;
    m_pNotifiers = n;
}

void AbstractHull::RemoveNotifier(CollisionNotifier* n)
{
    // Unlinks the first match only; a notifier not in the list leaves it unchanged, and the
    // removed one keeps its m_pNext.
    if (m_pNotifiers == nullptr)
        return;
    if (m_pNotifiers == n) {
        m_pNotifiers = n->m_pNext;
        return;
    }
    // Compares each link's successor, so that the predecessor can be relinked.
    for (CollisionNotifier* p = m_pNotifiers; p->m_pNext != nullptr; p = p->m_pNext) {
        if (p->m_pNext == n) {
            p->m_pNext = n->m_pNext;
            return;
        }
    }
}

}  // namespace bv
