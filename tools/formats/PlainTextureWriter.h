#pragma once
// Writes plain texture files (the ".tex" that bv::TextureFile and the 3D
// materials read): a 16-byte header of pixel format, width, height and
// compressed size, then the pixels raw or as one zlib stream. Not the
// tile-animation texture format, which shares only the extension. The one
// writer of the format, shared by the tests' builder and the
// placeholder-content generator.

#include <cstdint>
#include <string>
#include <vector>

namespace bvformat {

class PlainTextureWriter {
public:
    typedef std::vector<uint8_t> Bytes;

    uint32_t pixelFormat = 3;
    uint32_t width = 0;
    uint32_t height = 0;
    Bytes pixels;
    /// Store the pixels through zlib's compress (compressed size = its length).
    bool compressed = false;

    /// Bytes per pixel the format stores: 4 for 0, 2 for 1 to 3, 1 for 4 to 8, else 0.
    static uint32_t BytesPerPixel(uint32_t pixelFormat);
    /// width × height pixels following a pattern seeded by seed.
    static PlainTextureWriter Pattern(uint32_t pixelFormat, uint32_t width, uint32_t height, uint32_t seed);

    Bytes Build() const;
};

}  // namespace bvformat
