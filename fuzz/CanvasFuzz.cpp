// Paint-canvas pictures and thumbnails from arbitrary bytes. The first input
// byte picks the canvas format (bits 0-1: 5-6-5, 4-4-4-4, 32-bit, 5-6-5) and
// whether the picture is the main copy or only its companion (bit 2); the
// rest is both the picture file (a 32 x 16 canvas takes exactly 2,048 bytes)
// and a thumbnail file. Whether a picture is saved must agree with whether
// it loads; a loaded picture is read pixel by pixel, flood-filled from a seed
// the input gives, saved, and its thumbnail written and read back; the
// input's own thumbnail is read into a texture whatever its length.

#include "device/DeviceControl.h"
#include "device/OskilOpenGLConfig.h"
#include "engine/foundation/FixedPoint.h"
#include "engine/graphics/GLTexture.h"
#include "framework/Canvas.h"
#include "fuzz/FuzzInputFile.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <stdlib.h>

namespace {

constexpr bv::u32 kWidth = 32;
constexpr bv::u32 kHeight = 16;

bvfuzz::FuzzInputFile& Input()
{
    static bvfuzz::FuzzInputFile input("canvasfuzz", "thumb.raw");
    return input;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    setenv("GALLIUM_DRIVER", "llvmpipe", 1);
    setenv("LP_NUM_THREADS", "1", 1);
    device::Reset(device::ClockMode::Virtual);
    device::TeeDebugOutput(false);
    (void)Input();
    static Quorvale::Oskil::OskilOpenGLConfig* gl = new Quorvale::Oskil::OskilOpenGLConfig(2, 14);
    if (!gl->IsValid())
        std::abort();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    static const bv::PixelFormat::ePixelFormat kFormats[4] = {
        bv::PixelFormat::eRGB565, bv::PixelFormat::eRGBA4444, bv::PixelFormat::eRGBA4444Counted32,
        bv::PixelFormat::eRGB565};
    const bv::PixelFormat::ePixelFormat format = kFormats[data[0] & 3];
    const bool companionOnly = (data[0] & 4) != 0;
    const uint8_t* file = data + 1;
    const size_t fileSize = size - 1;

    bvfuzz::FuzzInputFile& input = Input();
    const std::string thumb = input.Write(file, fileSize);
    const std::string picture = input.Folder() + "/picture";
    std::remove(picture.c_str());
    std::remove((picture + ".bak").c_str());
    input.WriteSibling(companionOnly ? "picture.bak" : "picture", file, fileSize);
    // Written by the canvas; named here so they go with the folder.
    const std::string saved = input.WriteSibling("saved", nullptr, 0);
    input.WriteSibling("saved.bak", nullptr, 0);
    const std::string savedThumb = input.WriteSibling("saved.thumb", nullptr, 0);

    const bv::TextureFormat::eTextureFormat textureFormat =
        format == bv::PixelFormat::eRGB565 ? bv::TextureFormat::eRGB : bv::TextureFormat::eRGBA;
    bvfw::Canvas canvas(format, textureFormat);
    canvas.Initialize(kWidth, kHeight);
    const bool isSaved = canvas.IsSaved(picture);
    if (canvas.Load(picture) != isSaved)
        std::abort();
    if (isSaved) {
        volatile int32_t sink = 0;
        for (bv::u16 y = 0; y < kHeight; ++y)
            for (bv::u16 x = 0; x < kWidth; ++x)
                sink = sink + canvas.GetBufferColor(x, y).x.raw + canvas.GetPixelColor(x, y).y.raw;
        (void)sink;
        const bv::u32 seed = fileSize >= 4 ? file[fileSize - 1] : 0;
        canvas.FloodFill(bv::Vector2(bv::Fixed(int32_t(seed % kWidth)), bv::Fixed(int32_t(seed / kWidth % kHeight))),
                         bv::Vector3(bv::Fixed(1), bv::Fixed(0.5), bv::Fixed(0)));
        if (!canvas.Save(saved) || !canvas.SaveThumbnail(savedThumb))
            std::abort();
        bv::GLTexture written(textureFormat);
        if (!canvas.LoadThumbnail(savedThumb, written))
            std::abort();
        if (!canvas.IsSaved(saved))
            std::abort();
    }
    bv::GLTexture texture(textureFormat);
    if (!canvas.LoadThumbnail(thumb, texture))
        std::abort();
    return 0;
}
