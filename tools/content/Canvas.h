#pragma once
// An RGBA image that placeholder frames and textures are painted on: a flat
// colour, a border, and labels in the built-in tiny font.

#include <cstdint>
#include <string>
#include <vector>

namespace bvcontent {

struct Rgba {
    uint8_t r, g, b, a;
};

class Canvas {
public:
    Canvas(int width, int height, Rgba fill);

    int Width() const { return width_; }
    int Height() const { return height_; }
    Rgba At(int x, int y) const { return pixels_[size_t(y) * size_t(width_) + size_t(x)]; }
    void Set(int x, int y, Rgba c);

    /// A one-pixel frame along the edges.
    void Border(Rgba c);
    /// Draws lines of text from (x, y), each wrapped at the right edge; glyphs
    /// are scale x scale blocks. Returns the y below the last line.
    int Text(int x, int y, const std::string& text, Rgba c, int scale = 1);

    /// A flat colour for a name: the same name always gives the same colour.
    static Rgba ColourFor(const std::string& name);
    /// Black or white, whichever reads better on c.
    static Rgba InkFor(Rgba c);

private:
    int width_;
    int height_;
    std::vector<Rgba> pixels_;
};

}  // namespace bvcontent
