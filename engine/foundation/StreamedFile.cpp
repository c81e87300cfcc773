/*
 * Reads a chunked file's resident part into an image, checks it, and points into it; then serves
 * chunks either from that image or through cache slots. Load calls FixupStaticData, which in
 * resident mode (m_slotCount 0) calls ResolveResidentChunks; in slotted mode Load then allocates
 * the slots. In slotted mode LoadChunk asks FindChunk for a hit or a free slot and fills a free
 * slot with ReadChunkIntoSlot; ReleaseChunk gives the reference back. Each failure of the resident
 * part goes through Refuse, which logs and unloads, so a false Load leaves the object empty.
 */
#include "engine/foundation/StreamedFile.h"

#include "engine/foundation/AutomationPrintf.h"
#include "engine/foundation/FileSystem.h"
#include "engine/foundation/HashString.h"

#include <new>

#include <zlib.h>

namespace bv {

namespace {

u32 Load32(const u8* p)
{
    // Little-endian: bytes 2C 00 00 00 give 44.
    return u32(p[0]) | u32(p[1]) << 8 | u32(p[2]) << 16 | u32(p[3]) << 24;
}

// Byte offsets of the header fields that are read.
enum HeaderField : u32 {
    kCompression = 8,
    kChunkCount = 12,
    kTableOffset = 16,
    kSlotAllocation = 20,
    kSlotSize = 24,
    kStaticSize = 28,
    kStaticOffset = 32,
};

// Any other compression value is handled as raw.
const u32 kCompressedZlib = 1;

}  // namespace

StreamedFile::StreamedFile() = default;

StreamedFile::~StreamedFile()
{
    Unload();
}

bool StreamedFile::Release()
{
    // Releasing more often than adding is a caller error; the count stays at 0.
    if (m_refCount == 0)
        return false;
    // 2 references drop to 1 and return true; 1 drops to 0 and returns false.
    return --m_refCount > 0;
}

void StreamedFile::Refuse(const char* what)
{
    // Only the file and resident checks call this; a bad chunk only logs.
    AutomationPrintf("STREAM: [%s] %s", m_name.c_str(), what);
    Unload();
}

bool StreamedFile::Load(const std::string& path, u32 slots)
{
    // Frees any earlier image and closes any earlier file before reuse.
    Unload();
    m_slotCount = slots;
    m_name = path;
    m_nameHash = HashString(path.c_str());

    m_pFile = FileSystem::FileOpen(path, "rb");
    if (m_pFile == nullptr)
        return false;

    u8 header[kHeaderSize];
    s32 fileSize = -1;
    // A failed seek leaves -1, which fails the size check below.
    if (FileSystem::FileSeek(m_pFile, 0, SEEK_END) == 0)
        fileSize = FileSystem::FileTell(m_pFile);
    FileSystem::FileRewind(m_pFile);
    if (fileSize < s32(kHeaderSize) || FileSystem::FileRead(header, 1, kHeaderSize, m_pFile) != kHeaderSize) {
        Refuse("shorter than its header");
        return false;
    }

    // As many slots as chunks, or more, switches to resident mode: 8 chunks with 8 slots gives 0
    // slots, with 3 gives three slots.
    if (m_slotCount >= Load32(header + kChunkCount))
        m_slotCount = 0;
    uint64_t imageSize = u32(fileSize);
    if (m_slotCount != 0) {
        // Slotted mode reads only the resident part, e.g. static offset 100 and size 50 read 150
        // bytes; the 64-bit sum keeps two large fields from wrapping.
        imageSize = uint64_t(Load32(header + kStaticOffset)) + Load32(header + kStaticSize);
        if (imageSize > u32(fileSize)) {
            Refuse("static data past end of file");
            return false;
        }
    }
    m_imageSize = u32(imageSize);
    // The nothrow form yields null on failure, tested below.
    m_pImage.reset(new (std::nothrow) u8[m_imageSize]);
    FileSystem::FileRewind(m_pFile);
    if (m_pImage == nullptr || FileSystem::FileRead(m_pImage.get(), 1, m_imageSize, m_pFile) != m_imageSize) {
        Refuse("cannot read its resident part");
        return false;
    }

    // FixupStaticData has already refused and unloaded on failure.
    if (!FixupStaticData())
        return false;

    if (m_slotCount != 0) {
        // One buffer for stored bytes, shared by all slots, since each chunk is inflated from it
        // into its slot straight away.
        m_pStoredBytes.reset(new (std::nothrow) u8[m_slotSize]);
        m_pSlotBlock.reset(new (std::nothrow) u8[uint64_t(m_slotCount) * m_slotSize]);
        m_pEntries.reset(new (std::nothrow) ChunkCacheEntry[m_slotCount]);
        if (m_pStoredBytes == nullptr || m_pSlotBlock == nullptr || m_pEntries == nullptr) {
            Refuse("no memory for its slots");
            return false;
        }
        // Each entry owns its own slot-size window of the block and starts holding no chunk.
        for (u32 i = 0; i < m_slotCount; ++i)
            m_pEntries[i] = {kNoChunk, 0, m_pSlotBlock.get() + uint64_t(i) * m_slotSize, 0};
    }
    return true;
}

bool StreamedFile::FixupStaticData()
{
    // Cleared first so a refusal leaves no pointer into an earlier image.
    m_pChunkTable = nullptr;
    m_pStaticData = nullptr;
    m_pResidentChunks.reset();
    m_pInflated.reset();
    if (m_pImage == nullptr || m_imageSize < kHeaderSize) {
        Refuse("resident part shorter than its header");
        return false;
    }
    const u8* header = m_pImage.get();
    m_compression = Load32(header + kCompression);
    m_chunkCount = Load32(header + kChunkCount);
    m_slotSize = Load32(header + kSlotSize);
    m_staticSize = Load32(header + kStaticSize);
    const u32 tableOffset = Load32(header + kTableOffset);
    const u32 staticOffset = Load32(header + kStaticOffset);

    // Each chunk is later checked against m_slotSize, so this bounds every slot read.
    if (m_slotSize > Load32(header + kSlotAllocation)) {
        Refuse("slot size above slot allocation size");
        return false;
    }
    if (m_slotSize > kMaxSlotSize) {
        Refuse("slot size too large");
        return false;
    }
    // The resident part is the same in both modes, so a file reads alike in both.
    const uint64_t residentSize = uint64_t(staticOffset) + m_staticSize;
    if (residentSize > m_imageSize) {
        Refuse("static data past end of file");
        return false;
    }
    // A static end inside the header would let the header fields lie outside what was checked.
    if (residentSize < kHeaderSize) {
        Refuse("resident part shorter than its header");
        return false;
    }
    // Offset 0 means no table.
    if (m_chunkCount != 0 && tableOffset == 0) {
        Refuse("chunks without a chunk table");
        return false;
    }
    // 10 chunks at offset 44 end at 164, which must not pass the resident size; the 64-bit product
    // cannot wrap.
    if (uint64_t(tableOffset) + uint64_t(m_chunkCount) * kChunkEntrySize > residentSize) {
        Refuse("chunk table past end of resident part");
        return false;
    }
    if (tableOffset != 0)
        m_pChunkTable = header + tableOffset;
    if (staticOffset != 0)
        m_pStaticData = m_pImage.get() + staticOffset;
    // Slotted mode stops here; resident mode resolves every chunk now.
    return m_slotCount != 0 || ResolveResidentChunks();
}

StreamedFile::ChunkRecord StreamedFile::ReadChunkRecord(u32 index) const
{
    // Callers keep index below m_chunkCount; FixupStaticData made sure the table fits the image.
    const u8* e = m_pChunkTable + uint64_t(index) * kChunkEntrySize;
    return {Load32(e), Load32(e + 4), Load32(e + 8)};
}

u32 StreamedFile::GetChunkSize(u32 index) const
{
    if (m_pChunkTable == nullptr || index >= m_chunkCount)
        return 0;
    return ReadChunkRecord(index).unpacked;
}

const char* StreamedFile::ChunkRecordFault(const ChunkRecord& c) const
{
    if (c.offset == 0)
        return "has no data";
    if (c.stored > m_slotSize || c.unpacked > m_slotSize)
        return "larger than a slot";
    if (m_compression != kCompressedZlib && c.stored != c.unpacked)
        return "raw with stored and unpacked sizes apart";
    return nullptr;
}

bool StreamedFile::ResolveResidentChunks()
{
    // Zeroed, so each chunk not marked below stays null.
    m_pResidentChunks.reset(new (std::nothrow) const u8*[m_chunkCount]());
    if (m_pResidentChunks == nullptr) {
        Refuse("no memory for its chunk list");
        return false;
    }
    const bool compressed = m_compression == kCompressedZlib;
    // First pass: bounds, and room for the inflated chunks.
    uint64_t inflatedTotal = 0;
    for (u32 i = 0; i < m_chunkCount; ++i) {
        const ChunkRecord c = ReadChunkRecord(i);
        const char* fault = ChunkRecordFault(c);
        // The whole file is in the image here, so a chunk must lie within it.
        if (fault == nullptr && uint64_t(c.offset) + c.stored > m_imageSize)
            fault = "past end of file";
        if (fault != nullptr) {
            AutomationPrintf("STREAM: [%s] chunk %u %s", m_name.c_str(), unsigned(i), fault);
            continue;
        }
        if (compressed)
            inflatedTotal += c.unpacked;
        // Marks the chunk as sound so far; the second pass points it at its bytes.
        m_pResidentChunks[i] = m_pImage.get() + c.offset;
    }
    // Raw chunks are used in place in the image.
    if (!compressed)
        return true;
    if (inflatedTotal > kMaxResidentUnpacked) {
        Refuse("chunks too large to keep resident");
        return false;
    }
    // At least one byte, so that every chunk of size 0 has an address.
    m_pInflated.reset(new (std::nothrow) u8[size_t(inflatedTotal) + 1]);
    if (m_pInflated == nullptr) {
        Refuse("no memory for its chunks");
        return false;
    }
    u8* out = m_pInflated.get();
    for (u32 i = 0; i < m_chunkCount; ++i) {
        if (m_pResidentChunks[i] == nullptr)
            continue;
        const ChunkRecord c = ReadChunkRecord(i);
        uLongf length = c.unpacked;
        // length goes in as the room left and comes back as the bytes written; out is not advanced
        // on failure, so the next chunk reuses that room.
        const int result = uncompress(out, &length, m_pImage.get() + c.offset, c.stored);
        if (result != Z_OK || length != c.unpacked) {
            AutomationPrintf("STREAM: [%s] chunk %u does not inflate to its size", m_name.c_str(), unsigned(i));
            m_pResidentChunks[i] = nullptr;
            continue;
        }
        m_pResidentChunks[i] = out;
        out += c.unpacked;
    }
    return true;
}

bool StreamedFile::FindChunk(u32 index, ChunkCacheEntry*& entry)
{
    entry = nullptr;
    if (m_slotCount == 0 || m_pEntries == nullptr)
        return false;
    // A chunk still cached with no reference is a hit too, so it is reused without reading.
    for (u32 i = 0; i < m_slotCount; ++i) {
        ChunkCacheEntry& e = m_pEntries[i];
        if (e.chunkIndex == index) {
            entry = &e;
            return true;
        }
        // The last free slot seen wins.
        if (e.refCount == 0)
            entry = &e;
    }
    return false;
}

const u8* StreamedFile::LoadChunk(u32 index)
{
    // Resident mode is ready once the chunk list exists; slotted mode needs the open file and the
    // entries.
    const bool loaded = m_slotCount == 0 ? m_pResidentChunks != nullptr : m_pFile != nullptr && m_pEntries != nullptr;
    if (!loaded)
        return nullptr;
    if (index >= m_chunkCount) {
        AutomationPrintf("STREAM: [%s] no chunk %u of %u", m_name.c_str(), unsigned(index), unsigned(m_chunkCount));
        return nullptr;
    }
    // Resident chunks carry no reference count.
    if (m_slotCount == 0)
        return m_pResidentChunks[index];
    ChunkCacheEntry* entry = nullptr;
    if (FindChunk(index, entry)) {
        ++entry->refCount;
        return entry->data;
    }
    // Every slot is referenced.
    if (entry == nullptr)
        return nullptr;
    if (!ReadChunkIntoSlot(index, *entry))
        return nullptr;
    // The first user holds the only reference; the slot was free, so no user loses data.
    entry->refCount = 1;
    return entry->data;
}

bool StreamedFile::ReadChunkIntoSlot(u32 index, ChunkCacheEntry& entry)
{
    // The slot's old chunk is overwritten from here on: it is no longer cached.
    entry.chunkIndex = kNoChunk;
    entry.size = 0;
    const ChunkRecord c = ReadChunkRecord(index);
    const bool compressed = m_compression == kCompressedZlib;
    // Compressed bytes go to the shared buffer and are inflated into the slot; raw bytes go into
    // the slot directly.
    u8* const target = compressed ? m_pStoredBytes.get() : entry.data;
    const char* fault = ChunkRecordFault(c);
    // FileSeek takes a signed 32-bit offset, so larger offsets are refused.
    if (fault == nullptr &&
        (c.offset > u32(INT32_MAX) || FileSystem::FileSeek(m_pFile, s32(c.offset), SEEK_SET) != 0 ||
         FileSystem::FileRead(target, 1, c.stored, m_pFile) != c.stored))
        fault = "past end of file";
    if (fault == nullptr && compressed) {
        // Room is the slot size, but only exactly the unpacked size is accepted.
        uLongf length = m_slotSize;
        const int result = uncompress(entry.data, &length, m_pStoredBytes.get(), c.stored);
        if (result != Z_OK || length != c.unpacked)
            fault = "does not inflate to its size";
    }
    if (fault != nullptr) {
        AutomationPrintf("STREAM: [%s] chunk %u %s", m_name.c_str(), unsigned(index), fault);
        return false;
    }
    entry.chunkIndex = index;
    entry.size = c.unpacked;
    return true;
}

bool StreamedFile::ReleaseChunk(u32 index)
{
    if (m_slotCount == 0)
        return true;
    ChunkCacheEntry* entry = nullptr;
    // An uncached chunk or one with no reference left gives false; either way the slot keeps what
    // it holds.
    if (!FindChunk(index, entry) || entry->refCount == 0)
        return false;
    return --entry->refCount > 0;
}

const u8* StreamedFile::GetLoadedChunk(u32 index) const
{
    if (m_slotCount == 0 || m_pEntries == nullptr)
        return nullptr;
    for (u32 i = 0; i < m_slotCount; ++i) {
        const ChunkCacheEntry& e = m_pEntries[i];
        // A cached chunk with no reference is not handed out.
        if (e.chunkIndex == index && e.refCount > 0)
            return e.data;
    }
    return nullptr;
}

void StreamedFile::Unload()
{
    // Name, hash, slot count and the object's reference count are kept; LoadChunk still returns
    // null afterwards, because the file, the entries and the chunk list are gone.
    m_pImage.reset();
    m_imageSize = 0;
    if (m_pFile != nullptr) {
        FileSystem::FileClose(m_pFile);
        m_pFile = nullptr;
    }
    m_pSlotBlock.reset();
    m_pStoredBytes.reset();
    m_pEntries.reset();
    m_slotSize = 0;
    m_compression = 0;
    m_chunkCount = 0;
    m_pChunkTable = nullptr;
    m_pStaticData = nullptr;
    m_staticSize = 0;
    m_pResidentChunks.reset();
    m_pInflated.reset();
}

}  // namespace bv
