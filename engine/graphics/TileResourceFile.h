#pragma once
// The two files of a tile map: the index ".til" (12-byte header, then one
// 8-byte entry per tile, row after row) read whole and kept, and the data
// file "-tiled.tex" (each tile a zlib stream at its entry's offset) kept open
// and read one tile at a time. Owned by the scrolling quad that shows the map.
// Game thread only.
//
// Files come from the title's level folders and from downloaded packages, so
// every count and offset is checked: a table that does not fit the file is
// refused, and a tile that cannot be read whole or inflated comes out as zero
// pixels. Each refusal prints one "TILEMAP:" line.

#include "engine/foundation/Types.h"

#include <cstdio>
#include <string>

namespace bv {

/// The ".til" header as stored.
struct TileMapHeader {
    u16 width;        ///< tiles
    u16 height;       ///< tiles
    u32 unused0;
    u16 pixelFormat;  ///< a bv::PixelFormat::ePixelFormat value for every tile
    u16 unused1;
};
static_assert(sizeof(TileMapHeader) == 12, "stored layout");

/// One tile's entry as stored.
struct TileIndexEntry {
    /// Offset of the tile's zlib stream in the data file; also the tile's key:
    /// entries with equal offsets are one tile.
    u32 offset;
    /// 0: a tile whose pixels are all zero, nothing stored.
    u32 packedSize;
};
static_assert(sizeof(TileIndexEntry) == 8, "stored layout");

class TileResourceFile {
public:
    /// Packed and inflated tiles are at most this many bytes.
    static constexpr u32 kMaxTileBytes = 2048;
    static constexpr u32 kHeaderSize = 12;

    TileResourceFile();
    /// Releases the index and closes the data file.
    virtual ~TileResourceFile();
    TileResourceFile(const TileResourceFile&) = delete;
    TileResourceFile& operator=(const TileResourceFile&) = delete;

    /// Finds name + ".til" and name + "-tiled.tex" in the level folders, loads
    /// the index and opens the data file. False, with nothing open, when either
    /// is missing or the index is malformed.
    [[nodiscard]] bool Initialize(const std::string& name);
    /// Loads the index whole, replacing any loaded before. False, with no
    /// index, when the file cannot be read, is shorter than the header or its
    /// entry table does not fit.
    [[nodiscard]] bool LoadTileIndexData(const std::string& path);

    /// The entry of tile (x, y) inside the image; null outside the map or with
    /// no index.
    const TileIndexEntry* FindTileIndexData(u16 x, u16 y) const;
    /// The entry's offset; 0 without an entry.
    u32 GetTileKey(u16 x, u16 y) const;
    /// Inflates tile (x, y) into pixels, at most min(length, 2048) bytes. A
    /// tile with no stored data, and one that cannot be read or inflated, sets
    /// length bytes to zero; only the latter returns false.
    bool LoadTile(u16 x, u16 y, unsigned char* pixels, u32 length);

    /// A copy of the loaded header; all zero without an index.
    const TileMapHeader& GetHeader() const { return m_header; }
    bool IsOpen() const { return m_pDataFile != nullptr; }

private:
    void ReleaseIndex();

    FILE* m_pDataFile;
    /// Into m_pImage at offset 12; null without an index.
    const TileIndexEntry* m_pEntries;
    TileMapHeader m_header;
    u8* m_pImage;
    /// For diagnostics.
    std::string m_name;
    /// Packed bytes of the tile being read.
    u8 m_scratch[kMaxTileBytes];
};

}  // namespace bv
