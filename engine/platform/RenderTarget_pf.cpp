// GL work of bv::RenderTarget: the quad that puts the texture back on screen
// and the frame-buffer copies into it.

#include "engine/graphics/GLTexture.h"
#include "engine/graphics/Graphics2D.h"
#include "engine/graphics/RenderTarget.h"

#include <GLES/gl.h>

namespace bv {

// Sets the fixed GL state for redrawing the texture and draws the texture as a copy quad when
// there is one. Afterwards texturing and both client arrays are off and dithering is on. The dirty
// rect is reset to its default, so UnBind copies nothing unless the rect is enlarged in between.
void RenderTarget::Bind(GLTexture* texture, bool depthTest)
{
    m_dirty = Rectangle();
    m_pTarget = texture;

    if (depthTest)
        glEnable(GL_DEPTH_TEST);
    else
        glDisable(GL_DEPTH_TEST);
    glDisable(GL_ALPHA_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glEnable(GL_TEXTURE_2D);
    glDisable(GL_DITHER);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);

    // The texture's contents go back on screen so drawing continues on top.
    if (texture != nullptr)
        DrawFrameBufferCopyQuad(*texture);

    glDisableClientState(GL_VERTEX_ARRAY);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glDisable(GL_TEXTURE_2D);
    glEnable(GL_DITHER);
}

void RenderTarget::UnBind()
{
    // No copy is made when the dirty rect has no width or no height, or when nothing is bound; the
    // target is still forgotten.
    if (m_dirty.left == m_dirty.right || m_dirty.top == m_dirty.bottom || m_pTarget == nullptr) {
        m_pTarget = nullptr;
        return;
    }
    m_pTarget->Bind();
    const int32_t x = m_dirty.left.ToInt();
    const int32_t y = m_dirty.top.ToInt();
    const int32_t w = int32_t(GLTexture::RoundUpToPowerOfTwo(u16((m_dirty.right - m_dirty.left).ToInt())));
    const int32_t h = int32_t(GLTexture::RoundUpToPowerOfTwo(u16((m_dirty.bottom - m_dirty.top).ToInt())));

    CopyRect rects[4];
    int count = 0;
    // Every copy is at most 256 wide and 128 tall. For example, w 128 and h 256 give two 128x128
    // copies at y and y+128. Anything wider than 256 and taller than 128 copies the fixed area x
    // 0-320, y 0-240, with rows 112-128 copied twice.
    if (w <= 256 && h >= 129) {
        rects[count++] = {x, y, w, 128};
        rects[count++] = {x, y + 128, w, 128};
    } else if (w <= 256) {
        rects[count++] = {x, y, w, h};
    } else if (h <= 128) {
        rects[count++] = {x, y, 256, h};
        rects[count++] = {x + 256, y, 64, h};
    } else {
        rects[count++] = {0, 0, 256, 128};
        rects[count++] = {0, 112, 256, 128};
        rects[count++] = {256, 0, 64, 128};
        rects[count++] = {256, 112, 64, 128};
    }
    CopyFrameBufferRects(rects, count, kScreenWidth, kScreenHeight);
    GLTexture::UnBind();
    m_pTarget = nullptr;
}

}  // namespace bv
