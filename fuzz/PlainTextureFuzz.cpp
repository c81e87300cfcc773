// Plain texture files from arbitrary bytes: loads the input, reads every byte
// of the pixels it holds and checks they are exactly what the header claims.

#include "engine/3d/TextureFile.h"
#include "fuzz/FuzzInputFile.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bvfuzz::FuzzInputFile input("texfuzz", "input.tex");
    const std::string& path = input.Write(data, size);

    bv::TextureFile texture;
    if (!texture.Load(path))
        return 0;
    volatile uint32_t sink = 0;
    const uint8_t* p = texture.GetPixels();
    for (uint32_t i = 0; i < texture.GetPixelBytes(); ++i)
        sink = sink + p[i];
    if (uint64_t(texture.GetWidth()) * texture.GetHeight() * bv::TextureFile::BytesPerPixel(texture.GetPixelFormat()) !=
        texture.GetPixelBytes())
        std::abort();
    (void)sink;
    return 0;
}
