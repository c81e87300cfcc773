/*
 * Loads a texture image from a file or from memory and hands its pixels to a GL texture. Decode
 * reads a little-endian header of format, width, height and compressed size, caps the pixel bytes,
 * then inflates with zlib or copies raw pixels into a buffer the object owns. Every load failure
 * logs a line and clears the object, so no earlier pixels survive it.
 */
#include "engine/3d/TextureFile.h"

#include "engine/foundation/AutomationPrintf.h"
#include "engine/foundation/Loader.h"

#include <GLES/gl.h>

#include <cstring>
#include <new>

#include <zlib.h>

namespace bv {

namespace {

u32 Load32(const u8* p)
{
    return u32(p[0]) | u32(p[1]) << 8 | u32(p[2]) << 16 | u32(p[3]) << 24;
}

}  // namespace

u32 TextureFile::BytesPerPixel(u32 pixelFormat)
{
    // Format 0 takes 4 bytes a pixel, 1–3 take 2 and 4–8 take 1; any other format gives 0, which
    // skips the size cap in Decode.
    if (pixelFormat == 0)
        return 4;
    if (pixelFormat <= 3)
        return 2;
    if (pixelFormat <= 8)
        return 1;
    return 0;
}

void TextureFile::Clear()
{
    m_pPixels.reset();
    m_pixelFormat = 0;
    m_width = 0;
    m_height = 0;
    m_pixelBytes = 0;
}

bool TextureFile::Refuse(const char* name, const char* what)
{
    AutomationPrintf("TEX: [%s] %s", name, what);
    Clear();
    return false;
}

bool TextureFile::Load(const std::string& path)
{
    Clear();
    u32 size = 0;
    u8* file = Loader::LoadFile(path, &size);
    if (file == nullptr)
        return Refuse(path.c_str(), "cannot be read");
    const bool decoded = Decode(file, size, path.c_str());
    // Decode copies the pixels out, so the file buffer is released whether or not decoding
    // succeeded.
    Loader::UnloadFile(file);
    return decoded;
}

bool TextureFile::Decode(const u8* file, u32 size, const char* name)
{
    Clear();
    if (file == nullptr || size < kHeaderSize)
        return Refuse(name, "shorter than its header");
    const u32 format = Load32(file);
    const u32 width = Load32(file + 4);
    const u32 height = Load32(file + 8);
    const u32 compressedSize = Load32(file + 12);
    // width × height fits 64 bits; the cap is tested before the last factor.
    const u64 pixelCount = u64(width) * height;
    const u32 bytesPerPixel = BytesPerPixel(format);
    // Dividing the cap instead of multiplying keeps the test from overflowing: a 4-byte format
    // passes only when width × height ≤ kMaxPixelBytes / 4.
    if (bytesPerPixel != 0 && pixelCount > kMaxPixelBytes / bytesPerPixel)
        return Refuse(name, "image too large");
    const u32 n = u32(pixelCount * bytesPerPixel);
    const u32 stored = size - kHeaderSize;
    // Raw pixels need n stored bytes; compressed ones need only their compressed size to lie
    // within the file.
    if (compressedSize == 0 ? stored < n : compressedSize > stored)
        return Refuse(name, "pixels past end of file");

    // At least one byte, so an image without pixel data still holds an address.
    std::unique_ptr<u8[]> pixels(new (std::nothrow) u8[n != 0 ? n : 1]);
    if (pixels == nullptr)
        return Refuse(name, "no memory for its pixels");
    if (compressedSize != 0) {
        uLongf length = n;
        const int result = uncompress(pixels.get(), &length, file + kHeaderSize, compressedSize);
        // Inflating to fewer bytes than n is refused too, so every byte of the buffer is written.
        if (result != Z_OK || length != n)
            return Refuse(name, "pixels do not inflate to their size");
    } else {
        std::memcpy(pixels.get(), file + kHeaderSize, n);
    }
    m_pixelFormat = format;
    m_width = width;
    m_height = height;
    m_pPixels = std::move(pixels);
    m_pixelBytes = n;
    return true;
}

u64 TextureFile::UploadBytes(const GLTexture& texture, u16 width, u16 height, u32 pixelFormat)
{
    u64 perPixel = 2;
    // Only unsigned-byte types count channels from the GL format; every other type is taken as 2
    // bytes a pixel.
    if (GLTexture::GLTypeOf(PixelFormat::ePixelFormat(pixelFormat)) == GL_UNSIGNED_BYTE) {
        switch (texture.GetGLFormat()) {
        case GL_RGBA:
            perPixel = 4;
            break;
        case GL_RGB:
            perPixel = 3;
            break;
        case GL_LUMINANCE_ALPHA:
            perPixel = 2;
            break;
        default:
            perPixel = 1;
            break;
        }
    }
    return u64(width) * height * perPixel;
}

void TextureFile::UpdateTexture(GLTexture& texture) const
{
    if (m_pPixels == nullptr)
        return;
    const u16 width = u16(m_width);
    const u16 height = u16(m_height);
    // Width and height are cut to 16 bits, and the upload goes ahead only when what GL reads fits
    // the stored bytes.
    if (UploadBytes(texture, width, height, m_pixelFormat) > m_pixelBytes) {
        AutomationPrintf("TEX: %ux%u format %u holds fewer bytes than the texture reads", unsigned(m_width),
                         unsigned(m_height), unsigned(m_pixelFormat));
        return;
    }
    texture.Update(width, height, PixelFormat::ePixelFormat(m_pixelFormat), m_pPixels.get());
}

}  // namespace bv
