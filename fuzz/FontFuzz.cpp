// Bitmap font pairs from arbitrary bytes. The input is a little-endian u32
// n, then n bytes of ".fdata" (fewer when the input ends), then the ".ftex".
// Loads the pair as a font, checks that measuring and formatting agree on
// every byte value, and lays out and draws a text surface with it.

#include "device/DeviceControl.h"
#include "device/OskilOpenGLConfig.h"
#include "engine/foundation/PathRegistry.h"
#include "engine/graphics/Font.h"
#include "engine/graphics/TextSurface.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <stdlib.h>
#include <sys/stat.h>

namespace {

std::string g_fonts;
Quorvale::Oskil::OskilOpenGLConfig* g_gl = nullptr;

void WriteFile(const std::string& path, const uint8_t* data, size_t size)
{
    FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr)
        std::abort();
    if (size != 0 && std::fwrite(data, 1, size, f) != size)
        std::abort();
    std::fclose(f);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    setenv("GALLIUM_DRIVER", "llvmpipe", 1);
    setenv("LP_NUM_THREADS", "1", 1);
    device::Reset(device::ClockMode::Virtual);
    device::TeeDebugOutput(false);
    const char* base = std::getenv("TMPDIR");
    std::string folder = std::string(base != nullptr && base[0] != '\0' ? base : "/tmp") + "/fontfuzz-XXXXXX";
    if (::mkdtemp(folder.data()) == nullptr)
        std::abort();
    device::DeviceFolders folders;
    folders.title = folder;
    device::SetFolders(folders);
    g_fonts = folder + "/Fonts";
    if (::mkdir(g_fonts.c_str(), 0777) != 0)
        std::abort();
    bv::PathRegistry::Create();
    g_gl = new Quorvale::Oskil::OskilOpenGLConfig(2, 14);
    if (!g_gl->IsValid())
        std::abort();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    uint32_t n = 0;
    for (size_t i = 0; i < 4 && i < size; ++i)
        n |= uint32_t(data[i]) << (8 * i);
    const size_t head = size < 4 ? size : 4;
    const size_t dataSize = n < size - head ? n : size - head;
    WriteFile(g_fonts + "/F_1.fdata", data + head, dataSize);
    WriteFile(g_fonts + "/F_1.ftex", data + head + dataSize, size - head - dataSize);
    device::ClearDebugLines();

    bv::Font font("F", 1);
    // Every byte value once, and the input's own bytes as text.
    char all[256];
    for (int i = 0; i < 255; ++i)
        all[i] = char(i + 1);
    all[255] = '\0';
    std::string own(reinterpret_cast<const char*>(data), size);
    own = own.substr(0, own.find('\0'));
    for (const char* text : {static_cast<const char*>(all), own.c_str()}) {
        uint32_t measured = 0;
        const bv::Vector2 extent = font.MeasureText(text, &measured);
        std::vector<int16_t> vertices(size_t(measured) * 6);
        std::vector<int32_t> texCoords(size_t(measured) * 6);
        uint32_t formatted = 0;
        bv::Vector2 formattedSize;
        font.FormatText(text, vertices.data(), texCoords.data(), formatted, &formattedSize);
        if (formatted != measured || extent.y != formattedSize.y)
            std::abort();
    }

    bv::TextSurface surface;
    surface.Initialise(320, 240, 64);
    bv::TextProperties properties;
    properties.shadow = 1;
    properties.hAlign = 2;
    properties.vAlign = 2;
    surface.DrawText(own.c_str(), &font, bv::Rectangle(bv::Fixed(0), bv::Fixed(0), bv::Fixed(320), bv::Fixed(240)),
                     properties);
    surface.DrawText(all, &font, bv::Fixed(0), bv::Fixed(0), properties);
    surface.Draw();
    return 0;
}
