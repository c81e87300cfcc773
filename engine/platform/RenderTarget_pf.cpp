// GL work of bv::RenderTarget: the quad that puts the texture back on screen
// and the frame-buffer copies into it.

#include "engine/graphics/GLTexture.h"
#include "engine/graphics/Graphics2D.h"
#include "engine/graphics/RenderTarget.h"

#include <GLES/gl.h>

namespace bv {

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

    if (texture != nullptr) {
        // The quad of the frame-buffer copies: a 256-row texture spans screen
        // rows -16 to 240 with its last row on top, so copying back keeps
        // every texel in place.
        const GLfixed w = Fixed(u32(texture->GetWidth())).raw;
        const GLfixed h = Fixed(u32(texture->GetHeight())).raw;
        const GLfixed top = Fixed(-16).raw;
        const GLfixed z = Fixed(10).raw;
        const GLfixed vertices[] = {0, top, z, 0, h + top, z, w, h + top, z, w, top, z};
        const GLfixed one = Fixed::kOne;
        const GLfixed uvs[] = {0, one, 0, 0, one, 0, one, one};
        const GLubyte indices[] = {0, 1, 2, 0, 2, 3};
        texture->Bind();
        glColor4x(one, one, one, one);
        glVertexPointer(3, GL_FIXED, 0, vertices);
        glTexCoordPointer(2, GL_FIXED, 0, uvs);
        glDrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_BYTE, indices);
        GLTexture::UnBind();
    }

    glDisableClientState(GL_VERTEX_ARRAY);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glDisable(GL_TEXTURE_2D);
    glEnable(GL_DITHER);
}

void RenderTarget::UnBind()
{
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
