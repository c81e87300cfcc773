#include "engine/graphics/GLTexture.h"
#include "engine/graphics/RenderStats.h"
#include "engine/graphics/ScreenManager.h"
#include "tests/support/GLFixture.h"

#include <GLES/gl.h>

#include <cstdlib>
#include <cstring>

using bv::GLTexture;
namespace PF = bv::PixelFormat;
namespace TF = bv::TextureFormat;

namespace {

class GLTextureTest : public bvtest::GLTest {
protected:
    void SetUp() override
    {
        bvtest::GLTest::SetUp();
        stat_num_textures = 0;
        stat_total_used_texture_memory = 0;
        stat_max_used_texture_memory = 0;
        stat_num_texture_binds = 0;
        GLTexture::UnBind();
    }
};

GLint BoundTexture()
{
    GLint name = -1;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &name);
    return name;
}

TEST(GLTextureRounding, PowersOfTwoStayAndOthersDoubleTheirTopBit)
{
    const struct {
        uint16_t in;
        uint32_t out;
    } table[] = {{0, 0},     {1, 1},       {2, 2},       {3, 4},         {100, 128}, {240, 256},
                 {320, 512}, {0x4000, 0x4000}, {0x4001, 0x8000}, {0x8000, 0x8000}, {0x8001, 0}, {0xFFFF, 0}};
    for (const auto& row : table) {
        SCOPED_TRACE(row.in);
        EXPECT_EQ(GLTexture::RoundUpToPowerOfTwo(row.in), row.out);
    }
}

TEST_F(GLTextureTest, StatisticsCountRoundedSizeTimesCountedBytes)
{
    const struct {
        uint32_t pixelFormat;
        uint16_t w, h;
        uint32_t bytes;
    } table[] = {
        {4, 320, 240, 512u * 256u * 1u}, {0, 320, 240, 512u * 256u * 4u}, {1, 100, 100, 128u * 128u * 2u},
        {3, 64, 64, 64u * 64u * 2u},     {7, 1, 1, 2u},                   {9, 3, 5, 4u * 8u * 2u},
        {2, 0x8001, 1, 0u},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.pixelFormat);
        stat_num_textures = 0;
        stat_total_used_texture_memory = 0;
        GLTexture t(TF::eRGBA);
        // Only the counting is under test: no pixels, and a huge width
        // would not be a valid GL image anyway.
        t.Update(row.w, row.h, PF::ePixelFormat(row.pixelFormat), nullptr);
        EXPECT_EQ(t.GetByteSize(), row.bytes);
        EXPECT_EQ(stat_total_used_texture_memory, row.bytes);
        EXPECT_EQ(stat_num_textures, row.bytes != 0 ? 1u : 0u);
        glGetError();
    }
}

TEST_F(GLTextureTest, ReuploadCountsOnceAndFreeThenUpdateIsLikeOneUpload)
{
    GLTexture t(TF::eRGBA);
    t.Update(320, 240, PF::eByte, nullptr);
    t.Update(16, 16, PF::eRGBA4444, nullptr);
    EXPECT_EQ(stat_num_textures, 1u);
    EXPECT_EQ(stat_total_used_texture_memory, 16u * 16u * 2u);
    EXPECT_EQ(stat_max_used_texture_memory, 512u * 256u);

    t.Free();
    EXPECT_EQ(t.GetTextureId(), 0u);
    EXPECT_EQ(t.GetWidth(), 0u);
    EXPECT_EQ(stat_num_textures, 0u);
    EXPECT_EQ(stat_total_used_texture_memory, 0u);
    t.Update(16, 16, PF::eRGBA4444, nullptr);
    EXPECT_NE(t.GetTextureId(), 0u);
    EXPECT_EQ(stat_num_textures, 1u);
    EXPECT_EQ(stat_total_used_texture_memory, 512u);

    {
        GLTexture second(TF::eRGB);
        second.Update(32, 32, PF::eRGB565, nullptr);
        EXPECT_EQ(stat_num_textures, 2u);
    }
    // Destruction frees.
    EXPECT_EQ(stat_num_textures, 1u);
    EXPECT_EQ(stat_total_used_texture_memory, 512u);
}

TEST_F(GLTextureTest, BindReachesGLOnlyWhenAnotherNameIsCachedButAlwaysCounts)
{
    GLTexture a(TF::eRGBA);
    a.Allocate();
    stat_num_texture_binds = 0;

    a.Bind();
    EXPECT_EQ(BoundTexture(), GLint(a.GetTextureId()));
    EXPECT_EQ(GLTexture::m_iBoundTexture, a.GetTextureId());
    // Behind the cache's back: the next Bind believes a is bound and makes no call.
    glBindTexture(GL_TEXTURE_2D, 0);
    a.Bind();
    EXPECT_EQ(BoundTexture(), 0);
    EXPECT_EQ(stat_num_texture_binds, 2u);

    GLTexture::UnBind();
    EXPECT_EQ(GLTexture::m_iBoundTexture, 0u);
    a.Bind();
    EXPECT_EQ(BoundTexture(), GLint(a.GetTextureId()));
    EXPECT_EQ(stat_num_texture_binds, 3u);
}

TEST_F(GLTextureTest, FreeingTheBoundTextureClearsTheCacheSoAReusedNameIsBound)
{
    GLTexture a(TF::eRGBA);
    a.Allocate();
    a.Bind();
    const uint32_t name = a.GetTextureId();
    a.Free();
    EXPECT_EQ(GLTexture::m_iBoundTexture, 0u);
    GLTexture b(TF::eRGBA);
    b.Allocate();
    (void)name;  // GL may hand the same name out again
    b.Bind();
    EXPECT_EQ(BoundTexture(), GLint(b.GetTextureId()));
}

TEST_F(GLTextureTest, ListHoldsEveryLiveTextureInConstructionOrder)
{
    const size_t before = GLTexture::m_list.size();
    {
        GLTexture a(TF::eAlpha);
        GLTexture b(TF::eRGB);
        ASSERT_EQ(GLTexture::m_list.size(), before + 2);
        EXPECT_EQ(GLTexture::m_list[before], &a);
        EXPECT_EQ(GLTexture::m_list[before + 1], &b);
        EXPECT_STREQ(a.m_name, "<null>");
        b.SetName("a_name_that_is_longer_than_sixty_three_characters_0123456789abcdefghij");
        EXPECT_EQ(std::strlen(b.m_name), 63u);
    }
    EXPECT_EQ(GLTexture::m_list.size(), before);
}

TEST_F(GLTextureTest, FormatTablesMapToGL)
{
    EXPECT_EQ(GLTexture::GLFormatOf(TF::eTextureFormat(0)), unsigned(GL_ALPHA));
    EXPECT_EQ(GLTexture::GLFormatOf(TF::eTextureFormat(1)), unsigned(GL_RGB));
    EXPECT_EQ(GLTexture::GLFormatOf(TF::eTextureFormat(2)), unsigned(GL_RGBA));
    EXPECT_EQ(GLTexture::GLFormatOf(TF::eTextureFormat(3)), unsigned(GL_LUMINANCE));
    EXPECT_EQ(GLTexture::GLFormatOf(TF::eTextureFormat(4)), unsigned(GL_LUMINANCE_ALPHA));
    EXPECT_EQ(GLTexture::GLFormatOf(TF::eTextureFormat(5)), unsigned(GL_RGBA));
    const uint32_t types[] = {GL_UNSIGNED_SHORT_4_4_4_4, GL_UNSIGNED_SHORT_4_4_4_4, GL_UNSIGNED_SHORT_5_5_5_1,
                              GL_UNSIGNED_SHORT_5_6_5,   GL_UNSIGNED_BYTE,          GL_UNSIGNED_BYTE,
                              GL_UNSIGNED_BYTE,          GL_UNSIGNED_BYTE,          GL_UNSIGNED_BYTE,
                              GL_UNSIGNED_SHORT_4_4_4_4};
    for (uint32_t pf = 0; pf < 10; ++pf) {
        SCOPED_TRACE(pf);
        EXPECT_EQ(GLTexture::GLTypeOf(PF::ePixelFormat(pf)), types[pf]);
    }
}

// Draws the texture over the whole viewport, blended over black, and reads
// the centre pixel.
bvtest::Rgba DrawnColour(const GLTexture& t)
{
    glViewport(0, 0, 320, 240);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    const GLfloat v[] = {-1, -1, 1, -1, -1, 1, 1, 1};
    const GLfloat uv[] = {0, 0, 1, 0, 0, 1, 1, 1};
    t.Bind();
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glColor4f(1, 1, 1, 1);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glVertexPointer(2, GL_FLOAT, 0, v);
    glTexCoordPointer(2, GL_FLOAT, 0, uv);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    glDisableClientState(GL_VERTEX_ARRAY);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_BLEND);
    GLTexture::UnBind();
    return bvtest::ReadPixel(160, 120);
}

// Every texture format with every pixel format uploads without a GL error
// (pairs a conformant driver rejects are converted) and samples as the pixel
// format's channels seen through the texture format.
TEST_F(GLTextureTest, EveryFormatPairUploadsAndSamplesItsChannels)
{
    // One pixel repeated: packed words whose channels differ, or bytes.
    const uint16_t packed = 0xF0F9;
    const uint8_t bytes[4] = {200, 100, 50, 153};
    for (uint32_t tf = 0; tf <= 4; ++tf) {
        for (uint32_t pf = 0; pf <= 9; ++pf) {
            SCOPED_TRACE(::testing::Message() << "texture format " << tf << " pixel format " << pf);
            GLTexture t{TF::eTextureFormat(tf)};
            const uint32_t type = GLTexture::GLTypeOf(PF::ePixelFormat(pf));
            // Source channels (0..1) of the pixel as its type stores them.
            float r, g, b, a;
            std::vector<uint8_t> data;
            if (type == GL_UNSIGNED_BYTE) {
                const int comps = tf == 1 ? 3 : tf == 2 || tf > 4 ? 4 : tf == 4 ? 2 : 1;
                for (int i = 0; i < 4; ++i)
                    data.insert(data.end(), bytes, bytes + comps);
                r = bytes[0] / 255.f;
                g = comps >= 3 ? bytes[1] / 255.f : r;
                b = comps >= 3 ? bytes[2] / 255.f : r;
                a = comps == 4 ? bytes[3] / 255.f : comps == 2 ? bytes[1] / 255.f : tf == 0 ? bytes[0] / 255.f : 1.f;
            } else {
                for (int i = 0; i < 4; ++i)
                    data.insert(data.end(), reinterpret_cast<const uint8_t*>(&packed),
                                reinterpret_cast<const uint8_t*>(&packed) + 2);
                if (type == GL_UNSIGNED_SHORT_4_4_4_4) {
                    r = ((packed >> 12) & 15) / 15.f;
                    g = ((packed >> 8) & 15) / 15.f;
                    b = ((packed >> 4) & 15) / 15.f;
                    a = (packed & 15) / 15.f;
                } else if (type == GL_UNSIGNED_SHORT_5_5_5_1) {
                    r = ((packed >> 11) & 31) / 31.f;
                    g = ((packed >> 6) & 31) / 31.f;
                    b = ((packed >> 1) & 31) / 31.f;
                    a = float(packed & 1);
                } else {
                    r = ((packed >> 11) & 31) / 31.f;
                    g = ((packed >> 5) & 63) / 63.f;
                    b = (packed & 31) / 31.f;
                    a = 1.f;
                }
            }
            glGetError();
            t.Update(2, 2, PF::ePixelFormat(pf), data.data());
            EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
            // What the texture format keeps of the channels.
            float er, eg, eb, ea;
            switch (tf) {
            case 0:
                er = eg = eb = 1.f;
                ea = a;
                break;
            case 1:
                er = r, eg = g, eb = b, ea = 1.f;
                break;
            case 3:
                er = eg = eb = r;
                ea = 1.f;
                break;
            case 4:
                er = eg = eb = r;
                ea = a;
                break;
            default:
                er = r, eg = g, eb = b, ea = a;
                break;
            }
            const bvtest::Rgba p = DrawnColour(t);
            // Blended over black into a 5-6-5 frame buffer: one step of 5 bits.
            EXPECT_NEAR(p.r, er * ea * 255.f, 9.f);
            EXPECT_NEAR(p.g, eg * ea * 255.f, 9.f);
            EXPECT_NEAR(p.b, eb * ea * 255.f, 9.f);
        }
    }
}

TEST_F(GLTextureTest, SubRegionReplacesOnlyItsRectangle)
{
    GLTexture t(TF::eRGB);
    std::vector<uint16_t> red(4 * 4, 0xF800);
    t.Update(4, 4, PF::eRGB565, red.data());
    const uint16_t blue[2] = {0x001F, 0x001F};
    t.UpdateSubRegion(1, 2, 2, 1, PF::eRGB565, blue);
    EXPECT_EQ(stat_num_textures, 1u);
    const std::vector<bvtest::Rgba> px = bvtest::ReadTexture(t.GetTextureId(), 4, 4);
    ASSERT_EQ(px.size(), 16u);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) {
            SCOPED_TRACE(::testing::Message() << x << "," << y);
            const bool inRect = y == 2 && (x == 1 || x == 2);
            EXPECT_EQ(px[size_t(y) * 4 + x].r, inRect ? 0 : 255);
            EXPECT_EQ(px[size_t(y) * 4 + x].b, inRect ? 255 : 0);
        }
}

TEST_F(GLTextureTest, OddWidthRowsAreReadTightlyPacked)
{
    GLTexture t(TF::eRGB);
    // 3 x 2 of 5-6-5: a 6-byte row that GL's default 4-byte alignment would skew.
    const uint16_t px[6] = {0xF800, 0x07E0, 0x001F, 0x001F, 0x07E0, 0xF800};
    t.Update(3, 2, PF::eRGB565, px);
    const std::vector<bvtest::Rgba> back = bvtest::ReadTexture(t.GetTextureId(), 3, 2);
    ASSERT_EQ(back.size(), 6u);
    EXPECT_EQ(back[3].b, 255);
    EXPECT_EQ(back[3].r, 0);
    EXPECT_EQ(back[5].r, 255);
}

// The display's own set-up, with no reset by a fixture: a texture bound on
// one display, still alive when the display is rebuilt, must not make a new
// texture with the same GL name skip its binds on the next display.
class GLTextureOnDisplay : public bvtest::DisplayTest {};

TEST_F(GLTextureOnDisplay, ANewDisplayForgetsTheBindCache)
{
    const uint16_t red = 0xF800;
    GLTexture old(TF::eRGB);
    old.Update(1, 1, PF::eRGB565, &red);
    old.Bind();
    ASSERT_EQ(GLTexture::m_iBoundTexture, old.GetTextureId());

    bv::ScreenManager::Destroy();
    bv::ScreenManager::Create();
    ASSERT_NE(bv::ScreenManager::Get(), nullptr);
    EXPECT_EQ(GLTexture::m_iBoundTexture, 0u);

    GLTexture fresh(TF::eRGB);
    fresh.Allocate();
    // A fresh context hands out the first name again: the case the cache got wrong.
    ASSERT_EQ(fresh.GetTextureId(), old.GetTextureId());
    fresh.Bind();
    EXPECT_EQ(BoundTexture(), GLint(fresh.GetTextureId()));
    // Allocate's own bind reached GL, so its filters were set on this texture
    // (GL's default would leave it incomplete: nothing drawn).
    GLint filter = 0;
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &filter);
    EXPECT_EQ(filter, GL_NEAREST);
}  // fresh goes first; old's delete then names nothing in this context

}  // namespace
