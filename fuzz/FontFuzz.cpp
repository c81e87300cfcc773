// Bitmap font pairs from arbitrary bytes. The input is a little-endian u32
// n, then n bytes of ".fdata" (fewer when the input ends), then the ".ftex".
// Loads the pair as a font, finds every glyph of its table by code (codes
// above 255 too), checks that measuring and formatting agree on every byte
// value, and lays out and draws a text surface with it.

#include "device/DeviceControl.h"
#include "device/OskilOpenGLConfig.h"
#include "engine/foundation/PathRegistry.h"
#include "engine/graphics/Font.h"
#include "engine/graphics/TextSurface.h"
#include "fuzz/FuzzInputFile.h"

#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include <stdlib.h>

namespace {

// The pair lies in the scratch folder, the registry's one font folder.
bvfuzz::FuzzInputFile& Input()
{
    static bvfuzz::FuzzInputFile input("fontfuzz", "F_1.fdata");
    return input;
}

uint16_t Load16(const uint8_t* p)
{
    return uint16_t(p[0] | p[1] << 8);
}

// Every code of the table (a later record of a code replaces an earlier one)
// is found, as that record, above 255 as below; a code next to one that has
// no record is not.
void CheckGlyphs(const bv::Font& font, const uint8_t* table, size_t size)
{
    if (!font.IsLoaded())
        return;
    const size_t count = Load16(table);
    std::map<uint16_t, const uint8_t*> last;
    for (size_t i = 0; i < count; ++i) {
        const uint8_t* record = table + bv::Font::kHeaderSize + i * sizeof(bv::CharacterEntry);
        if (record + sizeof(bv::CharacterEntry) > table + size)
            std::abort();
        last[Load16(record + 16)] = record;
    }
    for (const auto& entry : last) {
        const bv::CharacterEntry* glyph = font.FindGlyph(entry.first);
        if (glyph == nullptr || glyph->code != entry.first || glyph->advance != int16_t(Load16(entry.second + 20)))
            std::abort();
        const uint16_t next = uint16_t(entry.first + 1);
        if (last.count(next) == 0 && font.FindGlyph(next) != nullptr)
            std::abort();
    }
    if (last.count(0xFFFF) == 0 && font.FindGlyph(0xFFFF) != nullptr)
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    setenv("GALLIUM_DRIVER", "llvmpipe", 1);
    setenv("LP_NUM_THREADS", "1", 1);
    device::Reset(device::ClockMode::Virtual);
    device::TeeDebugOutput(false);
    bv::PathRegistry::Create();
    bv::PathRegistry::sm_pInstance->m_fontPaths.assign(1, Input().Folder());
    static Quorvale::Oskil::OskilOpenGLConfig* gl = new Quorvale::Oskil::OskilOpenGLConfig(2, 14);
    if (!gl->IsValid())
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
    Input().Write(data + head, dataSize);
    Input().WriteSibling("F_1.ftex", data + head + dataSize, size - head - dataSize);
    device::ClearDebugLines();

    bv::Font font("F", 1);
    CheckGlyphs(font, data + head, dataSize);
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
