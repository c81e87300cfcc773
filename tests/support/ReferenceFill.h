#pragma once
// A plain breadth-first flood fill over a pixel array, written independently
// of the canvas: the oracle for its fill and the baseline of its benchmark.

#include <cstdint>
#include <deque>
#include <utility>
#include <vector>

namespace bvtest {

/// Fills the 4-connected region of (x0, y0) whose values equal the seed's
/// with fill; a seed outside or already of value fill changes nothing.
/// Returns the number of pixels changed.
template <typename Pixel>
size_t ReferenceFill(std::vector<Pixel>& pixels, int width, int height, int x0, int y0, Pixel fill)
{
    if (x0 < 0 || y0 < 0 || x0 >= width || y0 >= height)
        return 0;
    const Pixel target = pixels[size_t(y0) * width + x0];
    if (target == fill)
        return 0;
    std::deque<std::pair<int, int>> open;
    open.emplace_back(x0, y0);
    pixels[size_t(y0) * width + x0] = fill;
    size_t changed = 1;
    const int dx[] = {0, 0, -1, 1};
    const int dy[] = {-1, 1, 0, 0};
    while (!open.empty()) {
        const std::pair<int, int> p = open.front();
        open.pop_front();
        for (int k = 0; k < 4; ++k) {
            const int x = p.first + dx[k];
            const int y = p.second + dy[k];
            if (x < 0 || y < 0 || x >= width || y >= height || pixels[size_t(y) * width + x] != target)
                continue;
            pixels[size_t(y) * width + x] = fill;
            ++changed;
            open.emplace_back(x, y);
        }
    }
    return changed;
}

}  // namespace bvtest
