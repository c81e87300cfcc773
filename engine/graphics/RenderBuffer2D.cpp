/*
 * Sends a batch's interleaved vertices to GL in one glDrawArrays call. The client arrays,
 * texturing and blending are switched on only when no batch has them on already, and Flush
 * switches them off again.
 */
#include "engine/graphics/RenderBuffer2D.h"

#include "engine/graphics/GLTexture.h"
#include "engine/graphics/RenderStats.h"

#include <GLES/gl.h>

#include <cstddef>

namespace bv {

bool RenderBuffer2D::s_bStateOn = false;

void RenderBuffer2D::Draw()
{
    // With no texture, whatever is bound stays in use.
    if (m_pTexture != nullptr)
        m_pTexture->Bind();

    // Source-alpha-over blending is set only here, so every batch draws with it.
    if (!s_bStateOn) {
        glEnableClientState(GL_VERTEX_ARRAY);
        glEnableClientState(GL_TEXTURE_COORD_ARRAY);
        glEnableClientState(GL_COLOR_ARRAY);
        glEnable(GL_TEXTURE_2D);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        s_bStateOn = true;
    }

    const GLsizei stride = GLsizei(sizeof(Vertex));
    // All three pointers use the same 24-byte stride into one storage block, each offset to its
    // own attribute.
    glVertexPointer(3, GL_FIXED, stride, m_storage + offsetof(Vertex, x));
    glTexCoordPointer(2, GL_FIXED, stride, m_storage + offsetof(Vertex, u));
    glColorPointer(4, GL_UNSIGNED_BYTE, stride, m_storage + offsetof(Vertex, r));
    glDrawArrays(GL_TRIANGLES, 0, GLsizei(m_count));

    stat_num_triangles += m_count / 3;
    ++stat_num_draw;
    // Resetting the count is all it takes to empty the batch; later vertices overwrite the old
    // bytes.
    m_count = 0;
}

void RenderBuffer2D::Flush()
{
    if (m_count != 0)
        Draw();
    if (!s_bStateOn)
        return;
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_BLEND);
    glDisableClientState(GL_COLOR_ARRAY);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);
    glColor4x(Fixed::kOne, Fixed::kOne, Fixed::kOne, Fixed::kOne);
    s_bStateOn = false;
}

}  // namespace bv
