#include "engine/graphics/GLTexture.h"
#include "engine/graphics/Graphics2D.h"
#include "engine/graphics/RenderBuffer2D.h"
#include "engine/graphics/RenderStats.h"
#include "engine/graphics/Screen.h"
#include "engine/graphics/ScreenManager.h"
#include "engine/graphics/Window.h"
#include "tests/support/GLFixture.h"

#include <GLES/gl.h>

using bv::Fixed;
using bv::GLTexture;
using bv::RenderBuffer2D;

namespace {

class RenderBuffer2DTest : public bvtest::GLTest {
protected:
    void SetUp() override
    {
        bvtest::GLTest::SetUp();
        stat_num_draw = 0;
        stat_num_triangles = 0;
        stat_num_texture_binds = 0;
        GLTexture::UnBind();
    }
};

RenderBuffer2D::Vertex V(int x, int y, uint8_t r = 255, uint8_t g = 255, uint8_t b = 255)
{
    return {Fixed(x), Fixed(y), Fixed(0), Fixed(0), Fixed(0), r, g, b, 255};
}

// A 1 x 1 texture of one 5-6-5 colour.
void Solid(GLTexture& t, uint16_t colour) { t.Update(1, 1, bv::PixelFormat::eRGB565, &colour); }

// Two triangles covering (x0, y0)-(x1, y1).
void Quad(RenderBuffer2D& batch, int x0, int y0, int x1, int y1, uint8_t r = 255, uint8_t g = 255, uint8_t b = 255)
{
    batch.AddVertex(V(x0, y0, r, g, b));
    batch.AddVertex(V(x1, y0, r, g, b));
    batch.AddVertex(V(x0, y1, r, g, b));
    batch.AddVertex(V(x0, y1, r, g, b));
    batch.AddVertex(V(x1, y0, r, g, b));
    batch.AddVertex(V(x1, y1, r, g, b));
}

void ExpectStateOff()
{
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
    EXPECT_FALSE(glIsEnabled(GL_VERTEX_ARRAY));
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_COORD_ARRAY));
    EXPECT_FALSE(glIsEnabled(GL_COLOR_ARRAY));
}

void PixelProjection()
{
    glViewport(0, 0, 320, 240);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrthox(0, Fixed(320).raw, Fixed(240).raw, 0, Fixed(-1).raw, Fixed(1).raw);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

TEST_F(RenderBuffer2DTest, FlushingAnEmptyBatchDrawsNothing)
{
    RenderBuffer2D batch;
    GLTexture t(bv::TextureFormat::eRGB);
    batch.SetTexture(&t);
    batch.Flush();
    EXPECT_EQ(stat_num_draw, 0u);
    EXPECT_EQ(stat_num_texture_binds, 0u);
}

TEST_F(RenderBuffer2DTest, The340thVertexFlushesTheFirst339)
{
    RenderBuffer2D batch;
    for (int i = 0; i < 339; ++i)
        batch.AddVertex(V(i % 3, 0));
    EXPECT_EQ(stat_num_draw, 0u);
    EXPECT_EQ(batch.GetVertexCount(), 339u);
    batch.AddVertex(V(0, 0));
    EXPECT_EQ(stat_num_draw, 1u);
    EXPECT_EQ(stat_num_triangles, 113u);
    EXPECT_EQ(batch.GetVertexCount(), 1u);
}

TEST_F(RenderBuffer2DTest, TextureChangeFlushesWithTheOldTextureAndTheSameTextureNever)
{
    PixelProjection();
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    GLTexture red(bv::TextureFormat::eRGB);
    GLTexture green(bv::TextureFormat::eRGB);
    Solid(red, 0xF800);
    Solid(green, 0x07E0);

    RenderBuffer2D batch;
    batch.SetTexture(&red);
    Quad(batch, 0, 0, 160, 240);
    batch.SetTexture(&red);
    EXPECT_EQ(stat_num_draw, 0u);
    batch.SetTexture(&green);
    EXPECT_EQ(stat_num_draw, 1u);
    Quad(batch, 160, 0, 320, 240);
    EXPECT_EQ(batch.GetTexture(), &green);
    batch.Flush();
    EXPECT_EQ(stat_num_draw, 2u);
    EXPECT_EQ(stat_num_triangles, 4u);

    const bvtest::Rgba left = bvtest::ReadPixel(80, 120);
    const bvtest::Rgba right = bvtest::ReadPixel(240, 120);
    EXPECT_EQ(left.r, 255);
    EXPECT_EQ(left.g, 0);
    EXPECT_EQ(right.r, 0);
    EXPECT_EQ(right.g, 255);
}

TEST_F(RenderBuffer2DTest, VertexColoursModulateAndFlushLeavesBlendTextureOffColourWhite)
{
    PixelProjection();
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    GLTexture white(bv::TextureFormat::eRGB);
    Solid(white, 0xFFFF);
    glColor4x(0, 0, 0, 0);
    RenderBuffer2D batch;
    batch.SetTexture(&white);
    Quad(batch, 0, 0, 320, 240, 0, 0, 255);
    batch.Flush();
    const bvtest::Rgba p = bvtest::ReadPixel(10, 10);
    EXPECT_EQ(p.b, 255);
    EXPECT_EQ(p.r, 0);

    ExpectStateOff();
    GLfixed colour[4] = {};
    glGetFixedv(GL_CURRENT_COLOR, colour);
    for (GLfixed c : colour)
        EXPECT_EQ(c, Fixed::kOne);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

// A run longer than the batch draws in 113-triangle parts that keep the GL
// state on between them; every part lands, and the closing Flush switches
// everything off.
TEST_F(RenderBuffer2DTest, ARunLongerThanTheBatchDrawsEveryPartAndEndsWithTheStateOff)
{
    PixelProjection();
    GLTexture white(bv::TextureFormat::eRGB);
    Solid(white, 0xFFFF);
    // 2 x 56.5 quads fill two batches exactly; one quad per 4 x 4 cell.
    for (int quads : {113, 120}) {
        SCOPED_TRACE(quads);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        stat_num_draw = 0;
        RenderBuffer2D batch;
        batch.SetTexture(&white);
        for (int i = 0; i < quads; ++i)
            Quad(batch, (i % 80) * 4, (i / 80) * 4, (i % 80) * 4 + 4, (i / 80) * 4 + 4);
        const uint32_t parts = quads == 113 ? 1u : 2u;
        EXPECT_EQ(stat_num_draw, parts);
        batch.Flush();
        EXPECT_EQ(stat_num_draw, parts + 1u);
        for (int i = 0; i < quads; ++i)
            ASSERT_EQ(bvtest::ReadPixel((i % 80) * 4 + 2, (i / 80) * 4 + 2).r, 255) << "quad " << i;
        EXPECT_EQ(bvtest::ReadPixel(318, 10).r, 0);
        ExpectStateOff();
    }
}

// One batch overflowing leaves the state on; another batch's Flush, even an
// empty one, switches it off; the first batch must switch it on again for its
// next part.
TEST_F(RenderBuffer2DTest, AnotherBatchsFlushBetweenPartsDoesNotLoseTheNextPart)
{
    PixelProjection();
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    GLTexture white(bv::TextureFormat::eRGB);
    Solid(white, 0xFFFF);
    RenderBuffer2D a;
    RenderBuffer2D b;
    a.SetTexture(&white);
    b.SetTexture(&white);
    for (int i = 0; i < 57; ++i)
        Quad(a, 0, 0, 4, 4);  // overflows in the last quad
    EXPECT_EQ(stat_num_draw, 1u);
    RenderBuffer2D empty;
    empty.Flush();
    EXPECT_EQ(stat_num_draw, 1u);
    ExpectStateOff();
    Quad(b, 100, 0, 104, 4);
    b.Flush();
    ExpectStateOff();
    Quad(a, 200, 0, 204, 4);
    a.Flush();
    EXPECT_EQ(bvtest::ReadPixel(102, 2).r, 255);
    EXPECT_EQ(bvtest::ReadPixel(202, 2).r, 255);
    ExpectStateOff();
}

class ProjectionTest : public bvtest::DisplayTest {};

// The device pixel (top-left origin) where virtual (0, 0) lands in each
// orientation.
const struct {
    uint32_t orientation;
    int x, y;
} kOriginCorner[] = {{0, 0, 0}, {1, 319, 0}, {2, 0, 239}, {3, 319, 239}};

// Draws a 4 x 4 red quad from (x, y) under the current projection on black.
void DrawMarker(GLTexture& white, int x, int y)
{
    glLoadIdentity();
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    RenderBuffer2D batch;
    batch.SetTexture(&white);
    Quad(batch, x, y, x + 4, y + 4, 255, 0, 0);
    batch.Flush();
}


// A 4 x 4 red marker at virtual (0, 0) lands in the device corner that the
// screen's own touch mapping takes back to virtual (0, 0).
TEST_F(ProjectionTest, VirtualOriginLandsInTheCornerTouchMapsBackToIt)
{
    bv::Screen& screen = *bv::ScreenManager::Get()->GetScreen(0);
    GLTexture white(bv::TextureFormat::eRGB);
    Solid(white, 0xFFFF);
    for (const auto& row : kOriginCorner) {
        SCOPED_TRACE(row.orientation);
        screen.m_orientation = row.orientation;
        bv::ScreenManager::Get()->SetActiveScreen(0);
        bv::ApplyOrthographicProjection(&screen, Fixed(0), Fixed(-1000));
        DrawMarker(white, 0, 0);

        const bvtest::Rgba hit = bvtest::ReadPixel(row.x, row.y);
        EXPECT_EQ(hit.r, 255);
        // The three other corners stay black.
        const int corners[4][2] = {{0, 0}, {319, 0}, {0, 239}, {319, 239}};
        for (const auto& c : corners) {
            if (c[0] != row.x || c[1] != row.y) {
                EXPECT_EQ(bvtest::ReadPixel(c[0], c[1]).r, 0) << c[0] << "," << c[1];
            }
        }
        const bv::Vector2 back = screen.GetVirtualPixelFromDevicePixel(Fixed(row.x), Fixed(row.y));
        EXPECT_EQ(back.x, Fixed(0));
        EXPECT_EQ(back.y, Fixed(0));
    }
}

struct PlainWindow : bv::Window {
    void Draw() override {}
    void CentreOrigin() { m_centredOrigin = true; }
};

// A window sized from screen 0 gets the screen's own projection in every
// orientation: its (0, 0) lands where the screen's does. With its origin
// centred, (0, 0) is the middle of the display; without a screen it is
// upright.
// A batch that overflowed on one display left its state on there; the next
// display starts with everything off, and a batch drawing on it must switch
// the state on rather than trust the old display's.
TEST_F(ProjectionTest, ANewDisplayStartsTheBatchesWithTheStateOff)
{
    {
        GLTexture white(bv::TextureFormat::eRGB);
        Solid(white, 0xFFFF);
        RenderBuffer2D batch;
        batch.SetTexture(&white);
        for (int i = 0; i < 57; ++i)
            Quad(batch, 0, 0, 4, 4);
        ASSERT_TRUE(glIsEnabled(GL_VERTEX_ARRAY));
    }
    bv::ScreenManager::Destroy();
    bv::ScreenManager::Create();
    bv::Screen& screen = *bv::ScreenManager::Get()->GetScreen(0);
    bv::ScreenManager::Get()->SetActiveScreen(0);
    bv::ApplyOrthographicProjection(&screen, Fixed(0), Fixed(-1000));
    glLoadIdentity();
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    // No texture, so no SetTexture flush comes first: the draw itself must
    // switch the arrays on (texturing with no texture leaves the vertex colour).
    RenderBuffer2D batch;
    Quad(batch, 10, 10, 14, 14, 255, 0, 0);
    batch.Flush();
    EXPECT_EQ(bvtest::ReadPixel(12, 12).r, 255);
}

TEST_F(ProjectionTest, WindowProjectionMatchesTheScreensAndCentresItsOrigin)
{
    bv::Screen& screen = *bv::ScreenManager::Get()->GetScreen(0);
    GLTexture white(bv::TextureFormat::eRGB);
    Solid(white, 0xFFFF);
    PlainWindow window;
    window.SetScreen(&screen);
    for (const auto& row : kOriginCorner) {
        SCOPED_TRACE(row.orientation);
        screen.m_orientation = row.orientation;
        bv::ScreenManager::Get()->SetActiveScreen(0);
        bv::ApplyOrthographicProjection(&window, Fixed(0), Fixed(-1000));
        DrawMarker(white, 0, 0);
        EXPECT_EQ(bvtest::ReadPixel(row.x, row.y).r, 255);
        EXPECT_EQ(bvtest::ReadPixel(319 - row.x, 239 - row.y).r, 0);
        // The far corner of the window is the opposite corner of the display.
        const bool sideways = row.orientation == 1 || row.orientation == 2;
        DrawMarker(white, (sideways ? 240 : 320) - 4, (sideways ? 320 : 240) - 4);
        EXPECT_EQ(bvtest::ReadPixel(319 - row.x, 239 - row.y).r, 255);
        EXPECT_EQ(bvtest::ReadPixel(row.x, row.y).r, 0);
    }

    screen.m_orientation = 0;
    window.CentreOrigin();
    bv::ApplyOrthographicProjection(&window, Fixed(0), Fixed(-1000));
    DrawMarker(white, 0, 0);
    // (0, 0) to (4, 4) covers device pixels 160 to 163, 120 to 123.
    EXPECT_EQ(bvtest::ReadPixel(160, 120).r, 255);
    EXPECT_EQ(bvtest::ReadPixel(163, 123).r, 255);
    EXPECT_EQ(bvtest::ReadPixel(159, 119).r, 0);
    EXPECT_EQ(bvtest::ReadPixel(164, 124).r, 0);

    PlainWindow unplaced;
    unplaced.SetSize(bv::Vector2(Fixed(320), Fixed(240)));
    screen.m_orientation = 1;
    bv::ApplyOrthographicProjection(&unplaced, Fixed(0), Fixed(-1000));
    DrawMarker(white, 0, 0);
    EXPECT_EQ(bvtest::ReadPixel(0, 0).r, 255);
}

// A texture whose texel (x, y) has a colour of its own, 5-6-5.
std::vector<uint16_t> Pattern(int w, int h)
{
    std::vector<uint16_t> px(size_t(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            px[size_t(y) * w + x] = uint16_t((x * 37 + y * 1021 + 1) | 0x0001);
    return px;
}

uint16_t Pack(const bvtest::Rgba& p) { return uint16_t(((p.r >> 3) << 11) | ((p.g >> 2) << 5) | (p.b >> 3)); }

class CopyTextureTest : public bvtest::DisplayTest {};

// The copy quad spans screen rows -16 to h - 16, last texture row on top, and
// the frame buffer is copied back row for row, so a 256-row
// texture comes back texel for texel, and a shorter one of h rows comes back
// shifted down by 256 - h rows, with the cleared frame buffer above it. Only
// the screen-sized part (columns below 320, rows below 240) is copied.
TEST_F(CopyTextureTest, CopiesTheScreenSizedPartThroughTheFrameBuffer)
{
    const struct {
        int w, h;
    } table[] = {{512, 256}, {256, 240}, {128, 64}, {64, 256}};
    const uint16_t kMarker = 0x0821;
    for (const auto& row : table) {
        SCOPED_TRACE(::testing::Message() << row.w << "x" << row.h);
        bv::Screen& screen = *bv::ScreenManager::Get()->GetScreen(0);
        bv::ScreenManager::Get()->SetActiveScreen(0);
        bv::ApplyOrthographicProjection(&screen, Fixed(0), Fixed(-1000));
        glLoadIdentity();
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        GLTexture source(bv::TextureFormat::eRGB);
        const std::vector<uint16_t> pattern = Pattern(row.w, row.h);
        source.Update(uint16_t(row.w), uint16_t(row.h), bv::PixelFormat::eRGB565, pattern.data());
        GLTexture dest(bv::TextureFormat::eRGB);
        const std::vector<uint16_t> marker(size_t(row.w) * row.h, kMarker);
        dest.Update(uint16_t(row.w), uint16_t(row.h), bv::PixelFormat::eRGB565, marker.data());

        bv::CopyTexture(source, dest);
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
        const std::vector<bvtest::Rgba> back = bvtest::ReadTexture(dest.GetTextureId(), row.w, row.h);
        ASSERT_EQ(back.size(), pattern.size());
        const int shift = 256 - row.h;
        int wrong = 0;
        for (int y = 0; y < row.h; ++y)
            for (int x = 0; x < row.w; ++x) {
                uint16_t want = kMarker;
                if (x < 320 && y < 240)
                    want = y - shift >= 0 ? pattern[size_t(y - shift) * row.w + x] : 0;
                if (Pack(back[size_t(y) * row.w + x]) != want && wrong++ < 5)
                    ADD_FAILURE() << "texel " << x << "," << y;
            }
        EXPECT_EQ(wrong, 0);
    }
}

TEST_F(CopyTextureTest, DestinationOfAnotherSizeIsReallocatedAs565)
{
    GLTexture source(bv::TextureFormat::eRGB);
    const std::vector<uint16_t> pattern = Pattern(64, 32);
    source.Update(64, 32, bv::PixelFormat::eRGB565, pattern.data());
    GLTexture dest(bv::TextureFormat::eRGBA);
    bv::CopyTexture(source, dest);
    EXPECT_EQ(dest.GetWidth(), 64);
    EXPECT_EQ(dest.GetHeight(), 32);
    EXPECT_EQ(dest.GetByteSize(), 64u * 32u * 2u);
    // An RGBA texture given 5-6-5 words is stored as RGB, so the RGB frame
    // buffer can be copied into it.
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(CopyTextureTest, CaptureScreenReadsTheAreaFromTheBottomUp)
{
    glEnable(GL_SCISSOR_TEST);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    // Screen pixel (12, 21) red: GL row 240 - 1 - 21.
    glScissor(12, 240 - 1 - 21, 1, 1);
    glClearColor(1, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
    const bv::Screen& screen = *bv::ScreenManager::Get()->GetScreen(0);
    std::vector<unsigned char> px(4 * 4 * 4, 7);
    bv::CaptureScreen(screen, bv::Rectangle(Fixed(10), Fixed(20), Fixed(14), Fixed(24)), px.data());
    // Rows come bottom first: screen row 21 is the third of rows 23, 22, 21, 20.
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col) {
            const bool red = row == 2 && col == 2;
            EXPECT_EQ(px[size_t(row * 4 + col) * 4], red ? 255 : 0) << row << "," << col;
        }
}

}  // namespace
