#include "engine/3d/Camera3D.h"
#include "engine/foundation/HashString.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/DebugOverlay.h"
#include "engine/graphics/Font.h"
#include "engine/graphics/FontManager.h"
#include "engine/graphics/GLTexture.h"
#include "engine/graphics/ScreenManager.h"
#include "tests/support/FontBuilder.h"
#include "tests/support/FontFixture.h"

#include <GLES/gl.h>

#include <algorithm>
#include <cmath>
#include <string>

using bv::DebugOverlay;
using bv::Fixed;
using bv::Vector3;
using bvtest::FontBuilder;

namespace {

const Vector3 kWhite(Fixed(1), Fixed(1), Fixed(1));
const Vector3 kRed(Fixed(1), Fixed(0), Fixed(0));
const Vector3 kGreen(Fixed(0), Fixed(1), Fixed(0));
const Vector3 kBlue(Fixed(0), Fixed(0), Fixed(1));

class DebugOverlayTest : public bvtest::FontTest {
protected:
    void SetUp() override
    {
        bvtest::FontTest::SetUp();
        // The overlay's font: solid 6-wide glyphs, line height 24.
        FontBuilder b(24);
        for (uint16_t c = 33; c <= 126; ++c)
            b.Add(c, 6, 7, 1);
        b.Add(' ', 0, 4, 1);
        b.WriteTo(FontFolder(), "Debug", 7);
        bv::FontManager::Create();
        DebugOverlay::Create();
        m_overlay = DebugOverlay::sm_pInstance;
        ASSERT_NE(m_overlay, nullptr);
        ASSERT_NE(m_overlay->GetFont(), nullptr);
    }

    void DrawFrame()
    {
        bv::ScreenManager::Get()->SetActiveScreen(0);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        m_overlay->Draw();
    }

    DebugOverlay* m_overlay = nullptr;
};

TEST_F(DebugOverlayTest, CreateSetsUpTheWindowFontAndSurfaceOnce)
{
    EXPECT_EQ(m_overlay->GetSize(), bv::Vector2(Fixed(320), Fixed(240)));
    EXPECT_EQ(m_overlay->GetScreen(), bv::ScreenManager::GetMainScreen());
    EXPECT_EQ(m_overlay->GetTextSurface().GetWidth(), 320u);
    EXPECT_EQ(m_overlay->GetTextSurface().GetHeight(), 24u);
    EXPECT_EQ(m_overlay->GetTextSurface().GetCapacity(), 500u);
    EXPECT_EQ(m_overlay->GetFont()->GetHeight(), 24);
    const bv::Font* font = m_overlay->GetFont();
    EXPECT_EQ(bv::FontManager::sm_pInstance->FindRecord(font)->referenceCount, 1u);

    DebugOverlay::Create();
    m_overlay->Initialize();
    EXPECT_EQ(DebugOverlay::sm_pInstance, m_overlay);
    EXPECT_EQ(m_overlay->GetFont(), font);
    EXPECT_EQ(bv::FontManager::sm_pInstance->FindRecord(font)->referenceCount, 1u);

    EXPECT_STREQ(DebugOverlay::typeInfo.name, "DebugOverlay");
    EXPECT_EQ(DebugOverlay::typeInfo.parent, &bv::Window::typeInfo);
    EXPECT_EQ(m_overlay->GetTypeInfo(), &DebugOverlay::typeInfo);

    // Destroying the overlay gives the font back.
    DebugOverlay::Destroy();
    EXPECT_EQ(bv::FontManager::sm_pInstance->GetFontCount(), 0u);
}

TEST_F(DebugOverlayTest, StringsAreFormattedBoundedAndNeverEmpty)
{
    m_overlay->AddString(false, kWhite, "%s", "");
    m_overlay->AddString(false, kWhite, "T:%s [%ux%u]", "tex", 4u, 8u);
    m_overlay->AddString(true, kRed, "%s", std::string(700, 'x').c_str());
    const auto& s = m_overlay->GetScreenStrings();
    ASSERT_EQ(s.size(), 3u);
    EXPECT_EQ(s[0].text, "<null>");
    EXPECT_EQ(s[1].text, "T:tex [4x8]");
    EXPECT_EQ(s[2].text, std::string(511, 'x'));
    EXPECT_TRUE(s[2].persistent);
    EXPECT_EQ(s[2].colour, kRed);
    EXPECT_TRUE(s[0].active);
}

TEST_F(DebugOverlayTest, TheEleventhLineOfTwentyFourPixelsWrapsToTheTopAndOverdraws)
{
    // Strings of one solid glyph: line i covers x 0..5, y 24i..24i+23.
    for (int i = 0; i < 11; ++i)
        m_overlay->AddString(false, i == 10 ? kBlue : (i % 2 == 0 ? kRed : kGreen), "M");
    DrawFrame();
    const bvtest::Rgba top = bvtest::ReadPixel(2, 10);
    EXPECT_EQ(top.b, 255);
    EXPECT_EQ(top.r, 0);
    const bvtest::Rgba second = bvtest::ReadPixel(2, 24 + 10);
    EXPECT_EQ(second.g, 255);
    const bvtest::Rgba tenth = bvtest::ReadPixel(2, 9 * 24 + 10);
    EXPECT_EQ(tenth.g, 255);
    // One-frame strings are gone after the draw.
    EXPECT_TRUE(m_overlay->GetScreenStrings().empty());
}

TEST_F(DebugOverlayTest, TheBackingQuadDarkensWhatIsUnderTheText)
{
    bv::ScreenManager::Get()->SetActiveScreen(0);
    glClearColor(1, 1, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    ASSERT_EQ(bvtest::ReadPixel(14, 5).g, 255);
    // The blend function the windows drew with.
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    m_overlay->AddString(false, kRed, "MM");
    m_overlay->Draw();
    // "MM" measures 7 + 1 + 7 = 15: the quad spans x 0..15 (16 pixels).
    const bvtest::Rgba under = bvtest::ReadPixel(15, 5);
    EXPECT_NEAR(int(under.g), int(255 * 0.7), 4);
    EXPECT_EQ(bvtest::ReadPixel(16, 5).g, 255);
    EXPECT_EQ(bvtest::ReadPixel(15, 24).g, 255);
    EXPECT_EQ(bvtest::ReadPixel(2, 5).r, 255);
    EXPECT_EQ(bvtest::ReadPixel(2, 5).g, 0);
}

TEST_F(DebugOverlayTest, TheBackingQuadBlendsOnAFreshContext)
{
    // As on the assertion screen: nothing has drawn, so GL's blend function
    // is still its default, which would make the quad opaque.
    ASSERT_EQ(bvtest::GetInteger(GL_BLEND_SRC), GL_ONE);
    ASSERT_EQ(bvtest::GetInteger(GL_BLEND_DST), GL_ZERO);
    bv::ScreenManager::Get()->SetActiveScreen(0);
    glClearColor(1, 1, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    m_overlay->AddString(false, kRed, "MM");
    m_overlay->Draw();
    // 30% black over white, within one step of the 6-bit green channel.
    EXPECT_NEAR(int(bvtest::ReadPixel(15, 5).g), int(255 * 0.7), 4);
    EXPECT_EQ(bvtest::ReadPixel(16, 5).g, 255);
}

TEST_F(DebugOverlayTest, PersistentItemsSurviveDrawUntilTheirClear)
{
    m_overlay->AddLine(true, Vector3(Fixed(10), Fixed(100), Fixed(0)), Vector3(Fixed(200), Fixed(100), Fixed(0)),
                       nullptr, kGreen, 1);
    m_overlay->AddLine(false, Vector3(Fixed(10), Fixed(150), Fixed(0)), Vector3(Fixed(200), Fixed(150), Fixed(0)),
                       nullptr, kRed, 1);
    m_overlay->AddString(true, kWhite, "keep");
    m_overlay->AddString(false, kWhite, "once");
    m_overlay->AddPoint(true, Vector3(Fixed(300), Fixed(200), Fixed(0)), nullptr, kBlue, 3);

    // ClearPersistentStrings leaves one-frame strings in place.
    m_overlay->ClearPersistentStrings();
    ASSERT_EQ(m_overlay->GetScreenStrings().size(), 1u);
    EXPECT_EQ(m_overlay->GetScreenStrings()[0].text, "once");
    m_overlay->AddString(true, kWhite, "keep");

    DrawFrame();
    EXPECT_EQ(bvtest::ReadPixel(100, 100).g, 255);
    EXPECT_EQ(bvtest::ReadPixel(100, 150).r, 255);
    EXPECT_EQ(bvtest::ReadPixel(300, 200).b, 255);
    EXPECT_EQ(m_overlay->GetLines().size(), 1u);
    EXPECT_EQ(m_overlay->GetPoints().size(), 1u);
    ASSERT_EQ(m_overlay->GetScreenStrings().size(), 1u);
    EXPECT_EQ(m_overlay->GetScreenStrings()[0].text, "keep");

    // The one-frame line is drawn once only.
    DrawFrame();
    EXPECT_EQ(bvtest::ReadPixel(100, 100).g, 255);
    EXPECT_EQ(bvtest::ReadPixel(100, 150).r, 0);

    m_overlay->ClearPersistentGraphics();
    EXPECT_TRUE(m_overlay->GetLines().empty());
    EXPECT_TRUE(m_overlay->GetPoints().empty());
    EXPECT_EQ(m_overlay->GetScreenStrings().size(), 1u);
    DrawFrame();
    EXPECT_EQ(bvtest::ReadPixel(100, 100).g, 0);
}

TEST_F(DebugOverlayTest, RectanglesAndWorldStringsStoreTheirZAsZero)
{
    m_overlay->AddRect(false, Vector3(Fixed(10), Fixed(20), Fixed(5)), Vector3(Fixed(50), Fixed(60), Fixed(9)),
                       nullptr, kRed, 1);
    ASSERT_EQ(m_overlay->GetRects().size(), 1u);
    EXPECT_EQ(m_overlay->GetRects()[0].first, Vector3(Fixed(11), Fixed(21), Fixed(0)));
    EXPECT_EQ(m_overlay->GetRects()[0].second, Vector3(Fixed(50), Fixed(60), Fixed(9)));
    m_overlay->AddString(false, Vector3(Fixed(30), Fixed(40), Fixed(7)), nullptr, kGreen, "w%d", 1);
    ASSERT_EQ(m_overlay->GetWorldStrings().size(), 1u);
    EXPECT_EQ(m_overlay->GetWorldStrings()[0].position, Vector3(Fixed(30), Fixed(40), Fixed(0)));
    EXPECT_EQ(m_overlay->GetWorldStrings()[0].text, "w1");

    DrawFrame();
    // The outline at z 0, from (11, 21) to (50, 60); inside stays black.
    EXPECT_EQ(bvtest::ReadPixel(30, 21).r, 255);
    // (11.0 lies between two pixel columns.)
    EXPECT_EQ(std::max(bvtest::ReadPixel(10, 40).r, bvtest::ReadPixel(11, 40).r), 255);
    EXPECT_EQ(bvtest::ReadPixel(25, 50).r, 0);
    // The world string has no backing quad: its glyph at (30, 40).
    EXPECT_EQ(bvtest::ReadPixel(32, 45).g, 255);
    EXPECT_TRUE(m_overlay->GetRects().empty());
    EXPECT_TRUE(m_overlay->GetWorldStrings().empty());
}

TEST_F(DebugOverlayTest, ItemsSeenThroughA2DCameraAreShiftedByItsView)
{
    bv::Camera camera;
    // The view's top-left corner at world (100, 0).
    camera.SnapToPosition(Vector3(Fixed(260), Fixed(120), Fixed(0)));
    camera.Update(0);
    m_overlay->AddPoint(false, Vector3(Fixed(150), Fixed(50), Fixed(0)), &camera, kGreen, 3);
    m_overlay->AddString(false, Vector3(Fixed(200), Fixed(100), Fixed(0)), &camera, kRed, "M");
    DrawFrame();
    EXPECT_EQ(bvtest::ReadPixel(50, 50).g, 255);
    EXPECT_EQ(bvtest::ReadPixel(150, 50).g, 0);
    EXPECT_EQ(bvtest::ReadPixel(102, 110).r, 255);
    EXPECT_EQ(bvtest::ReadPixel(202, 110).r, 0);
    // The model-view matrix is back where it was.
    GLfixed m[16];
    glGetFixedv(GL_MODELVIEW_MATRIX, m);
    EXPECT_EQ(m[12], 0);
}

// The centre of the pixels whose channel is lit, counted from the top left,
// and how many there are.
struct Spot {
    long double x = -1, y = -1;
    int count = 0;
};

Spot FindLit(int channel, int left = 0, int top = 0, int right = 320, int bottom = 240)
{
    const std::vector<bvtest::Rgba> frame = bvtest::ReadFrameBuffer();
    Spot s;
    long double sx = 0, sy = 0;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x) {
            const bvtest::Rgba p = frame[size_t(y) * 320 + size_t(x)];
            const uint8_t v = channel == 0 ? p.r : (channel == 1 ? p.g : p.b);
            if (v > 128) {
                ++s.count;
                sx += x + 0.5L;
                sy += y + 0.5L;
            }
        }
    if (s.count > 0) {
        s.x = sx / s.count;
        s.y = sy / s.count;
    }
    return s;
}

// Where a point in front of an unturned camera at `eye` lands, from the
// perspective of a 45 x 45 degree view (screen 0 upright): pixels from the top left.
void Project(const Vector3& eye, long double wx, long double wy, long double wz, long double& px,
             long double& py)
{
    const long double cot = 1.0L / std::tan(22.5L * 3.14159265358979323846L / 180.0L);
    const long double ex = wx - eye.x.ToFloat(), ey = wy - eye.y.ToFloat(), ez = wz - eye.z.ToFloat();
    px = (cot * ex / -ez + 1) * 160;
    py = 240 - (cot * ey / -ez + 1) * 120;
}

TEST_F(DebugOverlayTest, ItemsSeenThroughA3DCameraLandWhereThePerspectivePutsThem)
{
    ASSERT_EQ(bv::ScreenManager::GetMainScreen()->m_orientation, 0u);
    bv::Camera3D camera;
    const Vector3 eye(Fixed(2), Fixed(1), Fixed(10));
    camera.SetPosition(eye);
    long double px, py;

    // A point straight ahead lands in the centre; one off the axis where the
    // perspective puts it, not where the overlay's own space would.
    m_overlay->AddPoint3D(false, Vector3(Fixed(2), Fixed(1), Fixed(0)), &camera, kGreen, 3);
    m_overlay->AddPoint3D(false, Vector3(Fixed(3), Fixed(2), Fixed(0)), &camera, kBlue, 3);
    ASSERT_EQ(m_overlay->GetPoints().size(), 2u);
    EXPECT_EQ(m_overlay->GetPoints()[0].camera3D, &camera);
    EXPECT_EQ(m_overlay->GetPoints()[0].camera, nullptr);
    DrawFrame();
    Spot g = FindLit(1);
    EXPECT_EQ(g.count, 9);
    EXPECT_NEAR(g.x, 160, 0.75L);
    EXPECT_NEAR(g.y, 120, 0.75L);
    Spot b = FindLit(2);
    Project(eye, 3, 2, 0, px, py);
    EXPECT_EQ(b.count, 9);
    EXPECT_NEAR(b.x, px, 0.75L);
    EXPECT_NEAR(b.y, py, 0.75L);

    // A line across the view at depth 0: from x 1 to x 3 at the camera's height.
    m_overlay->AddLine3D(false, Vector3(Fixed(1), Fixed(1), Fixed(0)), Vector3(Fixed(3), Fixed(1), Fixed(0)), &camera,
                         kRed, 1);
    DrawFrame();
    long double leftX, rightX;
    Project(eye, 1, 1, 0, leftX, py);
    Project(eye, 3, 1, 0, rightX, py);
    Spot r = FindLit(0);
    EXPECT_NEAR(r.y, py, 0.75L);
    EXPECT_NEAR(r.count, rightX - leftX, 1.5L);
    EXPECT_EQ(bvtest::ReadPixel(int(leftX) - 2, int(py)).r, 0);
    EXPECT_EQ(bvtest::ReadPixel(int(rightX) + 2, int(py)).r, 0);

    // A rectangle's outline is drawn at its first corner's z: given a second
    // corner nearer the camera, the outline still lies at depth 0. Stored
    // first corner: (1, 0, 0).
    m_overlay->AddRect3D(false, Vector3(Fixed(0), Fixed(-1), Fixed(4)), Vector3(Fixed(3), Fixed(2), Fixed(5)),
                         &camera, kGreen, 1);
    EXPECT_EQ(m_overlay->GetRects()[0].first, Vector3(Fixed(1), Fixed(0), Fixed(0)));
    EXPECT_EQ(m_overlay->GetRects()[0].camera3D, &camera);
    DrawFrame();
    long double x1, y1, x2, y2;
    Project(eye, 1, 0, 0, x1, y1);
    Project(eye, 3, 2, 0, x2, y2);
    g = FindLit(1);
    EXPECT_NEAR(g.x, (x1 + x2) / 2, 1.0L);
    EXPECT_NEAR(g.y, (y1 + y2) / 2, 1.0L);
    // Top and left edges lit, the inside dark.
    EXPECT_EQ(FindLit(1, int(x1) + 3, int(y2) - 1, int(x2) - 3, int(y2) + 2).count > 0, true);
    EXPECT_EQ(FindLit(1, int(x1) - 1, int(y2) + 3, int(x1) + 2, int(y1) - 3).count > 0, true);
    EXPECT_EQ(FindLit(1, int(x1) + 3, int(y2) + 3, int(x2) - 3, int(y1) - 3).count, 0);
    EXPECT_EQ(FindLit(1, 0, 0, 320, int(y2) - 3).count, 0);
}

TEST_F(DebugOverlayTest, A3DCameraIsUndoneAfterItsItem)
{
    // The overlay's own space after a draw with nothing placed in 3D.
    DrawFrame();
    GLfixed projection[16], modelView[16];
    glGetFixedv(GL_PROJECTION_MATRIX, projection);
    glGetFixedv(GL_MODELVIEW_MATRIX, modelView);

    bv::Camera3D camera;
    camera.SetPosition(Vector3(Fixed(0), Fixed(0), Fixed(10)));
    // Drawn in order: a 3D point, then a screen point and a 2D-camera line
    // that must see the overlay's own projection again.
    bv::Camera flat;
    flat.SnapToPosition(Vector3(Fixed(160), Fixed(120), Fixed(0)));
    flat.Update(0);
    m_overlay->AddPoint3D(true, Vector3(), &camera, kGreen, 3);
    m_overlay->AddPoint(true, Vector3(Fixed(20), Fixed(30), Fixed(0)), nullptr, kRed, 3);
    m_overlay->AddLine(true, Vector3(Fixed(10), Fixed(200), Fixed(0)), Vector3(Fixed(60), Fixed(200), Fixed(0)),
                       &flat, kBlue, 1);
    m_overlay->AddLine3D(true, Vector3(), Vector3(Fixed(1), Fixed(0), Fixed(0)), &camera, kGreen, 1);
    DrawFrame();
    EXPECT_EQ(bvtest::ReadPixel(160, 120).g, 255);
    EXPECT_EQ(bvtest::ReadPixel(20, 30).r, 255);
    EXPECT_EQ(bvtest::ReadPixel(30, 200).b, 255);

    GLfixed after[16];
    glGetFixedv(GL_PROJECTION_MATRIX, after);
    EXPECT_TRUE(std::equal(after, after + 16, projection));
    glGetFixedv(GL_MODELVIEW_MATRIX, after);
    EXPECT_TRUE(std::equal(after, after + 16, modelView));
    EXPECT_EQ(bvtest::GetInteger(GL_PROJECTION_STACK_DEPTH), 1);
    EXPECT_EQ(bvtest::GetInteger(GL_MODELVIEW_STACK_DEPTH), 1);
    EXPECT_EQ(bvtest::GetInteger(GL_MATRIX_MODE), GL_MODELVIEW);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(DebugOverlayTest, TextureAndFontListingsGoToTheOverlay)
{
    bv::GLTexture texture(bv::TextureFormat::eRGBA);
    texture.SetName("Listed");
    texture.Update(4, 8, bv::PixelFormat::eRGBA4444, nullptr);
    bv::GLTexture::DebugPrintTextures();
    bool found = false;
    for (const auto& s : m_overlay->GetScreenStrings()) {
        EXPECT_FALSE(s.persistent);
        EXPECT_EQ(s.colour, kWhite);
        found = found || s.text == "T:Listed [4x8] 0.00 MB";
    }
    EXPECT_TRUE(found);
    EXPECT_EQ(m_overlay->GetScreenStrings().size(), bv::GLTexture::m_list.size());

    DrawFrame();
    bv::FontManager::sm_pInstance->DebugPrintFonts();
    ASSERT_EQ(m_overlay->GetScreenStrings().size(), 1u);
    const std::string line = m_overlay->GetScreenStrings()[0].text;
    EXPECT_EQ(line.rfind("F:Debug s:7 p:0x", 0), 0u) << line;
    char tail[64];
    std::snprintf(tail, sizeof tail, " h:0x%x #:1", unsigned(bv::HashString("Debug_7")));
    EXPECT_NE(line.find(tail), std::string::npos) << line;
}

}  // namespace
