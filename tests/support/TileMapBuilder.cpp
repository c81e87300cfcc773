/*
 * Keeps each tile's raw bytes and packs them into a data blob and per-tile entries only when
 * asked. Lay() caches the result until a setter calls Changed(). It resolves, in order, tiles
 * shared with earlier tiles, zero tiles, repeats of identical bytes, and finally freshly
 * compressed tiles. A second pass gives tiles shared with later tiles their targets' entries.
 * BuildIndex and BuildData both read the same cached layout, so their offsets agree.
 */
#include "tests/support/TileMapBuilder.h"

#include "tests/support/ChunkFileBuilder.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <map>

#include <zlib.h>

namespace bvtest {

namespace {

TileMapBuilder::Bytes Words(const std::vector<uint16_t>& words)
{
    // Words are written little-endian: 0x1234 becomes 0x34, 0x12.
    TileMapBuilder::Bytes out(words.size() * 2);
    for (size_t i = 0; i < words.size(); ++i) {
        out[2 * i] = uint8_t(words[i]);
        out[2 * i + 1] = uint8_t(words[i] >> 8);
    }
    return out;
}

}  // namespace

TileMapBuilder::TileMapBuilder(uint16_t width, uint16_t height, uint16_t tileSize, uint16_t pixelFormat)
    : width_(width), height_(height), tileSize_(tileSize), pixelFormat_(pixelFormat), tiles_(size_t(width) * height)
{
    // Every tile starts solid, so an untouched map stores width × height tiles, none of which are
    // identical.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            SetSolid(x, y, TileColour(x, y));
}

uint16_t TileMapBuilder::TileColour(int x, int y)
{
    // Example: for (33, 2), red = 1, green = 2 and blue = 1 + 1 + 0 = 2, giving 2048 | 128 | 4 | 1
    // = 2181. Blue starts at 1, and the low alpha bit is always set.
    const int r = x % 32, g = y % 32, b = 1 + x / 32 + 4 * (y / 32);
    return uint16_t(r << 11 | g << 6 | (b & 31) << 1 | 1);
}

void TileMapBuilder::Channels(uint16_t word, int& r, int& g, int& b)
{
    // This is the inverse of TileColour's packing; the alpha bit is dropped.
    r = word >> 11;
    g = (word >> 6) & 31;
    b = (word >> 1) & 31;
}

void TileMapBuilder::SetTile(int x, int y, const std::vector<uint16_t>& pixels)
{
    SetTileBytes(x, y, Words(pixels));
}

void TileMapBuilder::SetSolid(int x, int y, uint16_t word)
{
    SetTile(x, y, std::vector<uint16_t>(size_t(tileSize_) * tileSize_, word));
}

void TileMapBuilder::SetZero(int x, int y)
{
    Changed();
    // Setting a tile to zero also breaks any share, because sharedWith is reset.
    Tile& t = tiles_[Index(x, y)];
    t.raw.clear();
    t.zero = true;
    t.sharedWith = -1;
}

void TileMapBuilder::SetTileBytes(int x, int y, const Bytes& raw)
{
    Changed();
    Tile& t = tiles_[Index(x, y)];
    t.raw = raw;
    t.zero = false;
    t.sharedWith = -1;
}

void TileMapBuilder::Share(int x, int y, int fromX, int fromY)
{
    Changed();
    Tile& t = tiles_[Index(x, y)];
    const Tile& from = tiles_[Index(fromX, fromY)];
    // The source's current bytes are copied as well, so a later change to the source does not
    // change what this tile holds before packing. Only the file entry follows the source.
    t.raw = from.raw;
    t.zero = from.zero;
    t.sharedWith = int(Index(fromX, fromY));
}

const TileMapBuilder::Layout& TileMapBuilder::Lay() const
{
    // The cache is mutable, so const readers still rebuild once after any change.
    if (layoutValid_)
        return layout_;
    Layout& l = layout_;
    l = Layout();
    // Entries default to offset 0 and packed size 0, so a zero tile keeps packed size 0.
    l.offset.assign(tiles_.size(), 0);
    l.packed.assign(tiles_.size(), 0);
    std::map<Bytes, size_t> seen;
    for (size_t i = 0; i < tiles_.size(); ++i) {
        const Tile& t = tiles_[i];
        // An earlier target already has its final entry, so it is copied at once. Later targets
        // wait for the pass after the loop.
        if (t.sharedWith >= 0 && size_t(t.sharedWith) < i) {
            l.offset[i] = l.offset[size_t(t.sharedWith)];
            l.packed[i] = l.packed[size_t(t.sharedWith)];
            continue;
        }
        if (t.zero) {
            l.offset[i] = kZeroTileOffset;
            continue;
        }
        if (shareRepeats_) {
            // seen maps raw bytes to the first tile that stored them. Because emplace never
            // replaces an entry, later duplicates always point at that first copy.
            std::map<Bytes, size_t>::const_iterator it = seen.find(t.raw);
            if (it != seen.end()) {
                l.offset[i] = l.offset[it->second];
                l.packed[i] = l.packed[it->second];
                continue;
            }
        }
        uLongf length = compressBound(uLong(t.raw.size()));
        Bytes packed(length);
        // The buffer was sized by compressBound, and length is then cut to the bytes actually
        // written.
        if (compress(packed.data(), &length, t.raw.data(), uLong(t.raw.size())) != Z_OK)
            ADD_FAILURE() << "zlib compress failed";
        packed.resize(length);
        // Offsets are running positions in the data blob; example: packed sizes 20 and 31 give
        // offsets 0, 20 and 51.
        l.offset[i] = uint32_t(l.data.size());
        l.packed[i] = uint32_t(packed.size());
        l.data.insert(l.data.end(), packed.begin(), packed.end());
        seen.emplace(t.raw, i);
        ++l.stored;
    }
    // A tile shared with a later one takes that tile's entry.
    for (size_t i = 0; i < tiles_.size(); ++i) {
        const int s = tiles_[i].sharedWith;
        // Only forward shares are handled here; backward shares were settled in the first loop.
        if (s >= 0 && size_t(s) > i) {
            l.offset[i] = l.offset[size_t(s)];
            l.packed[i] = l.packed[size_t(s)];
        }
    }
    layoutValid_ = true;
    return l;
}

TileMapBuilder::Bytes TileMapBuilder::BuildData() const { return Lay().data; }

TileMapBuilder::Bytes TileMapBuilder::BuildIndex() const
{
    const Layout& l = Lay();
    // The index is a 12-byte header plus 8 bytes per tile; a 40 × 30 map gives 12 + 8 × 1200 =
    // 9612 bytes.
    Bytes index(kHeaderSize + kEntrySize * tiles_.size(), 0);
    Patch16(index, 0, width_);
    Patch16(index, 2, height_);
    Patch32(index, 4, 0x454C4954u);  // not read; a tag for people looking at the bytes
    Patch16(index, 8, pixelFormat_);
    // Entries follow Index order, row after row, which matches EntryOffset.
    for (size_t i = 0; i < tiles_.size(); ++i) {
        Patch32(index, kHeaderSize + kEntrySize * i, l.offset[i]);
        Patch32(index, kHeaderSize + kEntrySize * i + 4, l.packed[i]);
    }
    return index;
}

uint32_t TileMapBuilder::DataOffset(int x, int y) const { return Lay().offset[Index(x, y)]; }

uint32_t TileMapBuilder::PackedSize(int x, int y) const { return Lay().packed[Index(x, y)]; }

size_t TileMapBuilder::StoredTileCount() const { return Lay().stored; }

void TileMapBuilder::WriteTo(const std::string& folder, const std::string& name) const
{
    // WriteFile creates the folder, and each of the two writes reports its own failure.
    TempDir::WriteFile(folder + "/" + name + ".til", BuildIndex());
    TempDir::WriteFile(folder + "/" + name + "-tiled.tex", BuildData());
}

uint32_t TileMapBuilder::Read32(const Bytes& file, size_t at) { return ChunkFileBuilder::Read32(file, at); }

void TileMapBuilder::Patch32(Bytes& file, size_t at, uint32_t value) { ChunkFileBuilder::Patch32(file, at, value); }

void TileMapBuilder::Patch16(Bytes& file, size_t at, uint16_t value)
{
    // Patching past the end grows the file with zero bytes, so a patch can also extend a truncated
    // file.
    if (file.size() < at + 2)
        file.resize(at + 2);
    file[at] = uint8_t(value);
    file[at + 1] = uint8_t(value >> 8);
}

}  // namespace bvtest
