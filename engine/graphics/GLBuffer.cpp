/*
 * Wraps one GL buffer name from construction to destruction and picks the element-array or array
 * target from m_kind on every bind and upload.
 */
#include "engine/graphics/GLBuffer.h"

#include "engine/graphics/RenderStats.h"

#include <GLES/gl.h>

namespace bv {

GLBuffer::GLBuffer() : m_kind(0), m_bufferId(0)
{
    GLuint name = 0;
    glGenBuffers(1, &name);
    m_bufferId = name;
}

GLBuffer::~GLBuffer()
{
    if (m_bufferId != 0) {
        GLuint name = m_bufferId;
        glDeleteBuffers(1, &name);
    }
}

u32 GLBuffer::GetGLTarget() const { return m_kind == kElementBuffer ? GL_ELEMENT_ARRAY_BUFFER : GL_ARRAY_BUFFER; }

void GLBuffer::Bind() const
{
    glBindBuffer(GetGLTarget(), m_bufferId);
    ++stat_num_buffer_binds;
}

void GLBuffer::UnBind() const { glBindBuffer(GetGLTarget(), 0); }

void GLBuffer::Update(u32 bytes, void* data)
{
    Bind();
    // Update binds first because glBufferData acts on whichever buffer is bound to the target.
    glBufferData(GetGLTarget(), GLsizeiptr(bytes), data, GL_DYNAMIC_DRAW);
}

}  // namespace bv
