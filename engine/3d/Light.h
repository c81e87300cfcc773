#pragma once
// The colours of one OpenGL ES fixed-function light, sent to GL with the
// fixed-point light calls. The owner writes the public colours and the
// enabled flag directly and calls Apply after setting up the view the light
// is to be fixed in (GL transforms a light position by the model-view matrix
// current at the call). Game thread only.

#include "engine/foundation/FixedPoint.h"
#include "engine/foundation/Types.h"

namespace bv {

class Light {
public:
    /// GL_LIGHT0 + index: ambient 0.1 (raw 6553) with alpha 1.0, diffuse
    /// white, specular black with alpha 0, enabled.
    explicit Light(u32 index);
    virtual ~Light();

    /// The index given at construction.
    u32 GetId() const;
    /// Disabled: glDisable of the light and nothing else. Otherwise the
    /// ambient, diffuse and specular colours, then glEnable.
    virtual void Apply();

    /// Red, green, blue, alpha.
    Fixed m_ambient[4];
    Fixed m_diffuse[4];
    Fixed m_specular[4];
    /// Not sent to GL and not read.
    Fixed m_reserved[4];
    /// GL_LIGHT0 + index.
    u32 m_light;
    bool m_enabled;
};

}  // namespace bv
