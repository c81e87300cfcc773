#pragma once
// One image read from a plain texture file (".tex"): a 16-byte header of
// pixel format, width, height and compressed size (little-endian 32-bit),
// then width × height × bytes-per-pixel bytes, raw or as one zlib stream.
// Holds the pixels until the next Load or its destruction and uploads them
// into a GL texture on request. Used by the 3D materials and the paint
// canvas. Shares only its extension with the tile-animation texture file.

#include "engine/foundation/Types.h"
#include "engine/graphics/GLTexture.h"

#include <memory>
#include <string>

namespace bv {

class TextureFile {
public:
    static constexpr u32 kHeaderSize = 16;
    /// Larger images are refused: 2048 × 2048 at 4 bytes per pixel.
    static constexpr u64 kMaxPixelBytes = 2048ull * 2048ull * 4ull;

    TextureFile() = default;
    TextureFile(const TextureFile&) = delete;
    TextureFile& operator=(const TextureFile&) = delete;

    /// Bytes per pixel the file stores: 4 for format 0, 2 for 1 to 3, 1 for 4
    /// to 8, 0 for any other (no pixel data).
    static u32 BytesPerPixel(u32 pixelFormat);

    /// Replaces the held image with the file's. False, the holder left empty,
    /// when the file cannot be read, is shorter than its header and pixels, is
    /// too large, or its zlib stream does not inflate to exactly its pixels.
    [[nodiscard]] bool Load(const std::string& path);
    /// Uploads the held image (width and height as u16). Nothing is uploaded,
    /// and a diagnostic line is printed, when the texture would read more bytes
    /// than are held (a format of fewer bytes per pixel than the texture's).
    void UpdateTexture(GLTexture& texture) const;
    /// Bytes GL reads for a width × height upload of that pixel format into
    /// the texture: 2 per pixel for the packed types, one per component for
    /// bytes.
    static u64 UploadBytes(const GLTexture& texture, u16 width, u16 height, u32 pixelFormat);

    /// Back to empty.
    void Clear();

    u32 GetPixelFormat() const { return m_pixelFormat; }
    u32 GetWidth() const { return m_width; }
    u32 GetHeight() const { return m_height; }
    /// Null while empty.
    const u8* GetPixels() const { return m_pPixels.get(); }
    u32 GetPixelBytes() const { return m_pixelBytes; }

private:
    /// The whole file image, as read; name is for the diagnostic line.
    bool Decode(const u8* file, u32 size, const char* name);
    bool Refuse(const char* name, const char* what);

    u32 m_pixelFormat = 0;
    u32 m_width = 0;
    u32 m_height = 0;
    std::unique_ptr<u8[]> m_pPixels;
    u32 m_pixelBytes = 0;
};

}  // namespace bv
