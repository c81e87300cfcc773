#pragma once
// Writes bitmap font pairs (the format bv::Font reads): "<name>_<size>.fdata"
// (u16 glyph count, line height, sheet width, sheet height, then 24-byte
// glyph records) and "<name>_<size>.ftex" (sheet width x height alpha bytes).
// Glyph pixels are packed left to right, one pixel apart, in rows of the
// line height, with texture coordinates that map each quad pixel onto one
// sheet texel. Offsets are public, so tests can damage a field on purpose.
//
//   bvformat::FontWriter font(12);           // line height 12
//   font.Add('A', 10, 12, 1);                // solid 10-wide quad
//   font.Add('B', 8, 9, 1, font.Pattern(8, 'B'));
//   font.Add(' ', 0, 4, 1);
//   font.BuildData(); font.BuildSheet();     // QVCurry_12.fdata, QVCurry_12.ftex
//
// The one writer of the format, shared by the tests' builder and the
// placeholder-content generator.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace bvformat {

class FontWriter {
public:
    typedef std::vector<uint8_t> Bytes;

    static constexpr size_t kHeaderSize = 8;
    static constexpr size_t kRecordSize = 24;
    // Header field offsets.
    static constexpr size_t kCount = 0;
    static constexpr size_t kLineHeight = 2;
    static constexpr size_t kSheetWidth = 4;
    static constexpr size_t kSheetHeight = 6;

    struct Glyph {
        uint16_t code;
        int16_t quadWidth;
        int16_t advance;
        int16_t spacing;
        /// quadWidth x line height alpha bytes, top row first.
        Bytes pixels;
        /// Where the pixels sit on the sheet.
        uint32_t sheetX = 0;
        uint32_t sheetY = 0;
    };

    /// A 128 x 64 sheet unless the glyphs need more (width and height stay
    /// powers of two).
    explicit FontWriter(uint16_t lineHeight) : lineHeight_(lineHeight) {}

    /// Adds a glyph; empty pixels give a solid quad (alpha 255).
    FontWriter& Add(uint16_t code, int16_t quadWidth, int16_t advance, int16_t spacing, const Bytes& pixels = Bytes());
    /// A recognisable glyph of width x line height for a code: an outline
    /// with the code's bits as columns inside.
    Bytes Pattern(int16_t width, uint16_t code) const;
    /// Printable ASCII 33..126, each a pattern glyph of the given width, and
    /// the blank with the given advance.
    FontWriter& AddAscii(int16_t width, int16_t advance, int16_t spacing, int16_t blankAdvance);

    Bytes BuildData() const;
    Bytes BuildSheet() const;
    /// "<name>_<size>": the two files are this plus ".fdata" and ".ftex".
    static std::string BaseName(const std::string& name, uint32_t size)
    {
        return name + "_" + std::to_string(size);
    }

    uint16_t LineHeight() const { return lineHeight_; }
    uint16_t SheetWidth() const;
    uint16_t SheetHeight() const;
    const std::vector<Glyph>& Glyphs() const { return glyphs_; }
    /// File offset of glyph index's record.
    static size_t RecordOffset(size_t index) { return kHeaderSize + kRecordSize * index; }

    static void Patch16(Bytes& file, size_t at, uint16_t value);
    static void Patch32(Bytes& file, size_t at, uint32_t value);

private:
    void Layout() const;

    uint16_t lineHeight_;
    mutable std::vector<Glyph> glyphs_;
    mutable uint16_t sheetWidth_ = 128;
    mutable uint16_t sheetHeight_ = 64;
};

}  // namespace bvformat
