#pragma once
// One glyph record of a ".fdata" font file, 24 bytes, little-endian. Fonts
// use the records in place inside the loaded file image (which is at least
// 4-byte aligned, the records start at byte 8), so the layout is fixed here.

#include "engine/foundation/Types.h"

#include <cstddef>

namespace bv {

struct CharacterEntry {
    /// Texture coordinates on the glyph sheet, 16.16 raw.
    s32 uLeft;
    s32 uRight;
    s32 vTop;
    s32 vBottom;
    u16 code;
    /// Pixels: the quad drawn, the pen move after it, and the gap added
    /// before it whenever the pen is not at 0.
    s16 quadWidth;
    s16 advance;
    s16 spacing;
};

static_assert(sizeof(CharacterEntry) == 24, "the glyph record of the font file");
static_assert(offsetof(CharacterEntry, vBottom) == 12 && offsetof(CharacterEntry, code) == 16 &&
                  offsetof(CharacterEntry, spacing) == 22,
              "glyph record field offsets");

}  // namespace bv
