// OpenGL ES 1.1 half of bv::GLTexture.
//
// A conformant ES 1.1 driver takes only these format/type pairs: RGBA with
// UNSIGNED_BYTE, 4-4-4-4 or 5-5-5-1; RGB with UNSIGNED_BYTE or 5-6-5; ALPHA,
// LUMINANCE and LUMINANCE_ALPHA with UNSIGNED_BYTE. The device's driver took
// any pairing. The other pairs are converted at upload to what the texture
// shows when sampled:
//   RGB  + 4-4-4-4 / 5-5-5-1      -> RGB + UNSIGNED_BYTE (alpha dropped)
//   RGBA + 5-6-5                  -> RGB + 5-6-5 (same words; opaque either way)
//   ALPHA + packed type           -> ALPHA + UNSIGNED_BYTE (5-6-5: opaque)
//   LUMINANCE + packed type       -> LUMINANCE + UNSIGNED_BYTE (red as luminance)
//   LUMINANCE_ALPHA + packed type -> LUMINANCE_ALPHA + UNSIGNED_BYTE
// Channels are widened to 8 bits by rounding v * 255 / max, as GL does.

#include "engine/graphics/GLTexture.h"
#include "engine/graphics/RenderStats.h"

#include <GLES/gl.h>

#include <cstddef>
#include <cstring>
#include <vector>

namespace bv {

namespace {

struct UploadPair {
    GLenum format;
    GLenum type;
    /// The pixels must be rewritten into `format` + GL_UNSIGNED_BYTE.
    bool convert;
};

UploadPair ConformantPair(GLenum format, GLenum type)
{
    if (type == GL_UNSIGNED_BYTE)
        return {format, type, false};
    switch (format) {
    case GL_RGBA:
        if (type == GL_UNSIGNED_SHORT_5_6_5)
            return {GL_RGB, type, false};
        return {format, type, false};
    case GL_RGB:
        if (type == GL_UNSIGNED_SHORT_5_6_5)
            return {format, type, false};
        return {format, GL_UNSIGNED_BYTE, true};
    default:
        return {format, GL_UNSIGNED_BYTE, true};
    }
}

// A channel of `bits` bits to 8 bits as GL converts it: v / max, rounded.
inline u8 Widen(u32 v, u32 bits)
{
    const u32 max = (1u << bits) - 1u;
    return u8((v * 255u + max / 2u) / max);
}

// Unpacks one 16-bit pixel of a packed type into 8-bit r, g, b, a.
inline void Unpack(u16 p, GLenum type, u8& r, u8& g, u8& b, u8& a)
{
    switch (type) {
    case GL_UNSIGNED_SHORT_4_4_4_4:
        r = Widen((p >> 12) & 0xF, 4);
        g = Widen((p >> 8) & 0xF, 4);
        b = Widen((p >> 4) & 0xF, 4);
        a = Widen(p & 0xF, 4);
        break;
    case GL_UNSIGNED_SHORT_5_5_5_1:
        r = Widen((p >> 11) & 0x1F, 5);
        g = Widen((p >> 6) & 0x1F, 5);
        b = Widen((p >> 1) & 0x1F, 5);
        a = Widen(p & 1, 1);
        break;
    default:  // 5-6-5
        r = Widen((p >> 11) & 0x1F, 5);
        g = Widen((p >> 5) & 0x3F, 6);
        b = Widen(p & 0x1F, 5);
        a = 255;
        break;
    }
}

u32 ComponentsOf(GLenum format)
{
    switch (format) {
    case GL_RGB:
        return 3;
    case GL_LUMINANCE_ALPHA:
        return 2;
    case GL_RGBA:
        return 4;
    default:
        return 1;
    }
}

// Rewrites width x height packed 16-bit pixels as bytes of `format`. The
// buffer is kept between uploads so streaming updates allocate nothing once
// it has grown.
const void* Convert(GLenum format, GLenum type, u32 width, u32 height, const void* pixels)
{
    static std::vector<u8> scratch;
    if (pixels == nullptr)
        return nullptr;
    const size_t count = size_t(width) * height;
    const u32 components = ComponentsOf(format);
    scratch.resize(count * components);
    const u8* src = static_cast<const u8*>(pixels);
    u8* dst = scratch.data();
    for (size_t i = 0; i < count; ++i) {
        // Pixels are host-order 16-bit words, as GL reads them.
        u16 p;
        std::memcpy(&p, src + i * 2, 2);
        u8 r, g, b, a;
        Unpack(p, type, r, g, b, a);
        switch (format) {
        case GL_RGB:
            dst[0] = r;
            dst[1] = g;
            dst[2] = b;
            break;
        case GL_ALPHA:
            dst[0] = a;
            break;
        case GL_LUMINANCE:
            dst[0] = r;
            break;
        case GL_LUMINANCE_ALPHA:
            dst[0] = r;
            dst[1] = a;
            break;
        default:
            break;
        }
        dst += components;
    }
    return scratch.data();
}

}  // namespace

u32 GLTexture::GLFormatOf(TextureFormat::eTextureFormat format)
{
    switch (u32(format)) {
    case 0:
        return GL_ALPHA;
    case 1:
        return GL_RGB;
    case 2:
        return GL_RGBA;
    case 3:
        return GL_LUMINANCE;
    case 4:
        return GL_LUMINANCE_ALPHA;
    default:
        return GL_RGBA;
    }
}

u32 GLTexture::GLTypeOf(PixelFormat::ePixelFormat format)
{
    switch (u32(format)) {
    case 0:
    case 1:
        return GL_UNSIGNED_SHORT_4_4_4_4;
    case 2:
        return GL_UNSIGNED_SHORT_5_5_5_1;
    case 3:
        return GL_UNSIGNED_SHORT_5_6_5;
    case 4:
    case 5:
    case 6:
    case 7:
    case 8:
        return GL_UNSIGNED_BYTE;
    default:
        return GL_UNSIGNED_SHORT_4_4_4_4;
    }
}

void GLTexture::Allocate()
{
    if (m_textureId != 0)
        return;
    GLuint name = 0;
    glGenTextures(1, &name);
    m_textureId = name;
    Bind();
    glTexParameterx(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameterx(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameterx(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameterx(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    UnBind();
}

void GLTexture::UploadImage(PixelFormat::ePixelFormat format, const void* pixels)
{
    const UploadPair pair = ConformantPair(m_glFormat, GLTypeOf(format));
    const void* data = pair.convert ? Convert(pair.format, GLTypeOf(format), m_width, m_height, pixels) : pixels;
    Bind();
    // Stored images are tightly packed rows, whatever their width.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GLint(pair.format), m_width, m_height, 0, pair.format, pair.type, data);
    UnBind();
}

void GLTexture::UpdateSubRegion(u16 x, u16 y, u16 width, u16 height, PixelFormat::ePixelFormat format,
                                const void* pixels)
{
    const UploadPair pair = ConformantPair(m_glFormat, GLTypeOf(format));
    const void* data = pair.convert ? Convert(pair.format, GLTypeOf(format), width, height, pixels) : pixels;
    Bind();
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, width, height, pair.format, pair.type, data);
    UnBind();
}

void GLTexture::Bind() const
{
    ++stat_num_texture_binds;
    if (m_iBoundTexture == m_textureId)
        return;
    glBindTexture(GL_TEXTURE_2D, m_textureId);
    m_iBoundTexture = m_textureId;
}

void GLTexture::UnBind()
{
    glBindTexture(GL_TEXTURE_2D, 0);
    m_iBoundTexture = 0;
}

void GLTexture::Free()
{
    if (m_textureId == 0)
        return;
    m_width = 0;
    m_height = 0;
    if (m_byteSize != 0) {
        --stat_num_textures;
        stat_total_used_texture_memory -= m_byteSize;
        m_byteSize = 0;
    }
    GLuint name = m_textureId;
    glDeleteTextures(1, &name);
    // GL unbinds a deleted texture; the cache must not claim it is bound.
    if (m_iBoundTexture == m_textureId)
        m_iBoundTexture = 0;
    m_textureId = 0;
}

void GLTexture::DebugDraw(u32 x, u32 y, u32 z, Fixed scale)
{
    const Fixed w = Fixed(u32(m_width)) * scale;
    const Fixed h = Fixed(u32(m_height)) * scale;
    const GLfixed vertices[] = {0, 0, 0, h.raw, w.raw, h.raw, w.raw, 0};
    const GLshort uvs[] = {0, 0, 0, 1, 1, 1, 1, 0};
    const GLushort indices[] = {0, 1, 3, 3, 1, 2};

    Bind();
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glColor4x(Fixed::kOne, Fixed::kOne, Fixed::kOne, Fixed::kOne);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    glTranslatex(Fixed(x).raw, Fixed(y).raw, Fixed(z).raw);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    glVertexPointer(2, GL_FIXED, 0, vertices);
    glTexCoordPointer(2, GL_SHORT, 0, uvs);
    glDrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_SHORT, indices);
    glPopMatrix();
    glDisable(GL_TEXTURE_2D);
    glDisableClientState(GL_VERTEX_ARRAY);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    UnBind();
}

}  // namespace bv
