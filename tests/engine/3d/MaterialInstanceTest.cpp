/*
 * Tests MaterialInstance as a reference-counted set of Material records that share one texture.
 * Adding a record already present raises its count, and the first record added represents the set.
 * The texture stays loaded until the last reference goes. The fixture creates a device tree and a
 * path registry and writes a 2 × 2 SailCloth texture, so that a material naming it can load one.
 * Further tests cover where textures come from, the priority derived from decal, alphaTest and
 * blend, and the GL colour and material state that Apply sets.
 */
#include "engine/3d/MaterialInstance.h"

#include "engine/foundation/PathRegistry.h"
#include "tests/support/DeviceTree.h"
#include "tests/support/GLFixture.h"
#include "tests/support/MeshModelBuilder.h"
#include "tests/support/PlainTextureBuilder.h"

#include <GLES/gl.h>
#include <gtest/gtest.h>

#include <string>

namespace {

using bv::Fixed;
using bv::Material;
using bv::MaterialInstance;
using bvtest::MeshModelBuilder;
using bvtest::PlainTextureBuilder;

class MaterialInstanceTest : public bvtest::GLTest {
protected:
    void SetUp() override
    {
        bvtest::GLTest::SetUp();
        // The tree is created before the texture is written, since WriteTo targets a path inside
        // it.
        tree_.reset(new bvtest::DeviceTree());
        bv::PathRegistry::Create();
        // A 2 × 2 RGBA 4-4-4-4 texture in the title's texture folder.
        PlainTextureBuilder sail = PlainTextureBuilder::Pattern(1, 2, 2, 5);
        sail.compressed = true;
        sail.WriteTo(tree_->Title("Textures/SailCloth.tex"));
    }
    void TearDown() override
    {
        // Teardown runs in the reverse order of SetUp: the registry goes first and the GL context
        // last.
        bv::PathRegistry::Destroy();
        tree_.reset();
        bvtest::GLTest::TearDown();
    }

    std::unique_ptr<bvtest::DeviceTree> tree_;
};

TEST_F(MaterialInstanceTest, SameRecordTwiceIsOneEntryWithTwoReferences)
{
    Material m = MeshModelBuilder::MakeMaterial("Sail", "SailCloth");
    MaterialInstance mi;
    mi.AddMaterial(&m);
    // The same pointer added twice is one entry with two references, not two entries.
    mi.AddMaterial(&m);
    ASSERT_EQ(mi.GetMaterials().size(), 1u);
    EXPECT_EQ(mi.GetMaterials().front().references, 2u);
    const uint32_t texture = mi.GetTexture().GetTextureId();
    EXPECT_NE(texture, 0u);
    EXPECT_EQ(mi.GetTexture().GetWidth(), 2u);
    // RemoveMaterial returns 1 while a reference remains after the removal. The texture loaded for
    // the first reference stays the same id.
    EXPECT_EQ(mi.RemoveMaterial(&m), 1);
    EXPECT_EQ(mi.GetTexture().GetTextureId(), texture);
    EXPECT_EQ(mi.GetMaterial(), &m);
}

TEST_F(MaterialInstanceTest, NextRecordRepresentsWhenTheFirstGoes)
{
    Material first = MeshModelBuilder::MakeMaterial("Sail", "SailCloth");
    // The copy has its own address, so it becomes a separate entry even though its contents match;
    // entries are told apart by pointer.
    Material second = first;
    MaterialInstance mi;
    mi.AddMaterial(&first);
    mi.AddMaterial(&second);
    mi.AddMaterial(&first);
    // Entries in the order first added; the first record represents.
    ASSERT_EQ(mi.GetMaterials().size(), 2u);
    EXPECT_EQ(mi.GetMaterials().front().material, &first);
    EXPECT_EQ(mi.GetMaterials().back().material, &second);
    EXPECT_EQ(mi.GetMaterial(), &first);
    const uint32_t texture = mi.GetTexture().GetTextureId();
    // This traces first's count going from 2 to 1, where first still represents, and then to 0. At
    // 0 its entry is dropped and second takes over, keeping the same texture id.
    EXPECT_EQ(mi.RemoveMaterial(&first), 1);
    EXPECT_EQ(mi.GetMaterial(), &first) << "one reference left";
    EXPECT_EQ(mi.RemoveMaterial(&first), 1);
    EXPECT_EQ(mi.GetMaterial(), &second);
    EXPECT_EQ(mi.GetTexture().GetTextureId(), texture);
    // Removing a record that is not the representative keeps it.
    mi.AddMaterial(&first);
    EXPECT_EQ(mi.RemoveMaterial(&first), 1);
    EXPECT_EQ(mi.GetMaterial(), &second);
}

TEST_F(MaterialInstanceTest, LastRecordGoneFreesTheTexture)
{
    Material m = MeshModelBuilder::MakeMaterial("Sail", "SailCloth");
    Material stranger = MeshModelBuilder::MakeMaterial("Other");
    MaterialInstance mi;
    // Removing a record that is not held returns 0, whether the instance is empty or not.
    EXPECT_EQ(mi.RemoveMaterial(&stranger), 0);
    mi.AddMaterial(&m);
    EXPECT_EQ(mi.RemoveMaterial(&stranger), 0);
    EXPECT_EQ(mi.GetMaterials().size(), 1u);
    // Removing the last reference returns 0 and clears everything: no representative, texture id 0
    // and priority 0.
    EXPECT_EQ(mi.RemoveMaterial(&m), 0);
    EXPECT_EQ(mi.GetMaterial(), nullptr);
    EXPECT_EQ(mi.GetTexture().GetTextureId(), 0u);
    EXPECT_EQ(mi.GetPriority(), 0u);
    // Apply does nothing now: the colour stays as it was.
    glColor4x(0x1000, 0x2000, 0x3000, 0x4000);
    mi.Apply();
    GLfixed colour[4] = {};
    glGetFixedv(GL_CURRENT_COLOR, colour);
    // Only green is checked: raw 0x2000 is 0.125, and it survives because Apply returned without
    // setting a colour.
    EXPECT_EQ(colour[1], 0x2000);
}

TEST_F(MaterialInstanceTest, TextureComesFromTheTextureFolders)
{
    Material plain = MeshModelBuilder::MakeMaterial("Plain");
    Material missing = MeshModelBuilder::MakeMaterial("Lost", "NoSuchTexture");
    Material sail = MeshModelBuilder::MakeMaterial("Sail", "SailCloth");
    MaterialInstance a, b, c;
    a.AddMaterial(&plain);
    b.AddMaterial(&missing);
    c.AddMaterial(&sail);
    // A material with no texture name, or naming a file that does not exist, simply gets texture
    // id 0.
    EXPECT_EQ(a.GetTexture().GetTextureId(), 0u);
    EXPECT_EQ(b.GetTexture().GetTextureId(), 0u);
    ASSERT_NE(c.GetTexture().GetTextureId(), 0u);
    // The texels are the file's 4-4-4-4 words, widened by 17 per step.
    const PlainTextureBuilder sailFile = PlainTextureBuilder::Pattern(1, 2, 2, 5);
    const std::vector<bvtest::Rgba> texels = bvtest::ReadTexture(c.GetTexture().GetTextureId(), 2, 2);
    ASSERT_EQ(texels.size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        // Each texel is a little-endian two-byte word. Red is its top nibble and alpha its low
        // nibble, and × 17 maps 0–15 onto 0–255; for example, a nibble of 0xF gives 255.
        const uint32_t p = uint32_t(sailFile.pixels[2 * i]) | uint32_t(sailFile.pixels[2 * i + 1]) << 8;
        EXPECT_EQ(texels[i].r, ((p >> 12) & 15) * 17) << i;
        EXPECT_EQ(texels[i].a, (p & 15) * 17) << i;
    }
}

TEST_F(MaterialInstanceTest, PriorityOrdersOpaqueAlphaTestedAndBlended)
{
    // The rows fit priority = 1 + 2 × (1 − decal) + 4 × alphaTest + 8 × blend. For example, decal
    // 0, alphaTest 1 and blend 1 give 1 + 2 + 4 + 8 = 15. Blended materials come after
    // alpha-tested ones, those after opaque ones, and non-decal after decal within each group.
    const struct {
        uint8_t decal, alphaTest, blend;
        uint32_t priority;
    } table[] = {{1, 0, 0, 1},  {0, 0, 0, 3},  {1, 1, 0, 5},  {0, 1, 0, 7},
                 {1, 0, 1, 9},  {0, 0, 1, 11}, {1, 1, 1, 13}, {0, 1, 1, 15}};
    for (const auto& row : table) {
        SCOPED_TRACE(row.priority);
        Material m = MeshModelBuilder::MakeMaterial("M");
        m.decal = row.decal;
        m.alphaTest = row.alphaTest;
        m.blend = row.blend;
        MaterialInstance mi;
        mi.AddMaterial(&m);
        EXPECT_EQ(mi.GetPriority(), row.priority);
    }
}

TEST_F(MaterialInstanceTest, ApplySetsColoursAndAlwaysShininessEight)
{
    Material m = MeshModelBuilder::MakeMaterial("M");
    const Fixed ambient[4] = {Fixed(0.25), Fixed(0.5), Fixed(0.75), Fixed(1)};
    const Fixed diffuse[4] = {Fixed(0.5), Fixed(0.25), Fixed(0.125), Fixed(0.5)};
    const Fixed specular[4] = {Fixed(1), Fixed(0), Fixed(0.5), Fixed(1)};
    const Fixed emission[4] = {Fixed(0.0625), Fixed(0), Fixed(0), Fixed(1)};
    for (int i = 0; i < 4; ++i) {
        m.ambient[i] = ambient[i];
        m.diffuse[i] = diffuse[i];
        m.specular[i] = specular[i];
        m.emission[i] = emission[i];
    }
    // The record asks for 100, but the check below expects 8, because Apply ignores the record's
    // shininess.
    m.shininess = Fixed(100);
    MaterialInstance mi;
    mi.AddMaterial(&m);
    mi.Apply();
    GLfixed colour[4] = {};
    // Apply also sets the current colour to the diffuse colour, raw for raw.
    glGetFixedv(GL_CURRENT_COLOR, colour);
    const struct {
        GLenum which;
        const Fixed* expect;
    } table[] = {{GL_AMBIENT, ambient}, {GL_DIFFUSE, diffuse}, {GL_SPECULAR, specular}, {GL_EMISSION, emission}};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(colour[i], diffuse[i].raw) << i;
    for (const auto& row : table) {
        SCOPED_TRACE(row.which);
        // Both faces are checked, since Apply sets front and back alike.
        for (GLenum face : {GLenum(GL_FRONT), GLenum(GL_BACK)}) {
            GLfixed got[4] = {};
            glGetMaterialxv(face, row.which, got);
            for (int i = 0; i < 4; ++i)
                EXPECT_EQ(got[i], row.expect[i].raw) << i;
        }
    }
    GLfixed shininess = 0;
    glGetMaterialxv(GL_FRONT, GL_SHININESS, &shininess);
    // 0x80000 is 8 × 65536, which is 8 in 16.16.
    EXPECT_EQ(shininess, 0x80000);
}

}  // namespace
