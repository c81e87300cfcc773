/*
 * Resolves one contact between the particles of two hulls. When one particle is fixed, the free
 * one takes the whole push and its reflected normal velocity. When both are free, they split the
 * push by mass and exchange normal velocity as in a one-dimensional impact. When both are fixed,
 * nothing happens.
 */
#include "engine/physics/CollisionResolver.h"

#include "engine/physics/AbstractHull.h"
#include "engine/physics/Particle.h"

namespace bv {

namespace {

Fixed Clamp01(Fixed v)
{
    return Min(Max(v, Fixed()), Fixed(1));
}

Vector3 VelocityOf(const Particle& p)
{
    return p.m_vPosition - p.m_vPrevious;
}

}  // namespace

void CollisionResolver::resolve(AbstractHull& a, AbstractHull& b, Vector3 n, Fixed d)
{
    const Fixed one(1);
    // Elasticities add and frictions multiply, each result clamped to [0, 1]; friction 1 on both
    // hulls gives k 0, which removes all tangential velocity.
    const Fixed e = Clamp01(a.m_tElasticity + b.m_tElasticity);
    const Fixed k = Clamp01(one - a.m_tFriction * b.m_tFriction);
    const Particle& pa = *a.m_pParticle;
    const Particle& pb = *b.m_pParticle;
    const Vector3 vA = VelocityOf(pa);
    const Vector3 vB = VelocityOf(pb);
    const Vector3 nA = vA.project(n);
    const Vector3 nB = vB.project(n);
    const Vector3 tA = vA - nA;
    const Vector3 tB = vB - nB;
    const Vector3 p = n * d;
    const Fixed mA = pa.m_tMass;
    const Fixed mB = pb.m_tMass;
    if (pa.m_bFixed) {
        if (!pb.m_bFixed)
            b.resolveCollision(-p, tB * k - nB * e, n, d, -one);
        return;
    }
    if (pb.m_bFixed) {
        a.resolveCollision(p, tA * k - nA * e, n, d, -one);
        return;
    }
    const Fixed s = mA + mB;
    // The lighter particle moves further: mA 1, mB 3 and p (4,0,0) give pushA (3,0,0) and pushB
    // (-1,0,0).
    const Fixed shareA = mB / s;
    const Fixed shareB = (-mA) / s;
    Vector3 pushA = p * shareA;
    Vector3 pushB = p * shareB;
    // When only one particle is pinned in x, the other one takes the whole x push.
    if (!pa.m_bPinnedX && pb.m_bPinnedX) {
        pushA.x = p.x;
        pushB.x = Fixed();
    } else if (pa.m_bPinnedX && !pb.m_bPinnedX) {
        pushA.x = Fixed();
        pushB.x = -p.x;
    }
    // With e 0 and equal masses, both normal velocities become (nA + nB) / 2.
    const Vector3 velA = (nA * (mA - e * mB) + nB * ((one + e) * mB)) / s + tA * k;
    const Vector3 velB = (nB * (mB - e * mA) + nA * ((one + e) * mA)) / s + tB * k;
    a.resolveCollision(pushA, velA, n, d, -one);
    b.resolveCollision(pushB, velB, n, d, -one);
}

}  // namespace bv
