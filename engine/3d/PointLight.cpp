/*
 * Places a GL light at a point (w = 1.0); when enabled, GL_POSITION is sent before the base
 * colours.
 */
#include "engine/3d/PointLight.h"

#include <GLES/gl.h>

namespace bv {

PointLight::PointLight(u32 index) : Light(index), m_position{Fixed(), Fixed(), Fixed(), Fixed(1)} {}

void PointLight::Apply()
{
    if (m_enabled)
        glLightxv(m_light, GL_POSITION, reinterpret_cast<const GLfixed*>(m_position));
    Light::Apply();
}

}  // namespace bv
