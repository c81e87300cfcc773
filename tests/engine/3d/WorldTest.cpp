/*
 * Tests World on files written by WorldFileBuilder into a temporary directory: World::Load reads
 * the world file and a render file named after it, builds a grid of WorldTileInstance objects, and
 * takes a slot count for streaming. LoadTile and ReleaseTile work as counted pairs over those
 * slots, and a slot count of 0, or one at least as large as the tile count, keeps every chunk
 * resident. Malformed input is refused, and the tests count the device debug lines that start with
 * "WORLD:". The last part of the file feeds loaded tiles and a model to a ModelRenderer and reads
 * the pixels back from GL.
 */
#include "engine/3d/World.h"

#include "device/DeviceControl.h"
#include "engine/3d/Camera3D.h"
#include "engine/3d/MaterialOverrideEventData.h"
#include "engine/3d/ModelRenderer.h"
#include "engine/3d/RenderStats3D.h"
#include "engine/foundation/GameHost.h"
#include "engine/foundation/HashString.h"
#include "tests/support/DeviceFixture.h"
#include "tests/support/GLFixture.h"
#include "tests/support/MeshDrawFixture.h"
#include "tests/support/MeshModelBuilder.h"
#include "tests/support/TempDir.h"
#include "tests/support/WorldFileBuilder.h"

#include <GLES/gl.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

using bv::Fixed;
using bv::Vector3;
using bv::World;
using bv::WorldTileInstance;
using bvtest::WorldFileBuilder;

// Takes whole units only, so fractional positions further down are built from Vector3 and Fixed
// directly.
Vector3 V(int x, int y, int z)
{
    return Vector3(Fixed(x), Fixed(y), Fixed(z));
}

// Keeps only the lines whose first six characters are "WORLD:", so tests count the world's own
// messages and not every line on the device log.
std::vector<std::string> WorldLines()
{
    std::vector<std::string> lines;
    for (const std::string& l : device::DebugLines()) {
        if (l.compare(0, 6, "WORLD:") == 0)
            lines.push_back(l);
    }
    return lines;
}

// Each test writes its files into the fixture's own temporary directory, which the dir_ / name
// paths below point into.
class WorldTest : public bvtest::DeviceTest {
protected:
    /// Writes the builder's files as Level.world / Level.render.
    std::string Write(const WorldFileBuilder& b) const { return b.WriteTo(dir_.Path(), "Level"); }

    bvtest::TempDir dir_;
};

// ---------------------------------------------------------------------------
// Grid and instances

TEST_F(WorldTest, EveryTileHasAnInstanceAtItsGridIndex)
{
    // A 2 × 3 × 4 grid: 24 tile records and 24 instances.
    const WorldFileBuilder b = WorldFileBuilder::Generated(2, 3, 4);
    World world;
    ASSERT_TRUE(world.Load(Write(b), 0));
    EXPECT_EQ(world.GetTileCount(), 24u);
    // The name is the path exactly as given to Load, and the hash is taken over that same string.
    EXPECT_EQ(world.GetName(), dir_ / "Level.world");
    EXPECT_EQ(world.GetNameHash(), bv::HashString((dir_ / "Level.world").c_str()));
    WorldTileInstance* first = world.GetTileInstance(0, 0, 0);
    ASSERT_NE(first, nullptr);
    // Instances sit in one contiguous array with x varying fastest: (1, 2, 3) is 1 + 2 × (2 + 3 ×
    // 3) = 23, the last of the 24.
    EXPECT_EQ(world.GetTileInstance(1, 2, 3), first + 23);
    for (uint32_t z = 0; z < 4; ++z) {
        for (uint32_t y = 0; y < 3; ++y) {
            for (uint32_t x = 0; x < 2; ++x) {
                SCOPED_TRACE(testing::Message() << "tile " << x << ", " << y << ", " << z);
                const uint32_t index = x + 2 * (y + 3 * z);
                const WorldTileInstance* t = world.GetTileInstance(x, y, z);
                ASSERT_EQ(t, first + index);
                EXPECT_EQ(t->GetWorld(), &world);
                EXPECT_EQ(t->GetX(), x);
                EXPECT_EQ(t->GetY(), y);
                EXPECT_EQ(t->GetZ(), z);
                EXPECT_EQ(t->GetTile()->chunkIndex, index) << "records in x, y, z order";
                // A fresh instance is unloaded, has no render data and starts visible.
                EXPECT_FALSE(t->m_bLoaded);
                EXPECT_EQ(t->m_pRenderData, nullptr);
                EXPECT_TRUE(t->m_bVisible);
            }
        }
    }
    // z = 4 is one past the grid, and all-ones coordinates must give null too instead of wrapping
    // back into range.
    EXPECT_EQ(world.GetTileInstance(0, 0, 4), nullptr) << "past the last tile";
    EXPECT_EQ(world.GetTileInstance(0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu), nullptr);
}

// Cell = origin × size + index × size. Tile (1, 2, 3) gives minimum (-32 + 16, 0 + 16, -32 + 48) =
// (-16, 16, 16), and adding the size gives (0, 24, 32).
TEST_F(WorldTest, GridBoxIsTheCellFromTileSizeAndOrigin)
{
    // Tile size (16, 8, 16), grid origin (-2, 0, -2).
    World world;
    ASSERT_TRUE(world.Load(Write(WorldFileBuilder::Generated(2, 3, 4)), 0));
    struct Case {
        uint32_t x, y, z;
        Vector3 lo, hi;
    } cases[] = {
        {0, 0, 0, V(-32, 0, -32), V(-16, 8, -16)},
        {1, 2, 3, V(-16, 16, 16), V(0, 24, 32)},
        {1, 0, 2, V(-16, 0, 0), V(0, 8, 16)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "tile " << c.x << ", " << c.y << ", " << c.z);
        const WorldTileInstance& t = *world.GetTileInstance(c.x, c.y, c.z);
        EXPECT_EQ(t.GetGridBox().minimum, c.lo);
        EXPECT_EQ(t.GetGridBox().maximum, c.hi);
        // Corner k takes the maximum x when k & 4, y when k & 2, z when k & 1.
        EXPECT_EQ(t.GetGridBox().corners[0], c.lo);
        // 5 is 4 | 1: maximum x, minimum y, maximum z.
        EXPECT_EQ(t.GetGridBox().corners[5], Vector3(c.hi.x, c.lo.y, c.hi.z));
        EXPECT_EQ(t.GetGridBox().corners[7], c.hi);
        // The generated records' boxes are their cells too.
        EXPECT_EQ(t.GetBoundingBox().minimum, t.GetTile()->boxMin);
        // 6 is 4 | 2: maximum x, maximum y, minimum z.
        EXPECT_EQ(t.GetBoundingBox().corners[6], Vector3(c.hi.x, c.hi.y, c.lo.z));
    }
}

TEST_F(WorldTest, BoundingBoxIsTheRecordsNotTheCell)
{
    WorldFileBuilder b = WorldFileBuilder::Generated(1, 1, 1);
    // The record's box is moved well away from its cell so the two boxes can be told apart.
    b.tiles[0].boxMin = V(-100, -3, 5);
    b.tiles[0].boxMax = V(7, 2, 9);
    World world;
    ASSERT_TRUE(world.Load(Write(b), 0));
    const WorldTileInstance& t = *world.GetTileInstance(0, 0, 0);
    EXPECT_EQ(t.GetBoundingBox().minimum, V(-100, -3, 5));
    // 3 is 2 | 1: minimum x with maximum y and z from the record, (-100, 2, 9).
    EXPECT_EQ(t.GetBoundingBox().corners[3], V(-100, 2, 9));
    // The grid box still comes from the cell, whatever the record says.
    EXPECT_EQ(t.GetGridBox().minimum, V(-32, 0, -32));
}

// ---------------------------------------------------------------------------
// The render file's name

TEST_F(WorldTest, RenderFileIsTheNameWithoutItsLastSixCharactersAndRender)
{
    const WorldFileBuilder b = WorldFileBuilder::Generated(1, 1, 2);
    // Every ending is six characters, so cutting them always leaves "Cave" and gives Cave.render,
    // even when the ending is not an extension.
    for (const char* ending : {".world", "123456", ".w.x.y"}) {
        SCOPED_TRACE(ending);
        const std::string worldPath = dir_ / (std::string("Cave") + ending);
        bvtest::TempDir::WriteFile(worldPath, b.BuildWorld());
        b.Render().WriteTo(dir_ / "Cave.render");
        World world;
        ASSERT_TRUE(world.Load(worldPath, 0));
        // Qualified, because World's own GetName returns the world path; the render file's path is
        // the StreamedFile one.
        EXPECT_EQ(world.StreamedFile::GetName(), dir_ / "Cave.render");
        // Loading the second tile shows the render file was really opened and its chunks can be
        // read.
        EXPECT_NE(world.LoadTile(0, 0, 1), nullptr);
        std::remove(worldPath.c_str());
    }
}

TEST_F(WorldTest, NameShorterThanSixCharactersLoadsNoRenderFile)
{
    const WorldFileBuilder b = WorldFileBuilder::Generated(1, 1, 1);
    // Relative to the working directory: the test runs from a fresh folder.
    const std::string cwd = dir_ / "cwd";
    bvtest::TempDir::WriteFile(cwd + "/w.wd", b.BuildWorld());
    b.Render().WriteTo(cwd + "/.render");
    char previous[4096];
    ASSERT_NE(getcwd(previous, sizeof previous), nullptr);
    // The relative name is resolved against the working directory, which goes back to its old
    // value before any later ASSERT could end the test.
    ASSERT_EQ(chdir(cwd.c_str()), 0);
    World world;
    const bool loaded = world.Load("w.wd", 0);
    ASSERT_EQ(chdir(previous), 0);
    // Load reports failure, yet the world's own tiles stay loaded; only the chunks are missing.
    EXPECT_FALSE(loaded);
    EXPECT_EQ(world.GetTileCount(), 1u) << "the world itself loads";
    EXPECT_EQ(world.GetChunkCount(), 0u);
    EXPECT_EQ(world.LoadTile(0, 0, 0), nullptr);
    // Exactly one WORLD: line reports the missing render file.
    EXPECT_EQ(WorldLines().size(), 1u);
}

TEST_F(WorldTest, MissingWorldFileLeavesTheWorldEmptyAndSaysNothing)
{
    World world;
    EXPECT_FALSE(world.Load(dir_ / "Nowhere.world", 0));
    EXPECT_EQ(world.GetTileCount(), 0u);
    EXPECT_EQ(world.GetTileInstance(0, 0, 0), nullptr);
    EXPECT_EQ(world.GetMaterialCount(), 0u);
    EXPECT_EQ(world.GetChunkCount(), 0u);
    // A missing world file fails without writing any line at all.
    EXPECT_TRUE(device::DebugLines().empty());
}

TEST_F(WorldTest, MissingRenderFileLoadsTheWorldWithoutChunks)
{
    const WorldFileBuilder b = WorldFileBuilder::Generated(2, 1, 1);
    const std::string path = dir_ / "Alone.world";
    bvtest::TempDir::WriteFile(path, b.BuildWorld());
    World world;
    // The slot count is given, but with no render file Load returns false and the two tiles still
    // exist.
    EXPECT_FALSE(world.Load(path, 2));
    EXPECT_EQ(world.GetTileCount(), 2u);
    EXPECT_EQ(world.LoadTile(1, 0, 0), nullptr);
    // Releasing a tile that never loaded leaves it unloaded and changes nothing.
    world.ReleaseTile(1, 0, 0);
    EXPECT_FALSE(world.GetTileInstance(1, 0, 0)->m_bLoaded);
}

// ---------------------------------------------------------------------------
// Loading and releasing tiles

TEST_F(WorldTest, StreamedTileStaysLoadedUntilItsLastRelease)
{
    // Both chunk encodings must come back as the same bytes.
    for (bool compressed : {false, true}) {
        SCOPED_TRACE(compressed ? "compressed" : "raw");
        WorldFileBuilder b = WorldFileBuilder::Generated(2, 3, 4);
        b.compressed = compressed;
        World world;
        ASSERT_TRUE(world.Load(Write(b), 2));
        ASSERT_EQ(world.GetSlotCount(), 2u);
        WorldTileInstance* t = world.LoadTile(1, 2, 3);
        ASSERT_EQ(t, world.GetTileInstance(1, 2, 3));
        EXPECT_TRUE(t->m_bLoaded);
        ASSERT_NE(t->m_pRenderData, nullptr);
        // Tile 23 is (1, 2, 3); its render data must equal the sub-mesh records byte for byte.
        const std::vector<uint8_t>& records = b.tiles[23].subMeshes[0].records;
        EXPECT_EQ(std::memcmp(t->m_pRenderData, records.data(), records.size()), 0);
        // A second load returns the same instance and adds a reference, so it takes two releases
        // to unload the tile.
        EXPECT_EQ(world.LoadTile(1, 2, 3), t);
        world.ReleaseTile(1, 2, 3);
        EXPECT_TRUE(t->m_bLoaded) << "one reference left";
        EXPECT_NE(t->m_pRenderData, nullptr);
        world.ReleaseTile(1, 2, 3);
        EXPECT_FALSE(t->m_bLoaded);
        EXPECT_EQ(t->m_pRenderData, nullptr);
    }
}

TEST_F(WorldTest, TwoSlotsHoldTwoTilesUntilOneIsReleased)
{
    World world;
    ASSERT_TRUE(world.Load(Write(WorldFileBuilder::Generated(2, 3, 4)), 2));
    ASSERT_NE(world.LoadTile(0, 0, 0), nullptr);
    ASSERT_NE(world.LoadTile(1, 0, 0), nullptr);
    // Both slots are referenced, so a third tile cannot load and stays unloaded.
    EXPECT_EQ(world.LoadTile(0, 1, 0), nullptr) << "both slots referenced";
    EXPECT_FALSE(world.GetTileInstance(0, 1, 0)->m_bLoaded);
    world.ReleaseTile(0, 0, 0);
    // Releasing tile (0, 0, 0) freed its slot, and the waiting tile takes it while (1, 0, 0) keeps
    // its own.
    WorldTileInstance* third = world.LoadTile(0, 1, 0);
    ASSERT_NE(third, nullptr);
    EXPECT_TRUE(third->m_bLoaded);
    EXPECT_TRUE(world.GetTileInstance(1, 0, 0)->m_bLoaded);
    EXPECT_FALSE(world.GetTileInstance(0, 0, 0)->m_bLoaded);
}

TEST_F(WorldTest, ResidentRenderFileNeverUnloadsATile)
{
    // 0 slots, exactly as many slots as tiles (24) and more slots than tiles all make the render
    // file resident, reported as a slot count of 0.
    for (uint32_t slots : {0u, 24u, 100u}) {
        SCOPED_TRACE(testing::Message() << slots << " slots");
        World world;
        ASSERT_TRUE(world.Load(Write(WorldFileBuilder::Generated(2, 3, 4)), slots));
        EXPECT_EQ(world.GetSlotCount(), 0u) << "resident";
        WorldTileInstance* t = world.LoadTile(1, 1, 1);
        ASSERT_NE(t, nullptr);
        // Two releases after a single load still leave a resident tile loaded.
        world.ReleaseTile(1, 1, 1);
        world.ReleaseTile(1, 1, 1);
        EXPECT_TRUE(t->m_bLoaded);
        EXPECT_NE(t->m_pRenderData, nullptr);
    }
}

TEST_F(WorldTest, ChunkTooShortForItsRecordsIsRefusedAndItsReferenceDropped)
{
    WorldFileBuilder b = WorldFileBuilder::Generated(2, 1, 1);
    std::vector<uint8_t> file = b.BuildWorld();
    // Tile 0's sub-mesh claims two triangles; its chunk holds one.
    WorldFileBuilder::Patch32(file, b.SubMeshOffset(0) + 4, 2);
    const std::string path = dir_ / "Short.world";
    bvtest::TempDir::WriteFile(path, file);
    b.Render().WriteTo(dir_ / "Short.render");
    World world;
    // A single slot, so the next check shows whether the refused load gave it back.
    ASSERT_TRUE(world.Load(path, 1));
    EXPECT_EQ(world.LoadTile(0, 0, 0), nullptr);
    EXPECT_FALSE(world.GetTileInstance(0, 0, 0)->m_bLoaded);
    EXPECT_EQ(WorldLines().size(), 1u);
    // Tile 1 can only get the one slot if the failed load of tile 0 dropped its reference.
    EXPECT_NE(world.LoadTile(1, 0, 0), nullptr) << "the one slot was handed back";
}

// ---------------------------------------------------------------------------
// Malformed world files

TEST_F(WorldTest, MalformedWorldFilesAreRefusedWithOneLine)
{
    const WorldFileBuilder b = WorldFileBuilder::Generated(2, 1, 2);
    // The unaltered file; each case changes exactly one thing in a copy of it.
    const std::vector<uint8_t> sound = b.BuildWorld();
    struct Case {
        const char* what;
        // SIZE_MAX - 1 is a third marker: the first material's texture name is overwritten
        // instead.
        size_t at;  // patched word; SIZE_MAX: the file is cut to `value` bytes
        uint32_t value;
    } cases[] = {
        {"cut inside the header", SIZE_MAX, 64},
        {"empty", SIZE_MAX, 0},
        {"materials past the end", 12, 1000},
        {"material offset misaligned", 16, 70},
        {"materials but no offset", 16, 0},
        {"tiles past the end", 44, 200},
        {"tile offset past the end", 56, 0xFFFFFFF0u},
        {"tiles but no offset", 56, 0},
        {"sub-meshes past the end", b.TileOffset() + 36 + 28, uint32_t(sound.size() - 8)},
        {"sub-mesh count huge", b.TileOffset() + 24, 0x40000000u},
        {"65536 along x", 44, 65536},
        {"more than 65536 tiles", 48, 40000},
        {"texture name without its zero", SIZE_MAX - 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts again from a fresh copy, so no change carries over into the next case.
        std::vector<uint8_t> file = sound;
        if (c.at == SIZE_MAX) {
            file.resize(c.value);
        } else if (c.at == SIZE_MAX - 1) {
            // Writes 'x' over 32 bytes starting at textureName, so those bytes hold no zero.
            std::memset(file.data() + b.MaterialOffset() + offsetof(bv::Material, textureName), 'x', 32);
        } else {
            WorldFileBuilder::Patch32(file, c.at, c.value);
        }
        bvtest::TempDir::WriteFile(dir_ / "Level.world", file);
        // A valid render file is always present, so any refusal comes from the world file alone.
        b.Render().WriteTo(dir_ / "Level.render");
        // Cleared for each case so the count of one WORLD: line belongs to this case only.
        device::ClearDebugLines();
        World world;
        EXPECT_FALSE(world.Load(dir_ / "Level.world", 0));
        EXPECT_EQ(world.GetTileCount(), 0u);
        EXPECT_EQ(world.GetTileInstance(0, 0, 0), nullptr);
        EXPECT_EQ(world.LoadTile(0, 0, 0), nullptr);
        EXPECT_EQ(world.GetChunkCount(), 0u) << "no render file";
        EXPECT_EQ(WorldLines().size(), 1u);
    }
}

TEST_F(WorldTest, LargestGridsAlongOneAxisLoad)
{
    // 65535 tiles along x, none of them with sub-meshes.
    WorldFileBuilder b;
    // 65535 along one axis loads, while 65536 along x is refused in the malformed cases.
    b.gridSize[0] = 65535;
    b.gridSize[1] = b.gridSize[2] = 1;
    b.tiles.resize(65535);
    World world;
    ASSERT_TRUE(world.Load(Write(b), 0));
    EXPECT_EQ(world.GetTileInstance(65534, 0, 0)->GetX(), 65534u);
}

// ---------------------------------------------------------------------------
// Material overrides

struct OverrideLog : bv::EventListener<WorldTileInstance> {
    // The cast holds only while the instance sends this listener material override events alone.
    void OnEventOccurred(WorldTileInstance*, const bv::EventData* data) override
    {
        events.push_back(*static_cast<const bv::MaterialOverrideEventData*>(data));
    }
    std::vector<bv::MaterialOverrideEventData> events;
};

TEST_F(WorldTest, OverrideReplacesTheWorldsMaterialAndAlwaysTellsListeners)
{
    WorldFileBuilder b = WorldFileBuilder::Generated(1, 1, 1);
    b.materials.push_back(bvtest::MeshModelBuilder::MakeMaterial("Grass"));
    World world;
    ASSERT_TRUE(world.Load(Write(b), 0));
    WorldTileInstance& t = *world.GetTileInstance(0, 0, 0);
    const bv::Material* floor = world.GetMaterial(0);
    ASSERT_NE(floor, nullptr);
    // With no override in place, a slot gives the world's own material.
    EXPECT_EQ(t.GetMaterial(1), world.GetMaterial(1));
    const bv::Material other = bvtest::MeshModelBuilder::MakeMaterial("Stone");
    OverrideLog log;
    t.AddListener(&log);
    t.SetMaterialOverride(0, &other);
    EXPECT_EQ(t.GetMaterial(0), &other);
    // Setting the same override again still sends an event, which is why three events are
    // expected.
    t.SetMaterialOverride(0, &other);  // already in effect: told all the same
    t.SetMaterialOverride(0, nullptr);
    EXPECT_EQ(t.GetMaterial(0), floor);
    // Slot 2 does not exist: it sends no event and has no material.
    t.SetMaterialOverride(2, &other);  // no such slot
    EXPECT_EQ(t.GetMaterial(2), nullptr);
    t.RemoveListener(&log);
    ASSERT_EQ(log.events.size(), 3u);
    // Each pair is the event's previous material, then its new one.
    const bv::Material* expected[3][2] = {{floor, &other}, {&other, &other}, {&other, nullptr}};
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(log.events[i].type, uint32_t(WorldTileInstance::eMaterialOverrideChanged));
        EXPECT_EQ(log.events[i].data, 0u);
        EXPECT_EQ(log.events[i].slot, 0u);
        EXPECT_EQ(log.events[i].previous, expected[i][0]);
        EXPECT_EQ(log.events[i].material, expected[i][1]);
    }
}

// ---------------------------------------------------------------------------
// Tiles drawn beside a model, read back from Mesa

class WorldDrawTest : public bvtest::GLTest {
protected:
    void SetUp() override
    {
        // The GL context is set up first, then the GameHost; the static current camera is cleared
        // so nothing is left over from an earlier test. TearDown undoes these steps in reverse
        // order.
        bvtest::GLTest::SetUp();
        bv::GameHost::Create();
        bv::Camera3D::sm_pCurrentCamera = nullptr;
    }
    void TearDown() override
    {
        bv::Camera3D::sm_pCurrentCamera = nullptr;
        bv::GameHost::Destroy();
        bvtest::GLTest::TearDown();
    }

    bvtest::TempDir dir_;
};

bv::Material Stone()
{
    bv::Material m = bvtest::MeshModelBuilder::MakeMaterial("Stone");
    // Pure opaque green, so the Green check can tell drawn pixels from the black clear colour.
    m.diffuse[0] = Fixed();
    m.diffuse[1] = Fixed(1);
    m.diffuse[2] = Fixed();
    m.diffuse[3] = Fixed(1);
    // The diffuse colour changed, so the hash is computed again to match the changed material.
    m.contentHash = bvtest::MeshModelBuilder::ContentHash(m);
    return m;
}

// One position-only triangle facing +z: apex up, its base 1 wide, 2 high.
WorldFileBuilder::TileSpec Triangle(Fixed x, Fixed y, Fixed z)
{
    WorldFileBuilder::TileSpec t;
    const Fixed half(0.5f);
    // The box is flat in z, since all three corners share the same z.
    t.boxMin = Vector3(x - half, y - Fixed(1), z);
    t.boxMax = Vector3(x + half, y + Fixed(1), z);
    WorldFileBuilder::SubMesh s;
    for (const Vector3& p : {Vector3(x - half, y - Fixed(1), z), Vector3(x + half, y - Fixed(1), z),
                             Vector3(x, y + Fixed(1), z)}) {
        // One record per corner, appended in winding order with material index 0.
        const WorldFileBuilder::Bytes r = WorldFileBuilder::Record(0, p);
        s.records.insert(s.records.end(), r.begin(), r.end());
    }
    t.subMeshes.push_back(s);
    return t;
}

// A square of side 2 about the origin in the z = 0 plane.
bvtest::MeshModelBuilder Square(const bv::Material& m)
{
    bvtest::MeshModelBuilder b;
    b.materials.push_back(m);
    bvtest::MeshModelBuilder::Mesh mesh;
    mesh.name = "Square";
    mesh.vertexCount = 4;
    bvtest::MeshModelBuilder::SubMesh sub;
    sub.triangles.push_back({{0, 1, 2}, {0, 0, 0}});
    sub.triangles.push_back({{0, 2, 3}, {0, 0, 0}});
    mesh.subMeshes.push_back(sub);
    b.meshes.push_back(mesh);
    bvtest::MeshModelBuilder::Pose p;
    // The bias moves the 0 to 2 pose coordinates to -1 to 1, so the square is centred on the
    // model's position.
    p.bias = V(-1, -1, 0);
    p.vertices = {{0, 0, 0, 0}, {2, 0, 0, 0}, {2, 2, 0, 0}, {0, 2, 0, 0}};
    // One frame holding one pose, which the Idle sequence's single key (0) points at.
    b.frames.push_back({{p}, 0});
    bvtest::MeshModelBuilder::Seq seq;
    seq.name = "Idle";
    seq.keys = {0};
    b.sequences.push_back(seq);
    return b;
}

bool Green(int x, int y)
{
    const bvtest::Rgba p = bvtest::ReadPixel(x, y);
    return p.g > 200 && p.r == 0 && p.b == 0;
}

TEST_F(WorldDrawTest, LoadedTilesDrawInTheBatchOfTheModelSharingTheirLook)
{
    // Camera at the origin looking down -z, 45 degrees: at z = -5 one unit is
    // about 77 pixels. Tile 0 left of centre, tile 1 above it, the model right.
    WorldFileBuilder b;
    b.gridSize[0] = 2;
    b.gridSize[1] = b.gridSize[2] = 1;
    b.materials.push_back(Stone());
    b.tiles.push_back(Triangle(Fixed(-1.5f), Fixed(), Fixed(-5)));
    b.tiles.push_back(Triangle(Fixed(), Fixed(1.5f), Fixed(-5)));
    World world;
    // One slot, so only one of the two tiles can be loaded at any time.
    ASSERT_TRUE(world.Load(b.WriteTo(dir_.Path(), "Yard"), 1));
    bvtest::LoadedModel square(Square(Stone()));
    ASSERT_TRUE(square.IsLoaded());
    square.instance->Play(bv::HashString("Idle"), 0);
    square.instance->SetPosition(Vector3(Fixed(1.5f), Fixed(), Fixed(-5)));

    bv::ModelRenderer r;
    r.m_bLighting = false;
    // Tiles are added while still unloaded; only loaded ones are expected to draw.
    r.AddWorldTile(world.GetTileInstance(0, 0, 0));
    r.AddWorldTile(world.GetTileInstance(1, 0, 0));
    r.AddModel(square.instance.get());
    // Both tiles and the model use materials built by Stone(), and the renderer puts all three in
    // one batch.
    ASSERT_EQ(r.GetBatches().size(), 1u) << "one look, one batch";
    EXPECT_EQ(r.GetBatches().front()->m_tileBindings.size(), 2u);
    EXPECT_EQ(r.GetBatches().front()->m_modelBindings.size(), 1u);

    bv::Camera3D camera;
    r.m_pCamera = &camera;
    // Update, projection, view, clear and draw, the same on every frame, so the results differ
    // only by which tile is loaded.
    const auto frame = [&]() {
        r.Update(0);
        glViewport(0, 0, 320, 240);
        glMatrixMode(GL_PROJECTION);
        camera.ApplyProjection();
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        camera.ApplyView();
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        r.Draw();
    };

    ASSERT_NE(world.LoadTile(0, 0, 0), nullptr);
    frame();
    // Only tile 0 is loaded, so one tile draw call.
    EXPECT_EQ(stat_num_world_tile_draw_calls, 1u);
    EXPECT_TRUE(Green(44, 130)) << "tile 0";
    EXPECT_FALSE(Green(160, 72)) << "tile 1 is not loaded";
    EXPECT_TRUE(Green(276, 120)) << "the model";
    // A pixel below all three shapes stays black.
    EXPECT_FALSE(Green(160, 200));

    // The one slot is taken: tile 1 waits until tile 0 hands it back.
    EXPECT_EQ(world.LoadTile(1, 0, 0), nullptr);
    // Releasing tile 0 hands the single slot back to the world.
    world.ReleaseTile(0, 0, 0);
    ASSERT_NE(world.LoadTile(1, 0, 0), nullptr);
    frame();
    // Still one tile draw call, now for tile 1.
    EXPECT_EQ(stat_num_world_tile_draw_calls, 1u);
    EXPECT_FALSE(Green(44, 130)) << "tile 0 was released";
    EXPECT_TRUE(Green(160, 72)) << "tile 1";
    EXPECT_TRUE(Green(276, 120));
    EXPECT_EQ(GLenum(glGetError()), GLenum(GL_NO_ERROR));

    // The model and both tiles are taken out of the renderer before the test ends.
    r.RemoveModel(square.instance.get());
    r.RemoveWorldTile(world.GetTileInstance(1, 0, 0));
    r.RemoveWorldTile(world.GetTileInstance(0, 0, 0));
}

}  // namespace
