/*
 * Paints placeholder pictures on a row-major pixel vector. Every drawing call goes through Set,
 * which drops points outside the image, so borders and wrapped text are clipped at the edges. The
 * colour helpers give each name a stable fill and pick a readable ink for it.
 */
#include "tools/content/Canvas.h"

#include "engine/foundation/HashString.h"
#include "tools/content/TinyFont.h"

namespace bvcontent {

// Negative sizes become 0, giving an empty canvas.
Canvas::Canvas(int width, int height, Rgba fill)
    : width_(width > 0 ? width : 0), height_(height > 0 ? height : 0),
      pixels_(size_t(width_) * size_t(height_), fill)
{
}

void Canvas::Set(int x, int y, Rgba c)
{
    if (x >= 0 && y >= 0 && x < width_ && y < height_)
        pixels_[size_t(y) * size_t(width_) + size_t(x)] = c;
}

void Canvas::Border(Rgba c)
{
    for (int x = 0; x < width_; ++x) {
        Set(x, 0, c);
        Set(x, height_ - 1, c);
    }
    for (int y = 0; y < height_; ++y) {
        Set(0, y, c);
        Set(width_ - 1, y, c);
    }
}

int Canvas::Text(int x, int y, const std::string& text, Rgba c, int scale)
{
    const int advance = (TinyFont::kWidth + 1) * scale;
    const int lineHeight = (TinyFont::kHeight + 1) * scale;
    int penX = x;
    for (char ch : text) {
        // Wraps before a glyph that would cross the last column, unless it is the first glyph on
        // its line, so a glyph wider than the canvas is still drawn rather than leaving an empty
        // line.
        if (ch == '\n' || (penX > x && penX + TinyFont::kWidth * scale > width_ - 1)) {
            penX = x;
            y += lineHeight;
            if (ch == '\n')
                continue;
        }
        for (int gy = 0; gy < TinyFont::kHeight; ++gy)
            for (int gx = 0; gx < TinyFont::kWidth; ++gx)
                if (TinyFont::Pixel(ch, gx, gy))
                    for (int sy = 0; sy < scale; ++sy)
                        for (int sx = 0; sx < scale; ++sx)
                            Set(penX + gx * scale + sx, y + gy * scale + sy, c);
        penX += advance;
    }
    // The y returned is where the next line starts, so callers can stack labels by passing it back
    // in.
    return y + lineHeight;
}

Rgba Canvas::ColourFor(const std::string& name)
{
    // Mid-bright colours, so both the frame and its label stay readable.
    const uint32_t h = bv::HashString(name.c_str()) * 2654435761u;
    // Each channel lands in 64..223.
    return Rgba{uint8_t(64 + (h >> 24) % 160), uint8_t(64 + (h >> 16) % 160), uint8_t(64 + (h >> 8) % 160), 255};
}

Rgba Canvas::InkFor(Rgba c)
{
    const int luma = 299 * c.r + 587 * c.g + 114 * c.b;
    // The weights sum to 1000, so 128000 is mid-grey: 200,200,200 gives 200000 and black ink,
    // while 64,64,64 gives 64000 and white.
    return luma >= 128000 ? Rgba{0, 0, 0, 255} : Rgba{255, 255, 255, 255};
}

}  // namespace bvcontent
