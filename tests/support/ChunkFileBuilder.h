#pragma once
// Writes streamed chunk files (the format bv::StreamedFile reads): a 44-byte
// header, the chunk table, the static data, then the chunks, raw or
// compressed with zlib's compress. Layout and every field can be read back
// and patched, so tests can build corrupt files from a sound one.

#include <cstdint>
#include <string>
#include <vector>

namespace bvtest {

class ChunkFileBuilder {
public:
    typedef std::vector<uint8_t> Bytes;

    // Header field offsets.
    static constexpr size_t kCompression = 8;
    static constexpr size_t kChunkCount = 12;
    static constexpr size_t kTableOffset = 16;
    static constexpr size_t kSlotAllocation = 20;
    static constexpr size_t kSlotSize = 24;
    static constexpr size_t kStaticSize = 28;
    static constexpr size_t kStaticOffset = 32;
    static constexpr size_t kHeaderSize = 44;

    /// Chunks stored zlib-compressed (header compression 1).
    bool compressed = false;
    /// 0: the largest chunk's size (at least 1).
    uint32_t slotSize = 0;
    /// 0: the slot size.
    uint32_t slotAllocation = 0;
    Bytes staticData;

    /// Adds a chunk; returns its index.
    uint32_t AddChunk(const Bytes& bytes);
    /// A chunk of n bytes following a pattern seeded by seed.
    static Bytes Pattern(uint32_t n, uint32_t seed);

    /// The file image.
    Bytes Build() const;
    /// Builds and writes the file; fails the test when it cannot.
    void WriteTo(const std::string& path) const;

    const Bytes& Chunk(uint32_t index) const { return chunks_[index]; }
    uint32_t ChunkCount() const { return uint32_t(chunks_.size()); }
    /// Where Build puts things.
    uint32_t TableOffset() const { return uint32_t(kHeaderSize); }
    uint32_t StaticOffset() const { return TableOffset() + 12u * ChunkCount(); }
    /// File offset of a chunk's stored bytes, and their count.
    uint32_t ChunkOffset(uint32_t index) const;
    uint32_t StoredSize(uint32_t index) const;
    /// Offset of a chunk's table entry field: 0 unpacked, 4 stored, 8 offset.
    uint32_t TableEntry(uint32_t index, uint32_t field) const { return TableOffset() + 12u * index + field; }

    static uint32_t Read32(const Bytes& file, size_t at);
    static void Patch32(Bytes& file, size_t at, uint32_t value);

private:
    Bytes Stored(uint32_t index) const;

    std::vector<Bytes> chunks_;
};

}  // namespace bvtest
