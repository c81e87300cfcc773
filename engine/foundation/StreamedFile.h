#pragma once
// A chunked asset file: a resident part (header, chunk table, static data)
// kept in memory, and numbered chunks read on demand, raw or zlib-compressed,
// into a few reference-counted cache slots. A user asks for chunk i, uses the
// bytes and releases the chunk; a released chunk stays cached until a miss
// needs its slot. Offered at least as many slots as chunks, or none, the file
// is read whole and every chunk is resident (compressed ones inflated at
// load), so both modes hand out the same bytes. Loaded once by its owner,
// which serves chunk requests from it on the game thread and unloads it when
// done; nothing is allocated after Load. The file stays open from Load to
// Unload. The 3D world derives from it for its tiles' render data.
//
// Stored format, little-endian 32-bit fields, offsets from the file start:
//   header (44 bytes): 8 compression (1 = zlib), 12 chunk count, 16 chunk
//   table offset, 20 slot allocation size, 24 slot size, 28 static data size,
//   32 static data offset; 0, 4, 36 and 40 are not read.
//   chunk table: per chunk {unpacked size, stored size, file offset (0 = none)}.
// The resident part, the first static offset + static size bytes, must hold
// the header and the table. A chunk must fit the slot size, stored and
// unpacked; a raw chunk's two sizes are equal, a compressed one must inflate
// to exactly its unpacked size. Anything else is refused with one diagnostic
// line: the whole file when the resident part is wrong, else that chunk.

#include "engine/foundation/ChunkCacheEntry.h"
#include "engine/foundation/Types.h"

#include <cstdio>
#include <memory>
#include <string>

namespace bv {

class StreamedFile {
public:
    static constexpr u32 kNoChunk = 0xFFFFFFFFu;
    static constexpr u32 kHeaderSize = 44;
    static constexpr u32 kChunkEntrySize = 12;
    /// Larger slots are refused: no chunk of this size fits the device.
    static constexpr u32 kMaxSlotSize = 16u << 20;
    /// Cap on the inflated chunks of a resident file.
    static constexpr u32 kMaxResidentUnpacked = 64u << 20;

    StreamedFile();
    ~StreamedFile();
    StreamedFile(const StreamedFile&) = delete;
    StreamedFile& operator=(const StreamedFile&) = delete;

    /// Opens path and reads its resident part (or all of it when slots is 0 or
    /// at least the chunk count). False, leaving the object empty, when the
    /// file cannot be opened or its resident part is malformed.
    [[nodiscard]] bool Load(const std::string& path, u32 slots);
    /// The chunk's unpacked bytes, counted as one reference, or null: no such
    /// chunk, a malformed one, or every slot referenced (release and retry).
    [[nodiscard]] const u8* LoadChunk(u32 index);
    /// Drops one reference; true while the chunk is still referenced (always
    /// true when resident). False for a chunk that is not cached or has no
    /// reference left to drop. The chunk stays in its slot.
    bool ReleaseChunk(u32 index);
    /// A cached and referenced chunk, or null (always null when resident).
    const u8* GetLoadedChunk(u32 index) const;
    /// True when the chunk is cached: entry is its slot. False otherwise, with
    /// entry the free slot a miss takes (the last one with no reference), or
    /// null when every slot is referenced.
    bool FindChunk(u32 index, ChunkCacheEntry*& entry);
    /// Checks the resident part and resolves its offsets beside the image;
    /// when resident, resolves (and inflates) every chunk. False when the
    /// resident part is malformed.
    [[nodiscard]] bool FixupStaticData();
    /// Frees the image, the slots and the buffers, and closes the file.
    void Unload();

    void AddRef() { ++m_refCount; }
    /// True while references remain.
    bool Release();

    const std::string& GetName() const { return m_name; }
    u32 GetNameHash() const { return m_nameHash; }
    u32 GetRefCount() const { return m_refCount; }
    /// 0 when every chunk is resident.
    u32 GetSlotCount() const { return m_slotCount; }
    u32 GetChunkCount() const { return m_chunkCount; }
    /// The unpacked size the chunk table gives; 0 for an index past the table.
    u32 GetChunkSize(u32 index) const;
    /// The static data inside the image; null when the file has none.
    u8* GetStaticData() const { return m_pStaticData; }
    u32 GetStaticDataSize() const { return m_pStaticData != nullptr ? m_staticSize : 0; }

private:
    struct ChunkRecord {
        u32 unpacked;
        u32 stored;
        u32 offset;
    };
    ChunkRecord ReadChunkRecord(u32 index) const;
    /// What is wrong with the entry itself, in either mode; null when nothing.
    const char* ChunkRecordFault(const ChunkRecord& c) const;
    /// Fills a free slot with the chunk and marks it as holding it (no
    /// reference yet); false, the slot holding nothing, when the chunk is malformed.
    bool ReadChunkIntoSlot(u32 index, ChunkCacheEntry& entry);
    bool ResolveResidentChunks();
    void Refuse(const char* what);

    std::string m_name;
    u32 m_nameHash = 0;
    u32 m_refCount = 0;
    u32 m_slotCount = 0;
    std::unique_ptr<u8[]> m_pImage;
    u32 m_imageSize = 0;
    FILE* m_pFile = nullptr;
    std::unique_ptr<u8[]> m_pSlotBlock;
    std::unique_ptr<u8[]> m_pStoredBytes;
    std::unique_ptr<ChunkCacheEntry[]> m_pEntries;
    u32 m_slotSize = 0;

    // Header values and offsets resolved beside the image.
    u32 m_compression = 0;
    u32 m_chunkCount = 0;
    const u8* m_pChunkTable = nullptr;
    u8* m_pStaticData = nullptr;
    u32 m_staticSize = 0;
    /// Resident: each chunk's bytes, in the image or in m_pInflated; null for
    /// a chunk that has none or is malformed.
    std::unique_ptr<const u8*[]> m_pResidentChunks;
    std::unique_ptr<u8[]> m_pInflated;
};

}  // namespace bv
