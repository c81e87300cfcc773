/*
 * Keeps a paintable picture as two GL textures, a current one and an undo copy, plus a CPU buffer
 * that mirrors the current texture in the canvas's pixel format. Drawing goes straight to the
 * current texture through a render target between BeginPaint and EndPaint. Every draw reports its
 * dirty rectangle and marks the buffer stale. Colour picking, flood fill and saving first call
 * CaptureBuffer, which reads the texture back and packs it. Flood fill then changes the buffer,
 * and SendBuffer uploads it again. Undo swaps the two textures, so CacheUndo has to run before the
 * change that Undo should take back.
 */
#include "framework/Canvas.h"

#include "engine/foundation/AutomationPrintf.h"
#include "engine/foundation/BackupFile.h"
#include "engine/foundation/FileSystem.h"
#include "engine/foundation/PathRegistry.h"
#include "engine/foundation/Rectangle.h"
#include "engine/foundation/Trigonometry.h"
#include "engine/graphics/Graphics2D.h"
#include "engine/graphics/Screen.h"
#include "engine/graphics/ScreenManager.h"
#include "engine/graphics/TileAnimation.h"

#include <GLES/gl.h>

#include <algorithm>
#include <cstring>

namespace bvfw {

using bv::Fixed;
using bv::s32;
using bv::u16;
using bv::u32;
using bv::u8;
using bv::Vector3;

namespace {

constexpr u32 kCurrentSequence = 0xB88B88E1;
/// 180 / pi as 16.16 (57.2958).
constexpr s32 kDegreesPerRadian = 3754939;
/// Fragments at or below this alpha (about 0.01) are not stamped.
constexpr s32 kStampAlphaRef = 655;

// The eight triangles over the stroke's ten vertices (see DrawStroke).
const GLubyte kStrokeTriangles[24] = {0, 1, 2, 2, 3, 4, 0, 2, 4, 0, 4, 5, 0, 5, 9, 5, 7, 9, 5, 6, 7, 7, 8, 9};

// A component as the integer part of a 16.16 multiply by the channel's maximum.
inline u32 Channel(Fixed c, s32 max) { return u32((c * Fixed(max)).ToInt()); }
// A channel's value as a 16.16 fraction of its maximum.
inline Fixed Fraction(u32 v, s32 max) { return Fixed(s32(v)) / Fixed(max); }
// A read-back byte to a channel of max + 1 levels, to the nearest level. GL
// widened the channel to round(v * 255 / max); rounding back gives v again,
// where the floor would take one level off about half the values on every
// read-back, darkening a picture each time the buffer goes back up.
inline constexpr u32 Narrow(u32 byte, u32 max) { return (byte * max + 127u) / 255u; }

// Narrow for every byte, per channel width: the read-back converts 76,800
// pixels at a time.
struct NarrowTables {
    u8 to4[256], to5[256], to6[256];
    // Built at compile time, so the read-back pays only a table lookup per byte.
    constexpr NarrowTables() : to4(), to5(), to6()
    {
        // Example for a 5-bit channel: level 1 went up as byte 8. (8 × 31 + 127) / 255 gives 1,
        // where the floor 248 / 255 would give 0.
        for (u32 b = 0; b < 256; ++b) {
            to4[b] = u8(Narrow(b, 15));
            to5[b] = u8(Narrow(b, 31));
            to6[b] = u8(Narrow(b, 63));
        }
    }
};
constexpr NarrowTables kNarrow;

}  // namespace

// Texture A starts as current and B as undo. No buffer exists until Initialize.
Canvas::Canvas(bv::PixelFormat::ePixelFormat pixelFormat, bv::TextureFormat::eTextureFormat textureFormat)
    : m_pixelFormat(pixelFormat),
      m_textureFormat(textureFormat),
      m_renderTarget(),
      m_textureA(textureFormat),
      m_textureB(textureFormat),
      m_pCurrentTexture(&m_textureA),
      m_pUndoTexture(&m_textureB),
      m_bufferWidth(0),
      m_bufferHeight(0),
      m_drawTexture(textureFormat),
      m_textureFile(),
      m_bBufferStale(false),
      m_savedViewport{0, 0, 0, 0},
      m_screenSpaceViewport{0, 0, 0, 0}
{
    m_textureA.SetName("Canvas A");
    m_textureB.SetName("Canvas B");
    m_drawTexture.SetName("Canvas brush");
}

Canvas::~Canvas()
{
    // The buffer goes first; the holders and textures follow as members.
    m_pBuffer.reset();
}

// The index counts pixels, not bytes: 4 bytes each in the 32-bit format and 2 in the others.
u32 Canvas::LoadPixel(const u8* buffer, u32 index) const
{
    // Host-order words: little-endian on every machine this runs on.
    if (m_pixelFormat == bv::PixelFormat::eRGBA4444Counted32) {
        u32 v;
        std::memcpy(&v, buffer + size_t(index) * 4u, 4);
        return v;
    }
    u16 v;
    std::memcpy(&v, buffer + size_t(index) * 2u, 2);
    return v;
}

// Outside the 32-bit format, only the low 16 bits of value are stored.
void Canvas::StorePixel(u8* buffer, u32 index, u32 value) const
{
    if (m_pixelFormat == bv::PixelFormat::eRGBA4444Counted32) {
        std::memcpy(buffer + size_t(index) * 4u, &value, 4);
        return;
    }
    const u16 v = u16(value);
    std::memcpy(buffer + size_t(index) * 2u, &v, 2);
}

// Packs a 0..1 colour with full alpha, case by the format's number: 0 is 8 bits a channel in the
// top three bytes, 1 is 4-4-4-4 and 3 is 5-6-5. Any other format gives 0. Example for case 1: (1,
// 0.5, 0) gives levels 15, 7 and 0, so 0xF70F.
u32 Canvas::VectorToColor(const Vector3& c) const
{
    switch (u32(m_pixelFormat)) {
    case 0:
        return (Channel(c.x, 255) << 24) | (Channel(c.y, 255) << 16) | (Channel(c.z, 255) << 8) | 0xFFu;
    case 1:
        return ((Channel(c.x, 15) << 12) | (Channel(c.y, 15) << 8) | (Channel(c.z, 15) << 4) | 0xFu) & 0xFFFFu;
    case 3:
        return ((Channel(c.x, 31) << 11) | (Channel(c.y, 63) << 5) | Channel(c.z, 31)) & 0xFFFFu;
    default:
        return 0;
    }
}

// The inverse, ignoring alpha: level over maximum. A packed 0.5 (4-bit level 7) comes back as 7 /
// 15, about 0.467, so a round trip need not restore the input.
Vector3 Canvas::ColorToVector(u32 p) const
{
    switch (u32(m_pixelFormat)) {
    case 0:
        return Vector3(Fraction((p >> 24) & 0xFF, 255), Fraction((p >> 16) & 0xFF, 255), Fraction((p >> 8) & 0xFF, 255));
    case 1:
        return Vector3(Fraction((p >> 12) & 0xF, 15), Fraction((p >> 8) & 0xF, 15), Fraction((p >> 4) & 0xF, 15));
    case 3:
        return Vector3(Fraction((p >> 11) & 0x1F, 31), Fraction((p >> 5) & 0x3F, 63), Fraction(p & 0x1F, 31));
    default:
        return Vector3();
    }
}

// Both textures take the requested size. The CPU buffer is capped at the main screen's virtual
// pixel area, or at the render target's screen size when there is no main screen.
void Canvas::Initialize(u32 width, u32 height)
{
    m_textureA.Allocate();
    m_textureB.Allocate();

    u32 screenW = u32(bv::RenderTarget::kScreenWidth);
    u32 screenH = u32(bv::RenderTarget::kScreenHeight);
    if (const bv::Screen* screen = bv::ScreenManager::GetMainScreen()) {
        bv::Rectangle r;
        screen->GetVirtualPixelMapping(r);
        // The mapping is 16.16, so the absolute raw span shifted down by 16 gives whole pixels.
        screenW = bv::AbsRaw(r.right - r.left) >> 16;
        screenH = bv::AbsRaw(r.bottom - r.top) >> 16;
    }
    m_bufferWidth = std::min(width, screenW);
    m_bufferHeight = std::min(height, screenH);

    const size_t pixels = size_t(m_bufferWidth) * m_bufferHeight;
    // Four bytes per pixel in every format, because the read-back fills the buffer with RGBA bytes
    // before packing them in place.
    m_pBuffer.reset(new u8[pixels * 4u]());
    // Black with full alpha in the 32-bit and 4-4-4-4 formats, all-zero black otherwise.
    const u32 initial = m_pixelFormat == bv::PixelFormat::eRGBA4444Counted32 ? 0x000000FFu
                      : m_pixelFormat == bv::PixelFormat::eRGBA4444           ? 0x000Fu
                                                                              : 0u;
    if (initial != 0)
        for (size_t i = 0; i < pixels; ++i)
            StorePixel(m_pBuffer.get(), u32(i), initial);
    // One slot per pixel: Fill queues each pixel at most once, so the queue cannot overflow.
    m_fillQueue.assign(pixels, 0u);
    if (m_pixelFormat == bv::PixelFormat::eRGBA4444Counted32)
        m_uploadScratch.assign(pixels, 0u);

    // Both textures start from the same blank buffer, so an Undo before any CacheUndo shows a
    // blank picture.
    for (bv::GLTexture* t : {&m_textureA, &m_textureB}) {
        t->Update(u16(width), u16(height), m_pixelFormat, nullptr);
        Upload(*t, m_bufferWidth, m_bufferHeight, m_pBuffer.get());
    }
    m_pCurrentTexture = &m_textureA;
    m_pUndoTexture = &m_textureB;
    m_bBufferStale = false;
}

void Canvas::Upload(bv::GLTexture& texture, u32 width, u32 height, const u8* pixels)
{
    if (m_pixelFormat != bv::PixelFormat::eRGBA4444Counted32) {
        texture.UpdateSubRegion(0, 0, u16(width), u16(height), m_pixelFormat, pixels);
        return;
    }
    // Pixel format 0 uploads 16-bit 4-4-4-4 words: the 32-bit pixels go up as
    // the top four bits of each byte.
    const size_t count = size_t(width) * height;
    if (m_uploadScratch.size() < count)
        m_uploadScratch.resize(count);
    // Example: 0x80FF40FF (R 0x80, G 0xFF, B 0x40, A 0xFF) becomes 0x8F4F.
    for (size_t i = 0; i < count; ++i) {
        u32 p;
        std::memcpy(&p, pixels + i * 4u, 4);
        m_uploadScratch[i] =
            u16(((p >> 16) & 0xF000u) | ((p >> 12) & 0x0F00u) | ((p >> 8) & 0x00F0u) | ((p >> 4) & 0x000Fu));
    }
    texture.UpdateSubRegion(0, 0, u16(width), u16(height), m_pixelFormat, m_uploadScratch.data());
}

void Canvas::SendBuffer(bv::GLTexture* texture)
{
    // Does nothing for a null texture or before Initialize.
    if (texture == nullptr || !m_pBuffer)
        return;
    Upload(*texture, m_bufferWidth, m_bufferHeight, m_pBuffer.get());
}

// Must be paired with PopScreenSpace and not nested, since the saved viewport lives in a single
// member. The projection puts (0, 0) at the top left of a screen-sized viewport, with y growing
// downward.
void Canvas::PushScreenSpace()
{
    glGetIntegerv(GL_VIEWPORT, m_screenSpaceViewport);
    glViewport(0, 0, bv::RenderTarget::kScreenWidth, bv::RenderTarget::kScreenHeight);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glOrthox(0, Fixed(bv::RenderTarget::kScreenWidth).raw, Fixed(bv::RenderTarget::kScreenHeight).raw, 0, 0,
             Fixed(-1000).raw);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
}

void Canvas::PopScreenSpace()
{
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glViewport(m_screenSpaceViewport[0], m_screenSpaceViewport[1], m_screenSpaceViewport[2], m_screenSpaceViewport[3]);
}

// The target is bound under screen-space matrices that are undone right after. The binding itself
// remains.
void Canvas::BindTarget()
{
    PushScreenSpace();
    m_renderTarget.Bind(m_pCurrentTexture, false);
    PopScreenSpace();
}

// Opens a paint pass on the current texture, and every draw call belongs between this and
// EndPaint. Coordinates are the texture's pixels with y growing upward.
void Canvas::BeginPaint()
{
    m_pCurrentTexture->Bind();
    BindTarget();
    glEnableClientState(GL_VERTEX_ARRAY);
    const Fixed w(u32(m_pCurrentTexture->GetWidth()));
    const Fixed h(u32(m_pCurrentTexture->GetHeight()));
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glOrthox(0, w.raw, 0, h.raw, 0, Fixed(-1000).raw);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    // Read after BindTarget has restored the viewport, so EndPaint returns to the viewport in use
    // before painting began.
    glGetIntegerv(GL_VIEWPORT, m_savedViewport);
    glViewport(0, 0, m_pCurrentTexture->GetWidth(), m_pCurrentTexture->GetHeight());
    // With no buffer objects bound, the vertex pointers below are read from client memory.
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
}

// Undoes BeginPaint: the vertex array, both matrices and the viewport, then the render target and
// texture bindings.
void Canvas::EndPaint()
{
    glDisableClientState(GL_VERTEX_ARRAY);
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
    glViewport(m_savedViewport[0], m_savedViewport[1], m_savedViewport[2], m_savedViewport[3]);
    m_renderTarget.UnBind();
    bv::GLTexture::UnBind();
}

// Alpha of exactly 1 draws opaque with blending off. Otherwise the source is weighted by alpha,
// and replace zeroes the destination's share. Example: white at 0.5 over red mixes to (1, 0.5,
// 0.5) but replaces to (0.5, 0.5, 0.5).
void Canvas::ApplyBlending(Fixed alpha, bool replace)
{
    if (alpha == Fixed(1)) {
        glDisable(GL_BLEND);
        return;
    }
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, replace ? GL_ZERO : GL_ONE_MINUS_SRC_ALPHA);
}

// Every draw ends here. The rectangle is invalidated on the render target, and the CPU buffer will
// be read back before its next use.
void Canvas::Painted(Fixed left, Fixed top, Fixed right, Fixed bottom)
{
    m_renderTarget.Invalidate(bv::Rectangle(left, top, right, bottom));
    m_bBufferStale = true;
}

// A quad over the whole texture at z 1 with blending off, so colour and alpha replace every texel.
void Canvas::Clear(const Vector3& colour, Fixed alpha)
{
    const Fixed w(u32(m_pCurrentTexture->GetWidth()));
    const Fixed h(u32(m_pCurrentTexture->GetHeight()));
    const Fixed z(1);
    const GLfixed vertices[] = {0, 0, z.raw, 0, h.raw, z.raw, w.raw, h.raw, z.raw, w.raw, 0, z.raw};
    const GLubyte indices[] = {0, 1, 2, 0, 2, 3};
    glDisable(GL_BLEND);
    glColor4x(colour.x.raw, colour.y.raw, colour.z.raw, alpha.raw);
    glVertexPointer(3, GL_FIXED, 0, vertices);
    glDrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_BYTE, indices);
    Painted(Fixed(0), Fixed(0), w - Fixed(1), h - Fixed(1));
}

void Canvas::DrawPoint(const Vector3& p, Fixed size, const Vector3& colour, Fixed alpha, bool replace)
{
    const GLfixed vertex[] = {p.x.raw, p.y.raw, Fixed(1).raw};
    ApplyBlending(alpha, replace);
    glColor4x(colour.x.raw, colour.y.raw, colour.z.raw, alpha.raw);
    glPointSizex(size.raw);
    glVertexPointer(3, GL_FIXED, 0, vertex);
    glDrawArrays(GL_POINTS, 0, 1);
    glDisable(GL_BLEND);
    // The point is padded by its whole GL point size on each side of its centre.
    Painted(p.x - size, p.y - size, p.x + size, p.y + size);
}

// Each vertex keeps its own z. The dirty rectangle is the vertices' bounds grown by one pixel on
// each side.
void Canvas::DrawSolidTriangle(const Vector3& p1, const Vector3& p2, const Vector3& p3, const Vector3& colour,
                               Fixed alpha, bool replace)
{
    const GLfixed vertices[] = {p1.x.raw, p1.y.raw, p1.z.raw, p2.x.raw, p2.y.raw, p2.z.raw,
                                p3.x.raw, p3.y.raw, p3.z.raw};
    ApplyBlending(alpha, replace);
    glColor4x(colour.x.raw, colour.y.raw, colour.z.raw, alpha.raw);
    glVertexPointer(3, GL_FIXED, 0, vertices);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glDisable(GL_BLEND);
    const Fixed one(1);
    Painted(bv::Min(bv::Min(p1.x, p2.x), p3.x) - one, bv::Min(bv::Min(p1.y, p2.y), p3.y) - one,
            bv::Max(bv::Max(p1.x, p2.x), p3.x) + one, bv::Max(bv::Max(p1.y, p2.y), p3.y) + one);
}

// Draws a band with octagonal caps in the colour and blending the caller set first. The dirty
// rectangle pads the end points by the full width.
void Canvas::DrawStroke(const Vector3& from, const Vector3& to, Fixed width, const bv::GLTexture* texture)
{
    // r truncates toward zero, as the raw division does.
    const Fixed r = Fixed::FromRaw(width.raw / 2);
    const Fixed d = Fixed::FromRaw(Fixed::Mul(r.raw, 0xB4FD));
    const Fixed L = (to - from).magnitude();
    // The segment's angle in degrees for glRotatex. Example: to straight below from in +y gives
    // atan2(1, 0) = pi/2, so 90.
    const Fixed theta = bv::atan2(to.y - from.y, to.x - from.x) * Fixed::FromRaw(kDegreesPerRadian);
    const Fixed z = from.z;
    // Along +x from 0 to L, half-width r, octagonal ends through (L + d, d)
    // and (-d, -d): the ends' corners lie on circles of radius r.
    const GLfixed vertices[30] = {
        L.raw,       r.raw,    z.raw,  // 0
        (L + d).raw, d.raw,    z.raw,  // 1
        (L + r).raw, 0,        z.raw,  // 2
        (L + d).raw, (-d).raw, z.raw,  // 3
        L.raw,       (-r).raw, z.raw,  // 4
        0,           (-r).raw, z.raw,  // 5
        (-d).raw,    (-d).raw, z.raw,  // 6
        (-r).raw,    0,        z.raw,  // 7
        (-d).raw,    d.raw,    z.raw,  // 8
        0,           r.raw,    z.raw,  // 9
    };

    // Moves the band to from and turns it by theta, so local +x runs toward to. The push is popped
    // after drawing.
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    glTranslatex(from.x.raw, from.y.raw, 0);
    glRotatex(theta.raw, 0, 0, Fixed::kOne);
    glVertexPointer(3, GL_FIXED, 0, vertices);

    // Untextured: the current GL colour fills the eight triangles.
    if (texture == nullptr) {
        glDrawElements(GL_TRIANGLES, 24, GL_UNSIGNED_BYTE, kStrokeTriangles);
    } else {
        const Fixed tw(u32(texture->GetWidth()));
        const Fixed th(u32(texture->GetHeight()));
        GLfixed uvs[20];
        // Texture coordinates are the local positions in texture units. With a 32-pixel-wide
        // texture, x 16 maps to u 0.5.
        for (int i = 0; i < 10; ++i) {
            uvs[i * 2] = (Fixed::FromRaw(vertices[i * 3]) / tw).raw;
            uvs[i * 2 + 1] = (Fixed::FromRaw(vertices[i * 3 + 1]) / th).raw;
        }
        // The texture matrix repeats the model-view placement in texture units and flips v, so the
        // coordinates follow canvas positions (exactly so for a square texture). REPEAT tiles the
        // pattern.
        glMatrixMode(GL_TEXTURE);
        glPushMatrix();
        glLoadIdentity();
        glScalex(Fixed::kOne, -Fixed::kOne, Fixed::kOne);
        glTranslatex((from.x / tw).raw, (from.y / th).raw, 0);
        glRotatex(theta.raw, 0, 0, Fixed::kOne);
        glMatrixMode(GL_MODELVIEW);
        texture->Bind();
        glTexParameterx(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
        glTexParameterx(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
        glEnable(GL_TEXTURE_2D);
        glEnableClientState(GL_TEXTURE_COORD_ARRAY);
        glTexCoordPointer(2, GL_FIXED, 0, uvs);
        glDrawElements(GL_TRIANGLES, 24, GL_UNSIGNED_BYTE, kStrokeTriangles);
        glDisableClientState(GL_TEXTURE_COORD_ARRAY);
        glDisable(GL_TEXTURE_2D);
        bv::GLTexture::UnBind();
        glMatrixMode(GL_TEXTURE);
        glPopMatrix();
        glMatrixMode(GL_MODELVIEW);
    }
    glPopMatrix();
    // Blending is left off after each stroke, as after the other draws.
    glDisable(GL_BLEND);

    Painted(bv::Min(from.x, to.x) - width, bv::Min(from.y, to.y) - width, bv::Max(from.x, to.x) + width,
            bv::Max(from.y, to.y) + width);
}

void Canvas::DrawLine(const Vector3& from, const Vector3& to, Fixed width, const Vector3& colour, Fixed alpha,
                      bool replace)
{
    ApplyBlending(alpha, replace);
    glColor4x(colour.x.raw, colour.y.raw, colour.z.raw, alpha.raw);
    DrawStroke(from, to, width, nullptr);
}

void Canvas::DrawTexturedLine(const Vector3& from, const Vector3& to, Fixed width, const bv::GLTexture& texture,
                              Fixed alpha, bool replace)
{
    ApplyBlending(alpha, replace);
    // White at the given alpha, so the texture's own colours show and only alpha scales them.
    glColor4x(Fixed::kOne, Fixed::kOne, Fixed::kOne, alpha.raw);
    DrawStroke(from, to, width, &texture);
}

// Uses the brush texture last loaded by SetDrawTexture.
void Canvas::DrawTexturedLine(const Vector3& from, const Vector3& to, Fixed width, Fixed alpha, bool replace)
{
    DrawTexturedLine(from, to, width, m_drawTexture, alpha, replace);
}

// Stamps the animation's current frame at position, which stays set on the animation. The alpha
// test drops nearly transparent fragments so they leave the picture unchanged. m_bUVInset is set
// to true afterwards, whatever it was before.
void Canvas::DrawAnimation(const Vector3& position, bv::TileAnimation* animation, Fixed alpha)
{
    if (animation == nullptr)
        return;
    glColor4x(Fixed::kOne, Fixed::kOne, Fixed::kOne, alpha.raw);
    animation->SetPosition(position);
    glEnable(GL_ALPHA_TEST);
    glAlphaFuncx(GL_GREATER, kStampAlphaRef);
    animation->m_bUVInset = false;
    animation->Draw();
    animation->m_bUVInset = true;
    glDisable(GL_ALPHA_TEST);
    const bv::Rectangle r = animation->GetRect(kStampRectHash, -1, kCurrentSequence);
    Painted(r.left, r.top, r.right, r.bottom);
}

// Copies the current picture into the undo texture. Call it before a change that Undo should take
// back.
void Canvas::CacheUndo()
{
    // The copy's quad, like the render target's, is laid out for the screen.
    PushScreenSpace();
    bv::CopyTexture(*m_pCurrentTexture, *m_pUndoTexture);
    PopScreenSpace();
}

void Canvas::Undo()
{
    // A swap, not a copy: a second Undo brings the change back, and later painting goes to the
    // former undo texture. The buffer no longer mirrors the current picture, hence the stale mark.
    std::swap(m_pCurrentTexture, m_pUndoTexture);
    m_bBufferStale = true;
}

void Canvas::CaptureBuffer()
{
    // Returns at once when nothing has changed since the last read-back, or before Initialize.
    if (!m_bBufferStale || !m_pBuffer)
        return;
    m_pCurrentTexture->Bind();
    BindTarget();
    // Rows of 4-byte pixels are always 4-aligned, so no padding enters the buffer.
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    // glReadPixels starts at the lower left, so buffer row 0 is y 0 in paint coordinates.
    glReadPixels(0, 0, GLsizei(m_bufferWidth), GLsizei(m_bufferHeight), GL_RGBA, GL_UNSIGNED_BYTE, m_pBuffer.get());
    m_renderTarget.UnBind();

    // In place, in order: pixel i's bytes are read before pixel i is written,
    // and the packed pixels never run ahead of the bytes.
    u8* b = m_pBuffer.get();
    const size_t count = size_t(m_bufferWidth) * m_bufferHeight;
    switch (u32(m_pixelFormat)) {
    // Bytes R, G, B, A become one host word with R on top, as VectorToColor packs it.
    case 0:
        for (size_t i = 0; i < count; ++i) {
            const u8* p = b + i * 4u;
            StorePixel(b, u32(i), (u32(p[0]) << 24) | (u32(p[1]) << 16) | (u32(p[2]) << 8) | p[3]);
        }
        break;
    // 4-4-4-4 with alpha in the low nibble, each byte narrowed by table.
    case 1:
        for (size_t i = 0; i < count; ++i) {
            const u8* p = b + i * 4u;
            StorePixel(b, u32(i), (u32(kNarrow.to4[p[0]]) << 12) | (u32(kNarrow.to4[p[1]]) << 8) |
                                      (u32(kNarrow.to4[p[2]]) << 4) | kNarrow.to4[p[3]]);
        }
        break;
    // 5-6-5; the alpha byte is dropped.
    case 3:
        for (size_t i = 0; i < count; ++i) {
            const u8* p = b + i * 4u;
            StorePixel(b, u32(i), (u32(kNarrow.to5[p[0]]) << 11) | (u32(kNarrow.to6[p[1]]) << 5) | kNarrow.to5[p[2]]);
        }
        break;
    default:
        break;
    }
    // The 16-bit formats' second half holds nothing: zero, not stale bytes.
    if (m_pixelFormat != bv::PixelFormat::eRGBA4444Counted32)
        std::memset(b + count * 2u, 0, count * 2u);
    m_bBufferStale = false;
}

Vector3 Canvas::GetPixelColor(u16 x, u16 y) { return GetBufferColor(x, y); }

// Reads back first, so the colour reflects the latest draws. Outside the buffer, or before
// Initialize, the result is (0, 0, 0).
Vector3 Canvas::GetBufferColor(u16 x, u16 y)
{
    if (!m_pBuffer || x >= m_bufferWidth || y >= m_bufferHeight)
        return Vector3();
    CaptureBuffer();
    return ColorToVector(LoadPixel(m_pBuffer.get(), u32(x) + u32(y) * m_bufferWidth));
}

// Breadth-first four-way fill over the CPU buffer only; the caller uploads afterwards.
template <typename Pixel>
void Canvas::Fill(s32 x0, s32 y0, Pixel fill)
{
    // The buffer as an array of pixels, accessed through memcpy (its storage
    // is bytes).
    u8* const base = m_pBuffer.get();
    const s32 w = s32(m_bufferWidth);
    const s32 h = s32(m_bufferHeight);
    auto at = [base](size_t i) {
        Pixel v;
        std::memcpy(&v, base + i * sizeof(Pixel), sizeof(Pixel));
        return v;
    };
    auto put = [base, fill](size_t i) { std::memcpy(base + i * sizeof(Pixel), &fill, sizeof(Pixel)); };

    // Example: seed (3, 2) in a 320-wide buffer is pixel 643 and is queued as 0x00020003.
    const size_t seed = size_t(x0) + size_t(y0) * size_t(w);
    const Pixel target = at(seed);
    // Required, not only quick: with target equal to fill, painted pixels would still match and be
    // queued again without end.
    if (target == fill)
        return;
    // A plain array: read chases write until the region is exhausted.
    u32* const queue = m_fillQueue.data();
    size_t write = 0;
    size_t read = 0;
    put(seed);
    // x goes in the low 16 bits and y in the high 16.
    queue[write++] = u32(x0) | (u32(y0) << 16);
    while (read != write) {
        const s32 x = s32(queue[read] & 0xFFFFu);
        const s32 y = s32(queue[read] >> 16);
        ++read;
        const size_t i = size_t(x) + size_t(y) * size_t(w);
        // Up, down, left, right; each painted as it is queued, so never twice.
        if (y > 0 && at(i - size_t(w)) == target) {
            put(i - size_t(w));
            queue[write++] = u32(x) | (u32(y - 1) << 16);
        }
        if (y + 1 < h && at(i + size_t(w)) == target) {
            put(i + size_t(w));
            queue[write++] = u32(x) | (u32(y + 1) << 16);
        }
        if (x > 0 && at(i - 1) == target) {
            put(i - 1);
            queue[write++] = u32(x - 1) | (u32(y) << 16);
        }
        if (x + 1 < w && at(i + 1) == target) {
            put(i + 1);
            queue[write++] = u32(x + 1) | (u32(y) << 16);
        }
    }
}

// Changes only the buffer, after a read-back. The seed is truncated to whole pixels, and a seed
// outside the buffer does nothing.
void Canvas::FloodFill(const bv::Vector2& seed, const Vector3& colour)
{
    if (!m_pBuffer)
        return;
    CaptureBuffer();
    const s32 x0 = seed.x.ToInt();
    const s32 y0 = seed.y.ToInt();
    if (x0 < 0 || y0 < 0 || u32(x0) >= m_bufferWidth || u32(y0) >= m_bufferHeight)
        return;
    // Exact match only: a neighbour joins when its packed value equals the seed pixel's, so nearby
    // shades at a soft edge stop the fill.
    const u32 fill = VectorToColor(colour);
    if (m_pixelFormat == bv::PixelFormat::eRGBA4444Counted32)
        Fill<u32>(x0, y0, fill);
    else
        Fill<u16>(x0, y0, u16(fill));
}

// Fills the buffer, then uploads it so the texture shows the fill. FloodFill's own CaptureBuffer
// returns at once, since the first one cleared the stale flag.
void Canvas::FloodFillSolid(const Vector3& seed, const Vector3& colour)
{
    CaptureBuffer();
    FloodFill(bv::Vector2(seed.x, seed.y), colour);
    SendBuffer(m_pCurrentTexture);
}

void Canvas::FloodFillTexture(const Vector3&, const bv::GLTexture&) {}

// Writes the whole 4-byte-per-pixel buffer through a backed-up file, so the file size depends on
// the buffer size, not the format.
bool Canvas::Save(const std::string& path)
{
    if (!m_pBuffer)
        return false;
    CaptureBuffer();
    bv::BackupFile file(path, m_bufferWidth * m_bufferHeight * 4u, m_pBuffer.get());
    if (!file.Write()) {
        bv::AutomationPrintf("CANVAS: [%s] picture not saved", path.c_str());
        return false;
    }
    return true;
}

bool Canvas::Load(const std::string& path)
{
    if (!m_pBuffer)
        return false;
    // The file is read as this buffer's width × height × 4 bytes.
    bv::BackupFile file(path, m_bufferWidth * m_bufferHeight * 4u, m_pBuffer.get());
    if (!file.Read())
        return false;
    // Both textures get the loaded picture, so Undo has no earlier picture to return to.
    SendBuffer(m_pCurrentTexture);
    SendBuffer(m_pUndoTexture);
    return true;
}

bool Canvas::IsSaved(const std::string& path)
{
    if (!m_pBuffer)
        return false;
    // Scratch, never the buffer: the buffer must keep mirroring the picture.
    const u32 size = m_bufferWidth * m_bufferHeight * 4u;
    std::unique_ptr<u8[]> scratch(new u8[size]);
    bv::BackupFile file(path, size, scratch.get());
    return file.Read();
}

// Only the two 16-bit formats get a thumbnail: every fourth pixel of every fourth row, without
// averaging, 2 bytes each. Example: 320 × 240 gives 80 × 60, which is 9,600 bytes. Other formats
// write nothing and return true.
bool Canvas::SaveThumbnail(const std::string& path)
{
    if (!m_pBuffer)
        return false;
    CaptureBuffer();
    bool ok = true;
    if (m_pixelFormat == bv::PixelFormat::eRGBA4444 || m_pixelFormat == bv::PixelFormat::eRGB565) {
        const u32 tw = m_bufferWidth / 4u;
        const u32 th = m_bufferHeight / 4u;
        std::vector<u8> thumb(size_t(tw) * th * 2u);
        for (u32 j = 0; j < th; ++j)
            for (u32 i = 0; i < tw; ++i) {
                const u16 p = u16(LoadPixel(m_pBuffer.get(), i * 4u + j * 4u * m_bufferWidth));
                // Little-endian in the file.
                thumb[(size_t(j) * tw + i) * 2u] = u8(p & 0xFF);
                thumb[(size_t(j) * tw + i) * 2u + 1u] = u8(p >> 8);
            }
        // Written whole or not at all: a failure keeps the previous thumbnail.
        FILE* stream = bv::BackupFile::AtomicOpen(path, "wb");
        if (stream == nullptr) {
            ok = false;
        } else if (!bv::BackupFile::DoWrite(stream, thumb.data(), u32(thumb.size()))) {
            bv::BackupFile::AtomicAbort(stream);
            ok = false;
        } else {
            ok = bv::BackupFile::AtomicClose(stream);
        }
        if (!ok)
            bv::AutomationPrintf("CANVAS: [%s] thumbnail not saved", path.c_str());
    }
    SendBuffer(m_pCurrentTexture);
    return ok;
}

// Other formats return true and leave the texture untouched. The bytes start zeroed, so a file
// shorter than tw × th × 2 leaves the rest of the thumbnail zero.
bool Canvas::LoadThumbnail(const std::string& path, bv::GLTexture& texture)
{
    if (m_pixelFormat != bv::PixelFormat::eRGBA4444 && m_pixelFormat != bv::PixelFormat::eRGB565)
        return true;
    FILE* file = bv::FileSystem::FileOpen(path, "rb");
    if (file == nullptr) {
        bv::AutomationPrintf("CANVAS: [%s] thumbnail not found", path.c_str());
        return false;
    }
    const u32 tw = m_bufferWidth / 4u;
    const u32 th = m_bufferHeight / 4u;
    std::vector<u8> bytes(size_t(tw) * th * 2u, 0);
    bv::FileSystem::FileRead(bytes.data(), 1, u32(bytes.size()), file);
    bv::FileSystem::FileClose(file);
    // Little-endian in the file, host order for GL.
    std::vector<u16> pixels(size_t(tw) * th);
    for (size_t k = 0; k < pixels.size(); ++k)
        pixels[k] = u16(bytes[k * 2u] | (bytes[k * 2u + 1u] << 8));
    // The texture is made 128 × 64, and the thumbnail fills its corner at (0, 0).
    texture.Update(128, 64, m_pixelFormat, nullptr);
    texture.UpdateSubRegion(0, 0, u16(tw), u16(th), m_pixelFormat, pixels.data());
    return true;
}

// Looks for name + ".tex" on the registry's texture paths and loads it into the brush texture.
// Without a registry, a match or a successful load, the brush stays as it was.
void Canvas::SetDrawTexture(const std::string& name)
{
    const bv::PathRegistry* registry = bv::PathRegistry::sm_pInstance;
    if (registry == nullptr)
        return;
    std::string found;
    if (!bv::PathRegistry::FindFile(registry->m_texturePaths, name + ".tex", found))
        return;
    if (!m_textureFile.Load(found))
        return;
    m_textureFile.UpdateTexture(m_drawTexture);
}

}  // namespace bvfw
