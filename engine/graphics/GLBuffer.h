#pragma once
// A thin wrapper of one GL buffer object: the name is generated at
// construction and deleted at destruction, so the object lives inside a
// current GL context. Owned by whoever builds vertex or index data into it;
// the owner sets the kind directly (2: element buffer, anything else: array
// buffer) before binding. Game thread only.

#include "engine/foundation/Types.h"

namespace bv {

class GLBuffer {
public:
    static constexpr u32 kElementBuffer = 2;

    /// Generates the GL name; kind 0 (array buffer).
    GLBuffer();
    virtual ~GLBuffer();
    GLBuffer(const GLBuffer&) = delete;
    GLBuffer& operator=(const GLBuffer&) = delete;

    /// GL_ELEMENT_ARRAY_BUFFER for kind 2, else GL_ARRAY_BUFFER.
    u32 GetGLTarget() const;
    /// Counts stat_num_buffer_binds.
    void Bind() const;
    void UnBind() const;
    /// Binds, then replaces the contents (GL_DYNAMIC_DRAW); stays bound.
    void Update(u32 bytes, void* data);

    u32 GetBufferId() const { return m_bufferId; }

    u32 m_kind;

private:
    u32 m_bufferId;
};

}  // namespace bv
