#pragma once
// Platform half of bv::GLTexture: the OpenGL ES handles of one texture. The GL
// work itself (allocation, upload, bind, delete, debug quad) is defined in
// GLTexture_pf.cpp.

#include "engine/foundation/NoCopy.h"
#include "engine/foundation/Types.h"

namespace bv {

class GLTexture_pf : public NoCopy {
public:
    ~GLTexture_pf() override {}

protected:
    GLTexture_pf() : m_textureId(0), m_glFormat(0) {}

    /// 0 while the texture has no GL storage.
    u32 m_textureId;
    /// GL_ALPHA, GL_RGB, GL_RGBA, GL_LUMINANCE or GL_LUMINANCE_ALPHA, used as
    /// both the internal and the external format of every upload.
    u32 m_glFormat;
};

}  // namespace bv
