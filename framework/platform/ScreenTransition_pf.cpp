#include "framework/ScreenTransition.h"

#include "engine/3d/MaterialInstance.h"
#include "engine/graphics/GLTexture.h"

#include <GLES/gl.h>

namespace bvfw {

namespace {

// The frame buffer copied in pieces of at most 256 x 128; the two rows
// overlap by 16 lines to cover the 240.
struct CopyRect {
    GLint x, y;
    GLsizei width, height;
};
const CopyRect kCopies[] = {{0, 0, 256, 128}, {0, 112, 256, 128}, {256, 0, 64, 128}, {256, 112, 64, 128}};
const GLint kScreenWidth = 320;
const GLint kScreenHeight = 240;

}  // namespace

void ScreenTransition::Capture()
{
    if (m_pCaptureMaterial == nullptr)
        return;
    m_pCaptureMaterial->GetTexture().Bind();
    for (const CopyRect& r : kCopies) {
        GLint x = r.x;
        GLint y = r.y;
        if (x + r.width > kScreenWidth)
            x = kScreenWidth - r.width;
        if (y + r.height > kScreenHeight)
            y = kScreenHeight - r.height;
        glCopyTexSubImage2D(GL_TEXTURE_2D, 0, x, y, x, y, r.width, r.height);
    }
    bv::GLTexture::UnBind();
    m_bCaptured = true;
}

}  // namespace bvfw
