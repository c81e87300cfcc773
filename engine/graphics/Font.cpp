/*
 * Loads a bitmap font from two files found through the path registry and lays out text with it.
 * The first file is a little-endian data image: a header, then glyph records. The second is a
 * glyph sheet with one byte per texel, which becomes m_texture. Load keeps the data image in
 * m_pData because the records are used in place; m_glyphs maps each code to its record, and
 * m_byteGlyphs repeats the codes below 256 for byte text. MeasureText and both FormatText
 * overloads walk the text byte by byte with the same pen rule.
 */
#include "engine/graphics/Font.h"

#include "engine/foundation/AutomationPrintf.h"
#include "engine/foundation/FileSystem.h"
#include "engine/foundation/Loader.h"
#include "engine/foundation/PathRegistry.h"
#include "engine/graphics/GLBuffer.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <iterator>
#include <cstring>
#include <vector>

namespace bv {

namespace {

// Fills buffer with "<name>_<size>"; buffer of capacity bytes, cut to fit.
void BaseName(char* buffer, size_t capacity, const char* name, u32 size)
{
    // snprintf always terminates and cuts to capacity - 1 bytes; e.g. ("Debug", 7) gives
    // "Debug_7".
    std::snprintf(buffer, capacity, "%s_%u", name, unsigned(size));
}

// Why file is in none of the folders: the system's answer for the folder
// searched first (the last one listed).
const char* MissingReason(const std::vector<std::string>& folders, const std::string& file)
{
    if (folders.empty())
        return "no font folders";
    const std::string candidate = folders.back() + "/" + file;
    // Cleared first so that a stale errno from earlier calls is not reported as this stat's
    // failure; a stat that fails without setting errno falls back to ENOENT.
    errno = 0;
    // FileExists is a stat: errno holds its answer.
    if (FileSystem::FileExists(candidate.c_str()))
        return "appeared during the search";
    const int error = errno;
    return std::strerror(error != 0 ? error : ENOENT);
}

}  // namespace

Font::Font(const std::string& name, u32 size)
    : m_texture(kSheetFormat), m_glyphs(), m_byteGlyphs(), m_name(), m_pData(nullptr)
{
    Load(name, size);
}

Font::~Font() { UnLoad(); }

u16 Font::HeaderWord(u32 offset) const
{
    // Little-endian 16-bit word of the data image at a byte offset; m_pData must be loaded.
    return u16(m_pData[offset] | (m_pData[offset + 1] << 8));
}

// The header word at byte 2 is the line height; an unloaded font reports 0.
u16 Font::GetHeight() const { return m_pData != nullptr ? HeaderWord(2) : u16(0); }

const CharacterEntry* Font::FindGlyph(u16 code) const
{
    // Byte codes use the direct table; other codes use the map, and a code with no glyph gives
    // null.
    if (code < 256)
        return m_byteGlyphs[code];
    const auto it = m_glyphs.find(code);
    return it != m_glyphs.end() ? it->second : nullptr;
}

void Font::Load(const std::string& name, u32 size)
{
    // Clears any earlier font first, so every early return below leaves the font empty rather than
    // half loaded.
    UnLoad();

    char base[64];
    BaseName(base, sizeof base, name.c_str(), size);
    const std::string dataName = std::string(base) + ".fdata";
    const std::string sheetName = std::string(base) + ".ftex";
    std::string dataPath;
    std::string sheetPath;
    const PathRegistry* paths = PathRegistry::sm_pInstance;
    if (paths == nullptr) {
        AutomationPrintf("FONT: [%s] no path registry to find %s and %s in", base, dataName.c_str(),
                         sheetName.c_str());
        return;
    }
    // Both files are looked up before anything is reported, so one log line can name each missing
    // file.
    const bool haveData = PathRegistry::FindFile(paths->m_fontPaths, dataName, dataPath);
    const bool haveSheet = PathRegistry::FindFile(paths->m_fontPaths, sheetName, sheetPath);
    if (!haveData || !haveSheet) {
        // One line, naming each file missing and why.
        const std::string dataWhy = haveData ? "" : MissingReason(paths->m_fontPaths, dataName);
        const std::string sheetWhy = haveSheet ? "" : MissingReason(paths->m_fontPaths, sheetName);
        if (haveData || haveSheet)
            AutomationPrintf("FONT: [%s] %s not found in the font folders (%s)", base,
                             (haveData ? sheetName : dataName).c_str(), (haveData ? sheetWhy : dataWhy).c_str());
        else if (dataWhy == sheetWhy)
            AutomationPrintf("FONT: [%s] %s and %s not found in the font folders (%s)", base, dataName.c_str(),
                             sheetName.c_str(), dataWhy.c_str());
        else
            AutomationPrintf("FONT: [%s] %s (%s) and %s (%s) not found in the font folders", base, dataName.c_str(),
                             dataWhy.c_str(), sheetName.c_str(), sheetWhy.c_str());
        return;
    }

    u32 dataSize = 0;
    u8* data = Loader::LoadFile(dataPath, &dataSize);
    if (data == nullptr) {
        AutomationPrintf("FONT: [%s] cannot be read", dataPath.c_str());
        return;
    }
    // Word 0 is the glyph record count; the size check is done in 64 bits so that a large count
    // cannot overflow and pass.
    const u64 count = dataSize >= kHeaderSize ? u64(data[0] | (data[1] << 8)) : 0;
    if (dataSize < kHeaderSize || kHeaderSize + count * sizeof(CharacterEntry) > u64(dataSize)) {
        AutomationPrintf("FONT: [%s] %u bytes cannot hold its header and %u glyph records", dataPath.c_str(),
                         unsigned(dataSize), unsigned(count));
        Loader::UnloadFile(data);
        return;
    }
    // Words 2 and 3 give the sheet size in texels, and the sheet file must hold at least width
    // times height bytes, one per texel.
    const u16 sheetWidth = u16(data[4] | (data[5] << 8));
    const u16 sheetHeight = u16(data[6] | (data[7] << 8));

    u32 sheetSize = 0;
    u8* sheet = Loader::LoadFile(sheetPath, &sheetSize);
    if (sheet == nullptr || u64(sheetWidth) * sheetHeight > u64(sheetSize)) {
        AutomationPrintf("FONT: [%s] %u bytes cannot hold a %ux%u glyph sheet", sheetPath.c_str(),
                         unsigned(sheet != nullptr ? sheetSize : 0u), unsigned(sheetWidth), unsigned(sheetHeight));
        Loader::UnloadFile(sheet);
        Loader::UnloadFile(data);
        return;
    }

    // Kept until UnLoad, because m_glyphs and m_byteGlyphs point into this image.
    m_pData = data;
    // The image comes from new[] (aligned for any record) and records start
    // at byte 8, so each is read in place.
    const CharacterEntry* records = reinterpret_cast<const CharacterEntry*>(data + kHeaderSize);
    for (u64 i = 0; i < count; ++i)
        m_glyphs[records[i].code] = &records[i];
    for (const auto& entry : m_glyphs)
        if (entry.first < 256)
            m_byteGlyphs[entry.first] = entry.second;

    // The sheet image is released right after the texture update; only the data image is kept.
    m_texture.Update(sheetWidth, sheetHeight, PixelFormat::eByte, sheet);
    Loader::UnloadFile(sheet);
    m_name = name;
}

void Font::UnLoad()
{
    // m_texture and m_name are reset only when an image was loaded; the glyph tables are emptied
    // either way.
    if (m_pData != nullptr) {
        Loader::UnloadFile(m_pData);
        m_texture.Free();
        m_name.clear();
    }
    m_pData = nullptr;
    // The records lived in the image.
    m_glyphs.clear();
    std::fill(std::begin(m_byteGlyphs), std::end(m_byteGlyphs), nullptr);
}

Vector2 Font::MeasureText(const char* text, u32* triangles) const
{
    u32 pen = 0;
    u32 count = 0;
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p != 0; ++p) {
        // Only the byte table is read, so each byte is one glyph, and bytes with no glyph add
        // nothing.
        const CharacterEntry* glyph = m_byteGlyphs[*p];
        if (glyph == nullptr)
            continue;
        // The first glyph adds only its advance; each later glyph adds its spacing plus its
        // advance. E.g. advances 5 then 6, with the second glyph's spacing 1, give a width of 12.
        if (pen != 0)
            pen += u32(s32(glyph->spacing)) + u32(s32(glyph->advance));
        else
            pen = u32(s32(glyph->advance));
        // Blank glyphs widen the text but need no triangles; every other glyph needs two.
        if (*p != kBlank)
            count += 2;
    }
    if (triangles != nullptr)
        *triangles = count;
    // The shift turns the integer pen into a 16.16 width; the height is the font's line height.
    return Vector2(Fixed::FromRaw(s32(pen << 16)), Fixed(u32(GetHeight())));
}

void Font::FormatText(const char* text, s16* vertices, s32* texCoords, u32& triangles, Vector2* size) const
{
    const s16 h = s16(GetHeight());
    triangles = 0;
    u16 pen = 0;
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p != 0; ++p) {
        const CharacterEntry* glyph = m_byteGlyphs[*p];
        if (glyph == nullptr)
            continue;
        // Spacing moves the pen before each glyph but the first, the same pen rule as MeasureText.
        if (pen != 0)
            pen = u16(pen + u16(glyph->spacing));
        if (*p != kBlank) {
            const s16 left = s16(pen);
            const s16 right = s16(u16(pen + u16(glyph->quadWidth)));
            // Two triangles per glyph, from the pen to the pen plus the glyph's quad width and
            // from 0 to h high: (left,0),(left,h),(right,h) and (left,0),(right,h),(right,0), with
            // matching texture corners.
            const s16 quad[12] = {left, 0, left, h, right, h, left, 0, right, h, right, 0};
            const s32 uv[12] = {glyph->uLeft,  glyph->vTop,    glyph->uLeft,  glyph->vBottom,
                                glyph->uRight, glyph->vBottom, glyph->uLeft,  glyph->vTop,
                                glyph->uRight, glyph->vBottom, glyph->uRight, glyph->vTop};
            // Callers must leave room for 12 values in each array per non-blank glyph; both
            // pointers then move past the quad just written.
            std::memcpy(vertices, quad, sizeof quad);
            std::memcpy(texCoords, uv, sizeof uv);
            vertices += 12;
            texCoords += 12;
            triangles += 2;
        }
        // The advance, not the quad width, moves the pen, so glyph quads can overlap or leave
        // gaps.
        pen = u16(pen + u16(glyph->advance));
    }
    if (size != nullptr)
        *size = Vector2(Fixed(s32(s16(pen))), Fixed(u32(u16(h))));
}

void Font::FormatText(const char* text, GLBuffer& vertexBuffer, GLBuffer& texCoordBuffer, u32& triangles,
                      Vector2* size) const
{
    // Sized for the worst case, where every byte is a non-blank glyph: 12 vertex values and 12
    // texture values per byte.
    const size_t length = std::strlen(text);
    // Zeroed, so the unused tail that is uploaded too is defined.
    std::vector<s16> vertices(length * 12);
    std::vector<s32> texCoords(length * 12);
    FormatText(text, vertices.data(), texCoords.data(), triangles, size);
    // The whole capacity is uploaded, not just the triangles written: per byte of text, 12
    // two-byte values (24 bytes) and 12 four-byte values (48 bytes). An empty text uploads zero
    // bytes.
    vertexBuffer.Update(u32(length * 24), vertices.data());
    texCoordBuffer.Update(u32(length * 48), texCoords.data());
}

}  // namespace bv
