#pragma once
// Ties two particles together; the physics engine calls resolve once in
// every relaxation pass of its step. The base demands nothing. Not owned by
// the engine: the owner removes it before deleting it.

#include "engine/foundation/FixedPoint.h"
#include "engine/foundation/Types.h"
#include "engine/foundation/Vector2.h"
#include "engine/foundation/Vector3.h"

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

protected:
    /// Both fixed: nothing. One fixed: the other takes all of c (second
    /// += c, first -= c). Both free: first -= c mB / (mA + mB), second +=
    /// c mA / (mA + mB), the reciprocal of the mass sum taken once.
    static void Apply(Particle& first, Particle& second, const Vector3& c);
    /// delta = first - second and its length; a zero length becomes 1.0 with
    /// delta (0, 1.0, 0). Returns (length - rest) / length.
    static Fixed Measure(const Particle& first, const Particle& second, Fixed rest, Vector3& delta, Fixed& length);
    /// A debug line between the particles in the colour word's RGB.
    void DrawLine(u32 colour) const;

public:
    /// Fraction of the correction applied per resolve.
    Fixed m_tStiffness;
    Particle* m_pFirst;
    Particle* m_pSecond;
};

}  // namespace bv
