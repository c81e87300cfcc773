#pragma once
// Particles and owners for physics tests.

#include "engine/foundation/FixedPoint.h"
#include "engine/foundation/Vector3.h"
#include "engine/physics/Particle.h"

namespace bvtest {

/// A reset particle resting at (x, y, z).
inline bv::Particle ParticleAt(bv::Fixed x, bv::Fixed y, bv::Fixed z = bv::Fixed())
{
    bv::Particle p;
    p.Reset();
    p.m_vPosition = bv::Vector3(x, y, z);
    p.m_vPrevious = p.m_vPosition;
    return p;
}

/// A particle at at moving by v per step.
inline bv::Particle Moving(bv::Vector3 at, bv::Vector3 v)
{
    bv::Particle p = ParticleAt(at.x, at.y, at.z);
    p.m_vPrevious = at - v;
    return p;
}

}  // namespace bvtest
