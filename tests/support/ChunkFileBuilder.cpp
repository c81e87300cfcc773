/*
 * Assembles a chunk file image in memory. Build writes the header fields, then one 12-byte table
 * entry per chunk (unpacked size, stored size, offset), then the static data, then each chunk's
 * stored bytes. When compressed is set, Stored compresses a chunk on demand. ChunkOffset and
 * StoredSize recompute those same stored sizes, so a test can find any part of a built image and
 * change it with Read32 and Patch32.
 */
#include "tests/support/ChunkFileBuilder.h"

#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

#include <zlib.h>

namespace bvtest {

uint32_t ChunkFileBuilder::AddChunk(const Bytes& bytes)
{
    chunks_.push_back(bytes);
    return uint32_t(chunks_.size() - 1);
}

ChunkFileBuilder::Bytes ChunkFileBuilder::Pattern(uint32_t n, uint32_t seed)
{
    // Runs of repeated bytes with some noise: compresses, but not to nothing.
    Bytes out(n);
    // The +1 keeps seed 0 from starting the state at zero.
    uint32_t x = seed * 2654435761u + 1u;
    for (uint32_t i = 0; i < n; ++i) {
        // The state advances only on every seventh byte, and each byte is bits 16 to 23 of it, so
        // the output comes in runs of seven equal bytes.
        if (i % 7 == 0)
            x = x * 1103515245u + 12345u;
        out[i] = uint8_t(x >> 16);
    }
    return out;
}

ChunkFileBuilder::Bytes ChunkFileBuilder::Stored(uint32_t index) const
{
    const Bytes& raw = chunks_[index];
    if (!compressed)
        return raw;
    // compressBound gives the worst-case output size; compress overwrites length with the real
    // size, which the resize then keeps.
    uLongf length = compressBound(uLong(raw.size()));
    Bytes out(length);
    if (compress(out.data(), &length, raw.data(), uLong(raw.size())) != Z_OK)
        ADD_FAILURE() << "zlib compress failed";
    out.resize(length);
    return out;
}

// Sums the stored sizes of the chunks before index, starting after the table and static data; each
// Stored call compresses again, so this does one compression per earlier chunk.
uint32_t ChunkFileBuilder::ChunkOffset(uint32_t index) const
{
    uint32_t offset = StaticOffset() + uint32_t(staticData.size());
    for (uint32_t i = 0; i < index; ++i)
        offset += uint32_t(Stored(i).size());
    return offset;
}

uint32_t ChunkFileBuilder::StoredSize(uint32_t index) const
{
    return uint32_t(Stored(index).size());
}

// Little-endian; at + 3 must lie inside file.
uint32_t ChunkFileBuilder::Read32(const Bytes& file, size_t at)
{
    return uint32_t(file[at]) | uint32_t(file[at + 1]) << 8 | uint32_t(file[at + 2]) << 16 |
           uint32_t(file[at + 3]) << 24;
}

// Grows file with zero bytes when the field would run past its end, so fields can be written
// beyond the current size.
void ChunkFileBuilder::Patch32(Bytes& file, size_t at, uint32_t value)
{
    if (file.size() < at + 4)
        file.resize(at + 4);
    for (int i = 0; i < 4; ++i)
        file[at + size_t(i)] = uint8_t(value >> (8 * i));
}

ChunkFileBuilder::Bytes ChunkFileBuilder::Build() const
{
    // Starting at 1 keeps the slot at least one byte even with no chunks or only empty ones.
    uint32_t largest = 1;
    for (const Bytes& c : chunks_)
        largest = std::max(largest, uint32_t(c.size()));
    // For example, chunks of 100 and 300 bytes with slotSize 0 give a slot of 300.
    const uint32_t slot = slotSize != 0 ? slotSize : largest;

    Bytes file(kHeaderSize, 0);
    Patch32(file, 0, 0x4B4E4843u);  // not read; a tag for people looking at the bytes
    Patch32(file, 4, 1);
    Patch32(file, kCompression, compressed ? 1u : 0u);
    Patch32(file, kChunkCount, ChunkCount());
    // With no chunks the table offset is written as 0.
    Patch32(file, kTableOffset, ChunkCount() != 0 ? TableOffset() : 0u);
    Patch32(file, kSlotAllocation, slotAllocation != 0 ? slotAllocation : slot);
    Patch32(file, kSlotSize, slot);
    Patch32(file, kStaticSize, uint32_t(staticData.size()));
    // The resident part must reach past the table even without static data.
    Patch32(file, kStaticOffset, StaticOffset());
    Patch32(file, 36, 0xDEADBEEFu);
    Patch32(file, 40, 0xDEADBEEFu);

    std::vector<Bytes> stored;
    for (uint32_t i = 0; i < ChunkCount(); ++i) {
        // Files that repeat one large chunk compress it once.
        Bytes s = i > 0 && chunks_[i] == chunks_[i - 1] ? stored.back() : Stored(i);
        stored.push_back(std::move(s));
    }
    // For example, two chunks and 10 bytes of static data put chunk 0 at 44 + 24 + 10 = 78.
    uint32_t offset = StaticOffset() + uint32_t(staticData.size());
    for (uint32_t i = 0; i < ChunkCount(); ++i) {
        Bytes entry(12);
        Patch32(entry, 0, uint32_t(chunks_[i].size()));
        Patch32(entry, 4, uint32_t(stored[i].size()));
        Patch32(entry, 8, offset);
        file.insert(file.end(), entry.begin(), entry.end());
        offset += uint32_t(stored[i].size());
    }
    file.insert(file.end(), staticData.begin(), staticData.end());
    for (const Bytes& s : stored)
        file.insert(file.end(), s.begin(), s.end());
    return file;
}

void ChunkFileBuilder::WriteTo(const std::string& path) const
{
    TempDir::WriteFile(path, Build());
}

}  // namespace bvtest
