#pragma once
// Keeps two particles at a fixed distance, correcting the full error each
// pass. The two particles' masses must not sum to zero when both are free.

#include "engine/foundation/Vector3.h"
#include "engine/physics/AbstractConstraint.h"

namespace bv {

class StickConstraint : public AbstractConstraint {
public:
    /// The rest length is the particles' current distance.
    StickConstraint(Particle& first, Particle& second);
    StickConstraint(Particle& first, Particle& second, Fixed length);

    void resolve() override;
    /// A line between the particles; alpha and the offset are not used.
    void Draw(const Vector2& offset, u32 colour) override;
    /// The positions differ in x or in y.
    bool checkForIllegalParticlesLocation() const;

    Fixed m_tRestLength;
    /// first - second, as the last resolve measured it.
    Vector3 m_vDelta;
    Fixed m_tLength;
};

}  // namespace bv
