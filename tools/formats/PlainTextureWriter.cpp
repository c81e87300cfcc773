/*
 * Writes a plain texture file: four little-endian 32-bit fields (pixel format, width, height,
 * compressed length or 0) followed by the pixel bytes, raw or zlib-compressed. Pattern fills a
 * writer with repeatable pseudo-random pixels whose byte count comes from BytesPerPixel.
 */
#include "tools/formats/PlainTextureWriter.h"

#include <zlib.h>

namespace bvformat {

namespace {

void Append32(PlainTextureWriter::Bytes& out, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(uint8_t(v >> (8 * i)));
}

}  // namespace

// Format 0 has 4 bytes per pixel, formats 1 to 3 have 2, formats 4 to 8 have 1, and any other
// format has 0, so Pattern makes no pixels for it.
uint32_t PlainTextureWriter::BytesPerPixel(uint32_t pixelFormat)
{
    if (pixelFormat == 0)
        return 4;
    if (pixelFormat <= 3)
        return 2;
    if (pixelFormat <= 8)
        return 1;
    return 0;
}

PlainTextureWriter PlainTextureWriter::Pattern(uint32_t pixelFormat, uint32_t width, uint32_t height, uint32_t seed)
{
    PlainTextureWriter b;
    b.pixelFormat = pixelFormat;
    b.width = width;
    b.height = height;
    const size_t n = size_t(width) * height * BytesPerPixel(pixelFormat);
    uint32_t x = seed * 2654435761u + 3u;
    for (size_t i = 0; i < n; ++i) {
        // A new value every fifth byte gives runs of five equal bytes; the step runs before the
        // first byte too.
        if (i % 5 == 0)
            x = x * 1103515245u + 12345u;
        b.pixels.push_back(uint8_t(x >> 16));
    }
    return b;
}

PlainTextureWriter::Bytes PlainTextureWriter::Build() const
{
    Bytes stored = pixels;
    if (compressed) {
        // compress needs a buffer of the bound's size and then shrinks length to the bytes
        // actually written.
        uLongf length = compressBound(uLong(pixels.size()));
        stored.assign(length, 0);
        if (compress(stored.data(), &length, pixels.data(), uLong(pixels.size())) != Z_OK)
            length = 0;  // an empty stream the reader refuses
        stored.resize(length);
    }
    Bytes out;
    Append32(out, pixelFormat);
    Append32(out, width);
    Append32(out, height);
    // A length of 0 marks the pixels as stored uncompressed.
    Append32(out, compressed ? uint32_t(stored.size()) : 0u);
    out.insert(out.end(), stored.begin(), stored.end());
    return out;
}

}  // namespace bvformat
