#pragma once
// One typeface at one pixel size: a glyph table (".fdata") and an 8-bit
// alpha glyph sheet (".ftex"), found in the path registry's font folders as
// "<name>_<size>.fdata" / ".ftex". Turns one line of text into textured
// triangles (two per visible character) and measures it. Fonts shared by
// name and size belong to the font manager; users never delete those.
// Game thread only; loading and unloading need a current GL context.
//
// ".fdata": u16 glyph count, u16 line height, u16 sheet width, u16 sheet
// height, then count 24-byte glyph records (bv::CharacterEntry), used in
// place in the loaded image. ".ftex": sheet width x sheet height alpha bytes,
// first row = texture row v 0. A later record with the same code replaces an
// earlier one.
//
// Refusals (one "FONT: ..." diagnostic line, nothing loaded, every text
// measures 0 wide and formats to nothing): a missing file, a ".fdata" shorter
// than its header and records, a ".ftex" shorter than width x height.
// A byte without a glyph is skipped by both MeasureText and FormatText (no
// quad, no pen move), so the two always agree.

#include "engine/foundation/Types.h"
#include "engine/foundation/Vector2.h"
#include "engine/graphics/CharacterEntry.h"
#include "engine/graphics/GLTexture.h"

#include <map>
#include <string>

namespace bv {

class GLBuffer;

class Font {
public:
    /// Loads at once; check IsLoaded.
    Font(const std::string& name, u32 size);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    /// Unloads what is loaded first.
    void Load(const std::string& name, u32 size);
    /// Frees the image and the glyph sheet and empties the name and the
    /// glyph map (the map points into the image).
    void UnLoad();

    bool IsLoaded() const { return m_pData != nullptr; }
    /// Line height in pixels; 0 when not loaded.
    u16 GetHeight() const;
    /// The name given to Load once loaded; empty otherwise.
    const std::string& GetName() const { return m_name; }
    const GLTexture& GetTexture() const { return m_texture; }
    /// The record of a character code; null when the font has none.
    const CharacterEntry* FindGlyph(u16 code) const;

    /// Width and line height of the one-line text, 16.16. triangles, when
    /// given, receives the triangles FormatText writes (two per glyph that is
    /// not a blank). The pen runs in 32 bits; the width equals FormatText's
    /// for texts narrower than 32,768 pixels.
    Vector2 MeasureText(const char* text, u32* triangles = nullptr) const;
    /// Writes six vertices (x, y pairs, pixels, y down) and six texture
    /// coordinates (16.16 pairs) per glyph that is not a blank. The buffers
    /// must hold 12 values per such glyph (MeasureText's triangles x 6). The
    /// pen runs in 16 bits and wraps; size receives (pen as a signed 16-bit
    /// value, line height).
    void FormatText(const char* text, s16* vertices, s32* texCoords, u32& triangles, Vector2* size = nullptr) const;
    /// The same through scratch buffers of 24 and 48 bytes per byte of the
    /// text, uploaded whole into the two buffers.
    void FormatText(const char* text, GLBuffer& vertexBuffer, GLBuffer& texCoordBuffer, u32& triangles,
                    Vector2* size = nullptr) const;

    /// The glyph sheet's texture format: alpha.
    static constexpr TextureFormat::eTextureFormat kSheetFormat = TextureFormat::eAlpha;
    static constexpr u32 kHeaderSize = 8;
    static constexpr u32 kBlank = 32;

private:
    u16 HeaderWord(u32 offset) const;

    GLTexture m_texture;
    std::map<u16, const CharacterEntry*> m_glyphs;
    /// The map's entries for codes 0 to 255, the only codes a text byte can
    /// ask for: one load per byte instead of a tree walk.
    const CharacterEntry* m_byteGlyphs[256];
    std::string m_name;
    /// The ".fdata" image; null when not loaded.
    u8* m_pData;
};

}  // namespace bv
