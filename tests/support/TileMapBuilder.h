#pragma once
// Writes tile maps as bv::ScrollableQuad reads them: the index "<name>.til"
// (width, height, 4 unread bytes, pixel format, 2 unread bytes, then one entry
// {data offset, packed size} per tile, row after row) and the data file
// "<name>-tiled.tex" (each stored tile a zlib stream from compress()).
//
// Every tile starts as a solid opaque colour unique to its place (TileColour),
// so a read-back pixel tells which tile is shown. Tiles can be set to any
// pixels, to the all-zero tile (packed size 0, nothing stored) or to share
// another tile's stored data (equal offsets, one cache slot). Identical
// pixels are stored once unless SetShareRepeats(false). Layout offsets can be read
// back and any field patched, so tests build corrupt maps from sound ones.
//
//   bvtest::TileMapBuilder map(40, 30);          // 32 x 32 tiles, 5-5-5-1
//   map.SetZero(3, 4);
//   map.Share(5, 0, 6, 0);                        // (5, 0) shows (6, 0)'s data
//   map.WriteTo(tree.Title("Levels"), "Cave");    // Cave.til, Cave-tiled.tex

#include <cstdint>
#include <string>
#include <vector>

namespace bvtest {

class TileMapBuilder {
public:
    typedef std::vector<uint8_t> Bytes;

    static constexpr size_t kHeaderSize = 12;
    static constexpr size_t kEntrySize = 8;
    /// Offset carried by all-zero entries: no stored tile may have it.
    static constexpr uint32_t kZeroTileOffset = 0xFFFFFFF0u;

    /// Every tile solid TileColour(x, y). Pixel format 2 is 5-5-5-1; for the
    /// other 16-bit formats the colour words are stored as they are.
    TileMapBuilder(uint16_t width, uint16_t height, uint16_t tileSize = 32, uint16_t pixelFormat = 2);

    /// Opaque 5-5-5-1 word unique to (x, y) for x, y < 128: red = x mod 32,
    /// green = y mod 32, blue = 1 + x / 32 + 4 × (y / 32).
    static uint16_t TileColour(int x, int y);
    /// The (red, green, blue) 5-bit channels of a 5-5-5-1 word.
    static void Channels(uint16_t word, int& r, int& g, int& b);

    /// Store every tile with identical pixels once (shared offsets). On by default.
    void SetShareRepeats(bool on)
    {
        shareRepeats_ = on;
        Changed();
    }

    /// The tile's pixels, tileSize² 16-bit words, row after row.
    void SetTile(int x, int y, const std::vector<uint16_t>& pixels);
    void SetSolid(int x, int y, uint16_t word);
    /// Packed size 0: all pixels zero, nothing stored.
    void SetZero(int x, int y);
    /// Raw bytes stored for the tile (not necessarily tileSize² pixels).
    void SetTileBytes(int x, int y, const Bytes& raw);
    /// Tile (x, y) carries the entry of tile (fromX, fromY) as it ends up in the file.
    void Share(int x, int y, int fromX, int fromY);

    uint16_t Width() const { return width_; }
    uint16_t Height() const { return height_; }
    uint16_t TileSize() const { return tileSize_; }
    uint16_t PixelFormat() const { return pixelFormat_; }
    /// What tile (x, y) holds before packing (empty for a zero tile).
    const Bytes& TileBytes(int x, int y) const { return tiles_[Index(x, y)].raw; }
    bool IsZero(int x, int y) const { return tiles_[Index(x, y)].zero; }

    /// The index image. Builds the data file first to know the offsets.
    Bytes BuildIndex() const;
    Bytes BuildData() const;
    /// Byte offset of the entry of tile (x, y) in the index.
    static size_t EntryOffset(int x, int y, uint16_t width) { return kHeaderSize + kEntrySize * (size_t(x) + size_t(y) * width); }
    size_t EntryOffset(int x, int y) const { return EntryOffset(x, y, width_); }
    /// The tile's key: its data offset as written (kZeroTileOffset for zero tiles).
    uint32_t DataOffset(int x, int y) const;
    uint32_t PackedSize(int x, int y) const;
    /// Distinct stored tiles.
    size_t StoredTileCount() const;

    /// Writes folder/name.til and folder/name-tiled.tex, creating the folder;
    /// fails the test when it cannot.
    void WriteTo(const std::string& folder, const std::string& name) const;

    static uint32_t Read32(const Bytes& file, size_t at);
    static void Patch32(Bytes& file, size_t at, uint32_t value);
    static void Patch16(Bytes& file, size_t at, uint16_t value);

private:
    struct Tile {
        Bytes raw;
        bool zero = false;
        /// -1: its own data; else the index of the tile it shares.
        int sharedWith = -1;
    };
    struct Layout {
        Bytes data;
        std::vector<uint32_t> offset;
        std::vector<uint32_t> packed;
        size_t stored = 0;
    };

    size_t Index(int x, int y) const { return size_t(x) + size_t(y) * width_; }
    /// Packs the tiles once per change.
    const Layout& Lay() const;
    void Changed() { layoutValid_ = false; }

    uint16_t width_;
    uint16_t height_;
    uint16_t tileSize_;
    uint16_t pixelFormat_;
    std::vector<Tile> tiles_;
    bool shareRepeats_ = true;
    mutable Layout layout_;
    mutable bool layoutValid_ = false;
};

}  // namespace bvtest
