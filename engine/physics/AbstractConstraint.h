#pragma once
// Ties two particles together; the physics engine calls resolve once in
// every relaxation pass of its step. The base demands nothing. Not owned by
// the engine: the owner removes it before deleting it.

#include "engine/foundation/FixedPoint.h"
#include "engine/foundation/Types.h"
#include "engine/foundation/Vector2.h"

namespace bv {

struct Particle;

class AbstractConstraint {
public:
    AbstractConstraint() : m_tStiffness(), m_pFirst(nullptr), m_pSecond(nullptr) {}
    AbstractConstraint(Particle* first, Particle* second, Fixed stiffness)
        : m_tStiffness(stiffness), m_pFirst(first), m_pSecond(second)
    {
    }
    virtual ~AbstractConstraint() {}

    virtual void resolve() {}
    virtual void Draw(const Vector2&, u32) {}

    /// Fraction of the correction applied per resolve.
    Fixed m_tStiffness;
    Particle* m_pFirst;
    Particle* m_pSecond;
};

}  // namespace bv
