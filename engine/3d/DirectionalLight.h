#pragma once
// A light from a direction: the vector points toward the light, and w = 0
// makes GL treat it as a direction.

#include "engine/3d/Light.h"

namespace bv {

class DirectionalLight : public Light {
public:
    /// Direction (0, 0, 0, 0).
    explicit DirectionalLight(u32 index);

    /// When enabled, GL_POSITION with the direction first; then the colours.
    void Apply() override;

    /// x, y, z, w.
    Fixed m_direction[4];
};

}  // namespace bv
