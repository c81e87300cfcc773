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
    // The overlay switches blending on but keeps the blend function the
    // windows drew with.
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
