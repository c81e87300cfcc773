#pragma once
// One OpenGL ES texture: tile-animation frames, glyph sheets, the background
// tile cache, mesh materials, screen captures and the paint canvas. Owned by
// whatever embeds or creates it; nothing is reference counted. Game thread
// only (the thread that owns the GL context).
//
// A texture starts without GL storage (id 0), gets a name on Allocate or
// Update, may be re-uploaded any number of times, and returns to no storage
// on Free. Every live texture is listed in m_list for the debug listing, and
// the texture statistics (engine/graphics/RenderStats.h) follow each upload.
//
// Binding goes through Bind / UnBind, which cache the bound name; code that
// binds textures through GL directly must call UnBind afterwards.

#include "engine/foundation/FixedPoint.h"
#include "engine/foundation/Types.h"
#include "engine/platform/GLTexture_pf.h"

#include <vector>

namespace bv {

namespace TextureFormat {
/// Fixes the GL format of every upload (internal and external alike).
enum eTextureFormat : u32 {
    eAlpha = 0,           ///< GL_ALPHA
    eRGB = 1,             ///< GL_RGB
    eRGBA = 2,            ///< GL_RGBA
    eLuminance = 3,       ///< GL_LUMINANCE
    eLuminanceAlpha = 4,  ///< GL_LUMINANCE_ALPHA; any other value: GL_RGBA
};
}  // namespace TextureFormat

namespace PixelFormat {
/// Given with every upload: fixes the GL component type and the bytes per
/// pixel the statistics count (an estimate, see BytesPerPixel).
enum ePixelFormat : u32 {
    eRGBA4444Counted32 = 0,  ///< GL_UNSIGNED_SHORT_4_4_4_4, counted as 4 bytes
    eRGBA4444 = 1,           ///< GL_UNSIGNED_SHORT_4_4_4_4
    eRGBA5551 = 2,           ///< GL_UNSIGNED_SHORT_5_5_5_1
    eRGB565 = 3,             ///< GL_UNSIGNED_SHORT_5_6_5
    eByte = 4,               ///< GL_UNSIGNED_BYTE, counted as 1 byte
    eByteCounted16A = 5,     ///< 5 to 8: GL_UNSIGNED_BYTE counted as 2 bytes
    eByteCounted16B = 6,
    eByteCounted16C = 7,
    eByteCounted16D = 8,
    // 9 and above: GL_UNSIGNED_SHORT_4_4_4_4 counted as 2 bytes.
};
}  // namespace PixelFormat

class GLTexture : public GLTexture_pf {
public:
    static constexpr u32 kNameCapacity = 64;

    explicit GLTexture(TextureFormat::eTextureFormat format);
    /// Free, then leaves m_list.
    ~GLTexture() override;

    /// Sets the GL format again; changes nothing else.
    void Initialize(TextureFormat::eTextureFormat format);

    u32 GetTextureId() const { return m_textureId; }
    u32 GetGLFormat() const { return m_glFormat; }
    /// Pixels as last uploaded; 0 without storage.
    u16 GetWidth() const { return m_width; }
    u16 GetHeight() const { return m_height; }
    /// The statistics estimate of the storage; 0 without storage.
    u32 GetByteSize() const { return m_byteSize; }

    /// Gives the texture a GL name if it has none: nearest filtering and
    /// clamping to the edge, set once here.
    void Allocate();
    /// Defines the whole image at exactly width x height (tightly packed rows);
    /// null pixels allocate storage with undefined contents. Re-counts the
    /// statistics.
    void Update(u16 width, u16 height, PixelFormat::ePixelFormat format, const void* pixels);
    /// Replaces a rectangle of an image that already has storage of that
    /// pixel format; no statistics.
    void UpdateSubRegion(u16 x, u16 y, u16 width, u16 height, PixelFormat::ePixelFormat format, const void* pixels);

    /// Counts a bind; reaches GL only when another name is bound.
    void Bind() const;
    /// Binds 0 and forgets the cached name, always.
    static void UnBind();
    /// Back to no storage; a freed texture can be uploaded again.
    void Free();

    /// Draws the texture as a quad at (x, y, z) whole units, scaled, for debugging.
    void DebugDraw(u32 x, u32 y, u32 z, Fixed scale);
    /// One debug-overlay line per live texture: "T:%s [%ux%u] %4.2f MB".
    static void DebugPrintTextures();
    /// Walks the list and does nothing else.
    static void DumpTextures();

    /// Statistics rounding: a power of two (or 0) stays; bit 15 set gives 0;
    /// otherwise twice the highest set bit (100 -> 128, 320 -> 512).
    static u32 RoundUpToPowerOfTwo(u16 size);
    /// Bytes per pixel the statistics count for a pixel format.
    static u32 BytesPerPixel(PixelFormat::ePixelFormat format);
    /// GL format of a texture format, GL type of a pixel format.
    static u32 GLFormatOf(TextureFormat::eTextureFormat format);
    static u32 GLTypeOf(PixelFormat::ePixelFormat format);

    /// Every live texture, in construction order.
    static std::vector<GLTexture*> m_list;
    /// The GL name the last Bind bound; 0 after UnBind.
    static u32 m_iBoundTexture;

    /// Copies at most 63 characters of name into m_name.
    void SetName(const char* name);

private:
    /// The glTexImage2D of Update (platform half).
    void UploadImage(PixelFormat::ePixelFormat format, const void* pixels);

    u16 m_width;
    u16 m_height;
    u32 m_byteSize;

public:
    /// Resource name for the debug listing, NUL-terminated, at most 63
    /// characters; "<null>" at construction. Owners write into it.
    char m_name[kNameCapacity];
};

}  // namespace bv
