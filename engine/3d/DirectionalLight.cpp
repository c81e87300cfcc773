/*
 * Sends the direction as GL_POSITION only while enabled, then lets the base light apply the rest.
 */
#include "engine/3d/DirectionalLight.h"

#include <GLES/gl.h>

namespace bv {

DirectionalLight::DirectionalLight(u32 index) : Light(index), m_direction() {}

void DirectionalLight::Apply()
{
    if (m_enabled)
        glLightxv(m_light, GL_POSITION, reinterpret_cast<const GLfixed*>(m_direction));
    Light::Apply();
}

}  // namespace bv
