/*
 * Collects glyphs through Add and AddAscii, packs them onto a power-of-two alpha sheet in Layout,
 * then writes a header of 16-bit fields with 24-byte records (BuildData) and the sheet bytes
 * (BuildSheet). Layout is const but rewrites the mutable sheet size and each glyph's sheet
 * position. SheetWidth, SheetHeight and both builders call it first, so their results match the
 * glyphs added so far, whatever order the Adds came in. The sheet only grows: adding glyphs after
 * a build can enlarge it, but removing none ever shrinks it.
 */
#include "tools/formats/FontWriter.h"

namespace bvformat {

FontWriter& FontWriter::Add(uint16_t code, int16_t quadWidth, int16_t advance, int16_t spacing, const Bytes& pixels)
{
    Glyph g;
    g.code = code;
    g.quadWidth = quadWidth;
    g.advance = advance;
    g.spacing = spacing;
    // A negative width counts as zero, so such a glyph, like the blank, carries no pixels.
    const size_t w = quadWidth > 0 ? size_t(quadWidth) : 0;
    // Given pixels are cut or zero-padded to exactly width × line height; none gives an opaque
    // block, e.g. width 10 at line height 12 gives 120 bytes of 255.
    g.pixels = pixels.empty() ? Bytes(w * lineHeight_, 255) : pixels;
    g.pixels.resize(w * lineHeight_, 0);
    glyphs_.push_back(g);
    return *this;
}

FontWriter::Bytes FontWriter::Pattern(int16_t width, uint16_t code) const
{
    const size_t w = width > 0 ? size_t(width) : 0;
    Bytes p(w * lineHeight_, 0);
    for (size_t y = 0; y < lineHeight_; ++y)
        for (size_t x = 0; x < w; ++x) {
            const bool edge = y == 0 || y + 1 == lineHeight_ || x == 0 || x + 1 == w;
            // Inner column x is lit when bit x % 8 of the code is set, with every row where y % 3
            // == 1 left dark; for 'A' (65, bits 0 and 6) columns 6 and 14 show, column 0 being
            // edge anyway.
            const bool bit = ((code >> (x % 8)) & 1u) != 0 && (y % 3) != 1;
            p[y * w + x] = edge ? 255 : (bit ? 160 : 0);
        }
    return p;
}

FontWriter& FontWriter::AddAscii(int16_t width, int16_t advance, int16_t spacing, int16_t blankAdvance)
{
    // The blank has width zero, so it takes no sheet pixels and only its advance matters.
    Add(' ', 0, blankAdvance, spacing);
    // 94 glyphs, codes 33 to 126 inclusive.
    for (uint16_t c = 33; c <= 126; ++c)
        Add(c, width, advance, spacing, Pattern(width, c));
    return *this;
}

void FontWriter::Layout() const
{
    // Grow the sheet (powers of two) until every glyph row fits.
    for (;;) {
        // Each pass restarts packing from the top-left with the current sheet size.
        uint32_t x = 0;
        uint32_t y = 0;
        bool fits = true;
        for (Glyph& g : glyphs_) {
            const uint32_t w = g.quadWidth > 0 ? uint32_t(g.quadWidth) : 0;
            // A glyph that would cross the right edge starts a new row, one line height plus a
            // one-pixel gap lower.
            if (x + w > sheetWidth_) {
                x = 0;
                y += lineHeight_ + 1u;
            }
            // A glyph wider than the sheet or a row reaching past the bottom makes this size fail;
            // positions already written are overwritten by the next pass.
            if (w > sheetWidth_ || y + lineHeight_ > sheetHeight_) {
                fits = false;
                break;
            }
            g.sheetX = x;
            g.sheetY = y;
            // The extra column keeps neighbouring glyphs a pixel apart; zero-width glyphs still
            // use it.
            x += w + 1;
        }
        if (fits)
            return;
        // Width doubles up to 1024, after which only the height doubles.
        if (sheetWidth_ < 1024)
            sheetWidth_ = uint16_t(sheetWidth_ * 2);
        else
            sheetHeight_ = uint16_t(sheetHeight_ * 2);
    }
}

uint16_t FontWriter::SheetWidth() const
{
    Layout();
    return sheetWidth_;
}

uint16_t FontWriter::SheetHeight() const
{
    Layout();
    return sheetHeight_;
}

void FontWriter::Patch16(Bytes& file, size_t at, uint16_t value)
{
    // Low byte first; at + 1 must lie inside file.
    file[at] = uint8_t(value);
    file[at + 1] = uint8_t(value >> 8);
}

void FontWriter::Patch32(Bytes& file, size_t at, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        file[at + size_t(i)] = uint8_t(value >> (8 * i));
}

FontWriter::Bytes FontWriter::BuildData() const
{
    Layout();
    // Every record field starts zeroed; the header is four 16-bit fields.
    Bytes out(kHeaderSize + kRecordSize * glyphs_.size(), 0);
    Patch16(out, kCount, uint16_t(glyphs_.size()));
    Patch16(out, kLineHeight, lineHeight_);
    Patch16(out, kSheetWidth, sheetWidth_);
    Patch16(out, kSheetHeight, sheetHeight_);
    for (size_t i = 0; i < glyphs_.size(); ++i) {
        const Glyph& g = glyphs_[i];
        const size_t at = RecordOffset(i);
        const uint32_t w = g.quadWidth > 0 ? uint32_t(g.quadWidth) : 0;
        // Exact 16.16 fractions of the power-of-two sheet.
        Patch32(out, at + 0, uint32_t((uint64_t(g.sheetX) << 16) / sheetWidth_));
        // Right edge excludes the gap column, e.g. sheetX 11 on a 128 sheet gives (11 << 16) / 128
        // = 5632 for the left edge.
        Patch32(out, at + 4, uint32_t((uint64_t(g.sheetX + w) << 16) / sheetWidth_));
        Patch32(out, at + 8, uint32_t((uint64_t(g.sheetY) << 16) / sheetHeight_));
        Patch32(out, at + 12, uint32_t((uint64_t(g.sheetY + lineHeight_) << 16) / sheetHeight_));
        Patch16(out, at + 16, g.code);
        // Signed widths, advances and spacings are stored as their two's-complement 16 bits.
        Patch16(out, at + 18, uint16_t(g.quadWidth));
        Patch16(out, at + 20, uint16_t(g.advance));
        Patch16(out, at + 22, uint16_t(g.spacing));
    }
    return out;
}

FontWriter::Bytes FontWriter::BuildSheet() const
{
    Layout();
    Bytes sheet(size_t(sheetWidth_) * sheetHeight_, 0);
    for (const Glyph& g : glyphs_) {
        const size_t w = g.quadWidth > 0 ? size_t(g.quadWidth) : 0;
        for (size_t y = 0; y < lineHeight_; ++y)
            for (size_t x = 0; x < w; ++x)
                sheet[(g.sheetY + y) * sheetWidth_ + g.sheetX + x] = g.pixels[y * w + x];
    }
    return sheet;
}

}  // namespace bvformat
