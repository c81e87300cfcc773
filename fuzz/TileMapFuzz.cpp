// Tile maps from arbitrary bytes: the input is split into the ".til" index
// and the "-tiled.tex" data (first four bytes: the index length), the map is
// opened as a level would open it, and every tile (up to a bound) is inflated
// into a buffer of exactly the length given, once at the quad's length and
// once shorter.

#include "engine/graphics/TileResourceFile.h"
#include "fuzz/FuzzInputFile.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

namespace {

uint32_t Touch(const uint8_t* data, uint32_t size)
{
    uint32_t sum = 0;
    for (uint32_t i = 0; i < size; ++i)
        sum += data[i];
    return sum;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    uint32_t indexSize = 0;
    if (size >= 4)
        std::memcpy(&indexSize, data, 4);
    const uint8_t* rest = data + std::min<size_t>(size, 4);
    const size_t restSize = size - std::min<size_t>(size, 4);
    indexSize = uint32_t(std::min<size_t>(indexSize, restSize));
    static bvfuzz::FuzzInputFile input("tilemapfuzz", "map.til");
    const std::string& indexPath = input.Write(rest, indexSize);
    const std::string base = indexPath.substr(0, indexPath.size() - 4);
    // The data file goes beside the index: the map is opened by one name.
    input.WriteSibling("map-tiled.tex", rest + indexSize, restSize - indexSize);

    bv::TileResourceFile file;
    if (!file.Initialize(base))
        return 0;
    const bv::TileMapHeader& h = file.GetHeader();
    const uint32_t count = std::min<uint32_t>(uint32_t(h.width) * h.height, 4096);
    volatile uint32_t sink = 0;
    for (uint32_t i = 0; i < count; ++i) {
        const uint16_t x = uint16_t(i % h.width), y = uint16_t(i / h.width);
        const bv::TileIndexEntry* entry = file.FindTileIndexData(x, y);
        if (entry == nullptr || file.GetTileKey(x, y) != entry->offset)
            std::abort();
        for (uint32_t length : {2048u, 4096u, 37u}) {
            std::unique_ptr<uint8_t[]> pixels(new uint8_t[length]);
            (void)file.LoadTile(x, y, pixels.get(), length);
            sink = sink + Touch(pixels.get(), length);
        }
    }
    // Outside the map there is no entry.
    if (file.FindTileIndexData(h.width, 0) != nullptr || file.FindTileIndexData(0, h.height) != nullptr)
        std::abort();
    (void)sink;
    return 0;
}
