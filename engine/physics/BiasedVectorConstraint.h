#pragma once
// Drags only the second particle towards first + offset: a quarter of the
// way at stiffness 0.25, or all the way when it is off by more than the
// offset's length. Fixed flags and masses are not consulted.

#include "engine/physics/VectorConstraint.h"

namespace bv {

class BiasedVectorConstraint : public VectorConstraint {
public:
    BiasedVectorConstraint(Particle& first, Particle& second, Fixed stiffness);
    BiasedVectorConstraint(Particle& first, Particle& second, const Vector3& offset, Fixed stiffness);

    void resolve() override;
};

}  // namespace bv
