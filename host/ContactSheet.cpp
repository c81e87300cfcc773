/*
 * Shrinks each frame to half size by averaging every 2 x 2 block of RGB565 pixels, and keeps the
 * thumbnails in the order they were added. Compose then tiles them onto one grey sheet. Add does
 * all the scaling, and Compose only lays out what is stored.
 */
#include "host/ContactSheet.h"

#include <algorithm>

namespace host {

namespace {

// Averages each 5- or 6-bit channel of four RGB565 pixels.
uint16_t Average565(uint16_t a, uint16_t b, uint16_t c, uint16_t d)
{
    // Each channel is summed over the four pixels and rounded to nearest. For example, red values
    // 10, 11, 11 and 12 sum to 44, and (44 + 2) / 4 gives 11.
    auto ch = [&](int shift, uint32_t mask) {
        const uint32_t sum = ((a >> shift) & mask) + ((b >> shift) & mask) + ((c >> shift) & mask) +
                             ((d >> shift) & mask);
        return ((sum + 2) / 4) << shift;
    };
    return uint16_t(ch(11, 0x1F) | ch(5, 0x3F) | ch(0, 0x1F));
}

}  // namespace

void ContactSheet::Add(const device::Frame& frame)
{
    device::Frame t;
    // Odd widths and heights lose their last column or row: a 321 x 241 frame gives a 160 x 120
    // thumbnail.
    t.width = frame.width / 2;
    t.height = frame.height / 2;
    t.index = frame.index;
    t.pixels.resize(size_t(t.width) * t.height);
    for (uint32_t y = 0; y < t.height; ++y)
        for (uint32_t x = 0; x < t.width; ++x)
            t.pixels[size_t(y) * t.width + x] = Average565(frame.At(2 * x, 2 * y), frame.At(2 * x + 1, 2 * y),
                                                           frame.At(2 * x, 2 * y + 1), frame.At(2 * x + 1, 2 * y + 1));
    thumbs_.push_back(std::move(t));
}

device::Frame ContactSheet::Compose() const
{
    device::Frame sheet;
    if (thumbs_.empty())
        return sheet;
    // Every cell takes the largest thumbnail's size, so mixed sizes still line up in the grid,
    // with smaller ones in the top-left of their cell.
    uint32_t cellW = 0;
    uint32_t cellH = 0;
    for (const device::Frame& t : thumbs_) {
        cellW = std::max(cellW, t.width);
        cellH = std::max(cellH, t.height);
    }
    // Ten thumbnails give 8 columns and 2 rows; three give 3 columns and 1 row. Eight 160 x 120
    // thumbnails give a sheet of 2 + 8 * 162 = 1298 by 2 + 122 = 124.
    const uint32_t cols = std::min<uint32_t>(kColumns, uint32_t(thumbs_.size()));
    const uint32_t rows = uint32_t((thumbs_.size() + kColumns - 1) / kColumns);
    sheet.width = kGap + cols * (cellW + kGap);
    sheet.height = kGap + rows * (cellH + kGap);
    // The ground is a mid grey: 12 of 31 for red and blue, 24 of 63 for green.
    const uint16_t grey = uint16_t((12u << 11) | (24u << 5) | 12u);
    sheet.pixels.assign(size_t(sheet.width) * sheet.height, grey);
    for (size_t i = 0; i < thumbs_.size(); ++i) {
        const device::Frame& t = thumbs_[i];
        const uint32_t x0 = kGap + uint32_t(i % kColumns) * (cellW + kGap);
        const uint32_t y0 = kGap + uint32_t(i / kColumns) * (cellH + kGap);
        for (uint32_t y = 0; y < t.height; ++y)
            std::copy_n(&t.pixels[size_t(y) * t.width], t.width, &sheet.pixels[size_t(y0 + y) * sheet.width + x0]);
    }
    return sheet;
}

}  // namespace host
