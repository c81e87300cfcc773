#pragma once
// Keeps second - first at a fixed offset, stiffness times the error per pass.

#include "engine/foundation/Vector3.h"
#include "engine/physics/AbstractConstraint.h"

namespace bv {

class VectorConstraint : public AbstractConstraint {
public:
    /// The offset is the particles' current one.
    VectorConstraint(Particle& first, Particle& second, Fixed stiffness);
    VectorConstraint(Particle& first, Particle& second, const Vector3& offset, Fixed stiffness);

    void resolve() override;
    /// Draws nothing (not the virtual Draw).
    void Draw(const Vector2&) {}
    using AbstractConstraint::Draw;
    Fixed getZRotation() const { return Fixed(); }
    Vector3 getCenter() const;

    /// Wanted second position minus first position.
    Vector3 m_vOffset;
};

}  // namespace bv
