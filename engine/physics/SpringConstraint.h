#pragma once
// A soft stick: corrects the stiffness's fraction of the error per pass. Its
// rest length glides to m_tTargetRestLength by m_tGlideStep per resolve
// while its owner keeps m_bGliding set.

#include "engine/foundation/Vector3.h"
#include "engine/physics/AbstractConstraint.h"

namespace bv {

class SpringConstraint : public AbstractConstraint {
public:
    SpringConstraint(Particle& first, Particle& second, Fixed stiffness);
    SpringConstraint(Particle& first, Particle& second, Fixed stiffness, Fixed restLength);

    void resolve() override;
    void Draw(const Vector2& offset, u32 colour) override;
    bool checkForIllegalParticlesLocation() const;
    Fixed getZRotation() const { return Fixed(); }

    Fixed m_tRestLength;
    Vector3 m_vDelta;
    Fixed m_tLength;
    bool m_bGliding;
    Fixed m_tTargetRestLength;
    Fixed m_tGlideStep;
};

}  // namespace bv
