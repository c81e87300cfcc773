#pragma once
// A stick that only pulls, and only while longer than its rest length.

#include "engine/foundation/Vector3.h"
#include "engine/physics/AbstractConstraint.h"

namespace bv {

class RopeConstraint : public AbstractConstraint {
public:
    RopeConstraint(Particle& first, Particle& second);
    RopeConstraint(Particle& first, Particle& second, Fixed length);

    void resolve() override;
    /// Draws nothing (not the virtual Draw).
    void Draw(const Vector2&) {}
    using AbstractConstraint::Draw;
    bool checkForIllegalParticlesLocation() const;

    Fixed m_tRestLength;
    Vector3 m_vDelta;
    Fixed m_tLength;
};

}  // namespace bv
