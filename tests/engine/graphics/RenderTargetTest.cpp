/*
 * Checks how a RenderTarget tracks its dirty rectangle and moves pixels between the frame buffer
 * and a bound texture. The fixture tests bind a 512 x 256 RGB565 texture, draw a known pattern
 * over the 320 x 240 screen, and compare read-back texels against PatternAt through Pack. UnBind
 * is expected to copy only the invalidated area, grown to the rectangles listed per row, into the
 * texture. Bind with true is expected to draw the texture back over the screen.
 */
#include "engine/graphics/GLTexture.h"
#include "engine/graphics/Graphics2D.h"
#include "engine/graphics/RenderTarget.h"
#include "engine/graphics/ScreenManager.h"
#include "tests/support/GLFixture.h"

#include <GLES/gl.h>

using bv::Fixed;
using bv::GLTexture;
using bv::Rectangle;
using bv::RenderTarget;

namespace {

// Arguments are left, top, right, bottom, as the expected results below show.
Rectangle R(int l, int t, int r, int b) { return Rectangle(Fixed(l), Fixed(t), Fixed(r), Fixed(b)); }

TEST(RenderTargetDirtyRect, UnionIsClampedToTheScreen)
{
    RenderTarget target;
    EXPECT_EQ(target.GetDirtyRect(), R(0, 0, 0, 0));
    target.Invalidate(R(-10, -5, 50, 40));
    EXPECT_EQ(target.GetDirtyRect(), R(0, 0, 50, 40));
    // A new target reports an all-zero rectangle. This Invalidate joins (0, 0, 50, 40) with (300,
    // 200, 400, 300) into (0, 0, 400, 300), which is then cut to the 320 x 240 screen.
    target.Invalidate(R(300, 200, 400, 300));
    EXPECT_EQ(target.GetDirtyRect(), R(0, 0, 320, 240));
}

TEST(RenderTargetDirtyRect, AnEmptyRectangleIsReplacedNotJoined)
{
    RenderTarget target;
    target.Invalidate(R(5, 5, 5, 30));  // zero wide: still empty
    // Joining would give (5, 5, 110, 120). Because the first rectangle has no area, the second one
    // becomes the dirty rectangle on its own.
    target.Invalidate(R(100, 100, 110, 120));
    EXPECT_EQ(target.GetDirtyRect(), R(100, 100, 110, 120));
}

// Repacks an 8-bit read-back colour into an RGB565 word by keeping the top 5, 6 and 5 bits, so
// results compare directly with the words uploaded.
uint16_t Pack(const bvtest::Rgba& p) { return uint16_t(((p.r >> 3) << 11) | ((p.g >> 2) << 5) | (p.b >> 3)); }

// Frame-buffer pixel (x, y), GL rows from the bottom, gets the colour of
// pattern texel (x, y).
uint16_t PatternAt(int x, int y) { return uint16_t((x * 37 + y * 1021 + 1) | 1); }

class RenderTargetTest : public bvtest::DisplayTest {
protected:
    // Uploads PatternAt for every texel of a 512 x 256 texture and draws it one texel per pixel
    // from the frame buffer's bottom-left. Pixel (x, y) then shows texel (x, y), and the parts
    // beyond 320 x 240 fall off screen.
    void FillFrameBufferWithPattern()
    {
        std::vector<uint16_t> px(512 * 256);
        for (int y = 0; y < 256; ++y)
            for (int x = 0; x < 512; ++x)
                px[size_t(y) * 512 + x] = PatternAt(x, y);
        GLTexture pattern(bv::TextureFormat::eRGB);
        pattern.Update(512, 256, bv::PixelFormat::eRGB565, px.data());
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        // Bottom 0 and top 240 keep GL's upward rows; the arguments are 16.16 fixed raw words, the
        // format glOrthox takes.
        glOrthox(0, Fixed(320).raw, 0, Fixed(240).raw, Fixed(-1).raw, Fixed(1).raw);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        // Without this the quad could fail the depth test against whatever the depth buffer
        // already holds.
        glDisable(GL_DEPTH_TEST);
        bv::DrawTexture(pattern, bv::Vector3(Fixed(0), Fixed(0), Fixed(0)), bv::Vector3(Fixed(512), Fixed(256), Fixed(0)),
                        bv::Vector2(Fixed(0), Fixed(0)), bv::Vector2(Fixed(1), Fixed(1)));
        glDisable(GL_BLEND);
    }
};

// Drawing covers the whole screen but only the invalidated area is reported:
// exactly the copy rectangles change in the texture, each at the position it
// has in the frame buffer.
TEST_F(RenderTargetTest, UnBindCopiesTheRoundedRectanglesMovedOntoTheScreen)
{
    // Every texel starts as kMarker, so a texel keeps it only where UnBind copied nothing. The
    // expected ends reach past the areas: the 250-wide row expects columns 64 to 320, 256 columns
    // ending at the screen edge, and the 3 x 2 row expects 4 x 2.
    const uint16_t kMarker = 0x0821;
    const struct {
        const char* name;
        bool invalidate;
        Rectangle area;
        // Union of the expected copies (x0, y0, x1, y1), exclusive ends.
        int x0, y0, x1, y1;
    } table[] = {
        {"nothing invalidated", false, R(0, 0, 0, 0), 0, 0, 0, 0},
        {"100 x 150 at (10, 20)", true, R(10, 20, 110, 170), 10, 20, 138, 240},
        {"250 x 10 at (100, 0)", true, R(100, 0, 350, 10), 64, 0, 320, 16},
        {"small", true, R(40, 50, 43, 52), 40, 50, 44, 52},
        {"whole screen", true, R(-10, -5, 400, 300), 0, 0, 320, 240},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.name);
        bv::ScreenManager::Get()->SetActiveScreen(0);
        bv::ApplyOrthographicProjection(bv::ScreenManager::Get()->GetScreen(0), Fixed(0), Fixed(-1000));
        glLoadIdentity();
        GLTexture texture(bv::TextureFormat::eRGB);
        const std::vector<uint16_t> marker(512 * 256, kMarker);
        texture.Update(512, 256, bv::PixelFormat::eRGB565, marker.data());

        RenderTarget target;
        // Bind comes before drawing, so the whole-screen pattern is what UnBind finds in the frame
        // buffer.
        target.Bind(&texture, false);
        EXPECT_EQ(target.GetTarget(), &texture);
        FillFrameBufferWithPattern();
        if (row.invalidate)
            target.Invalidate(row.area);
        target.UnBind();
        EXPECT_EQ(target.GetTarget(), nullptr);
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));

        const std::vector<bvtest::Rgba> back = bvtest::ReadTexture(texture.GetTextureId(), 512, 256);
        ASSERT_EQ(back.size(), 512u * 256u);
        int wrong = 0;
        for (int y = 0; y < 256; ++y)
            for (int x = 0; x < 512; ++x) {
                const bool copied = x >= row.x0 && x < row.x1 && y >= row.y0 && y < row.y1;
                const uint16_t want = copied ? PatternAt(x, y) : kMarker;
                // Every mismatch is counted but only the first three are reported, which keeps a
                // broken copy from flooding the log.
                if (Pack(back[size_t(y) * 512 + x]) != want && wrong++ < 3)
                    ADD_FAILURE() << "texel " << x << "," << y;
            }
        EXPECT_EQ(wrong, 0);
    }
}

// Bind puts the texture's contents back on screen (texel for texel for a
// 512 x 256 texture) so a pass draws on top of what it drew before.
TEST_F(RenderTargetTest, BindRedrawsTheTextureOverTheScreen)
{
    bv::ScreenManager::Get()->SetActiveScreen(0);
    bv::ApplyOrthographicProjection(bv::ScreenManager::Get()->GetScreen(0), Fixed(0), Fixed(-1000));
    glLoadIdentity();
    std::vector<uint16_t> px(512 * 256);
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 512; ++x)
            px[size_t(y) * 512 + x] = PatternAt(x, y);
    GLTexture texture(bv::TextureFormat::eRGB);
    texture.Update(512, 256, bv::PixelFormat::eRGB565, px.data());
    // A black clear and a fresh depth buffer mean the probes can only show the pattern if Bind
    // drew the texture.
    glClearColor(0, 0, 0, 1);
    glClearDepthf(1.0f);
    glDepthFunc(GL_LEQUAL);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    RenderTarget target;
    target.Bind(&texture, true);
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    EXPECT_TRUE(glIsEnabled(GL_DITHER));
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
    // Frame-buffer GL row y shows texel row y.
    const int probes[][2] = {{0, 0}, {319, 0}, {5, 100}, {319, 239}};
    for (const auto& p : probes) {
        bvtest::Rgba c = {0, 0, 0, 0};
        // Reads one RGBA byte pixel at GL coordinates, origin bottom-left, so (319, 239) is the
        // top-right corner.
        glReadPixels(p[0], p[1], 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, &c);
        EXPECT_EQ(Pack(c), PatternAt(p[0], p[1])) << p[0] << "," << p[1];
    }
    target.UnBind();
}

}  // namespace
