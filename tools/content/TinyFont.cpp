/*
 * Holds a built-in bitmap font of digits, capital letters and some punctuation, with each glyph
 * packed by G into a uint16_t as five 3-bit rows. Find maps lowercase to uppercase and scans the
 * table. Rows falls back to the '?' glyph for a character the table lacks, and Pixel reads one bit
 * of those rows.
 */
#include "tools/content/TinyFont.h"

namespace bvcontent {

namespace {

struct Glyph {
    char c;
    uint16_t rows;
};

// Puts a in bits 12 to 14 and e in bits 0 to 2; within a row the leftmost pixel is the highest
// bit, so 4 lights only the left pixel.
constexpr uint16_t G(int a, int b, int c, int d, int e)
{
    return uint16_t(a << 12 | b << 9 | c << 6 | d << 3 | e);
}

// Rows written as octal-like digits: 7 = ###, 5 = #.#, 2 = .#. ...
const Glyph kGlyphs[] = {
    {'0', G(7, 5, 5, 5, 7)}, {'1', G(2, 6, 2, 2, 7)}, {'2', G(7, 1, 7, 4, 7)}, {'3', G(7, 1, 7, 1, 7)},
    {'4', G(5, 5, 7, 1, 1)}, {'5', G(7, 4, 7, 1, 7)}, {'6', G(7, 4, 7, 5, 7)}, {'7', G(7, 1, 2, 2, 2)},
    {'8', G(7, 5, 7, 5, 7)}, {'9', G(7, 5, 7, 1, 7)}, {'A', G(2, 5, 7, 5, 5)}, {'B', G(6, 5, 6, 5, 6)},
    {'C', G(3, 4, 4, 4, 3)}, {'D', G(6, 5, 5, 5, 6)}, {'E', G(7, 4, 6, 4, 7)}, {'F', G(7, 4, 6, 4, 4)},
    {'G', G(3, 4, 5, 5, 3)}, {'H', G(5, 5, 7, 5, 5)}, {'I', G(7, 2, 2, 2, 7)}, {'J', G(1, 1, 1, 5, 2)},
    {'K', G(5, 5, 6, 5, 5)}, {'L', G(4, 4, 4, 4, 7)}, {'M', G(5, 7, 7, 5, 5)}, {'N', G(6, 5, 5, 5, 5)},
    {'O', G(2, 5, 5, 5, 2)}, {'P', G(6, 5, 6, 4, 4)}, {'Q', G(2, 5, 5, 6, 3)}, {'R', G(6, 5, 6, 5, 5)},
    {'S', G(3, 4, 2, 1, 6)}, {'T', G(7, 2, 2, 2, 2)}, {'U', G(5, 5, 5, 5, 7)}, {'V', G(5, 5, 5, 5, 2)},
    {'W', G(5, 5, 7, 7, 5)}, {'X', G(5, 5, 2, 5, 5)}, {'Y', G(5, 5, 2, 2, 2)}, {'Z', G(7, 1, 2, 4, 7)},
    {'_', G(0, 0, 0, 0, 7)}, {'-', G(0, 0, 7, 0, 0)}, {'.', G(0, 0, 0, 0, 2)}, {':', G(0, 2, 0, 2, 0)},
    {'/', G(1, 1, 2, 4, 4)}, {'#', G(5, 7, 5, 7, 5)}, {'?', G(7, 1, 2, 0, 2)}, {' ', G(0, 0, 0, 0, 0)},
    {'+', G(0, 2, 7, 2, 0)}, {'=', G(0, 7, 0, 7, 0)}, {'(', G(1, 2, 2, 2, 1)}, {')', G(4, 2, 2, 2, 4)},
    {'[', G(3, 2, 2, 2, 3)}, {']', G(6, 2, 2, 2, 6)}, {',', G(0, 0, 0, 2, 4)}, {'!', G(2, 2, 2, 0, 2)},
    {'\'', G(2, 2, 0, 0, 0)}, {'"', G(5, 5, 0, 0, 0)}, {'%', G(5, 1, 2, 4, 5)}, {'*', G(5, 2, 7, 2, 5)},
    {'<', G(1, 2, 4, 2, 1)}, {'>', G(4, 2, 1, 2, 4)},
};

const Glyph* Find(char c)
{
    if (c >= 'a' && c <= 'z')
        c = char(c - 'a' + 'A');
    for (const Glyph& g : kGlyphs)
        if (g.c == c)
            return &g;
    return nullptr;
}

}  // namespace

bool TinyFont::Has(char c) { return Find(c) != nullptr; }

uint16_t TinyFont::Rows(char c)
{
    const Glyph* g = Find(c);
    return g != nullptr ? g->rows : Find('?')->rows;
}

bool TinyFont::Pixel(char c, int x, int y)
{
    if (x < 0 || x >= kWidth || y < 0 || y >= kHeight)
        return false;
    // The shift brings row y to the low bits, with y = kHeight - 1 needing none, so the last row
    // given to G is the bottom one; x counts from the highest of the row's bits.
    const uint16_t row = uint16_t(Rows(c) >> (3 * (kHeight - 1 - y)));
    return ((row >> (kWidth - 1 - x)) & 1u) != 0;
}

}  // namespace bvcontent
