/*
 * Sets up OpenGL ES fixed-point state for 2D drawing: projection matrices rotated for the screen's
 * orientation, a textured quad, frame-buffer read-back, and a texture copy. The copy draws the
 * source into the frame buffer with DrawFrameBufferCopyQuad and then copies pieces of the frame
 * buffer back into the destination through CopyFrameBufferRects. Every function acts on the
 * current GL context and on the selected matrix or bound texture, so calls follow the drawing
 * order of the game thread.
 */
#include "engine/graphics/Graphics2D.h"

#include "engine/graphics/GLTexture.h"
#include "engine/graphics/Screen.h"
#include "engine/graphics/ScreenManager.h"
#include "engine/graphics/Window.h"

#include <GLES/gl.h>

#include <algorithm>

namespace bv {

namespace {

// Multiplies the current matrix by a rotation about the z axis, with angles in 16.16 degrees;
// orientation 0 and any value above 3 leave the matrix unchanged.
void RotateForOrientation(u32 orientation)
{
    switch (orientation) {
    case 1:
        glRotatex(Fixed(-90).raw, 0, 0, Fixed::kOne);
        break;
    case 2:
        glRotatex(Fixed(90).raw, 0, 0, Fixed::kOne);
        break;
    case 3:
        glRotatex(Fixed(180).raw, 0, 0, Fixed::kOne);
        break;
    default:
        break;
    }
}

}  // namespace

void DrawFrameBufferCopyQuad(const GLTexture& texture)
{
    const GLfixed w = Fixed(u32(texture.GetWidth())).raw;
    const GLfixed top = Fixed(-16).raw;
    const GLfixed bottom = (Fixed(u32(texture.GetHeight())) - Fixed(16)).raw;
    const GLfixed z = Fixed(10).raw;
    const GLfixed vertices[] = {0, top, z, 0, bottom, z, w, bottom, z, w, top, z};
    const GLfixed one = Fixed::kOne;
    const GLfixed uvs[] = {0, one, 0, 0, one, 0, one, one};
    const GLubyte indices[] = {0, 1, 2, 0, 2, 3};
    texture.Bind();
    glColor4x(one, one, one, one);
    glVertexPointer(3, GL_FIXED, 0, vertices);
    glTexCoordPointer(2, GL_FIXED, 0, uvs);
    glDrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_BYTE, indices);
    GLTexture::UnBind();
}

void ApplyOrthographicProjection(const Screen* screen, Fixed nearPlane, Fixed farPlane)
{
    Rectangle r;
    screen->GetVirtualPixelMapping(r);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // The rotation comes after the identity and before glOrthox, so it turns the already projected
    // view about the centre of clip space.
    RotateForOrientation(screen->m_orientation);
    // r.bottom is passed as GL's bottom and r.top as its top, so with top below bottom in value, y
    // grows downward.
    glOrthox(r.left.raw, r.right.raw, r.bottom.raw, r.top.raw, nearPlane.raw, farPlane.raw);
    glMatrixMode(GL_MODELVIEW);
}

void ApplyOrthographicProjection(const Window* window, Fixed nearPlane, Fixed farPlane)
{
    const Screen* screen = window->GetScreen();
    // A window that is on no screen is drawn upright.
    const u32 orientation = screen != nullptr ? screen->m_orientation : 0u;
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    RotateForOrientation(orientation);
    const Vector2 size = window->GetSize();
    // Centred form: for a 320 x 240 window the box runs -160..160 across and from 120 (bottom) to
    // -120 (top).
    if (window->HasCentredOrigin()) {
        const Fixed half(0.5);
        const Fixed hw = size.x * half;
        const Fixed hh = size.y * half;
        glOrthox((-hw).raw, hw.raw, hh.raw, (-hh).raw, nearPlane.raw, farPlane.raw);
    } else if (orientation == 1 || orientation == 2) {
        // Sideways, the extents swap: a 320 x 240 window gets 0..240 across and 0..320 down,
        // matching the rotated view.
        glOrthox(0, size.y.raw, size.x.raw, 0, nearPlane.raw, farPlane.raw);
    } else {
        glOrthox(0, size.x.raw, size.y.raw, 0, nearPlane.raw, farPlane.raw);
    }
    glMatrixMode(GL_MODELVIEW);
}

void DrawTexture(GLTexture& texture, const Vector3& topLeft, const Vector3& bottomRight, const Vector2& uvTopLeft,
                 const Vector2& uvBottomRight)
{
    // Corners run top-left, bottom-left, bottom-right, top-right, each with the matching texture
    // coordinate; only x and y are passed.
    const GLfixed vertices[] = {topLeft.x.raw,     topLeft.y.raw,     topLeft.x.raw,     bottomRight.y.raw,
                                bottomRight.x.raw, bottomRight.y.raw, bottomRight.x.raw, topLeft.y.raw};
    const GLfixed uvs[] = {uvTopLeft.x.raw,     uvTopLeft.y.raw,     uvTopLeft.x.raw,     uvBottomRight.y.raw,
                           uvBottomRight.x.raw, uvBottomRight.y.raw, uvBottomRight.x.raw, uvTopLeft.y.raw};
    // Two triangles, 0-1-2 and 0-2-3, cover the quad.
    const GLushort indices[] = {0, 1, 2, 0, 2, 3};
    texture.Bind();
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glColor4x(Fixed::kOne, Fixed::kOne, Fixed::kOne, Fixed::kOne);
    // With no buffer objects bound, GL reads the vertex and index arrays straight from these stack
    // arrays.
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    glVertexPointer(2, GL_FIXED, 0, vertices);
    glTexCoordPointer(2, GL_FIXED, 0, uvs);
    glDrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_SHORT, indices);
    // Texturing and the client arrays are switched off again, while blending stays on and depth
    // testing stays off.
    glDisable(GL_TEXTURE_2D);
    glDisableClientState(GL_VERTEX_ARRAY);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    GLTexture::UnBind();
}

void CopyTexture(GLTexture& source, GLTexture& destination)
{
    // Reallocates with no pixel data, so the frame-buffer copy below supplies the contents.
    if (destination.GetWidth() != source.GetWidth() || destination.GetHeight() != source.GetHeight())
        destination.Update(source.GetWidth(), source.GetHeight(), PixelFormat::eRGB565, nullptr);

    // Alpha test, blending and culling are off so every source texel lands in the frame buffer
    // unchanged and neither triangle is dropped.
    glDisable(GL_ALPHA_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glEnable(GL_TEXTURE_2D);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    DrawFrameBufferCopyQuad(source);
    glDisableClientState(GL_VERTEX_ARRAY);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glDisable(GL_TEXTURE_2D);

    const Screen* screen0 = ScreenManager::GetMainScreen();
    // Without a main screen the quad has already been drawn, but nothing is copied back.
    if (screen0 == nullptr)
        return;
    const int32_t screenW = screen0->GetVirtualRectWidth().ToInt();
    const int32_t screenH = screen0->GetVirtualRectHeight().ToInt();
    // On each axis the copy extent is the smaller of screen and source, rounded up as texture
    // sizes are, and it is then split into pieces of at most 256 x 128.
    const int32_t cw = int32_t(GLTexture::RoundUpToPowerOfTwo(u16(std::min<int32_t>(screenW, source.GetWidth()))));
    const int32_t ch = int32_t(GLTexture::RoundUpToPowerOfTwo(u16(std::min<int32_t>(screenH, source.GetHeight()))));

    CopyRect rects[4];
    int count = 0;
    if (cw <= 256 && ch <= 128) {
        rects[count++] = {0, 0, cw, ch};
    } else if (cw <= 256) {
        rects[count++] = {0, 0, cw, 128};
        rects[count++] = {0, 128, cw, 128};
    } else if (ch <= 128) {
        rects[count++] = {0, 0, 256, ch};
        rects[count++] = {256, 0, 64, ch};
    } else {
        // With a 320 x 240 screen and a source at least that large, both extents pass 256 and 128
        // (320 and 240 already do). That gives columns 0-255 and 256-319 and rows 0-127 and
        // 112-239. The second row starts at 112 so it ends on the screen's last row, overlapping
        // the first by 16.
        rects[count++] = {0, 0, 256, 128};
        rects[count++] = {0, 112, 256, 128};
        rects[count++] = {256, 0, 64, 128};
        rects[count++] = {256, 112, 64, 128};
    }

    // The copy writes into whatever texture is bound, so the destination is bound around it.
    destination.Bind();
    CopyFrameBufferRects(rects, count, screenW, screenH);
    GLTexture::UnBind();
}

void CopyFrameBufferRects(const CopyRect* rects, int count, int32_t screenW, int32_t screenH)
{
    for (int i = 0; i < count; ++i) {
        CopyRect c = rects[i];
        // Pieces that overhang the screen are shifted back, not clipped: with screenH 240, a piece
        // at y 128 of height 128 moves to y 112. Source and destination offsets are equal, so each
        // texel keeps its frame-buffer position.
        if (c.x + c.w > screenW)
            c.x = screenW - c.w;
        if (c.y + c.h > screenH)
            c.y = screenH - c.h;
        glCopyTexSubImage2D(GL_TEXTURE_2D, 0, c.x, c.y, c.x, c.y, c.w, c.h);
    }
}

void CaptureScreen(const Screen& screen, Rectangle area, unsigned char* pixels)
{
    const u16 screenHeight = u16(screen.GetVirtualRectHeight().ToInt());
    const int32_t left = area.left.ToInt();
    const int32_t bottom = area.bottom.ToInt();
    const int32_t width = (area.right - area.left).ToInt();
    const int32_t height = (area.bottom - area.top).ToInt();
    // An alignment of 4 matches four-byte RGBA pixels, so rows are packed with no padding.
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    // GL counts rows from the bottom: on a 240-row screen, an area whose bottom is 240 starts
    // reading at GL row 0.
    glReadPixels(left, int32_t(screenHeight) - bottom, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
}

}  // namespace bv
