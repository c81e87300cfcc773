#include "engine/graphics/ScrollableQuad.h"

#include "engine/foundation/PathRegistry.h"
#include "engine/graphics/Graphics2D.h"
#include "engine/graphics/ScreenManager.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/DeviceTree.h"
#include "tests/support/FileReadCounter.h"
#include "tests/support/GLFixture.h"
#include "tests/support/TextureUploadCounter.h"
#include "tests/support/TileMapBuilder.h"

#include <GLES/gl.h>
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <set>
#include <vector>

namespace {

using bv::Fixed;
using bv::PRect;
using bv::ScrollableQuad;
using bv::TileCacheEntry;
using bv::Vector2;
using bvtest::TileMapBuilder;

class ScrollableQuadTest : public bvtest::DisplayTest {
protected:
    void SetUp() override
    {
        DisplayTest::SetUp();
        tree_.reset(new bvtest::DeviceTree());
        bv::PathRegistry::Create();
    }
    void TearDown() override
    {
        bv::PathRegistry::Destroy();
        tree_.reset();
        DisplayTest::TearDown();
    }

    void Write(const TileMapBuilder& map, const std::string& name) { map.WriteTo(Levels(), name); }
    /// Writes the map as "Map" and opens a quad of 32-pixel tiles on screen 0.
    std::unique_ptr<ScrollableQuad> Open(const TileMapBuilder& map)
    {
        Write(map, "Map");
        std::unique_ptr<ScrollableQuad> q(new ScrollableQuad(32, 0));
        EXPECT_TRUE(q->Initialize("Map"));
        return q;
    }
    std::string Levels() const { return tree_->Title("Levels"); }
    std::string DataPath(const std::string& name) const { return Levels() + "/" + name + "-tiled.tex"; }

    static void MoveTo(ScrollableQuad& q, double x, double y)
    {
        q.m_position = Vector2(Fixed(x), Fixed(y));
        q.Update();
    }

    // Every cell shows the cached slot of its tile (or the empty entry outside
    // the map, or when noted as starved), and every count is the number of
    // cells showing the slot (the empty entry's one more).
    static void CheckCells(const ScrollableQuad& q, const TileMapBuilder& map,
                           const std::set<std::pair<int, int>>& starved = {})
    {
        const PRect& region = q.GetRegion();
        std::map<const TileCacheEntry*, uint32_t> shown;
        std::set<uint32_t> keys;
        for (int r = 0; r < q.GetRows(); ++r) {
            for (int c = 0; c < q.GetColumns(); ++c) {
                const int x = region.x0 + c, y = region.y0 + r;
                const TileCacheEntry* cell = q.GetCell(uint32_t(c), uint32_t(r));
                ++shown[cell];
                const bool outside = x < 0 || y < 0 || x >= map.Width() || y >= map.Height();
                if (outside || starved.count({x, y}) != 0) {
                    ASSERT_EQ(cell, q.GetEmptyEntry()) << "tile " << x << ", " << y;
                    continue;
                }
                keys.insert(map.DataOffset(x, y));
                ASSERT_NE(cell, q.GetEmptyEntry()) << "tile " << x << ", " << y;
                ASSERT_EQ(cell, q.FindCachedSlot(map.DataOffset(x, y))) << "tile " << x << ", " << y;
            }
        }
        for (uint32_t i = 0; i < q.GetSlotCount(); ++i) {
            const TileCacheEntry* slot = q.GetSlot(i);
            const uint32_t expected = shown[slot] + (slot == q.GetEmptyEntry() ? 1u : 0u);
            ASSERT_EQ(slot->count, expected) << "slot " << i;
        }
        ASSERT_EQ(q.GetCachedTileCount(), keys.size());
        ASSERT_EQ(q.GetFreeSlotCount(), q.GetSlotCount() - 1u - keys.size());
    }

    std::unique_ptr<bvtest::DeviceTree> tree_;
};

TEST_F(ScrollableQuadTest, GridAndMasterTextureFollowTheScreenAndTileSize)
{
    const struct {
        uint16_t tile;
        uint32_t orientation;
        uint16_t columns, rows, texW, texH, slots;
    } cases[] = {
        {32, 0, 12, 10, 512, 256, 128},
        {32, 3, 12, 10, 512, 256, 128},
        {32, 1, 10, 12, 512, 256, 128},
        {32, 2, 10, 12, 512, 256, 128},
        {16, 0, 22, 17, 512, 256, 512},
        {64, 0, 7, 6, 512, 512, 64},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "tile " << c.tile << ", orientation " << c.orientation);
        bv::ScreenManager::GetMainScreen()->m_orientation = c.orientation;
        ScrollableQuad q(c.tile, 0);
        EXPECT_EQ(q.GetColumns(), c.columns);
        EXPECT_EQ(q.GetRows(), c.rows);
        EXPECT_EQ(q.GetTextureWidth(), c.texW);
        EXPECT_EQ(q.GetTextureHeight(), c.texH);
        EXPECT_EQ(q.GetSlotCount(), c.slots);
        EXPECT_EQ(q.GetSlotsAcross() * q.GetSlotsDown(), c.slots);
        EXPECT_EQ(q.GetRegion(), PRect(-c.columns, -c.rows, 0, 0));
        EXPECT_TRUE(q.m_bVisible);
        EXPECT_EQ(q.m_depth, Fixed(0));
    }
}

TEST_F(ScrollableQuadTest, InitializeShowsTheEmptyEntryEverywhereAndFreesEveryOtherSlot)
{
    TileMapBuilder map(40, 30);
    const std::unique_ptr<ScrollableQuad> quad = Open(map);
    ScrollableQuad& q = *quad;
    EXPECT_EQ(q.GetMapWidth(), 40);
    EXPECT_EQ(q.GetMapHeight(), 30);
    EXPECT_EQ(q.GetEmptyEntry(), q.GetSlot(0));
    EXPECT_EQ(q.GetEmptyEntry()->count, 121u);
    ASSERT_EQ(q.GetFreeSlotCount(), 127u);
    for (uint32_t i = 0; i < 127; ++i)
        ASSERT_EQ(q.GetFreeSlot(i), q.GetSlot(i + 1));
    EXPECT_EQ(q.GetMasterTexture().GetWidth(), 512);
    EXPECT_STREQ(q.GetMasterTexture().m_name, "ScrollableQuad");

    // Slot (1, 1) of 16 x 8: pixel (32, 32), a quarter texel in: 32.25 / 512
    // and 32.25 / 256 are exact in 16.16.
    const TileCacheEntry* s = q.GetSlot(17);
    EXPECT_EQ(s->x, 32);
    EXPECT_EQ(s->y, 32);
    EXPECT_EQ(s->u.raw, 4128);
    EXPECT_EQ(s->v.raw, 8256);
    // Cell 0 samples slot 0 from (0.25 / 512, 0.25 / 256) across 31.75 texels.
    const Fixed* uv = q.GetTexcoords();
    const int32_t expected[8] = {32, 64, 32 + 4064, 64, 32, 64 + 8128, 32 + 4064, 64 + 8128};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(uv[i].raw, expected[i]) << i;
}

TEST_F(ScrollableQuadTest, ScrollingOneTileAtATimeFreesAndLoadsExactlyOneColumnOrRow)
{
    TileMapBuilder map(40, 30);
    const std::unique_ptr<ScrollableQuad> quad = Open(map);
    ScrollableQuad& q = *quad;
    bvtest::FileReadCounter reads(DataPath("Map"));
    bvtest::TextureUploadCounter uploads;

    MoveTo(q, 64, 64);
    EXPECT_EQ(q.GetRegion(), PRect(1, 1, 13, 11));
    EXPECT_EQ(reads.Count(), 120);
    EXPECT_EQ(uploads.Count(), 120);
    CheckCells(q, map);
    // Loaded row after row into the free slots in order.
    EXPECT_EQ(q.FindCachedSlot(map.DataOffset(1, 1)), q.GetSlot(1));
    EXPECT_EQ(q.FindCachedSlot(map.DataOffset(1, 2)), q.GetSlot(13));

    // One tile right: column 1 is released, column 13 read. The seven slots
    // never used go first, then those of (1, 1), (1, 2), (1, 3), as freed.
    reads.Reset();
    uploads.Reset();
    MoveTo(q, 96, 64);
    EXPECT_EQ(q.GetRegion(), PRect(2, 1, 14, 11));
    EXPECT_EQ(reads.Count(), 10);
    EXPECT_EQ(uploads.Count(), 10);
    EXPECT_EQ(uploads.Pixels(), 10u * 32 * 32);
    CheckCells(q, map);
    EXPECT_EQ(q.FindCachedSlot(map.DataOffset(13, 7)), q.GetSlot(127));
    EXPECT_EQ(q.FindCachedSlot(map.DataOffset(13, 8)), q.GetSlot(1));
    EXPECT_EQ(q.FindCachedSlot(map.DataOffset(13, 10)), q.GetSlot(25));
    EXPECT_EQ(q.FindCachedSlot(map.DataOffset(1, 1)), nullptr);

    const struct {
        const char* what;
        int dx, dy, steps, readsPerStep;
    } moves[] = {
        {"right", 32, 0, 6, 10},  {"down", 0, 32, 5, 12},    {"diagonal", 32, 32, 4, 21},
        {"left", -32, 0, 7, 10},  {"up", 0, -32, 3, 12},     {"back diagonal", -32, -32, 2, 21},
        {"down left", -32, 32, 2, 21},
    };
    double x = 96, y = 64;
    for (const auto& m : moves) {
        SCOPED_TRACE(m.what);
        for (int i = 0; i < m.steps; ++i) {
            SCOPED_TRACE(i);
            reads.Reset();
            uploads.Reset();
            x += m.dx;
            y += m.dy;
            MoveTo(q, x, y);
            EXPECT_EQ(reads.Count(), m.readsPerStep);
            EXPECT_EQ(uploads.Count(), m.readsPerStep);
            CheckCells(q, map);
        }
    }
    EXPECT_TRUE(device::DebugLines().empty());
}

TEST_F(ScrollableQuadTest, MovesWithinATileOnlyChangeTheFractionalOffset)
{
    TileMapBuilder map(40, 30);
    const std::unique_ptr<ScrollableQuad> quad = Open(map);
    ScrollableQuad& q = *quad;
    MoveTo(q, 64, 64);
    const std::vector<Fixed> before(q.GetTexcoords(), q.GetTexcoords() + 4 * 120 * 2);
    bvtest::FileReadCounter reads(DataPath("Map"));
    bvtest::TextureUploadCounter uploads;
    for (double p = 64; p < 96; p += 0.75) {
        SCOPED_TRACE(p);
        MoveTo(q, p, 95.5 - (p - 64));
        EXPECT_EQ(q.GetRegion(), PRect(1, 1, 13, 11));
        EXPECT_EQ(q.GetFractionalX(), Fixed(-(int(std::floor(p)) % 32)));
        EXPECT_EQ(q.GetFractionalY(), Fixed(-(int(std::floor(95.5 - (p - 64))) % 32)));
    }
    EXPECT_EQ(reads.Count(), 0);
    EXPECT_EQ(uploads.Count(), 0);
    EXPECT_EQ(std::vector<Fixed>(q.GetTexcoords(), q.GetTexcoords() + 4 * 120 * 2), before);
    EXPECT_EQ(q.GetPreviousPosition(), Vector2(Fixed(64), Fixed(64)));
}

TEST_F(ScrollableQuadTest, AJumpFartherThanTheGridReleasesAndReloadsTheWholeRegion)
{
    TileMapBuilder map(40, 30);
    const std::unique_ptr<ScrollableQuad> quad = Open(map);
    ScrollableQuad& q = *quad;
    MoveTo(q, 64, 64);
    bvtest::FileReadCounter reads(DataPath("Map"));
    // Twelve tiles right: the old and the new region just touch.
    MoveTo(q, 64 + 12 * 32, 64);
    EXPECT_EQ(q.GetRegion(), PRect(13, 1, 25, 11));
    EXPECT_EQ(reads.Count(), 120);
    CheckCells(q, map);
    // Partly off the map: only tiles inside are read.
    reads.Reset();
    MoveTo(q, 35 * 32, 25 * 32);
    EXPECT_EQ(q.GetRegion(), PRect(34, 24, 46, 34));
    EXPECT_EQ(reads.Count(), 6 * 6);
    CheckCells(q, map);
}

TEST_F(ScrollableQuadTest, EntriesWithEqualOffsetsShareOneSlot)
{
    TileMapBuilder map(40, 30);
    // Column 5 repeats tile (3, 3) in every row; column 6 is stored once per
    // row but shares through the builder's offsets with column 7.
    for (int y = 0; y < 30; ++y) {
        map.SetSolid(5, y, TileMapBuilder::TileColour(3, 3));
        map.Share(6, y, 7, y);
    }
    const std::unique_ptr<ScrollableQuad> quad = Open(map);
    ScrollableQuad& q = *quad;
    bvtest::FileReadCounter reads(DataPath("Map"));
    MoveTo(q, 96, 64);  // region (2, 1, 14, 11): columns 2 to 13
    CheckCells(q, map);
    const TileCacheEntry* shared = q.FindCachedSlot(map.DataOffset(3, 3));
    ASSERT_NE(shared, nullptr);
    EXPECT_EQ(q.FindCachedSlot(map.DataOffset(5, 8)), shared);
    // (3, 3) and the ten cells of column 5.
    EXPECT_EQ(shared->count, 11u);
    EXPECT_EQ(q.FindCachedSlot(map.DataOffset(6, 4))->count, 2u);
    // 120 cells, of which column 5 adds no tile and column 6 none either.
    EXPECT_EQ(q.GetCachedTileCount(), 100u);
    EXPECT_EQ(reads.Count(), 100);

    // Scrolling the shared column out releases its slot only with the last cell.
    MoveTo(q, 96 + 2 * 32, 64);  // columns 4 to 15: (3, 3) gone, column 5 stays
    CheckCells(q, map);
    EXPECT_EQ(shared->count, 10u);
    MoveTo(q, 96 + 4 * 32, 64);  // columns 6 to 17
    CheckCells(q, map);
    EXPECT_EQ(q.FindCachedSlot(map.DataOffset(3, 3)), nullptr);
}

TEST_F(ScrollableQuadTest, NegativePositionsTakeOneTileMoreAndAWholeTileOffset)
{
    TileMapBuilder map(4, 4);
    const std::unique_ptr<ScrollableQuad> quad = Open(map);
    ScrollableQuad& q = *quad;
    const struct {
        double x;
        int tile;
        int fraction;
    } cases[] = {
        {0, 0, 0},      {0.5, 0, 0},    {31.75, 0, -31}, {32, 1, 0},    {-0.5, -1, -31},
        {-1, -1, -31},  {-31, -1, -1},  {-32, -2, -32},  {-33, -2, -31}, {-64, -3, -32},
        {-64.25, -3, -31}, {-100, -4, -28},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.x);
        MoveTo(q, c.x, c.x);
        EXPECT_EQ(q.GetRegion(), PRect(c.tile - 1, c.tile - 1, c.tile - 1 + 12, c.tile - 1 + 10));
        EXPECT_EQ(q.GetFractionalX(), Fixed(c.fraction));
        EXPECT_EQ(q.GetFractionalY(), Fixed(c.fraction));
        CheckCells(q, map);
    }
}

class ScrollableQuadDrawTest : public ScrollableQuadTest {
protected:
    void Frame(ScrollableQuad& q)
    {
        bv::ScreenManager::Get()->SetActiveScreen(0);
        bv::ApplyOrthographicProjection(bv::ScreenManager::GetMainScreen(), Fixed(0), Fixed(-1000));
        glLoadIdentity();
        glClearColor(0, 0, 1, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        // Zero tiles are transparent only under blending, which is the caller's.
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        q.Draw();
        glDisable(GL_BLEND);
    }

    // The 5-bit channels a read-back pixel came from.
    static void Decode(const bvtest::Rgba& p, int& r, int& g, int& b)
    {
        r = int(std::lround(p.r * 31 / 255.0));
        g = int(std::lround(p.g * 31 / 255.0));
        b = int(std::lround(p.b * 31 / 255.0));
    }

    // Samples the frame against the map: outside cells red, zero tiles the
    // blue clear colour, every other tile its own colour.
    static void CheckFrame(const TileMapBuilder& map, double px, double py)
    {
        const std::vector<bvtest::Rgba> frame = bvtest::ReadFrameBuffer();
        const int ox = int(std::floor(px)), oy = int(std::floor(py));
        for (int sy = 0; sy < 240; sy += 7) {
            for (int sx = 0; sx < 320; sx += 5) {
                const int wx = ox + sx, wy = oy + sy;
                const int tx = wx >= 0 ? wx / 32 : -((31 - wx) / 32);
                const int ty = wy >= 0 ? wy / 32 : -((31 - wy) / 32);
                int r, g, b;
                Decode(frame[size_t(sy) * 320 + sx], r, g, b);
                int er = 31, eg = 0, eb = 0;
                if (tx >= 0 && ty >= 0 && tx < map.Width() && ty < map.Height()) {
                    if (map.IsZero(tx, ty))
                        er = 0, eg = 0, eb = 31;
                    else
                        TileMapBuilder::Channels(TileMapBuilder::TileColour(tx, ty), er, eg, eb);
                }
                ASSERT_TRUE(r == er && g == eg && b == eb)
                    << "screen " << sx << ", " << sy << " tile " << tx << ", " << ty << ": got " << r << " " << g
                    << " " << b << ", expected " << er << " " << eg << " " << eb;
            }
        }
    }
};

TEST_F(ScrollableQuadDrawTest, EveryScreenPixelShowsItsTileZeroTilesAreTransparentOutsideIsRed)
{
    TileMapBuilder map(40, 30);
    for (auto z : {std::make_pair(2, 1), std::make_pair(3, 1), std::make_pair(0, 0), std::make_pair(12, 9)})
        map.SetZero(z.first, z.second);
    const std::unique_ptr<ScrollableQuad> quad = Open(map);
    ScrollableQuad& q = *quad;

    // Before the first update every cell shows the red empty entry.
    Frame(q);
    EXPECT_EQ(bvtest::ReadPixel(0, 0).r, 255);
    EXPECT_EQ(bvtest::ReadPixel(319, 239).r, 255);
    EXPECT_EQ(bvtest::ReadPixel(160, 120).g, 0);

    const double positions[][2] = {{0, 0},        {100.5, 50.25}, {-40, -20},   {37, 3},
                                   {-32, -32},    {-64, 0},       {1000, 700},  {1270, 940},
                                   {64, 64},      {95.75, 64}};
    for (const auto& p : positions) {
        SCOPED_TRACE(testing::Message() << p[0] << ", " << p[1]);
        MoveTo(q, p[0], p[1]);
        Frame(q);
        CheckFrame(map, p[0], p[1]);
    }
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

// The fill is 0xF801 for 5-5-5-1 and 0xF00F for every other format, as the
// words are read in that format: red in 4-4-4-4, red with blue in 5-6-5.
TEST_F(ScrollableQuadDrawTest, OtherPixelFormatsFillAndDrawInTheirOwnWords)
{
    const struct {
        uint16_t format;
        uint16_t tileWord;
        bvtest::Rgba tile, outside;
    } cases[] = {
        {1, 0x0F0F, {0, 255, 0, 255}, {255, 0, 0, 255}},
        {3, 0x07E0, {0, 255, 0, 255}, {247, 0, 123, 255}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.format);
        TileMapBuilder map(8, 8, 32, c.format);
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x)
                map.SetSolid(x, y, c.tileWord);
        const std::unique_ptr<ScrollableQuad> quad = Open(map);
        MoveTo(*quad, -64, 0);
        Frame(*quad);
        const bvtest::Rgba in = bvtest::ReadPixel(100, 100), out = bvtest::ReadPixel(10, 100);
        EXPECT_EQ(in.r, c.tile.r);
        EXPECT_EQ(in.g, c.tile.g);
        EXPECT_EQ(in.b, c.tile.b);
        EXPECT_EQ(out.r, c.outside.r);
        EXPECT_EQ(out.g, c.outside.g);
        EXPECT_EQ(out.b, c.outside.b);
    }
}

// Byte formats upload four bytes a pixel, twice what 2048 bytes hold for a
// 32-pixel tile: the tile buffer is sized for the upload, and the inflate
// still stops at 2048 bytes (the top 16 rows here).
TEST_F(ScrollableQuadDrawTest, ByteFormatTilesNeverReadPastTheTileBuffer)
{
    TileMapBuilder map(4, 4, 32, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            map.SetTileBytes(x, y, TileMapBuilder::Bytes(2048, 0xFF));
    const std::unique_ptr<ScrollableQuad> quad = Open(map);
    MoveTo(*quad, 0, 0);
    Frame(*quad);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    EXPECT_EQ(bvtest::ReadPixel(40, 40).r, 255);
    EXPECT_EQ(bvtest::ReadPixel(40, 40).g, 255);
    // The lower half of each tile is zero: transparent over the blue clear.
    EXPECT_EQ(bvtest::ReadPixel(40, 56).r, 0);
    EXPECT_EQ(bvtest::ReadPixel(40, 56).b, 255);
}

TEST_F(ScrollableQuadDrawTest, DrawLeavesNoStateBehindAndHonoursVisibility)
{
    TileMapBuilder map(40, 30);
    const std::unique_ptr<ScrollableQuad> quad = Open(map);
    ScrollableQuad& q = *quad;
    MoveTo(q, 64, 64);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glTranslatex(Fixed(5).raw, 0, 0);
    Frame(q);
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
    EXPECT_FALSE(glIsEnabled(GL_VERTEX_ARRAY));
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_COORD_ARRAY));
    EXPECT_EQ(bvtest::GetInteger(GL_ARRAY_BUFFER_BINDING), 0);
    EXPECT_EQ(bvtest::GetInteger(GL_ELEMENT_ARRAY_BUFFER_BINDING), 0);
    EXPECT_EQ(bvtest::GetInteger(GL_TEXTURE_BINDING_2D), 0);
    EXPECT_EQ(bv::GLTexture::m_iBoundTexture, 0u);
    EXPECT_EQ(bvtest::GetInteger(GL_MODELVIEW_STACK_DEPTH), 1);

    // The quad ignores the model-view matrix it finds.
    glTranslatex(Fixed(9).raw, Fixed(9).raw, 0);
    q.Draw();
    CheckFrame(map, 64, 64);

    q.m_bVisible = false;
    glClear(GL_COLOR_BUFFER_BIT);
    q.Draw();
    EXPECT_EQ(bvtest::ReadPixel(100, 100).b, 255);
    EXPECT_EQ(bvtest::ReadPixel(100, 100).r, 0);
}

TEST_F(ScrollableQuadDrawTest, DebugDrawShowsTheMasterTextureAtHalfSize)
{
    TileMapBuilder map(40, 30);
    const std::unique_ptr<ScrollableQuad> quad = Open(map);
    ScrollableQuad& q = *quad;
    MoveTo(q, 64, 64);
    q.m_bDebugDrawMasterTexture = true;
    q.m_bDebugDrawTileKeys = true;
    Frame(q);
    // At (30, 30), half size: slot 0 (the red empty entry) spans 16 pixels,
    // slot 1 (tile (1, 1)) the next 16.
    int r, g, b, er, eg, eb;
    Decode(bvtest::ReadPixel(30 + 4, 30 + 4), r, g, b);
    EXPECT_EQ(r, 31);
    EXPECT_EQ(g, 0);
    Decode(bvtest::ReadPixel(30 + 16 + 4, 30 + 4), r, g, b);
    TileMapBuilder::Channels(TileMapBuilder::TileColour(1, 1), er, eg, eb);
    EXPECT_EQ(r, er);
    EXPECT_EQ(g, eg);
    EXPECT_EQ(b, eb);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

// With exactly as many slots as cells, one slot short of a full region once
// the empty entry takes its own: the cell that finds no slot shows the empty
// entry, counted, and is uncounted when it scrolls away.
TEST_F(ScrollableQuadTest, WhenNoSlotIsLeftTheCellShowsTheEmptyEntry)
{
    bv::ScreenManager::GetMainScreen()->m_virtualRect = bv::Rectangle(Fixed(0), Fixed(0), Fixed(64), Fixed(64));
    TileMapBuilder map(12, 12);
    Write(map, "Map");
    ScrollableQuad q(32, 0);
    ASSERT_EQ(q.GetColumns(), 4);
    ASSERT_EQ(q.GetRows(), 4);
    ASSERT_EQ(q.GetSlotCount(), 16);
    ASSERT_TRUE(q.Initialize("Map"));
    device::ClearDebugLines();

    MoveTo(q, 64, 64);  // region (1, 1, 5, 5): 16 distinct tiles, 15 slots
    EXPECT_EQ(device::DebugLines().size(), 1u);
    CheckCells(q, map, {{4, 4}});
    EXPECT_EQ(q.GetFreeSlotCount(), 0u);

    MoveTo(q, 96, 64);  // column 1 released, column 5 loaded; (4, 4) still starved
    CheckCells(q, map, {{4, 4}});
    MoveTo(q, 96, 96);  // row 1 released, row 5 loaded
    CheckCells(q, map, {{4, 4}});
    // Region (5, 5, 9, 9): (4, 4) scrolls out and is uncounted; of the 15
    // tiles loaded, the last, (8, 5), finds no slot.
    device::ClearDebugLines();
    MoveTo(q, 6 * 32, 6 * 32);
    CheckCells(q, map, {{8, 5}});
    EXPECT_EQ(device::DebugLines().size(), 1u);
    EXPECT_EQ(q.GetFreeSlotCount(), 0u);
    // Back inside a smaller part of the map: everything fits again.
    MoveTo(q, 10 * 32, 10 * 32);
    CheckCells(q, map, {});
}

TEST_F(ScrollableQuadDrawTest, AMissingMapShowsOnlyTheEmptyEntry)
{
    ScrollableQuad q(32, 0);
    EXPECT_FALSE(q.Initialize("Nowhere"));
    EXPECT_EQ(device::DebugLines().size(), 1u);
    EXPECT_EQ(q.GetMapWidth(), 0);
    MoveTo(q, 100, 100);
    Frame(q);
    EXPECT_EQ(bvtest::ReadPixel(10, 10).r, 255);
    EXPECT_EQ(bvtest::ReadPixel(300, 200).r, 255);
    EXPECT_EQ(q.GetEmptyEntry()->count, 121u);
}

TEST_F(ScrollableQuadTest, ASecondInitializeStartsOverOnTheNewMap)
{
    TileMapBuilder first(40, 30), second(6, 5);
    second.SetZero(2, 2);
    Write(second, "Second");
    const std::unique_ptr<ScrollableQuad> quad = Open(first);
    ScrollableQuad& q = *quad;
    MoveTo(q, 64, 64);
    ASSERT_TRUE(q.Initialize("Second"));
    EXPECT_EQ(q.GetMapWidth(), 6);
    EXPECT_EQ(q.GetCachedTileCount(), 0u);
    EXPECT_EQ(q.GetFreeSlotCount(), 127u);
    bvtest::FileReadCounter reads(DataPath("Second"));
    MoveTo(q, 64, 64);
    CheckCells(q, second);
    // (1, 1) to (5, 4) lie inside: 20 tiles, one of them zero (nothing read).
    EXPECT_EQ(reads.Count(), 19);
}

TEST_F(ScrollableQuadTest, UpdateAndDrawBeforeInitializeAreHarmless)
{
    ScrollableQuad q(32, 0);
    MoveTo(q, 10, 10);
    q.Draw();
    EXPECT_EQ(q.GetRegion(), PRect(-12, -10, 0, 0));
    EXPECT_EQ(q.GetFractionalX(), Fixed(-10));
}

TEST_F(ScrollableQuadDrawTest, SteadyFramesAllocateNothing)
{
    if (!bvtest::AllocationCounter::Available())
        GTEST_SKIP() << "no allocation hook in this build";
    TileMapBuilder map(40, 30);
    const std::unique_ptr<ScrollableQuad> quad = Open(map);
    ScrollableQuad& q = *quad;
    MoveTo(q, 64, 64);
    Frame(q);
    // The same frames once uncounted: the driver compiles what it draws them
    // with then, and each of its allocations would cost the counter a stack
    // walk. A few frames suffice.
    const auto frames = [&q] {
        for (double p = 64.5; p < 96; p += 10) {
            q.m_position = Vector2(Fixed(p), Fixed(p));
            q.Update();
            q.Draw();
        }
    };
    frames();
    bvtest::AllocationCounter counter;
    frames();
    EXPECT_EQ(counter.Count(), 0);
}

}  // namespace
