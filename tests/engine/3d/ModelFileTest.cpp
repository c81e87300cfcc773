/*
 * Tests ModelFile against BV3DMESH images that MeshModelBuilder writes into a temporary directory.
 * A slot count of 0, or one at least the number of key frames, loads the whole file resident. A
 * smaller count keeps only the part before the streamed data and reads a key frame's block into
 * one of that many FileFrame slots on LoadKeyFrame. ReleaseKeyFrame lowers the slot's user count
 * but leaves the data in place until the slot is reused. FixupPointer resolves stored offset words
 * into the image or a loaded slot, or to null. Malformed files are refused whole with one MODEL:
 * diagnostic line.
 */
#include "engine/3d/ModelFile.h"

#include "device/DeviceControl.h"
#include "engine/3d/NormalTable.h"
#include "engine/foundation/HashString.h"
#include "tests/support/DeviceFixture.h"
#include "tests/support/MeshModelBuilder.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

using bv::FileFrame;
using bv::KeyFrame;
using bv::ModelFile;
using bvtest::MeshModelBuilder;
using bvtest::TempDir;

// This is the top bit of a stored offset word. A word carrying it may resolve into a loaded slot
// as well as into the image, as the FixupPointer table shows.
const uint32_t kMarked = 0x80000000u;

class ModelFileTest : public bvtest::DeviceTest {
protected:
    // The default name means successive writes in a test replace the same file.
    std::string Write(const MeshModelBuilder::Bytes& bytes, const std::string& name = "model.mmd")
    {
        const std::string path = dir_ / name;
        TempDir::WriteFile(path, bytes);
        return path;
    }

    // The vertex bytes a loaded model hands out for frame f, mesh 0.
    static std::vector<uint8_t> VertexBytes(const ModelFile& file, uint32_t f)
    {
        // Null render data or vertices, as for a streamed frame in no slot, give an empty vector,
        // which the tests read as "not resident".
        const bv::MeshRenderData* d = file.GetMeshRenderData(file.GetKeyFrame(f), 0);
        if (d == nullptr)
            return {};
        const bv::Vertex* v = file.FixupPointer<bv::Vertex>(d->vertices);
        if (v == nullptr)
            return {};
        const uint8_t* p = reinterpret_cast<const uint8_t*>(v);
        // Four bytes are taken for each vertex, so 6 vertices give 24 bytes, matching Expected
        // below.
        return std::vector<uint8_t>(p, p + 4 * file.GetMesh(0)->vertexCount);
    }
    static std::vector<uint8_t> Expected(const MeshModelBuilder& b, uint32_t f)
    {
        const std::vector<bv::Vertex>& v = b.frames[f].poses[0].vertices;
        const uint8_t* p = reinterpret_cast<const uint8_t*>(v.data());
        return std::vector<uint8_t>(p, p + 4 * v.size());
    }

    TempDir dir_;
};

TEST_F(ModelFileTest, ResidentLoadReadsRecordsInPlace)
{
    MeshModelBuilder b = MeshModelBuilder::Simple(6, 3);
    b.materials.push_back(MeshModelBuilder::MakeMaterial("Sail", "SailCloth"));
    b.meshes[0].subMeshes[0].material = 1;
    // A streamed build loaded with 0 slots must read exactly like a resident build.
    for (bool streamedBuild : {false, true}) {
        SCOPED_TRACE(streamedBuild ? "streamed build loaded whole" : "resident build");
        const std::string path = Write(b.Build(streamedBuild));
        ModelFile file(path, 0);
        ASSERT_TRUE(file.IsLoaded());
        EXPECT_EQ(file.GetSlotCount(), 0u);
        // A resident load holds the whole file, so the image size equals the file size.
        EXPECT_EQ(file.GetImageSize(), uint32_t(TempDir::ReadFile(path).size()));
        EXPECT_EQ(std::memcmp(file.GetHeader()->magic, "BV3DMESH", 8), 0);
        ASSERT_EQ(file.GetMaterialCount(), 2u);
        EXPECT_STREQ(file.GetMaterial(1)->textureName, "SailCloth");
        EXPECT_EQ(file.GetMaterial(1)->contentHash, MeshModelBuilder::ContentHash(*file.GetMaterial(1)));
        ASSERT_EQ(file.GetMeshCount(), 1u);
        const bv::ModelMesh& mesh = *file.GetMesh(0);
        EXPECT_EQ(mesh.vertexCount, 6u);
        const bv::ModelSubMesh& sub = *file.GetSubMesh(mesh, 0);
        EXPECT_EQ(sub.triangleCount, 4u);
        EXPECT_EQ(sub.materialIndex, 1u);
        EXPECT_EQ(file.GetTriangles(sub)[3].vertex[2], 5u);
        const bv::Sequence* idle = file.FindSequence(bv::HashString("Idle"));
        ASSERT_NE(idle, nullptr);
        EXPECT_EQ(idle->keyCount, 3u);
        for (uint32_t f = 0; f < 3; ++f) {
            SCOPED_TRACE(f);
            EXPECT_EQ(file.GetSequenceKey(*idle, f), file.GetKeyFrame(f));
            EXPECT_EQ(VertexBytes(file, f), Expected(b, f));
            // Frame f's box reaches x = f + 1, which tells the key frames apart.
            EXPECT_EQ(file.GetMeshRenderData(file.GetKeyFrame(f), 0)->boxMax.x, bv::Fixed(int32_t(f + 1)));
        }
        // A key index equal to keyCount, here 3, gives null.
        EXPECT_EQ(file.GetSequenceKey(*idle, 3), nullptr);
        EXPECT_EQ(file.FindSequence(bv::HashString("Walk")), nullptr);
        // Resident: key frames need no loading, and loading one changes nothing.
        file.LoadKeyFrame(file.GetKeyFrame(0));
        file.ReleaseKeyFrame(file.GetKeyFrame(0));
        EXPECT_EQ(VertexBytes(file, 0), Expected(b, 0));
    }
}

TEST_F(ModelFileTest, SlotCountChoosesTheMode)
{
    const MeshModelBuilder b = MeshModelBuilder::Simple(4, 4);
    MeshModelBuilder::Layout layout;
    const std::string path = Write(b.Build(true, &layout));
    const struct {
        uint32_t slots;
        uint32_t expectSlots;
    } table[] = {{0, 0}, {4, 0}, {9, 0}, {3, 3}, {1, 1}};
    for (const auto& row : table) {
        SCOPED_TRACE(row.slots);
        ModelFile file(path, row.slots);
        ASSERT_TRUE(file.IsLoaded());
        EXPECT_EQ(file.GetSlotCount(), row.expectSlots);
        // A streamed load holds only the bytes before layout.streamedStart.
        EXPECT_EQ(file.GetImageSize(), row.expectSlots == 0 ? layout.size : layout.streamedStart);
        for (uint32_t i = 0; i < row.expectSlots; ++i) {
            const FileFrame* slot = file.GetSlot(i);
            ASSERT_NE(slot, nullptr);
            // A new slot is empty: file offset 0 and no users.
            EXPECT_EQ(slot->fileOffset, 0u);
            EXPECT_EQ(slot->users, 0);
        }
        // An index equal to the slot count gives null.
        EXPECT_EQ(file.GetSlot(row.expectSlots), nullptr);
    }
}

TEST_F(ModelFileTest, StreamedKeyFramesResolveToTheSameBytesAsResident)
{
    const MeshModelBuilder b = MeshModelBuilder::Simple(5, 6);
    const std::string path = Write(b.Build(true));
    ModelFile file(path, 2);
    ASSERT_EQ(file.GetSlotCount(), 2u);
    for (uint32_t f = 0; f < 6; ++f) {
        SCOPED_TRACE(f);
        // With 2 slots and 6 frames, each load here reuses a slot that the previous release left
        // free.
        EXPECT_TRUE(VertexBytes(file, f).empty()) << "not resident before loading";
        file.LoadKeyFrame(file.GetKeyFrame(f));
        EXPECT_EQ(VertexBytes(file, f), Expected(b, f));
        file.ReleaseKeyFrame(file.GetKeyFrame(f));
        // Released data stays where it is until another frame needs the slot.
        EXPECT_EQ(VertexBytes(file, f), Expected(b, f));
    }
}

TEST_F(ModelFileTest, ReleasedFrameIsFoundAgainWithoutReadingTheFile)
{
    // Blocks larger than the C library's buffer, so every read reaches the disk.
    const MeshModelBuilder b = MeshModelBuilder::Simple(2000, 4);
    MeshModelBuilder::Layout layout;
    MeshModelBuilder::Bytes bytes = b.Build(true, &layout);
    const std::string path = Write(bytes);
    ModelFile file(path, 2);
    const KeyFrame* k0 = file.GetKeyFrame(0);
    file.LoadKeyFrame(k0);
    file.ReleaseKeyFrame(k0);
    // The file changes on disk under the open model: a hit must not notice.
    for (uint32_t i = 0; i < layout.blockSize[0]; ++i)
        bytes[layout.blockOffset[0] + i] ^= 0xFF;
    for (uint32_t i = 0; i < layout.blockSize[3]; ++i)
        bytes[layout.blockOffset[3] + i] ^= 0xFF;
    FILE* inPlace = std::fopen(path.c_str(), "r+b");
    ASSERT_NE(inPlace, nullptr);
    ASSERT_EQ(std::fwrite(bytes.data(), 1, bytes.size(), inPlace), bytes.size());
    std::fclose(inPlace);
    // Frame 0 was released but is still in its slot, so this load is a hit and keeps the original
    // bytes.
    file.LoadKeyFrame(k0);
    EXPECT_EQ(VertexBytes(file, 0), Expected(b, 0));
    // A miss reads the file as it is now (far enough away that no stale
    // buffer of the C library holds it).
    file.LoadKeyFrame(file.GetKeyFrame(3));
    // Frame 3 was never loaded, so it is read now and every byte comes back flipped.
    std::vector<uint8_t> flipped = Expected(b, 3);
    for (uint8_t& v : flipped)
        v ^= 0xFF;
    EXPECT_EQ(VertexBytes(file, 3), flipped);
}

TEST_F(ModelFileTest, FindFrameTakesTheLastFreeSlot)
{
    const MeshModelBuilder b = MeshModelBuilder::Simple(4, 4);
    MeshModelBuilder::Layout layout;
    const std::string path = Write(b.Build(true, &layout));
    ModelFile file(path, 3);
    ASSERT_EQ(file.GetSlotCount(), 3u);
    // A miss fills the last free slot: frame 0 goes to slot 2, 1 to 1, 2 to 0.
    for (uint32_t f = 0; f < 3; ++f)
        file.LoadKeyFrame(file.GetKeyFrame(f));
    EXPECT_EQ(file.GetSlot(2)->fileOffset, layout.blockOffset[0]);
    EXPECT_EQ(file.GetSlot(0)->fileOffset, layout.blockOffset[2]);
    // Frames 0 and 1 drop to zero users, but their data stays in slots 2 and 1.
    file.ReleaseKeyFrame(file.GetKeyFrame(0));
    file.ReleaseKeyFrame(file.GetKeyFrame(1));
    // Slots now: {frame 2, 1 user}, {frame 1, 0 users}, {frame 0, 0 users}.
    FileFrame* slot = nullptr;
    // A miss returns false and hands back the last free slot, slot 2, which holds frame 0 with no
    // users.
    EXPECT_FALSE(file.FindFrame(layout.blockOffset[3], slot));
    EXPECT_EQ(slot, file.GetSlot(2));
    // A hit on frame 2's offset returns its slot with the block's size. The user count stays at 1
    // from the earlier load.
    EXPECT_TRUE(file.FindFrame(layout.blockOffset[2], slot));
    EXPECT_EQ(slot, file.GetSlot(0));
    EXPECT_EQ(slot->users, 1);
    EXPECT_EQ(slot->size, layout.blockSize[2]);

    ModelFile resident(path, 0);
    FileFrame stale = {};
    slot = &stale;
    // A resident model has no slots, so FindFrame returns false and overwrites the passed pointer
    // with null.
    EXPECT_FALSE(resident.FindFrame(layout.blockOffset[0], slot));
    EXPECT_EQ(slot, nullptr);
}

TEST_F(ModelFileTest, NoFreeSlotLeavesTheFrameUnresolvable)
{
    const MeshModelBuilder b = MeshModelBuilder::Simple(4, 3);
    const std::string path = Write(b.Build(true));
    ModelFile file(path, 2);
    // Two slots hold frames 0 and 1, so frame 2 finds no free slot and stays unresolved.
    for (uint32_t f = 0; f < 3; ++f)
        file.LoadKeyFrame(file.GetKeyFrame(f));
    EXPECT_EQ(VertexBytes(file, 0), Expected(b, 0));
    EXPECT_EQ(VertexBytes(file, 1), Expected(b, 1));
    EXPECT_TRUE(VertexBytes(file, 2).empty());
    // A release without a load does not free anyone's slot.
    file.ReleaseKeyFrame(file.GetKeyFrame(2));
    // Both slots still have one user each.
    EXPECT_EQ(file.GetSlot(0)->users + file.GetSlot(1)->users, 2);
    file.ReleaseKeyFrame(file.GetKeyFrame(0));
    // Releasing frame 0 frees its slot, so frame 2 loads into it and frame 0 stops resolving.
    file.LoadKeyFrame(file.GetKeyFrame(2));
    EXPECT_EQ(VertexBytes(file, 2), Expected(b, 2));
    EXPECT_TRUE(VertexBytes(file, 0).empty());
}

TEST_F(ModelFileTest, FixupPointerResolvesEachKindOfWord)
{
    const MeshModelBuilder b = MeshModelBuilder::Simple(4, 4);
    MeshModelBuilder::Layout layout;
    const std::string path = Write(b.Build(true, &layout));
    ModelFile file(path, 2);
    file.LoadKeyFrame(file.GetKeyFrame(1));
    const uint8_t* image = reinterpret_cast<const uint8_t*>(file.GetHeader());
    const uint8_t* slotData = nullptr;
    // The test looks for the slot holding frame 1 instead of assuming which one was chosen.
    for (uint32_t i = 0; i < 2; ++i)
        if (file.GetSlot(i)->fileOffset == layout.blockOffset[1])
            slotData = file.GetSlot(i)->data;
    ASSERT_NE(slotData, nullptr);
    // Zero gives null, and a plain offset resolves only below streamedStart. A marked offset
    // resolves into the image, or into a loaded slot at its distance from the block's file offset;
    // for example, blockOffset[1] + 8 gives slotData + 8. The block's end, an unloaded block and
    // an offset beyond the file all give null.
    const struct {
        const char* what;
        uint32_t stored;
        const uint8_t* expect;
    } table[] = {
        {"zero", 0, nullptr},
        {"plain offset", 100, image + 100},
        {"plain offset past the image", layout.streamedStart + 8, nullptr},
        {"marked, static part", kMarked | 100, image + 100},
        {"marked, in a loaded slot", kMarked | (layout.blockOffset[1] + 8), slotData + 8},
        {"marked, end of a loaded slot", kMarked | (layout.blockOffset[1] + layout.blockSize[1]), nullptr},
        {"marked, not resident", kMarked | layout.blockOffset[2], nullptr},
        {"marked, past the file", kMarked | 0x7FFFFFF0u, nullptr},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.what);
        EXPECT_EQ(file.FixupPointer<uint8_t>(row.stored), row.expect);
    }
}

TEST_F(ModelFileTest, ReferenceCountIsOnlyACounter)
{
    const std::string path = Write(MeshModelBuilder::Simple(4, 1).Build());
    ModelFile file(path, 0);
    EXPECT_EQ(file.GetRefCount(), 0);
    // AddRef returns the model itself.
    EXPECT_EQ(file.AddRef(), &file);
    EXPECT_EQ(file.AddRef(), &file);
    // The count goes from 2 to 1 and Release returns true; it then goes to 0 and Release returns
    // false.
    EXPECT_TRUE(file.Release());
    EXPECT_FALSE(file.Release());
    EXPECT_EQ(file.GetRefCount(), 0);
    // Reaching zero references does not unload the model.
    EXPECT_TRUE(file.IsLoaded());
}

TEST_F(ModelFileTest, MaterialRecordsStayWritable)
{
    const std::string path = Write(MeshModelBuilder::Simple(4, 1).Build());
    ModelFile file(path, 0);
    file.GetMaterial(0)->diffuse[0] = bv::Fixed(0.5);
    // The non-const GetMaterial hands out the record inside the image, so a write through it is
    // what the const overload reads.
    EXPECT_EQ(static_cast<const ModelFile&>(file).GetMaterial(0)->diffuse[0], bv::Fixed(0.5));
}

TEST_F(ModelFileTest, UnloadKeepsTheName)
{
    const std::string path = Write(MeshModelBuilder::Simple(4, 2).Build(true));
    ModelFile file(path, 1);
    // Unload drops the image but keeps the name and its hash. Every accessor afterwards gives null
    // or zero, and offsets no longer resolve.
    file.Unload();
    EXPECT_FALSE(file.IsLoaded());
    EXPECT_EQ(file.GetName(), path);
    EXPECT_EQ(file.GetNameHash(), bv::HashString(path.c_str()));
    EXPECT_EQ(file.GetHeader(), nullptr);
    EXPECT_EQ(file.GetMaterialCount(), 0u);
    EXPECT_EQ(file.FixupPointer<uint8_t>(100), nullptr);
}

// Each row breaks a sound file in one place; the file must be refused whole
// with one diagnostic line.
TEST_F(ModelFileTest, MalformedFilesAreRefusedCleanly)
{
    MeshModelBuilder b = MeshModelBuilder::Simple(5, 4);
    // Frame 1 gets a two-element coordinate array, so the row that indexes past it has an array to
    // overrun.
    b.frames[1].poses[0].texCoords = {bv::Fixed(0), bv::Fixed(1)};
    MeshModelBuilder::Layout l;
    const MeshModelBuilder::Bytes sound = b.Build(true, &l);
    typedef MeshModelBuilder::Bytes Bytes;
    // patch makes a callback that writes one 32-bit word at a byte offset of the copy.
    auto patch = [](size_t at, uint32_t v) {
        return [at, v](Bytes& f) { MeshModelBuilder::Patch32(f, at, v); };
    };
    // This is the byte offset of frame 1's render data for mesh 0, used by the rows that damage
    // its offset words.
    const uint32_t rd1 = l.renderData[1][0];
    const struct {
        const char* what;
        std::function<void(Bytes&)> breakIt;
        // Rows that use 2 slots damage something that only a streamed load checks, such as
        // key-frame blocks and marked offsets into them.
        uint32_t slots;
    } table[] = {
        {"empty file", [](Bytes& f) { f.clear(); }, 0},
        {"shorter than the header", [](Bytes& f) { f.resize(83); }, 0},
        {"static part past the file", patch(68, 0x7FFFFFF0u), 2},
        {"material count past the image", patch(12, 1000), 0},
        {"material offset misaligned", patch(16, l.materials + 2), 0},
        {"materials with offset 0", patch(16, 0), 0},
        {"unterminated texture name",
         [&l](Bytes& f) { std::memset(f.data() + l.materials + 108, 'x', 32); }, 0},
        {"material hash table past the image", patch(20, l.size - 2), 0},
        {"mesh count huge", patch(24, 0x10000000u), 0},
        {"sequence offset past the image", patch(36, l.size), 0},
        {"key-frame count past the image", patch(40, 0x0FFFFFFFu), 0},
        {"sub-mesh offset past the image", patch(l.meshes + 48, l.size + 4), 0},
        {"triangle count huge", patch(l.subMeshes[0], 0x20000000u), 0},
        {"sub-mesh material past the materials", patch(l.subMeshes[0] + 8, 1), 0},
        {"triangle vertex past the vertices",
         [&l](Bytes& f) { f[l.triangles[0] + 2] = 5; }, 0},
        {"texture coordinate index past its array",
         [&l](Bytes& f) { f[l.triangles[0] + 6] = 1; }, 2},
        {"key list entry between key frames", patch(l.keyLists[0] + 4, l.keyFrames + 8), 0},
        {"key list entry 0", patch(l.keyLists[0], 0), 0},
        {"key list past the image", patch(l.sequences + 48, 0x01000000u), 0},
        {"per-mesh table past the image", patch(l.keyFrames + 8, l.size), 0},
        {"render data past the image", patch(l.meshTables[0], l.size - 20), 0},
        {"render data without vertices", patch(l.renderData[0][0] + 48, 0), 0},
        {"vertices past the image, resident", patch(rd1 + 48, kMarked | (l.size - 4)), 0},
        {"vertices outside their key frame's block", patch(rd1 + 48, kMarked | l.blockOffset[2]), 2},
        {"plain vertex offset past the static part", patch(rd1 + 48, l.blockOffset[1]), 2},
        {"colours past the block", patch(rd1 + 52, kMarked | (l.blockOffset[1] + 12)), 2},
        {"key-frame data past the file", patch(l.keyFrames + 16 * 3 + 4, l.size - 4), 2},
        {"key-frame data inside the header", patch(l.keyFrames + 4, 40), 2},
        {"key-frame data larger than a slot", patch(48, 4), 2},
        {"slot size larger than the file", patch(48, 0x40000000u), 2},
        {"overlapping key-frame blocks", patch(l.keyFrames + 16 + 4, l.blockOffset[0] + 4), 2},
        {"same block offset, another size", patch(l.keyFrames + 16 + 4, l.blockOffset[0]), 2},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.what);
        // Each row starts from a fresh copy of the sound bytes, so that only one thing is broken.
        Bytes broken = sound;
        row.breakIt(broken);
        const std::string path = Write(broken);
        // The lines are cleared before each load, so the check counts only this file's
        // diagnostics.
        device::ClearDebugLines();
        ModelFile file(path, row.slots);
        EXPECT_FALSE(file.IsLoaded());
        EXPECT_EQ(file.GetHeader(), nullptr);
        EXPECT_EQ(file.GetMeshCount(), 0u);
        const std::vector<std::string> lines = device::DebugLines();
        ASSERT_EQ(lines.size(), 1u);
        // rfind at position 0 is a prefix check: the line must begin with "MODEL: [path] ".
        EXPECT_EQ(lines[0].rfind("MODEL: [" + path + "] ", 0), 0u) << lines[0];
    }
    // And the sound file loads both ways.
    device::ClearDebugLines();
    const std::string path = Write(sound);
    // With the lines cleared, both modes loading the sound file must produce no diagnostic at all.
    for (uint32_t slots : {0u, 2u}) {
        ModelFile file(path, slots);
        EXPECT_TRUE(file.IsLoaded());
    }
    EXPECT_TRUE(device::DebugLines().empty());
}

TEST_F(ModelFileTest, MissingFileIsRefused)
{
    ModelFile file(dir_ / "nothing.mmd", 0);
    EXPECT_FALSE(file.IsLoaded());
    EXPECT_EQ(file.GetName(), dir_ / "nothing.mmd");
    EXPECT_EQ(device::DebugLines().size(), 1u);
}

TEST_F(ModelFileTest, ADeletedFileIsNamedWithTheReason)
{
    const std::string path = Write(MeshModelBuilder::Simple(4, 3).Build(false));
    std::remove(path.c_str());
    device::ClearDebugLines();
    ModelFile file(path, 0);
    EXPECT_FALSE(file.IsLoaded());
    // The line names the path and the reason the open failed, ending with a newline.
    EXPECT_EQ(device::DebugLines(),
              std::vector<std::string>{"MODEL: [" + path + "] cannot be opened: No such file or directory\n"});
}

TEST_F(ModelFileTest, StreamedDataSharedFromTheStaticPartResolvesInEveryMode)
{
    // Texture coordinates that several frames share lie below the streamed-data start.
    MeshModelBuilder b = MeshModelBuilder::Simple(4, 3);
    b.frames[0].poses[0].texCoords = {bv::Fixed(0.25), bv::Fixed(0.75)};
    MeshModelBuilder::Layout l;
    MeshModelBuilder::Bytes bytes = b.Build(true, &l);
    // Frame 0's coordinates sit right after its vertices; point frame 2 at
    // them as if they were shared static data, with the start moved past them.
    const uint32_t shared = l.blockOffset[0] + 16;
    MeshModelBuilder::Patch32(bytes, l.renderData[2][0] + 56, kMarked | shared);
    MeshModelBuilder::Patch32(bytes, 68, l.blockOffset[1] - 84);
    MeshModelBuilder::Patch32(bytes, 80, l.blockOffset[1]);
    const std::string path = Write(bytes);
    // One slot and resident both resolve the shared coordinates, because the marked word now
    // points below the streamed start.
    for (uint32_t slots : {0u, 1u}) {
        SCOPED_TRACE(slots);
        ModelFile file(path, slots);
        ASSERT_TRUE(file.IsLoaded());
        const bv::Fixed* uv = file.FixupPointer<bv::Fixed>(file.GetMeshRenderData(file.GetKeyFrame(2), 0)->texCoords);
        ASSERT_NE(uv, nullptr);
        EXPECT_EQ(uv[0], bv::Fixed(0.25));
        EXPECT_EQ(uv[1], bv::Fixed(0.75));
    }
}

}  // namespace

namespace {

TEST_F(ModelFileTest, SimpleCubeEqualsTheBuildersCube)
{
    MeshModelBuilder::Layout l;
    MeshModelBuilder::Bytes expected = MeshModelBuilder::Cube().Build(false, &l);
    // The built-in cube keeps no file offsets, slot size or static part.
    for (size_t at : {size_t(48), size_t(68), size_t(80), size_t(l.keyFrames), size_t(l.keyFrames + 4)})
        MeshModelBuilder::Patch32(expected, at, 0);
    for (uint32_t slots : {0u, 3u}) {
        SCOPED_TRACE(slots);
        // The slot count is ignored for the built-in cube: it always loads resident, with an empty
        // name.
        ModelFile cube(ModelFile::kSimpleCubeName, slots);
        ASSERT_TRUE(cube.IsLoaded());
        EXPECT_EQ(cube.GetSlotCount(), 0u);
        EXPECT_EQ(cube.GetName(), "");
        EXPECT_EQ(cube.GetNameHash(), bv::HashString(""));
        const uint8_t* image = reinterpret_cast<const uint8_t*>(cube.GetHeader());
        ASSERT_EQ(cube.GetImageSize(), expected.size());
        for (size_t i = 0; i < expected.size(); ++i)
            ASSERT_EQ(image[i], expected[i]) << "byte " << i;
        // It reads like any resident model, and its one key frame needs no loading.
        const KeyFrame* k = cube.GetSequenceKey(*cube.FindSequence(bv::HashString("Idle")), 0);
        cube.LoadKeyFrame(k);
        cube.ReleaseKeyFrame(k);
        const bv::MeshRenderData* pose = cube.GetMeshRenderData(k, 0);
        const bv::Vertex* v = cube.FixupPointer<bv::Vertex>(pose->vertices);
        ASSERT_NE(v, nullptr);
        // Every corner lands on ±1.
        for (int i = 0; i < 24; ++i) {
            // A corner is bias plus scale times the vertex's byte coordinate, and every corner
            // must come out at ±1.
            const bv::Fixed x = pose->bias.x + pose->scale.x * bv::Fixed(int32_t(v[i].x));
            EXPECT_EQ(bv::Abs(x), bv::Fixed(1)) << i;
        }
        // Vertex 16 carries the table index of (0, 0, 1), which is 5.
        EXPECT_EQ(v[16].normal, bv::VectorToIndex(bv::Vector3(bv::Fixed(0), bv::Fixed(0), bv::Fixed(1))));
        EXPECT_EQ(v[16].normal, 5);
        EXPECT_EQ(v[20].normal, 84);
        EXPECT_EQ(cube.GetMaterial(0)->contentHash, MeshModelBuilder::ContentHash(*cube.GetMaterial(0)));
    }
}

}  // namespace
