// Plain texture files from arbitrary bytes: loads the input, reads every byte
// of the pixels it holds and checks they are exactly what the header claims,
// then uploads them into a texture of every GL format: an upload either
// defines the image at the file's size from no more bytes than are held, or
// is refused and leaves the texture as it was.

#include "device/OskilOpenGLConfig.h"
#include "engine/3d/TextureFile.h"
#include "engine/graphics/GLTexture.h"
#include "fuzz/FuzzInputFile.h"

#include <cstdint>
#include <cstdlib>
#include <string>

#include <stdlib.h>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    setenv("GALLIUM_DRIVER", "llvmpipe", 1);
    setenv("LP_NUM_THREADS", "1", 1);
    static Quorvale::Oskil::OskilOpenGLConfig* gl = new Quorvale::Oskil::OskilOpenGLConfig(2, 14);
    if (!gl->IsValid())
        std::abort();
    return 0;
}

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

    for (bv::TextureFormat::eTextureFormat format :
         {bv::TextureFormat::eAlpha, bv::TextureFormat::eRGB, bv::TextureFormat::eRGBA,
          bv::TextureFormat::eLuminance, bv::TextureFormat::eLuminanceAlpha}) {
        bv::GLTexture gl(format);
        texture.UpdateTexture(gl);
        const uint16_t w = uint16_t(texture.GetWidth());
        const uint16_t h = uint16_t(texture.GetHeight());
        const bool uploaded = gl.GetWidth() != 0 || gl.GetHeight() != 0;
        if (uploaded && (gl.GetWidth() != w || gl.GetHeight() != h ||
                         bv::TextureFile::UploadBytes(gl, w, h, texture.GetPixelFormat()) > texture.GetPixelBytes()))
            std::abort();
        // A second upload replaces the first.
        texture.UpdateTexture(gl);
    }
    return 0;
}
