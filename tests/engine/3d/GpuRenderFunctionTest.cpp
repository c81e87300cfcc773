/*
 * Checks each of the 32 `RenderFunctionForMask` variants against a table of strides, capacities
 * and descriptions. It then reads GL state back after `Begin` and `End`, and decodes the records
 * that `Draw` leaves in the scratch buffer for one, two and four blended frames. The draw, bind
 * and tile counters in the stats headers show how often a full buffer is flushed and when a
 * world-tile sub-mesh is drawn in place. Every draw needs `Begin` first and `End` afterwards.
 * Tests that loop over cases call `End` themselves before the next `Begin`, and
 * `DrawTest::TearDown` ends the variant once more. A last test checks that the
 * compressed-to-object matrix dequantises the way the draws do.
 */
#include "engine/3d/GpuRenderFunction.h"

#include "engine/3d/CompressedToObject.h"
#include "engine/3d/ModelRenderer.h"
#include "engine/3d/NormalTable.h"
#include "engine/3d/RenderStats3D.h"
#include "engine/graphics/RenderStats.h"
#include "tests/support/GLFixture.h"
#include "tests/support/MeshDrawFixture.h"
#include "tests/support/MeshModelBuilder.h"

#include <GLES/gl.h>
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace {

using bv::Fixed;
using bv::MeshRenderData;
using bv::Vertex;
using bvtest::LoadedModel;
using bvtest::MeshModelBuilder;

// One whole unit in raw fixed terms: `Fixed(7).raw` is 7 * 65536 in the last test, so `kOne / 4`
// is 0.25.
constexpr int32_t kOne = 0x10000;

// Builds a `Fixed` straight from its raw bits, so the expected values below can be given exactly,
// e.g. `Raw(1)` is the smallest step.
Fixed Raw(int32_t r)
{
    return Fixed::FromRaw(r);
}

// ---------------------------------------------------------------------------
// The table of the 32 variants

struct VariantRow {
    // Bytes per vertex: 12 for the position, plus 8 for texture coordinates, 12 for the normal and
    // 4 for the colour, each added when its flag is set.
    uint32_t stride;
    // floor(4096 / (3 * stride)): stride 36 gives 108-byte triangles and 4096 / 108 = 37.9, so 37;
    // stride 12 gives 36 bytes, so 113.
    uint32_t triangles;  // per 4096-byte buffer
    const char* description;
};

// Transcribed from the variant table, mask by mask.
const VariantRow kVariants[32] = {
    {12, 113, ""},
    {20, 68, "USE_TEXTURE "},
    {12, 113, "USE_BLEND "},
    {20, 68, "USE_TEXTURE USE_BLEND "},
    {12, 113, "USE_DECAL "},
    {20, 68, "USE_TEXTURE USE_DECAL "},
    {12, 113, "USE_BLEND USE_DECAL "},
    {20, 68, "USE_TEXTURE USE_BLEND USE_DECAL "},
    {24, 56, "USE_NORMALS "},
    {32, 42, "USE_NORMALS USE_TEXTURE "},
    {24, 56, "USE_NORMALS USE_BLEND "},
    {32, 42, "USE_NORMALS USE_TEXTURE USE_BLEND "},
    {24, 56, "USE_NORMALS USE_DECAL "},
    {32, 42, "USE_NORMALS USE_TEXTURE USE_DECAL "},
    {24, 56, "USE_NORMALS USE_BLEND USE_DECAL "},
    {32, 42, "USE_NORMALS USE_TEXTURE USE_BLEND USE_DECAL "},
    {16, 85, "USE_COLORS "},
    {24, 56, "USE_TEXTURE USE_COLORS "},
    {16, 85, "USE_BLEND USE_COLORS "},
    {24, 56, "USE_TEXTURE USE_BLEND USE_COLORS "},
    {16, 85, "USE_COLORS USE_DECAL "},
    {24, 56, "USE_TEXTURE USE_COLORS USE_DECAL "},
    {16, 85, "USE_BLEND USE_COLORS USE_DECAL "},
    {24, 56, "USE_TEXTURE USE_BLEND USE_COLORS USE_DECAL "},
    {28, 48, "USE_NORMALS USE_COLORS "},
    {36, 37, "USE_NORMALS USE_TEXTURE USE_COLORS "},
    {28, 48, "USE_NORMALS USE_BLEND USE_COLORS "},
    {36, 37, "USE_NORMALS USE_TEXTURE USE_BLEND USE_COLORS "},
    {28, 48, "USE_NORMALS USE_COLORS USE_DECAL "},
    {36, 37, "USE_NORMALS USE_TEXTURE USE_COLORS USE_DECAL "},
    {28, 48, "USE_NORMALS USE_BLEND USE_COLORS USE_DECAL "},
    {36, 37, "USE_NORMALS USE_TEXTURE USE_BLEND USE_COLORS USE_DECAL "},
};

// What one variant reports: `capacity` is read between `Begin` and `End`, `maxAfterEnd` after
// `End`, so the two can differ only if `End` resets the capacity.
struct VariantFacts {
    uint32_t mask, stride, triangleSize, capacity, maxAfterEnd;
    std::string description;
};

// Builds variant `M`, begins it on a 4096-byte buffer with a one-material instance so that
// `GetMaxTriangles` has a buffer to divide, then ends it.
template <uint32_t M>
VariantFacts FactsOf()
{
    bv::RenderFunctionForMask<M> f;
    VariantFacts facts{f.GetMask(), f.GetVertexStride(), f.GetTriangleSize(), 0, 0, f.GetDescription()};
    bv::MaterialInstance mi;
    bv::Material m = MeshModelBuilder::MakeMaterial("Any");
    mi.AddMaterial(&m);
    // Keeps the buffer on a 4-byte boundary for the 32-bit position, normal and texture fields
    // written into each record.
    alignas(4) unsigned char buffer[4096];
    f.Begin(&mi, buffer, sizeof(buffer));
    facts.capacity = f.GetMaxTriangles();
    f.End();
    facts.maxAfterEnd = f.GetMaxTriangles();
    return facts;
}

// Expands the pack in order, so with `make_integer_sequence` 0..31 entry m holds the facts of mask
// m.
template <uint32_t... M>
std::vector<VariantFacts> AllFacts(std::integer_sequence<uint32_t, M...>)
{
    return {FactsOf<M>()...};
}

class GpuRenderFunctionTest : public bvtest::GLTest {};

// Each variant is compared both as a directly built template instance and as the entry the
// `ModelRenderer` hands out for the same mask.
TEST_F(GpuRenderFunctionTest, EveryVariantMatchesItsTableRow)
{
    const std::vector<VariantFacts> facts = AllFacts(std::make_integer_sequence<uint32_t, 32>());
    bv::ModelRenderer renderer;
    for (uint32_t m = 0; m < 32; ++m) {
        SCOPED_TRACE("mask " + std::to_string(m));
        EXPECT_EQ(facts[m].mask, m);
        EXPECT_EQ(facts[m].stride, kVariants[m].stride);
        EXPECT_EQ(facts[m].triangleSize, 3 * kVariants[m].stride);
        EXPECT_EQ(facts[m].capacity, kVariants[m].triangles);
        EXPECT_EQ(facts[m].maxAfterEnd, kVariants[m].triangles) << "End keeps the capacity";
        EXPECT_EQ(facts[m].description, kVariants[m].description);
        // Stops the loop before the next two lines would dereference a null entry.
        ASSERT_NE(renderer.GetRenderFunction(m), nullptr);
        EXPECT_EQ(renderer.GetRenderFunction(m)->GetMask(), m) << "table entry m holds variant m";
        EXPECT_EQ(renderer.GetRenderFunction(m)->GetDescription(), kVariants[m].description);
    }
    // The all-flags description is 12 + 12 + 10 + 11 + 10 = 55 characters, each flag name carrying
    // its trailing space.
    EXPECT_EQ(facts[31].description.size(), 55u);
}

// ---------------------------------------------------------------------------
// Begin and End, read back from GL

const void* Pointer(GLenum which)
{
    // Reads a client-array pointer back from GL; it stays null if the query writes nothing.
    void* p = nullptr;
    glGetPointerv(which, &p);
    return p;
}

std::array<float, 16> TextureMatrix()
{
    // GL returns the matrix column by column, so [0], [1] are the image of the s axis and [12],
    // [13] the translation.
    std::array<float, 16> m{};
    glGetFloatv(GL_TEXTURE_MATRIX, m.data());
    return m;
}

float PolygonOffsetUnits()
{
    // Starts at -1 so that a query that writes nothing cannot pass as the expected 0.
    float units = -1.0f;
    glGetFloatv(GL_POLYGON_OFFSET_UNITS, &units);
    return units;
}

template <uint32_t M>
void CheckBeginEnd(bv::Material& m)
{
    SCOPED_TRACE("mask " + std::to_string(M));
    // Mask bits: 1 texture, 2 blend, 4 decal, 8 normals, 16 colours.
    constexpr bool kTexture = (M & 1) != 0, kBlend = (M & 2) != 0, kDecal = (M & 4) != 0;
    constexpr bool kNormals = (M & 8) != 0, kColours = (M & 16) != 0;
    bv::MaterialInstance mi;
    mi.AddMaterial(&m);
    bv::RenderFunctionForMask<M> f;
    alignas(4) unsigned char buffer[4096];
    const unsigned char* b = buffer;
    // The opposite of what the variant asks for, so Begin must change it.
    kBlend ? glDisable(GL_BLEND) : glEnable(GL_BLEND);
    // All three optional arrays start enabled, so the checks after `Begin` show it switching off
    // the arrays a variant does not use.
    kTexture ? glDisable(GL_TEXTURE_2D) : glEnable(GL_TEXTURE_2D);
    glEnableClientState(GL_NORMAL_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);

    // Only texture variants bind a texture, so the counter must rise by exactly one for them and
    // stay put otherwise.
    const uint32_t binds = stat_num_texture_binds;
    f.Begin(&mi, buffer, sizeof(buffer));
    EXPECT_EQ(stat_num_texture_binds - binds, kTexture ? 1u : 0u);
    EXPECT_TRUE(glIsEnabled(GL_VERTEX_ARRAY));
    EXPECT_EQ(Pointer(GL_VERTEX_ARRAY_POINTER), b);
    EXPECT_EQ(bvtest::GetInteger(GL_VERTEX_ARRAY_STRIDE), GLint(kVariants[M].stride));
    EXPECT_EQ(bool(glIsEnabled(GL_NORMAL_ARRAY)), kNormals);
    EXPECT_EQ(bool(glIsEnabled(GL_COLOR_ARRAY)), kColours);
    EXPECT_EQ(bool(glIsEnabled(GL_TEXTURE_COORD_ARRAY)), kTexture);
    EXPECT_EQ(bool(glIsEnabled(GL_TEXTURE_2D)), kTexture);
    EXPECT_EQ(bool(glIsEnabled(GL_BLEND)), kBlend);
    // Decal variants set polygon-offset units to the fixed value raw 655, read back as a float;
    // the others leave 0.
    EXPECT_FLOAT_EQ(PolygonOffsetUnits(), kDecal ? 655.0f / 65536.0f : 0.0f);
    EXPECT_EQ(bvtest::GetInteger(GL_MATRIX_MODE), GLint(GL_MODELVIEW));
    if (kNormals) {
        // Record layout: position at 0, then normal, texture coordinates and colour, each placed
        // after the fields before it that are present.
        EXPECT_EQ(Pointer(GL_NORMAL_ARRAY_POINTER), b + 12);
    }
    if (kTexture) {
        // With normals the texture coordinates start at 24, without them at 12.
        EXPECT_EQ(Pointer(GL_TEXTURE_COORD_ARRAY_POINTER), b + 12 + (kNormals ? 12 : 0));
        GLint wrap = 0;
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, &wrap);
        EXPECT_EQ(wrap, GLint(GL_REPEAT));
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, &wrap);
        EXPECT_EQ(wrap, GLint(GL_CLAMP_TO_EDGE));
        // translate(0.5, 0.25) · rotate(90°) · scale(2, 4): s goes to (0.5, 2.25).
        const std::array<float, 16> t = TextureMatrix();
        // Column 0 is (0, 2) and column 1 starts with -4: the scale (2, 4) turned by 90 degrees,
        // plus the translation (0.5, 0.25).
        EXPECT_NEAR(t[0], 0.0f, 1e-3f);
        EXPECT_NEAR(t[1], 2.0f, 1e-3f);
        EXPECT_NEAR(t[4], -4.0f, 1e-3f);
        EXPECT_NEAR(t[12], 0.5f, 1e-4f);
        EXPECT_NEAR(t[13], 0.25f, 1e-4f);
    }
    if (kBlend) {
        // Blending variants use source alpha as the source factor.
        EXPECT_EQ(bvtest::GetInteger(GL_BLEND_SRC), GLint(GL_SRC_ALPHA));
    }
    if (kColours) {
        EXPECT_EQ(Pointer(GL_COLOR_ARRAY_POINTER), b + 12 + (kNormals ? 12 : 0) + (kTexture ? 8 : 0));
    }
    // Apply ran last: the current colour is the diffuse colour.
    float colour[4] = {};
    glGetFloatv(GL_CURRENT_COLOR, colour);
    // The caller set the diffuse green channel to raw `kOne / 2`, so 0.5 shows that the material
    // colour was applied.
    EXPECT_FLOAT_EQ(colour[1], 0.5f);

    // After `End` the vertex array, `GL_TEXTURE_2D` and `GL_BLEND` stay as `Begin` left them,
    // while the optional arrays, polygon offset and texture matrix go back.
    f.End();
    EXPECT_TRUE(glIsEnabled(GL_VERTEX_ARRAY)) << "End leaves the vertex array";
    // The `&&` makes these checks bite only for arrays the variant itself enabled.
    EXPECT_FALSE(glIsEnabled(GL_NORMAL_ARRAY) && kNormals);
    EXPECT_FALSE(glIsEnabled(GL_COLOR_ARRAY) && kColours);
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_COORD_ARRAY) && kTexture);
    EXPECT_EQ(bool(glIsEnabled(GL_TEXTURE_2D)), kTexture) << "End leaves GL_TEXTURE_2D";
    EXPECT_EQ(bool(glIsEnabled(GL_BLEND)), kBlend) << "End leaves GL_BLEND";
    EXPECT_FLOAT_EQ(PolygonOffsetUnits(), 0.0f);
    const std::array<float, 16> t = TextureMatrix();
    EXPECT_EQ(t[0], 1.0f);
    EXPECT_EQ(t[12], 0.0f);
    // `End` drops the buffer and the material instance but keeps the capacity worked out by
    // `Begin`.
    EXPECT_EQ(f.GetBufferStart(), nullptr);
    EXPECT_EQ(f.GetBufferPos(), nullptr);
    EXPECT_EQ(f.GetMaterialInstance(), nullptr);
    EXPECT_EQ(f.GetBufferSize(), 0u);
    EXPECT_EQ(f.GetMaxTriangles(), kVariants[M].triangles);
    EXPECT_EQ(GLenum(glGetError()), GLenum(GL_NO_ERROR));
}

TEST_F(GpuRenderFunctionTest, BeginSetsAndEndUndoesTheStateOfItsFlags)
{
    // `m.wrapS` is non-zero and `m.wrapT` zero, which the texture checks expect as repeat and
    // clamp-to-edge.
    bv::Material m = MeshModelBuilder::MakeMaterial("Look", "Missing");
    m.diffuse[1] = Raw(kOne / 2);
    m.textureOffset[0] = Raw(kOne / 2);
    m.textureOffset[1] = Raw(kOne / 4);
    m.textureRotation = Fixed(90);
    m.textureScale[0] = Fixed(2);
    m.textureScale[1] = Fixed(4);
    m.wrapS = 2;  // any non-zero byte repeats
    m.wrapT = 0;
    // Masks 0, 2, 16 and 31, plus 13 = texture + decal + normals, which covers decal with texture
    // coordinates placed after normals.
    CheckBeginEnd<0>(m);
    CheckBeginEnd<2>(m);
    CheckBeginEnd<16>(m);
    CheckBeginEnd<31>(m);
    CheckBeginEnd<13>(m);
}

// A material whose texture offset, rotation and scale are left alone must leave the texture matrix
// at the identity (entries 0, 5, 10, 15 are 1).
TEST_F(GpuRenderFunctionTest, IdentityTextureRecordLeavesTheTextureMatrixAlone)
{
    bv::Material m = MeshModelBuilder::MakeMaterial("Plain", "Missing");
    bv::MaterialInstance mi;
    mi.AddMaterial(&m);
    bv::RenderFunctionForMask<1> f;
    alignas(4) unsigned char buffer[64];
    f.Begin(&mi, buffer, sizeof(buffer));
    const std::array<float, 16> t = TextureMatrix();
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(t[i], (i % 5 == 0) ? 1.0f : 0.0f) << i;
    // Mask 1 has stride 20, so a triangle is 60 bytes and 64 / 60 rounds down to 1.
    EXPECT_EQ(f.GetMaxTriangles(), 1u) << "64 bytes hold one 60-byte triangle";
    f.End();
}

// ---------------------------------------------------------------------------
// Draws: the records left in the scratch buffer

// One triangle (vertices 0, 1, 2; texture coordinates 2, 1, 0) over three
// vertices, every frame given by its own pose.
MeshModelBuilder Triangle(const std::vector<MeshModelBuilder::Pose>& poses)
{
    // The texture-coordinate indices run backwards, so every corner's record shows which index it
    // was read from.
    MeshModelBuilder b;
    b.materials.push_back(MeshModelBuilder::MakeMaterial("Plain"));
    MeshModelBuilder::Mesh mesh;
    mesh.name = "Tri";
    mesh.vertexCount = 3;
    MeshModelBuilder::SubMesh sub;
    sub.triangles.push_back({{0, 1, 2}, {2, 1, 0}});
    mesh.subMeshes.push_back(sub);
    b.meshes.push_back(mesh);
    MeshModelBuilder::Seq seq;
    seq.name = "Idle";
    for (uint32_t f = 0; f < poses.size(); ++f) {
        // Frame f holds pose f, and the sequence keys the frames in order 0, 1, 2, ...
        b.frames.push_back({{poses[f]}, f});
        seq.keys.push_back(f);
    }
    b.sequences.push_back(seq);
    return b;
}

// Every vertex at the bias (bytes 0), normal n, colour c, texture coordinates 0.25, 0.5, 0.75 (s = t).
MeshModelBuilder::Pose At(int32_t rawX, uint8_t normal, std::array<uint8_t, 4> colour = {0, 0, 0, 0},
                          bool withColours = true)
{
    // All quantised coordinates are 0 and the scale is 1, so each decoded position equals the bias
    // (x, x, -x).
    MeshModelBuilder::Pose p;
    p.scale = bv::Vector3(Fixed(1), Fixed(1), Fixed(1));
    // Texture-coordinate index u - 1 holds u / 4 for both s and t: index 0 is 0.25, index 2 is
    // 0.75.
    p.bias = bv::Vector3(Raw(rawX), Raw(rawX), Raw(-rawX));
    for (int v = 0; v < 3; ++v) {
        p.vertices.push_back({0, 0, 0, normal});
        if (withColours)
            p.colours.insert(p.colours.end(), colour.begin(), colour.end());
    }
    for (int u = 1; u <= 3; ++u) {
        p.texCoords.push_back(Raw(u * kOne / 4));
        p.texCoords.push_back(Raw(u * kOne / 4));
    }
    return p;
}

// The all-flags record: 12 bytes of position, 12 of normal, 8 of texture coordinates, 4 of colour,
// 36 in all.
struct Record {
    int32_t pos[3];
    int32_t normal[3];
    int32_t tex[2];
    uint8_t colour[4];
};

// Decodes corner k of the buffer as the all-flags record.
Record Corner(const unsigned char* buffer, int k)
{
    Record r;
    // Corner k of the first triangle starts 36 * k bytes in, so corner 2 ends at byte 108.
    const unsigned char* p = buffer + 36 * k;
    std::memcpy(r.pos, p, 12);
    std::memcpy(r.normal, p + 12, 12);
    std::memcpy(r.tex, p + 24, 8);
    std::memcpy(r.colour, p + 32, 4);
    return r;
}

bool NormalIs(const Record& r, uint8_t index)
{
    // Normals are written as the raw fixed components of the table entry picked by the vertex's
    // normal index.
    const bv::Vector3& n = bv::g_NormalTable[index];
    return r.normal[0] == n.x.raw && r.normal[1] == n.y.raw && r.normal[2] == n.z.raw;
}

// Drives the all-flags variant (mask 31), so every field of each 36-byte record can be decoded.
class DrawTest : public bvtest::GLTest {
protected:
    // The all-flags variant, its buffer and a material to begin with.
    void Begin(uint32_t size = 4096)
    {
        material_ = MeshModelBuilder::MakeMaterial("Plain");
        mi_.AddMaterial(&material_);
        // 0xCD marks bytes no draw has touched.
        std::memset(buffer_, 0xCD, sizeof(buffer_));
        f_.Begin(&mi_, buffer_, size);
        // Cleared after `Begin`, so the counter shows only the flushes made by the draw under
        // test.
        stat_num_mesh_model_draw_calls = 0;
    }
    // Ends the variant even when a test already called `End`, so `End` runs twice in those tests.
    void TearDown() override
    {
        f_.End();
        bvtest::GLTest::TearDown();
    }

    bv::Material material_;
    bv::MaterialInstance mi_;
    bv::RenderFunctionForMask<31> f_;
    alignas(4) unsigned char buffer_[4096];
};

TEST_F(DrawTest, SingleFrameDequantisesEveryAxis)
{
    // The bias is -128 on every axis, so a quantised byte q decodes to q - 128.
    MeshModelBuilder::Pose p = At(0, 5, {1, 2, 3, 4});
    p.scale = bv::Vector3(Fixed(1), Fixed(1), Fixed(1));
    p.bias = bv::Vector3(Fixed(-128), Fixed(-128), Fixed(-128));
    // Vertex 1 is (255, 0, 128) with normal index 7: x = 127 * 65536 = 8323072, y = -128 * 65536 =
    // -8388608, z = 0.
    p.vertices[1] = {255, 0, 128, 7};
    // Byte 4 is the first channel of vertex 1, since each vertex owns 4 colour bytes.
    p.colours[4] = 9;
    LoadedModel model(Triangle({p}));
    ASSERT_TRUE(model.IsLoaded());
    Begin();
    f_.Draw(model.instance.get(), model.SubMesh(), model.Frame(0));
    const Record r = Corner(buffer_, 1);
    EXPECT_EQ(r.pos[0], 8323072);
    EXPECT_EQ(r.pos[1], -8388608);
    EXPECT_EQ(r.pos[2], 0);
    EXPECT_TRUE(NormalIs(r, 7));
    EXPECT_EQ(r.tex[0], kOne / 2) << "texture coordinate index 1";
    EXPECT_EQ(r.colour[0], 9) << "colour by vertex index";
    EXPECT_EQ(Corner(buffer_, 0).tex[0], 3 * kOne / 4) << "corner 0 takes texture coordinate 2";
    // A draw flushes what it wrote before returning: one draw call, no pending triangles and the
    // write position back at the start.
    EXPECT_EQ(stat_num_mesh_model_draw_calls, 1u);
    EXPECT_EQ(f_.GetNumTriangles(), 0u);
    EXPECT_EQ(f_.GetBufferPos(), buffer_);
}

struct TwoFrameCase {
    int32_t pa, pb, t, expected;
};

// Frame a is weighted by t and frame b by 1 - t. Each product is floored, then the two are added.
TEST_F(DrawTest, TwoFramePositionsAreTwoTruncatedProducts)
{
    // 10 * 0.25 + 2 * 0.75 = 4. 12345 * 21845 and 12345 * 43691, each shifted down by 16 bits,
    // give 4114 + 8230 = 12344. -1 * 0.5 floors to -1 twice, giving -2. 1.25 gives 12.5 - 0.5 =
    // 12.
    const TwoFrameCase cases[] = {
        {10 * kOne, 2 * kOne, kOne / 4, 4 * kOne},
        {12345, 12345, 21845, 12344},
        {-1, -1, kOne / 2, -2},
        {10 * kOne, 2 * kOne, 81920, 12 * kOne},  // 1.25 extrapolates beyond a
    };
    for (const TwoFrameCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.pa) + " " + std::to_string(c.pb) + " t " + std::to_string(c.t));
        LoadedModel model(Triangle({At(c.pa, 1), At(c.pb, 2)}));
        ASSERT_TRUE(model.IsLoaded());
        Begin();
        f_.Draw(model.instance.get(), model.SubMesh(), model.Frame(0), model.Frame(1), Raw(c.t));
        EXPECT_EQ(Corner(buffer_, 2).pos[0], c.expected);
        f_.End();
    }
}

// The normal is not blended. For t of at least 32768 (one half) it is frame a's, otherwise frame
// b's, and weights outside 0..1 follow the same split.
TEST_F(DrawTest, TwoFrameNormalsComeWholeFromTheNearerFrame)
{
    LoadedModel model(Triangle({At(0, 1), At(0, 2)}));
    const std::pair<int32_t, uint8_t> cases[] = {{32768, 1}, {32767, 2}, {1, 2}, {65535, 1}, {81920, 1}, {-16384, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first);
        Begin();
        f_.Draw(model.instance.get(), model.SubMesh(), model.Frame(0), model.Frame(1), Raw(c.first));
        EXPECT_TRUE(NormalIs(Corner(buffer_, 0), c.second));
        f_.End();
    }
}

struct ColourCase {
    uint8_t a, b;
    int32_t t;
    uint8_t expected;
};

// Colours blend as t * a + (1 - t) * b, floored, with only the low byte kept.
TEST_F(DrawTest, TwoFrameColoursBlendOnlyWhenTheArraysDiffer)
{
    // 255 * 1.25 = 318.75 floors to 318 and stores as 62. 255 * -0.25 floors to -64 and stores as
    // 192. With equal channels the weights sum to one, so 77 comes back whole.
    const ColourCase cases[] = {{200, 100, kOne / 4, 125}, {255, 0, kOne / 2, 127}, {255, 0, 81920, 62},
                                {255, 0, -16384, 192},     {77, 77, 12345, 77}};
    for (const ColourCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.a) + " " + std::to_string(c.b) + " t " + std::to_string(c.t));
        LoadedModel model(Triangle({At(0, 1, {c.a, 0, 0, 255}), At(0, 2, {c.b, 0, 0, 255})}));
        Begin();
        f_.Draw(model.instance.get(), model.SubMesh(), model.Frame(0), model.Frame(1), Raw(c.t));
        EXPECT_EQ(Corner(buffer_, 0).colour[0], c.expected);
        EXPECT_EQ(Corner(buffer_, 0).colour[3], 255);
        f_.End();
    }
    // One colour array for both frames: a's colours, copied.
    LoadedModel model(Triangle({At(0, 1, {200, 0, 0, 0}), At(0, 2, {100, 0, 0, 0})}));
    Begin();
    // `b` copies frame 1 but points at frame 0's colour array, so both frames share one array.
    MeshRenderData b = *model.Frame(1);
    b.colours = model.Frame(0)->colours;
    f_.Draw(model.instance.get(), model.SubMesh(), model.Frame(0), &b, Raw(kOne / 4));
    EXPECT_EQ(Corner(buffer_, 0).colour[0], 200);
}

// Frame a's x is 10, frame b's 2, frame c's 6 and frame d's -2. Each has its own normal index and
// red channel.
TEST_F(DrawTest, WeightsOfExactlyZeroAndOneHandOverToTheSimplerDraw)
{
    LoadedModel model(Triangle({At(10 * kOne, 1, {10, 0, 0, 0}), At(2 * kOne, 2, {20, 0, 0, 0}),
                                At(6 * kOne, 3, {30, 0, 0, 0}), At(-2 * kOne, 4, {40, 0, 0, 0})}));
    const MeshRenderData *a = model.Frame(0), *b = model.Frame(1), *c = model.Frame(2), *d = model.Frame(3);
    // Each form is drawn into a fresh buffer, and the 108 bytes of the first triangle are kept for
    // comparison.
    auto capture = [&](auto draw) {
        Begin();
        draw();
        std::vector<unsigned char> out(buffer_, buffer_ + 108);
        f_.End();
        return out;
    };
    const auto single = [&](const MeshRenderData* x) {
        return capture([&] { f_.Draw(model.instance.get(), model.SubMesh(), x); });
    };
    const auto two = [&](const MeshRenderData* x, const MeshRenderData* y, int32_t t) {
        return capture([&] { f_.Draw(model.instance.get(), model.SubMesh(), x, y, Raw(t)); });
    };
    const auto four = [&](int32_t t, int32_t t2, int32_t w) {
        return capture([&] { f_.Draw(model.instance.get(), model.SubMesh(), a, b, Raw(t), c, d, Raw(t2), Raw(w)); });
    };
    // t = 1 gives exactly frame a and t = 0 exactly frame b. With four frames, w = 1 keeps only
    // the pair a, b and w = 0 only c, d.
    EXPECT_EQ(two(a, b, kOne), single(a));
    EXPECT_EQ(two(a, b, 0), single(b));
    EXPECT_EQ(four(1234, 20000, 0), two(c, d, 20000));
    EXPECT_EQ(four(1234, kOne, 0), single(c));
    EXPECT_EQ(four(1234, 20000, kOne), two(a, b, 1234));
    EXPECT_NE(four(1234, 20000, 1), two(c, d, 20000)) << "w = 1 raw blends four frames";
    // t = 1 raw: b's position nudged towards a, but a's texture coordinates and colours.
    const Record nudged = Corner(two(a, b, 1).data(), 0);
    // 2 + (10 - 2) / 65536 is 2 * kOne + 8.
    EXPECT_EQ(nudged.pos[0], 2 * kOne + 8);
    EXPECT_TRUE(NormalIs(nudged, 2));
    // 10 * 1 + 20 * 65535, shifted down by 16 bits, is 19.99, which floors to 19.
    EXPECT_EQ(nudged.colour[0], 19) << "colours blend: the arrays differ";
}

struct FourFrameCase {
    int32_t pa, pb, pc, pd, t, t2, w, expected;
};

// The frames are weighted w * t, w * (1 - t), (1 - w) * t2 and (1 - w) * (1 - t2), each weight
// floored. Each weighted position is floored again and the four are added.
TEST_F(DrawTest, FourFramePositionsWeighEveryFrameOnItsOwn)
{
    // For 12345 at 21845 the weights floor to 7281, 14563, 14563 and 29127. The products floor to
    // 1371, 2743, 2743 and 5486, which sum to 12343. The same weights sum to 65534, so 100 units
    // lose 200 raw.
    const FourFrameCase cases[] = {
        {10 * kOne, 2 * kOne, 6 * kOne, -2 * kOne, kOne / 2, kOne / 2, kOne / 2, 4 * kOne},
        {12345, 12345, 12345, 12345, 21845, 21845, 21845, 12343},
        {100 * kOne, 100 * kOne, 100 * kOne, 100 * kOne, 21845, 21845, 21845, 100 * kOne - 200},
        {-1, -1, -1, -1, kOne / 2, kOne / 2, kOne / 2, -4},
        // w = 1 raw, t = t2 = 1 raw: weights 0, 0, 0, 65534.
        {7 * kOne, 7 * kOne, 7 * kOne, kOne, 1, 1, 1, 65534},
    };
    for (const FourFrameCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.pa) + " w " + std::to_string(c.w));
        LoadedModel model(Triangle({At(c.pa, 1), At(c.pb, 2), At(c.pc, 3), At(c.pd, 4)}));
        Begin();
        f_.Draw(model.instance.get(), model.SubMesh(), model.Frame(0), model.Frame(1), Raw(c.t), model.Frame(2),
                model.Frame(3), Raw(c.t2), Raw(c.w));
        EXPECT_EQ(Corner(buffer_, 1).pos[0], c.expected);
        EXPECT_EQ(Corner(buffer_, 1).tex[0], kOne / 2) << "always a's texture coordinates";
        f_.End();
    }
}

// w of at least one half picks the pair a, b, otherwise c, d. Then that pair's own weight of at
// least one half picks its first frame.
TEST_F(DrawTest, FourFrameNormalsComeFromTheNearerFrameOfTheHeavierSequence)
{
    LoadedModel model(Triangle({At(0, 1), At(0, 2), At(0, 3), At(0, 4)}));
    struct Case {
        int32_t t, t2, w;
        uint8_t normal;
    };
    // w = 98304 (1.5) still picks a, b, and t = 0 then picks b. w = -32768 picks c, d, and t2 = 1
    // then picks c.
    const Case cases[] = {{32768, kOne, 32768, 1}, {32767, 0, 32768, 2}, {0, 32768, 32767, 3},
                          {0, 32767, 32767, 4},    {0, 0, 98304, 2},     {kOne, kOne, -32768, 3},
                          {0, 1, 1, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.t) + " " + std::to_string(c.t2) + " " + std::to_string(c.w));
        Begin();
        f_.Draw(model.instance.get(), model.SubMesh(), model.Frame(0), model.Frame(1), Raw(c.t), model.Frame(2),
                model.Frame(3), Raw(c.t2), Raw(c.w));
        EXPECT_TRUE(NormalIs(Corner(buffer_, 2), c.normal));
        f_.End();
    }
}

// Each pair blends by its own weight first, then the two results blend by w.
TEST_F(DrawTest, FourFrameColoursBlendInTwoStages)
{
    struct Case {
        std::array<uint8_t, 4> a, b, c, d;
        int32_t t, t2, w;
        std::array<uint8_t, 4> expected;
    };
    // With everything at one half, a alone gives 255 to 127, then to 63. Blending the pairs (255,
    // 0, 0, 255) and (0, 0, 255, 255) by 0.25 gives 63 and 191, with alpha kept at 255.
    const Case cases[] = {
        {{255, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, kOne / 2, kOne / 2, kOne / 2, {63, 0, 0, 0}},
        {{255, 0, 0, 255}, {255, 0, 0, 255}, {0, 0, 255, 255}, {0, 0, 255, 255}, 777, 54321, kOne / 4,
         {63, 0, 191, 255}},
        // Four equal channels come out unchanged (the two-stage rounding).
        {{99, 1, 254, 255}, {99, 1, 254, 255}, {99, 1, 254, 255}, {99, 1, 254, 255}, 21845, 21845, 21845,
         {99, 1, 254, 255}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.w);
        LoadedModel model(Triangle({At(0, 1, c.a), At(0, 2, c.b), At(0, 3, c.c), At(0, 4, c.d)}));
        Begin();
        f_.Draw(model.instance.get(), model.SubMesh(), model.Frame(0), model.Frame(1), Raw(c.t), model.Frame(2),
                model.Frame(3), Raw(c.t2), Raw(c.w));
        const Record r = Corner(buffer_, 0);
        for (int k = 0; k < 4; ++k)
            EXPECT_EQ(r.colour[k], c.expected[k]) << "channel " << k;
        f_.End();
    }
}

// Frames sharing one colour array give those colours unblended, here frame 2's 33.
TEST_F(DrawTest, FourFramesSharingOneColourArrayCopyIt)
{
    LoadedModel model(Triangle({At(0, 1, {11, 0, 0, 0}), At(0, 2, {22, 0, 0, 0}), At(0, 3, {33, 0, 0, 0}),
                                At(0, 4, {44, 0, 0, 0})}));
    MeshRenderData frames[4];
    for (int k = 0; k < 4; ++k) {
        frames[k] = *model.Frame(k);
        frames[k].colours = model.Frame(2)->colours;
    }
    Begin();
    f_.Draw(model.instance.get(), model.SubMesh(), &frames[0], &frames[1], Raw(100), &frames[2], &frames[3],
            Raw(200), Raw(300));
    EXPECT_EQ(Corner(buffer_, 0).colour[0], 33);
    f_.End();
    // Shared in pairs only: the colour body runs.
    frames[0].colours = frames[1].colours = model.Frame(0)->colours;
    // Pair a, b now shares 11 and pair c, d shares 33, so only the w stage has anything to blend.
    Begin();
    f_.Draw(model.instance.get(), model.SubMesh(), &frames[0], &frames[1], Raw(kOne / 2), &frames[2], &frames[3],
            Raw(kOne / 2), Raw(kOne / 2));
    EXPECT_EQ(Corner(buffer_, 0).colour[0], 22) << "(11 + 33) / 2";
}

// Every variant writes its record's fields at its own offsets.
template <uint32_t M>
void CheckRecordLayout(const LoadedModel& model, bv::MaterialInstance& mi)
{
    // Runs variant M on the same one-triangle model and checks where it put each field.
    SCOPED_TRACE("mask " + std::to_string(M));
    const bool n = (M & 8) != 0, t = (M & 1) != 0, c = (M & 16) != 0;
    // The stride rebuilt from the flags: mask 31 gives 36 and mask 0 gives 12.
    const uint32_t stride = 12 + (n ? 12 : 0) + (t ? 8 : 0) + (c ? 4 : 0);
    bv::RenderFunctionForMask<M> f;
    alignas(4) unsigned char buffer[4096];
    std::memset(buffer, 0xCD, sizeof(buffer));
    f.Begin(&mi, buffer, sizeof(buffer));
    f.Draw(model.instance.get(), model.SubMesh(), model.Frame(0));
    f.End();
    for (int corner = 0; corner < 3; ++corner) {
        const unsigned char* r = buffer + corner * stride;
        int32_t x = 0;
        std::memcpy(&x, r, 4);
        EXPECT_EQ(x, 5 * kOne);
        if (n) {
            int32_t nx = 0;
            std::memcpy(&nx, r + 12, 4);
            EXPECT_EQ(nx, bv::g_NormalTable[6].x.raw);
        }
        if (t) {
            int32_t s = 0;
            std::memcpy(&s, r + 12 + (n ? 12 : 0), 4);
            // Corner k reads texture index 2 - k, which holds (3 - k) / 4.
            EXPECT_EQ(s, (3 - corner) * kOne / 4);
        }
        if (c) {
            EXPECT_EQ(r[12 + (n ? 12 : 0) + (t ? 8 : 0)], 42);
        }
    }
    // The byte just after the third record keeps its 0xCD fill, so the variant writes exactly 3 *
    // stride bytes.
    EXPECT_EQ(buffer[3 * stride], 0xCD) << "nothing past the third record";
}

// A fold expression runs the check for every mask in order.
template <uint32_t... M>
void CheckAllRecordLayouts(const LoadedModel& model, bv::MaterialInstance& mi, std::integer_sequence<uint32_t, M...>)
{
    (CheckRecordLayout<M>(model, mi), ...);
}

// The model's x is 5 units, its normal index 6 and every colour byte 42, so each field is easy to
// recognise.
TEST_F(GpuRenderFunctionTest, EveryVariantWritesItsFieldsAtItsOwnOffsets)
{
    LoadedModel model(Triangle({At(5 * kOne, 6, {42, 42, 42, 42})}));
    ASSERT_TRUE(model.IsLoaded());
    bv::Material m = MeshModelBuilder::MakeMaterial("Plain");
    bv::MaterialInstance mi;
    mi.AddMaterial(&m);
    CheckAllRecordLayouts(model, mi, std::make_integer_sequence<uint32_t, 32>());
}

// ---------------------------------------------------------------------------
// The flush rule

MeshModelBuilder Strip(uint32_t triangles)
{
    // Every pose gets 4 * (triangles + 2) colour bytes of 0x80 and a single zero
    // texture-coordinate pair. The material is marked lit.
    MeshModelBuilder b = MeshModelBuilder::Simple(triangles + 2, 2);
    b.materials[0].lit = 1;
    for (MeshModelBuilder::Frame& f : b.frames) {
        MeshModelBuilder::Pose& p = f.poses[0];
        p.colours.assign(4 * (triangles + 2), 0x80);
        p.texCoords.assign(2, Fixed());
    }
    return b;
}

// Each of the three forms draws the same strip, first with one frame, then two, then four.
TEST_F(DrawTest, FullBuffersFlushInsideTheLoopAndTheRestAtTheEnd)
{
    // `calls` is how many flushes the draw must make. A full buffer flushes inside the loop and
    // any rest is flushed at the end, so nothing is left pending.
    struct Case {
        uint32_t triangles, size, calls, pendingAfter;
    };
    // 37 triangles of 108 bytes fit 4096; 216 bytes hold two.
    const Case cases[] = {{37, 4096, 1, 0}, {38, 4096, 2, 0}, {74, 4096, 2, 0}, {5, 216, 3, 0},
                          {4, 216, 2, 0},   {0, 4096, 0, 0}};
    // 38 triangles take 37 + 1, so 2 calls. 74 take 37 + 37, so 2 calls with nothing left over. 5
    // triangles in 216 bytes take 2 + 2 + 1, so 3 calls, and 0 triangles make no call.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.triangles) + " in " + std::to_string(c.size));
        LoadedModel model(Strip(c.triangles));
        ASSERT_TRUE(model.IsLoaded());
        for (int form = 0; form < 3; ++form) {
            Begin(c.size);
            const MeshRenderData *a = model.Frame(0), *b = model.Frame(1);
            if (form == 0)
                f_.Draw(model.instance.get(), model.SubMesh(), a);
            else if (form == 1)
                f_.Draw(model.instance.get(), model.SubMesh(), a, b, Raw(kOne / 3));
            else
                f_.Draw(model.instance.get(), model.SubMesh(), a, b, Raw(kOne / 3), b, a, Raw(kOne / 5), Raw(7));
            EXPECT_EQ(stat_num_mesh_model_draw_calls, c.calls) << "form " << form;
            EXPECT_EQ(f_.GetNumTriangles(), 0u);
            EXPECT_EQ(f_.GetBufferPos(), buffer_);
            // The draw pushes and pops the modelview matrix, so the stack depth is back at 1.
            EXPECT_EQ(bvtest::GetInteger(GL_MODELVIEW_STACK_DEPTH), 1) << "the matrix bracket closes";
            f_.End();
        }
    }
}

TEST_F(DrawTest, ABufferWithoutRoomForATriangleDrawsNothing)
{
    LoadedModel model(Strip(3));
    // 100 bytes are less than one 108-byte triangle, so the capacity is 0.
    Begin(100);
    EXPECT_EQ(f_.GetMaxTriangles(), 0u);
    f_.Draw(model.instance.get(), model.SubMesh(), model.Frame(0));
    EXPECT_EQ(stat_num_mesh_model_draw_calls, 0u);
    EXPECT_EQ(buffer_[0], 0xCD) << "nothing written";
}

TEST_F(DrawTest, StreamedFramesDrawLikeResidentOnes)
{
    MeshModelBuilder b = Strip(6);
    LoadedModel resident(b);
    // The same builder loaded a second time, as a streamed file, with the model's own arguments.
    LoadedModel streamed(b, true, 2);
    ASSERT_TRUE(streamed.IsLoaded());
    // Frames 0 and 1 are loaded explicitly before the draw, which reads both of them.
    streamed.file->LoadKeyFrame(streamed.file->GetKeyFrame(0));
    streamed.file->LoadKeyFrame(streamed.file->GetKeyFrame(1));
    std::vector<unsigned char> out[2];
    int i = 0;
    for (LoadedModel* m : {&resident, &streamed}) {
        Begin();
        f_.Draw(m->instance.get(), m->SubMesh(), m->Frame(0), m->Frame(1), Raw(20000));
        // Six triangles of 108 bytes each.
        out[i++].assign(buffer_, buffer_ + 6 * 108);
        f_.End();
    }
    EXPECT_EQ(out[0], out[1]);
}

// ---------------------------------------------------------------------------
// World tiles

TEST_F(DrawTest, WorldTileSubMeshesOfTheVariantsLayoutAreDrawnInPlace)
{
    // Mask 31 uses a 36-byte record, so the 1080-byte tile holds 10 triangles of 3 vertices.
    Begin();
    alignas(4) static const unsigned char tileData[36 * 30] = {};
    struct Case {
        uint32_t flags;
        bool drawn;
    };
    // For this variant layout flags 7 and 15 draw, while 3 and 6 are refused.
    for (const Case c : {Case{7, true}, Case{3, false}, Case{15, true}, Case{6, false}}) {
        SCOPED_TRACE(c.flags);
        stat_num_world_tile_draw_calls = 0;
        const bv::TileSubMesh sub{c.flags, 10, 0, 0, 0, 0};
        // A null instance is cast to pick the world-tile overload of `Draw`.
        f_.Draw(static_cast<const bv::WorldTileInstance*>(nullptr), &sub, tileData);
        EXPECT_EQ(stat_num_world_tile_draw_calls, c.drawn ? 1u : 0u);
        EXPECT_EQ(Pointer(GL_VERTEX_ARRAY_POINTER), buffer_) << "back at the scratch buffer";
        // Whether or not the tile drew, the arrays point back into the scratch buffer with the
        // variant's stride and colour offset.
        EXPECT_EQ(Pointer(GL_COLOR_ARRAY_POINTER), buffer_ + 32);
        EXPECT_EQ(bvtest::GetInteger(GL_VERTEX_ARRAY_STRIDE), 36);
    }
    EXPECT_EQ(GLenum(glGetError()), GLenum(GL_NO_ERROR));
}

// Only the layout part of the mask decides whether a tile draws: mask 9 accepts layout 3, not 7,
// and mask 6 accepts layout 0.
TEST_F(GpuRenderFunctionTest, WorldTileLayoutCodeIgnoresBlendAndDecal)
{
    bv::Material m = MeshModelBuilder::MakeMaterial("Plain");
    bv::MaterialInstance mi;
    mi.AddMaterial(&m);
    alignas(4) unsigned char buffer[4096];
    alignas(4) static const unsigned char tileData[32 * 3] = {};
    // Mask 9 is normals + texture, stride 32, so one triangle needs the 96 bytes of `tileData`.
    bv::RenderFunctionForMask<9> normalsTexture;
    normalsTexture.Begin(&mi, buffer, sizeof(buffer));
    stat_num_world_tile_draw_calls = 0;
    bv::TileSubMesh sub{7, 1, 0, 0, 0, 0};
    normalsTexture.Draw(static_cast<const bv::WorldTileInstance*>(nullptr), &sub, tileData);
    EXPECT_EQ(stat_num_world_tile_draw_calls, 0u);
    sub.layoutFlags = 3;
    normalsTexture.Draw(static_cast<const bv::WorldTileInstance*>(nullptr), &sub, tileData);
    EXPECT_EQ(stat_num_world_tile_draw_calls, 1u);
    normalsTexture.End();

    bv::RenderFunctionForMask<6> blendDecal;
    blendDecal.Begin(&mi, buffer, sizeof(buffer));
    sub.layoutFlags = 0;
    sub.triangleCount = 0;
    blendDecal.Draw(static_cast<const bv::WorldTileInstance*>(nullptr), &sub, tileData);
    // The count rises with zero triangles, so a tile whose layout matches counts as a draw
    // whatever its size.
    EXPECT_EQ(stat_num_world_tile_draw_calls, 2u) << "no triangles is still a draw";
    blendDecal.End();
}

}  // namespace

namespace {

// The matrix maps a quantised byte q to q * scale + bias on each axis, the same decoding the draws
// use.
TEST(CompressedToObjectTest, MapsQuantisedCoordinatesAsTheDrawsDequantise)
{
    bv::MeshRenderData data{};
    data.scale = bv::Vector3(Fixed(0.5), Fixed(2), Fixed::FromRaw(3));
    data.bias = bv::Vector3(Fixed(-64), Fixed(7), Fixed::FromRaw(-5));
    const bv::Matrix4 m = bv::CreateCompressedToObject(&data);
    const unsigned char q[3] = {255, 0, 128};
    bv::Vector3 p;
    m.FastTransformPoint(q, p);
    // 255 * 0.5 is 255 * 32768 raw, added to the bias -64.
    EXPECT_EQ(p.x.raw, -64 * 65536 + 255 * 32768);
    EXPECT_EQ(p.y.raw, 7 * 65536);
    // A raw scale of 3 and a raw bias of -5 stay in raw units: 128 * 3 - 5.
    EXPECT_EQ(p.z.raw, -5 + 128 * 3);
}

}  // namespace
