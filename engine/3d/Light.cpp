/*
 * Builds and applies one fixed-function GL light: the GL id is stored as GL_LIGHT0 plus the index,
 * and GetId subtracts GL_LIGHT0 again.
 */
#include "engine/3d/Light.h"

#include <GLES/gl.h>

namespace bv {

Light::Light(u32 index)
    : m_ambient{Fixed::FromRaw(6553), Fixed::FromRaw(6553), Fixed::FromRaw(6553), Fixed(1)},
      m_diffuse{Fixed(1), Fixed(1), Fixed(1), Fixed(1)}, m_specular(), m_reserved(), m_light(GL_LIGHT0 + index),
      m_enabled(true)
{
}

Light::~Light() = default;

u32 Light::GetId() const
{
    return m_light - GL_LIGHT0;
}

void Light::Apply()
{
    if (!m_enabled) {
        glDisable(m_light);
        return;
    }
    // The cast treats each Fixed array as four GLfixed, so it depends on Fixed holding exactly its
    // raw 16.16 value.
    glLightxv(m_light, GL_AMBIENT, reinterpret_cast<const GLfixed*>(m_ambient));
    glLightxv(m_light, GL_DIFFUSE, reinterpret_cast<const GLfixed*>(m_diffuse));
    glLightxv(m_light, GL_SPECULAR, reinterpret_cast<const GLfixed*>(m_specular));
    glEnable(m_light);
}

}  // namespace bv
