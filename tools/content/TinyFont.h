#pragma once
// A built-in 3 x 5 bitmap font (digits, capitals, a little punctuation) for
// the labels drawn on placeholder frames and for the placeholder font files,
// so generated content needs no font from anywhere. Lower case shows as upper
// case; anything else as '?'.

#include <cstdint>

namespace bvcontent {

class TinyFont {
public:
    static constexpr int kWidth = 3;
    static constexpr int kHeight = 5;

    /// True when the glyph of c has its pixel (x, y) set; (0, 0) is top left.
    static bool Pixel(char c, int x, int y);
    /// True for the characters with a glyph of their own (space included).
    static bool Has(char c);

private:
    /// Five rows of three bits, the top row in the highest bits.
    static uint16_t Rows(char c);
};

}  // namespace bvcontent
