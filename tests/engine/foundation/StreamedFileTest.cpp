/*
 * Tests StreamedFile, which reads a file of chunks stored raw or zlib-compressed, plus static data
 * and a chunk table. Given enough slots for every chunk, or zero slots, Load keeps all chunks
 * resident. With fewer slots, LoadChunk reads a chunk into a fixed-size slot and reference-counts
 * it until ReleaseChunk. A released chunk stays cached until its slot is reused. ChunkFileBuilder
 * writes the files and reports field and chunk offsets for patching, and each failure must produce
 * exactly one "STREAM: [path]" debug line. The fixture tests run for both raw and zlib chunks.
 */
#include "engine/foundation/HashString.h"
#include "engine/foundation/StreamedFile.h"
#include "tests/support/ChunkFileBuilder.h"
#include "tests/support/DeviceFixture.h"
#include "tests/support/TempDir.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include <zlib.h>

using bv::ChunkCacheEntry;
using bv::StreamedFile;
using bv::u32;
using bv::u8;
using bvtest::ChunkFileBuilder;
using bvtest::TempDir;
typedef ChunkFileBuilder::Bytes Bytes;

namespace {

// Four chunks of different sizes; slot size 3000.
ChunkFileBuilder FourChunks(bool compressed)
{
    // Sizes 1000, 3000, 17 and 2500: one chunk exactly fills a slot and one is tiny. The
    // allocation is 100 bytes above the slot size.
    ChunkFileBuilder b;
    b.compressed = compressed;
    b.slotSize = 3000;
    b.slotAllocation = 3100;
    b.staticData = ChunkFileBuilder::Pattern(100, 99);
    b.AddChunk(ChunkFileBuilder::Pattern(1000, 1));
    b.AddChunk(ChunkFileBuilder::Pattern(3000, 2));
    b.AddChunk(ChunkFileBuilder::Pattern(17, 3));
    b.AddChunk(ChunkFileBuilder::Pattern(2500, 4));
    return b;
}

bool Holds(const u8* data, const Bytes& expected)
{
    // A null pointer never matches; otherwise the first expected.size() bytes must be equal.
    return data != nullptr && std::memcmp(data, expected.data(), expected.size()) == 0;
}

// The bool parameter selects compressed chunks; SetUp writes the four-chunk file fresh for each
// test.
class StreamedFileTest : public bvtest::DeviceTest, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override
    {
        bvtest::DeviceTest::SetUp();
        builder = FourChunks(GetParam());
        builder.WriteTo(path);
    }
    // Overwrites a chunk's stored bytes on disk in place, so a later read of
    // it from the file shows.
    void Scribble(u32 index)
    {
        FILE* f = std::fopen(path.c_str(), "r+b");
        ASSERT_NE(f, nullptr);
        std::fseek(f, long(builder.ChunkOffset(index)), SEEK_SET);
        // StoredSize is the size on disk, compressed or not, so exactly the chunk's bytes are
        // overwritten.
        const std::vector<char> junk(builder.StoredSize(index), 'J');
        std::fwrite(junk.data(), 1, junk.size(), f);
        std::fclose(f);
    }

    // Members initialise in declaration order, so dir exists before path is built from it.
    TempDir dir;
    std::string path = dir / "tiles.render";
    ChunkFileBuilder builder;
    StreamedFile file;
};

// Instances are named Raw or Zlib after the parameter.
INSTANTIATE_TEST_SUITE_P(RawAndZlib, StreamedFileTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& p) { return p.param ? "Zlib" : "Raw"; });

TEST_P(StreamedFileTest, EnoughSlotsOrNoneMakeEveryChunkResident)
{
    // Four slots for four chunks, nine, or zero all load every chunk at Load and report no slots.
    for (u32 slots : {4u, 9u, 0u}) {
        SCOPED_TRACE("slots " + std::to_string(slots));
        ASSERT_TRUE(file.Load(path, slots));
        EXPECT_EQ(file.GetSlotCount(), 0u);
        EXPECT_EQ(file.GetChunkCount(), 4u);
        EXPECT_EQ(file.GetName(), path);
        EXPECT_EQ(file.GetNameHash(), bv::HashString(path.c_str()));
        const u8* first[4];
        for (u32 i = 0; i < 4; ++i) {
            first[i] = file.LoadChunk(i);
            EXPECT_TRUE(Holds(first[i], builder.Chunk(i))) << "chunk " << i;
            EXPECT_EQ(file.GetChunkSize(i), builder.Chunk(i).size());
            // GetLoadedChunk reports only slot-held chunks, so resident ones give null, and
            // ReleaseChunk on them returns true.
            EXPECT_EQ(file.GetLoadedChunk(i), nullptr);
            EXPECT_TRUE(file.ReleaseChunk(i));
        }
        // Resident chunks never move and never read the file again.
        Scribble(1);
        EXPECT_EQ(file.LoadChunk(1), first[1]);
        EXPECT_TRUE(Holds(file.LoadChunk(1), builder.Chunk(1)));
        EXPECT_EQ(file.GetStaticDataSize(), 100u);
        EXPECT_TRUE(Holds(file.GetStaticData(), builder.staticData));
        // Rewritten so the next slot count loads an unscribbled file.
        builder.WriteTo(path);
    }
    EXPECT_TRUE(device::DebugLines().empty());
}

TEST_P(StreamedFileTest, TwoSlotsServeFourChunks)
{
    ASSERT_TRUE(file.Load(path, 2));
    EXPECT_EQ(file.GetSlotCount(), 2u);
    EXPECT_TRUE(Holds(file.GetStaticData(), builder.staticData));

    // Each LoadChunk takes one reference, so both slots are now held.
    const u8* c0 = file.LoadChunk(0);
    const u8* c1 = file.LoadChunk(1);
    ASSERT_TRUE(Holds(c0, builder.Chunk(0)));
    ASSERT_TRUE(Holds(c1, builder.Chunk(1)));
    EXPECT_EQ(file.GetLoadedChunk(0), c0);
    EXPECT_EQ(file.GetLoadedChunk(1), c1);
    // Both slots referenced: no room for chunk 2 until one is released.
    EXPECT_EQ(file.LoadChunk(2), nullptr);
    EXPECT_FALSE(file.ReleaseChunk(1));  // its only reference: now free
    EXPECT_EQ(file.GetLoadedChunk(1), nullptr);
    const u8* c2 = file.LoadChunk(2);
    EXPECT_EQ(c2, c1);  // chunk 1's slot
    EXPECT_TRUE(Holds(c2, builder.Chunk(2)));
    EXPECT_FALSE(file.ReleaseChunk(2));
    // Chunk 1 was evicted: it is read from the file again.
    const u8* again = file.LoadChunk(1);
    EXPECT_TRUE(Holds(again, builder.Chunk(1)));
    EXPECT_TRUE(device::DebugLines().empty());
}

TEST_P(StreamedFileTest, AReleasedChunkStaysCachedWithoutReadingTheFile)
{
    ASSERT_TRUE(file.Load(path, 2));
    const u8* c0 = file.LoadChunk(0);
    ASSERT_NE(c0, nullptr);
    // The count drops to 0, but the slot keeps the data until another chunk needs it, so the
    // scribble is never read.
    EXPECT_FALSE(file.ReleaseChunk(0));
    Scribble(0);
    EXPECT_EQ(file.LoadChunk(0), c0);
    EXPECT_TRUE(Holds(c0, builder.Chunk(0)));
}

TEST_P(StreamedFileTest, EveryLoadNeedsItsRelease)
{
    ASSERT_TRUE(file.Load(path, 2));
    const u8* c0 = file.LoadChunk(0);
    // Loading a cached chunk again returns the same pointer and adds a reference.
    EXPECT_EQ(file.LoadChunk(0), c0);
    ASSERT_NE(file.LoadChunk(1), nullptr);
    EXPECT_TRUE(file.ReleaseChunk(0));  // one reference left
    // Chunk 0 still has a reference and chunk 1 holds the other slot.
    EXPECT_EQ(file.LoadChunk(2), nullptr);
    EXPECT_FALSE(file.ReleaseChunk(0));
    // Chunk 0's slot is now free, and chunk 2 takes it.
    EXPECT_NE(file.LoadChunk(2), nullptr);
    // Not cached, or no reference left to drop.
    EXPECT_FALSE(file.ReleaseChunk(3));
    EXPECT_FALSE(file.ReleaseChunk(0));
    EXPECT_FALSE(file.ReleaseChunk(0));
    // Chunk 0's slot went to chunk 2, so chunk 0 is no longer loaded.
    EXPECT_EQ(file.GetLoadedChunk(0), nullptr);
}

TEST_P(StreamedFileTest, AMissUsesTheLastFreeSlot)
{
    ASSERT_TRUE(file.Load(path, 3));
    ChunkCacheEntry* entry = nullptr;
    // On a miss FindChunk returns false and sets entry to the slot a load would use; with all
    // three free, that is the last one.
    EXPECT_FALSE(file.FindChunk(0, entry));
    ASSERT_NE(entry, nullptr);
    ChunkCacheEntry* last = entry;
    const u8* c0 = file.LoadChunk(0);  // slot 2
    const u8* c1 = file.LoadChunk(1);  // slot 1
    const u8* c2 = file.LoadChunk(2);  // slot 0
    EXPECT_EQ(c0, last->data);
    // Slots lie the slot size of 3000 apart, not the allocation of 3100, and each miss takes the
    // last free one.
    EXPECT_EQ(c0 - c1, 3000);
    EXPECT_EQ(c1 - c2, 3000);
    EXPECT_TRUE(file.FindChunk(1, entry));
    EXPECT_EQ(entry->data, c1);
    EXPECT_EQ(entry->refCount, 1u);
    EXPECT_EQ(entry->size, builder.Chunk(1).size());
    EXPECT_FALSE(file.FindChunk(3, entry));
    EXPECT_EQ(entry, nullptr);  // every slot referenced
}

TEST_P(StreamedFileTest, BothModesHandOutTheSameBytes)
{
    StreamedFile resident;
    // Resident and one-slot loads of the same file must give identical bytes; releasing each chunk
    // frees the single slot for the next.
    ASSERT_TRUE(resident.Load(path, 0));
    ASSERT_TRUE(file.Load(path, 1));
    for (u32 i = 0; i < 4; ++i) {
        SCOPED_TRACE("chunk " + std::to_string(i));
        const u8* streamed = file.LoadChunk(i);
        ASSERT_NE(streamed, nullptr);
        EXPECT_EQ(std::memcmp(streamed, resident.LoadChunk(i), builder.Chunk(i).size()), 0);
        file.ReleaseChunk(i);
    }
}

TEST_P(StreamedFileTest, AFailedReadFreesTheSlotItTook)
{
    // Chunk 3's stored bytes cut off by the end of the file.
    Bytes image = builder.Build();
    // Dropping the last 10 bytes cuts chunk 3, the last in the file.
    image.resize(image.size() - 10);
    TempDir::WriteFile(path, image);
    ASSERT_TRUE(file.Load(path, 2));
    const u8* c0 = file.LoadChunk(0);  // slot 1
    ASSERT_NE(c0, nullptr);
    file.ReleaseChunk(0);
    EXPECT_EQ(file.LoadChunk(3), nullptr);  // takes slot 1, fails
    ChunkCacheEntry* entry = nullptr;
    // The failed load reused chunk 0's slot, so chunk 0 is no longer cached, and the slot is free
    // rather than held by chunk 3.
    EXPECT_FALSE(file.FindChunk(0, entry));
    EXPECT_EQ(file.GetLoadedChunk(3), nullptr);
    // Chunk 0 is read back from the file into the freed slot.
    EXPECT_TRUE(Holds(file.LoadChunk(0), builder.Chunk(0)));
    ASSERT_EQ(device::DebugLines().size(), 1u);
    EXPECT_EQ(device::DebugLines()[0], "STREAM: [" + path + "] chunk 3 past end of file\n");
}

TEST_P(StreamedFileTest, AMissingFileLeavesAnEmptyObject)
{
    // In both modes a failed Load leaves every query returning null or nothing, and a missing file
    // writes no diagnostic.
    for (u32 slots : {0u, 2u}) {
        SCOPED_TRACE("slots " + std::to_string(slots));
        EXPECT_FALSE(file.Load(dir / "none.render", slots));
        EXPECT_EQ(file.LoadChunk(0), nullptr);
        EXPECT_EQ(file.GetLoadedChunk(0), nullptr);
        ChunkCacheEntry* entry = nullptr;
        EXPECT_FALSE(file.FindChunk(0, entry));
        file.ReleaseChunk(0);
        EXPECT_EQ(file.GetStaticData(), nullptr);
    }
    EXPECT_TRUE(device::DebugLines().empty());
}

// Release returns whether references remain after the drop; at zero it returns false and the count
// stays 0.
TEST(StreamedFileRefs, ReleaseSaysWhetherReferencesRemain)
{
    StreamedFile file;
    EXPECT_EQ(file.GetRefCount(), 0u);
    file.AddRef();
    file.AddRef();
    EXPECT_TRUE(file.Release());
    EXPECT_FALSE(file.Release());
    EXPECT_FALSE(file.Release());
    EXPECT_EQ(file.GetRefCount(), 0u);
}

// Corrupt files: each row breaks one thing of a sound four-chunk file.
struct Corruption {
    const char* what;
    bool compressed;
    // Applied to the built image; the builder supplies field and chunk offsets.
    void (*patch)(const ChunkFileBuilder&, Bytes&);
    /// Load refuses the whole file; else only chunk badChunk fails.
    bool refused;
    u32 badChunk;
    const char* line;  ///< the diagnostic, after "STREAM: [path] "
};

void Set(Bytes& f, size_t at, u32 v)
{
    ChunkFileBuilder::Patch32(f, at, v);
}

// In these rows TableEntry(i, k) addresses the field k bytes into chunk i's entry: 0 is the
// unpacked size, 4 the stored size and 8 the offset.
const Corruption kCorruptions[] = {
    {"shorter than the header", false, [](const ChunkFileBuilder&, Bytes& f) { f.resize(43); }, true, 0,
     "shorter than its header"},
    {"empty file", false, [](const ChunkFileBuilder&, Bytes& f) { f.clear(); }, true, 0, "shorter than its header"},
    {"slot size above its allocation", false,
     [](const ChunkFileBuilder&, Bytes& f) { Set(f, ChunkFileBuilder::kSlotAllocation, 2999); }, true, 0,
     "slot size above slot allocation size"},
    {"huge slots", false,
     [](const ChunkFileBuilder&, Bytes& f) {
         // The allocation stays above the slot size, so only the size limit can refuse this row.
         Set(f, ChunkFileBuilder::kSlotAllocation, 0xFFFFFFFFu);
         Set(f, ChunkFileBuilder::kSlotSize, 0xFFFFFFF0u);
     },
     true, 0, "slot size too large"},
    {"chunks without a table", false,
     [](const ChunkFileBuilder&, Bytes& f) { Set(f, ChunkFileBuilder::kTableOffset, 0); }, true, 0,
     "chunks without a chunk table"},
    {"table past the resident part", false,
     [](const ChunkFileBuilder& b, Bytes& f) { Set(f, ChunkFileBuilder::kTableOffset, b.StaticOffset() + 60); }, true,
     0, "chunk table past end of resident part"},
    {"chunk count wraps the table size", false,
     [](const ChunkFileBuilder&, Bytes& f) { Set(f, ChunkFileBuilder::kChunkCount, 0x80000000u); }, true, 0,
     "chunk table past end of resident part"},
    {"resident part past the end of the file", false,
     [](const ChunkFileBuilder&, Bytes& f) { Set(f, ChunkFileBuilder::kStaticSize, 0xFFFFFFF0u); }, true, 0,
     "static data past end of file"},
    {"resident part without the table", false,
     [](const ChunkFileBuilder&, Bytes& f) {
         // An 8-byte offset and 40-byte size put the resident part before the table.
         Set(f, ChunkFileBuilder::kStaticOffset, 8);
         Set(f, ChunkFileBuilder::kStaticSize, 40);
     },
     true, 0, "chunk table past end of resident part"},
    {"resident part shorter than the header", false,
     [](const ChunkFileBuilder&, Bytes& f) {
         // Ten bytes from offset 0 cannot hold the header.
         Set(f, ChunkFileBuilder::kStaticOffset, 0);
         Set(f, ChunkFileBuilder::kStaticSize, 10);
     },
     true, 0, "resident part shorter than its header"},
    {"chunk past the end of the file", false,
     [](const ChunkFileBuilder& b, Bytes& f) { Set(f, b.TableEntry(2, 8), uint32_t(f.size()) - 5); }, false, 2,
     "chunk 2 past end of file"},
    {"chunk offset far out", true,
     [](const ChunkFileBuilder& b, Bytes& f) { Set(f, b.TableEntry(1, 8), 0xFFFFFFF0u); }, false, 1,
     "chunk 1 past end of file"},
    {"chunk without data", false, [](const ChunkFileBuilder& b, Bytes& f) { Set(f, b.TableEntry(0, 8), 0); },
     false, 0, "chunk 0 has no data"},
    {"stored size above the slot", true,
     [](const ChunkFileBuilder& b, Bytes& f) { Set(f, b.TableEntry(3, 4), 3001); }, false, 3,
     "chunk 3 larger than a slot"},
    {"unpacked size above the slot", true,
     [](const ChunkFileBuilder& b, Bytes& f) { Set(f, b.TableEntry(3, 0), 3001); }, false, 3,
     "chunk 3 larger than a slot"},
    {"raw sizes apart", false, [](const ChunkFileBuilder& b, Bytes& f) { Set(f, b.TableEntry(1, 0), 2000); }, false,
     1, "chunk 1 raw with stored and unpacked sizes apart"},
    {"not zlib data", true,
     [](const ChunkFileBuilder& b, Bytes& f) {
         // Fills chunk 2's stored bytes with one constant byte, so they are no zlib stream.
         std::memset(&f[b.ChunkOffset(2)], 0x5A, b.StoredSize(2));
     },
     false, 2, "chunk 2 does not inflate to its size"},
    {"zlib stream cut short", true,
     [](const ChunkFileBuilder& b, Bytes& f) { Set(f, b.TableEntry(0, 4), b.StoredSize(0) - 4); }, false, 0,
     "chunk 0 does not inflate to its size"},
    {"inflates to less than its size", true,
     [](const ChunkFileBuilder& b, Bytes& f) { Set(f, b.TableEntry(2, 0), 18); }, false, 2,
     "chunk 2 does not inflate to its size"},
    {"inflates to more than its size", true,
     [](const ChunkFileBuilder& b, Bytes& f) { Set(f, b.TableEntry(0, 0), 999); }, false, 0,
     "chunk 0 does not inflate to its size"},
};

class StreamedFileCorrupt : public bvtest::DeviceTest {};

TEST_F(StreamedFileCorrupt, MalformedFilesAndChunksFailWithOneLine)
{
    TempDir dir;
    const std::string path = dir / "bad.render";
    for (const Corruption& c : kCorruptions) {
        // Each row runs resident and with 2 slots, since the two modes report a bad chunk at
        // different calls.
        for (u32 slots : {0u, 2u}) {
            SCOPED_TRACE(std::string(c.what) + (slots == 0 ? ", resident" : ", 2 slots"));
            const ChunkFileBuilder b = FourChunks(c.compressed);
            Bytes image = b.Build();
            c.patch(b, image);
            TempDir::WriteFile(path, image);
            // Cleared per case, so the single expected line is all that can be present.
            device::ClearDebugLines();
            const std::string expected = "STREAM: [" + path + "] " + c.line + "\n";

            StreamedFile file;
            const bool loaded = file.Load(path, slots);
            EXPECT_EQ(loaded, !c.refused);
            if (c.refused) {
                EXPECT_EQ(device::DebugLines(), std::vector<std::string>{expected});
                EXPECT_EQ(file.GetStaticData(), nullptr);
                for (u32 i = 0; i < 4; ++i)
                    EXPECT_EQ(file.LoadChunk(i), nullptr);
                // A refused file also answers null for every chunk.
                continue;
            }
            // The bad chunk fails with one line (at load when resident, at the
            // request when streamed); the others are served as built.
            for (u32 i = 0; i < 4; ++i) {
                const u8* data = file.LoadChunk(i);
                if (i == c.badChunk) {
                    EXPECT_EQ(data, nullptr);
                } else {
                    EXPECT_TRUE(Holds(data, b.Chunk(i))) << "chunk " << i;
                    // Released so the 2-slot run has a free slot for the next chunk.
                    file.ReleaseChunk(i);
                }
            }
            EXPECT_EQ(device::DebugLines(), std::vector<std::string>{expected});
        }
    }
}

TEST_F(StreamedFileCorrupt, AskingPastTheLastChunkFailsWithOneLine)
{
    TempDir dir;
    const std::string path = dir / "ok.render";
    FourChunks(true).WriteTo(path);
    for (u32 slots : {0u, 2u}) {
        SCOPED_TRACE(slots);
        device::ClearDebugLines();
        StreamedFile file;
        ASSERT_TRUE(file.Load(path, slots));
        // Index 4 and kNoChunk both lie past the last chunk, and each writes one line.
        EXPECT_EQ(file.LoadChunk(4), nullptr);
        EXPECT_EQ(file.LoadChunk(StreamedFile::kNoChunk), nullptr);
        EXPECT_EQ(device::DebugLines().size(), 2u);
        // Asking the size of a chunk past the end gives 0.
        EXPECT_EQ(file.GetChunkSize(4), 0u);
    }
}

TEST_F(StreamedFileCorrupt, AFileWithoutChunksOrStaticDataIsEmptyButSound)
{
    TempDir dir;
    const std::string path = dir / "empty.render";
    // A builder with nothing added writes a valid file with no chunks and no static data.
    ChunkFileBuilder b;
    b.WriteTo(path);
    for (u32 slots : {0u, 2u}) {
        StreamedFile file;
        EXPECT_TRUE(file.Load(path, slots));
        EXPECT_EQ(file.GetChunkCount(), 0u);
        EXPECT_EQ(file.GetStaticDataSize(), 0u);
    }
}

// Zlib at its best ratio: a resident file whose chunks claim more than the
// resident budget is refused, though each chunk fits its slot.
TEST_F(StreamedFileCorrupt, ResidentInflationIsBounded)
{
    TempDir dir;
    const std::string path = dir / "bomb.render";
    ChunkFileBuilder b;
    b.compressed = true;
    // Each chunk is as large as a slot allows, so each still fits a slot on its own.
    b.slotSize = StreamedFile::kMaxSlotSize;
    // Five equal chunks: the builder compresses the 16 MiB once.
    const Bytes zeros(StreamedFile::kMaxSlotSize, 0);
    for (int i = 0; i < 5; ++i)
        b.AddChunk(zeros);
    b.WriteTo(path);
    StreamedFile file;
    // Keeping all five maximum-size chunks resident exceeds the budget, so Load refuses before
    // inflating any of them.
    EXPECT_FALSE(file.Load(path, 0));
    EXPECT_EQ(device::DebugLines(),
              std::vector<std::string>{"STREAM: [" + path + "] chunks too large to keep resident\n"});
    // Streamed, the same file is fine.
    EXPECT_TRUE(file.Load(path, 1));
    // The same object loads again after the refusal. With one slot only one chunk is inflated at a
    // time, and the last chunk fills the whole slot.
    const u8* c = file.LoadChunk(4);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c[0], 0);
    EXPECT_EQ(c[StreamedFile::kMaxSlotSize - 1], 0);
}

}  // namespace
