#pragma once
// A light at a position (w = 1.0).

#include "engine/3d/Light.h"

namespace bv {

class PointLight : public Light {
public:
    /// Position (0, 0, 0, 1.0).
    explicit PointLight(u32 index);

    /// When enabled, GL_POSITION first; then the colours.
    void Apply() override;

    /// x, y, z, w.
    Fixed m_position[4];
};

}  // namespace bv
