/*
 * Tests for TileResourceFile, which opens a tile index (.til) and its tile data (-tiled.tex) under
 * the Levels title directory. It looks up each tile's entry of data offset and packed size, and
 * inflates the tile's zlib data into a buffer the caller supplies. The fixture creates the device
 * tree and the PathRegistry in SetUp and destroys them in reverse order in TearDown. Failures are
 * checked three ways: through return values, through output buffers that must come back zeroed,
 * and through the number of device debug lines written.
 */
#include "engine/graphics/TileResourceFile.h"

#include "engine/foundation/PathRegistry.h"
#include "tests/support/DeviceFixture.h"
#include "tests/support/DeviceTree.h"
#include "tests/support/TempDir.h"
#include "tests/support/TileMapBuilder.h"

#include <gtest/gtest.h>

#include <zlib.h>

#include <cstring>
#include <memory>
#include <vector>

namespace {

using bv::TileResourceFile;
using bvtest::TempDir;
using bvtest::TileMapBuilder;

class TileResourceFileTest : public bvtest::DeviceTest {
protected:
    void SetUp() override
    {
        DeviceTest::SetUp();
        tree_.reset(new bvtest::DeviceTree());
        bv::PathRegistry::Create();
    }
    void TearDown() override
    {
        bv::PathRegistry::Destroy();
        tree_.reset();
        DeviceTest::TearDown();
    }
    std::string Levels() const { return tree_->Title("Levels"); }
    std::string IndexPath(const std::string& name) const { return Levels() + "/" + name + ".til"; }

    std::unique_ptr<bvtest::DeviceTree> tree_;
};

// The buffer is prefilled with 0xAB so a test can tell whether LoadTile wrote every byte: a
// successful load holds the tile's bytes and a failed load must hold zeros. The buffer is returned
// whatever the result, which goes to ok when that is given.
std::vector<uint8_t> Load(TileResourceFile& f, int x, int y, uint32_t length = 2048, bool* ok = nullptr)
{
    std::vector<uint8_t> px(length, 0xAB);
    const bool result = f.LoadTile(uint16_t(x), uint16_t(y), px.data(), length);
    if (ok != nullptr)
        *ok = result;
    return px;
}

TEST_F(TileResourceFileTest, ReadsTheHeaderTheEntriesAndEveryTile)
{
    TileMapBuilder map(5, 3);
    // Tile (1, 1) is a zero tile and loads as 2048 zero bytes. Tile (4, 2) shares the data of (0,
    // 0), so the two have the same data offset and therefore the same tile key.
    map.SetZero(1, 1);
    map.Share(4, 2, 0, 0);
    map.WriteTo(Levels(), "Map");

    TileResourceFile f;
    ASSERT_TRUE(f.Initialize("Map"));
    EXPECT_TRUE(f.IsOpen());
    EXPECT_EQ(f.GetHeader().width, 5);
    EXPECT_EQ(f.GetHeader().height, 3);
    EXPECT_EQ(f.GetHeader().pixelFormat, 2);
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 5; ++x) {
            SCOPED_TRACE(testing::Message() << x << ", " << y);
            const bv::TileIndexEntry* e = f.FindTileIndexData(uint16_t(x), uint16_t(y));
            ASSERT_NE(e, nullptr);
            EXPECT_EQ(e->offset, map.DataOffset(x, y));
            EXPECT_EQ(e->packedSize, map.PackedSize(x, y));
            EXPECT_EQ(f.GetTileKey(uint16_t(x), uint16_t(y)), map.DataOffset(x, y));
            bool ok = false;
            const std::vector<uint8_t> px = Load(f, x, y, 2048, &ok);
            EXPECT_TRUE(ok);
            if (map.IsZero(x, y))
                EXPECT_EQ(px, std::vector<uint8_t>(2048, 0));
            else
                EXPECT_EQ(px, map.TileBytes(x, y));
        }
    }
    EXPECT_EQ(f.GetTileKey(4, 2), f.GetTileKey(0, 0));
    // Coordinates equal to the width or height are outside the index and give null.
    EXPECT_EQ(f.FindTileIndexData(5, 0), nullptr);
    EXPECT_EQ(f.FindTileIndexData(0, 3), nullptr);
    // A fully successful load writes no debug lines.
    EXPECT_TRUE(device::DebugLines().empty());
}

TEST_F(TileResourceFileTest, MissingFilesAreRefused)
{
    TileMapBuilder map(2, 2);
    // NoData has only an index, NoIndex has only data and Nothing has neither. Each must fail
    // Initialize with exactly one debug line and then refuse lookups and loads.
    TempDir::WriteFile(IndexPath("NoData"), map.BuildIndex());
    TempDir::WriteFile(Levels() + "/NoIndex-tiled.tex", map.BuildData());
    for (const char* name : {"NoData", "NoIndex", "Nothing"}) {
        SCOPED_TRACE(name);
        device::ClearDebugLines();
        TileResourceFile f;
        EXPECT_FALSE(f.Initialize(name));
        EXPECT_FALSE(f.IsOpen());
        EXPECT_EQ(f.FindTileIndexData(0, 0), nullptr);
        EXPECT_EQ(device::DebugLines().size(), 1u);
        bool ok = true;
        EXPECT_EQ(Load(f, 0, 0, 64, &ok), std::vector<uint8_t>(64, 0));
        EXPECT_FALSE(ok);
    }
}

TEST_F(TileResourceFileTest, IndexesThatDoNotFitTheirFileAreRefused)
{
    TileMapBuilder map(4, 3);
    const TileMapBuilder::Bytes sound = map.BuildIndex();
    struct Case {
        const char* what;
        TileMapBuilder::Bytes bytes;
    };
    std::vector<Case> cases;
    cases.push_back({"empty", {}});
    // Eleven bytes is less than a full header. The other cases keep the header but make the
    // entries too few for the declared width x height.
    cases.push_back({"shorter than the header", TileMapBuilder::Bytes(sound.begin(), sound.begin() + 11)});
    cases.push_back({"one entry byte short", TileMapBuilder::Bytes(sound.begin(), sound.end() - 1)});
    TileMapBuilder::Bytes wide = sound;
    TileMapBuilder::Patch16(wide, 0, 0xFFFF);
    cases.push_back({"65535 wide", wide});
    TileMapBuilder::Bytes huge = sound;
    TileMapBuilder::Patch16(huge, 0, 0xFFFF);
    TileMapBuilder::Patch16(huge, 2, 0xFFFF);
    cases.push_back({"65535 x 65535", huge});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        device::ClearDebugLines();
        TempDir::WriteFile(IndexPath("Bad"), c.bytes);
        TileResourceFile f;
        // Each refused index leaves no entries, resets the header width to 0 and writes one debug
        // line.
        EXPECT_FALSE(f.LoadTileIndexData(IndexPath("Bad")));
        EXPECT_EQ(f.FindTileIndexData(0, 0), nullptr);
        EXPECT_EQ(f.GetHeader().width, 0);
        EXPECT_EQ(device::DebugLines().size(), 1u);
    }
    // A header with no tiles and trailing bytes is sound.
    TileMapBuilder::Bytes none = sound;
    // With a width of 0 the index declares no tiles, so the trailing entry bytes are accepted, and
    // any lookup still gives null.
    TileMapBuilder::Patch16(none, 0, 0);
    TempDir::WriteFile(IndexPath("None"), none);
    TileResourceFile f;
    EXPECT_TRUE(f.LoadTileIndexData(IndexPath("None")));
    EXPECT_EQ(f.FindTileIndexData(0, 0), nullptr);
}

TEST_F(TileResourceFileTest, ReloadingTheIndexReplacesTheOldOne)
{
    TileMapBuilder small(2, 2), large(6, 5);
    TempDir::WriteFile(IndexPath("Small"), small.BuildIndex());
    TempDir::WriteFile(IndexPath("Large"), large.BuildIndex());
    TileResourceFile f;
    ASSERT_TRUE(f.LoadTileIndexData(IndexPath("Large")));
    // Loading Small after Large replaces the index, so (3, 3) now lies outside the 2 x 2 map. A
    // failed load then leaves no index at all.
    ASSERT_TRUE(f.LoadTileIndexData(IndexPath("Small")));
    EXPECT_EQ(f.GetHeader().width, 2);
    EXPECT_EQ(f.FindTileIndexData(3, 3), nullptr);
    EXPECT_FALSE(f.LoadTileIndexData(IndexPath("Missing")));
    EXPECT_EQ(f.FindTileIndexData(0, 0), nullptr);
}

// Each damaged tile comes out as zero pixels with one line, and the tiles
// around it still load.
TEST_F(TileResourceFileTest, DamagedTilesComeOutAsZeroPixels)
{
    TileMapBuilder map(3, 1);
    map.SetTileBytes(2, 0, TileMapBuilder::Bytes(4096, 7));  // inflates past 2048
    map.WriteTo(Levels(), "Map");
    const TileMapBuilder::Bytes data = map.BuildData();
    const TileMapBuilder::Bytes sound = map.BuildIndex();
    // e0 is the byte offset of entry (0, 0) within the index. Each case patches its data offset
    // there and its packed size 4 bytes further on.
    const size_t e0 = map.EntryOffset(0, 0);

    struct Case {
        const char* what;
        uint32_t offset;
        uint32_t packed;
    };
    // In each case the index still fits its file, so Initialize succeeds and only loading tile (0,
    // 0) fails.
    const Case cases[] = {
        {"packed above 2048", map.DataOffset(0, 0), 2049},
        {"offset past the data", uint32_t(data.size()), map.PackedSize(0, 0)},
        {"data running past the end", uint32_t(data.size() - 4), map.PackedSize(0, 0)},
        {"offset above 2 GiB", 0x80000000u, map.PackedSize(0, 0)},
        {"not a zlib stream", map.DataOffset(0, 0) + 1, map.PackedSize(0, 0) - 1},
        {"cut zlib stream", map.DataOffset(0, 0), map.PackedSize(0, 0) - 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TileMapBuilder::Bytes index = sound;
        TileMapBuilder::Patch32(index, e0, c.offset);
        TileMapBuilder::Patch32(index, e0 + 4, c.packed);
        TempDir::WriteFile(IndexPath("Map"), index);
        TileResourceFile f;
        ASSERT_TRUE(f.Initialize("Map"));
        // Lines are cleared after Initialize, so only the line from the damaged load is counted.
        device::ClearDebugLines();
        bool ok = true;
        EXPECT_EQ(Load(f, 0, 0, 2048, &ok), std::vector<uint8_t>(2048, 0));
        EXPECT_FALSE(ok);
        EXPECT_EQ(device::DebugLines().size(), 1u);
        // Tile (1, 0) keeps its own valid entry and loads normally after the failure.
        EXPECT_EQ(Load(f, 1, 0, 2048, &ok), map.TileBytes(1, 0));
        EXPECT_TRUE(ok);
        // Inflating more than 2048 bytes is an error, whatever the buffer.
        EXPECT_EQ(Load(f, 2, 0, 4096, &ok), std::vector<uint8_t>(4096, 0));
        EXPECT_FALSE(ok);
    }
}

// The inflate capacity is the smaller of the length and 2048: a short buffer
// is never written past (AddressSanitizer watches the exact-size buffer).
TEST_F(TileResourceFileTest, InflateCapacityIsTheSmallerOfLengthAnd2048)
{
    TileMapBuilder map(2, 1, 8);  // 8 x 8 tiles: 128 bytes each
    map.WriteTo(Levels(), "Small");
    TileResourceFile f;
    ASSERT_TRUE(f.Initialize("Small"));
    std::unique_ptr<uint8_t[]> exact(new uint8_t[128]);
    // A buffer of exactly one tile's 128 bytes is enough. A 100-byte buffer caps the inflate below
    // the tile size, so the load fails and the buffer comes back zeroed.
    EXPECT_TRUE(f.LoadTile(1, 0, exact.get(), 128));
    EXPECT_EQ(std::memcmp(exact.get(), map.TileBytes(1, 0).data(), 128), 0);
    std::unique_ptr<uint8_t[]> shorter(new uint8_t[100]);
    EXPECT_FALSE(f.LoadTile(1, 0, shorter.get(), 100));
    EXPECT_EQ(std::vector<uint8_t>(shorter.get(), shorter.get() + 100), std::vector<uint8_t>(100, 0));
}

}  // namespace
