// One frame of a window with text runs and debug-overlay items, captured at
// the device's swap as PNG and compared exactly with tests/data's golden
// image (llvmpipe with one thread draws the same bits every time).
//
// To regenerate the golden image after an intended change of the drawing,
// run tests/data/TextAndOverlayFrame.regen.sh from the source folder: that
// run writes the image and fails, by design.

#include "engine/graphics/Camera.h"
#include "engine/graphics/DebugOverlay.h"
#include "engine/graphics/Font.h"
#include "engine/graphics/FontManager.h"
#include "engine/graphics/ScreenManager.h"
#include "engine/graphics/TextSurface.h"
#include "engine/graphics/Window.h"
#include "engine/graphics/WindowManager.h"
#include "tests/support/FontBuilder.h"
#include "tests/support/FontFixture.h"
#include "tests/support/FrameCapture.h"
#include "tests/support/TempDir.h"

#include <GLES/gl.h>

#include <cstdlib>
#include <string>

#include <unistd.h>

using bv::Fixed;
using bv::Vector3;

namespace {

// Relative to the source folder. It is joined to BV_SOURCE_DIR, so the build folder may lie
// anywhere, and the regenerating run writes to the same path it compares with.
const char* const kGolden = "tests/data/TextAndOverlayFrame.png";

// Four coloured panels behind the text.
class Backdrop : public bv::Window {
public:
    // Each panel is two triangles, six x,y vertices covering a quarter of the 320 by 240 frame.
    // Draw i takes vertices i*6 to i*6+5 in colour i. Texturing and the texture-coordinate array
    // are turned off so earlier texture state does not apply to these flat panels. Buffer 0 is
    // bound so the vertex pointer reads the local array rather than an offset into a bound buffer.
    void Draw() override
    {
        const GLshort quads[] = {0,   0,   160, 0,   0,   120, 0,   120, 160, 0,   160, 120,
                                 160, 0,   320, 0,   160, 120, 160, 120, 320, 0,   320, 120,
                                 0,   120, 160, 120, 0,   240, 0,   240, 160, 120, 160, 240,
                                 160, 120, 320, 120, 160, 240, 160, 240, 320, 120, 320, 240};
        const GLfixed colours[4][3] = {{0x3333, 0x6666, 0x9999}, {0x9999, 0x3333, 0x3333},
                                       {0x2222, 0x8888, 0x4444}, {0xCCCC, 0xCCCC, 0xCCCC}};
        glDisable(GL_TEXTURE_2D);
        glDisableClientState(GL_TEXTURE_COORD_ARRAY);
        glEnableClientState(GL_VERTEX_ARRAY);
        glBindBuffer(GL_ARRAY_BUFFER, 0);
        glVertexPointer(2, GL_SHORT, 0, quads);
        for (int i = 0; i < 4; ++i) {
            // Alpha is kOne, so each panel is opaque.
            glColor4x(colours[i][0], colours[i][1], colours[i][2], Fixed::kOne);
            glDrawArrays(GL_TRIANGLES, i * 6, 6);
        }
    }
};

// Lets the window manager draw a TextSurface as one of its windows. It keeps only a reference, so
// the surface must outlive it. In the test the surface is declared first, so it is destroyed after
// the window.
class TextWindow : public bv::Window {
public:
    explicit TextWindow(bv::TextSurface& surface) : m_surface(surface) {}
    void Draw() override { m_surface.Draw(); }

private:
    bv::TextSurface& m_surface;
};

// Folder of the running test binary, read from the /proc/self/exe link, so the actual and
// difference images land beside it whatever the working folder is. readlink does not end its text
// with a zero, hence the spare byte and the explicit terminator. A failed read gives the working
// folder ".".
std::string BuildFolder()
{
    char path[4096];
    const ssize_t n = ::readlink("/proc/self/exe", path, sizeof path - 1);
    if (n <= 0)
        return ".";
    path[n] = '\0';
    const std::string exe(path);
    return exe.substr(0, exe.rfind('/'));
}

class TextFrameGoldenTest : public bvtest::FontTest {
protected:
    // Both fonts are written into the fixture's font folder before FontManager is created and
    // asked for them. KeepPresentedFrames is turned on before any swap, so the later swap's frame
    // is kept for LastPresentedFrame.
    void SetUp() override
    {
        bvtest::FontTest::SetUp();
        bvtest::FontBuilder text(12);
        text.AddAscii(7, 8, 1, 4);
        text.WriteTo(FontFolder(), "QVCurry", 12);
        bvtest::FontBuilder debug(10);
        debug.AddAscii(5, 6, 0, 3);
        debug.WriteTo(FontFolder(), "Debug", 7);
        bv::WindowManager::Create();
        bv::FontManager::Create();
        bv::DebugOverlay::Create();
        device::KeepPresentedFrames(true);
    }
};

TEST_F(TextFrameGoldenTest, TextAndOverlayItemsOverAWindowMatchTheGoldenImage)
{
    bv::Font* font = bv::FontManager::sm_pInstance->GetFont("QVCurry", 12);
    // Stops with a clear failure when the font did not load, instead of a pixel mismatch later.
    ASSERT_TRUE(font->IsLoaded());

    bv::TextSurface surface;
    surface.Initialise(320, 240, 200);
    bv::TextProperties p;
    p.colour = Vector3(Fixed(1), Fixed(1), Fixed(0));
    p.alpha = Fixed(1);
    p.shadowColour = Vector3(Fixed(0), Fixed(0), Fixed(0));
    p.shadowAlpha = Fixed(0.75);
    p.shadowOffsetX = 2;
    p.shadowOffsetY = 2;
    p.shadow = 1;
    // As the TextSurface tests show, 2 centres the text in its rectangle on both axes and 1 sets
    // it against the right and bottom edges. The second rectangle ends at 316 by 236, so that text
    // sits four pixels in from the frame's corner.
    p.hAlign = 2;
    p.vAlign = 2;
    surface.DrawText("Ahoy, 123 doubloons!", font, bv::Rectangle(Fixed(0), Fixed(0), Fixed(320), Fixed(240)), p);
    p.shadow = 0;
    p.hAlign = 1;
    p.vAlign = 1;
    p.colour = Vector3(Fixed(1), Fixed(1), Fixed(1));
    p.alpha = Fixed(0.5);
    surface.DrawText("right, bottom", font, bv::Rectangle(Fixed(0), Fixed(0), Fixed(316), Fixed(236)), p);
    // Moves the whole surface after its runs are queued. The TextSurface shadow case shows such
    // fractions being cut to whole pixels when drawn.
    surface.SetPosition(Vector3(Fixed(0.5), Fixed(-0.5), Fixed(0)));

    Backdrop backdrop;
    TextWindow window(surface);
    // The backdrop is opened before the text window. The golden image holds the result of this
    // order, so swapping these calls can change the frame.
    bv::WindowManager::sm_pInstance->OpenWindow(&backdrop, false);
    bv::WindowManager::sm_pInstance->OpenWindow(&window, false);
    backdrop.SetScreen(bv::ScreenManager::GetMainScreen());
    window.SetScreen(bv::ScreenManager::GetMainScreen());

    bv::Camera camera;
    // Update runs once with zero elapsed time after the snap, before any overlay item that takes
    // this camera is added. The line and the point pass nullptr instead.
    camera.SnapToPosition(Vector3(Fixed(180), Fixed(130), Fixed(0)));
    camera.Update(0);
    bv::DebugOverlay* overlay = bv::DebugOverlay::sm_pInstance;
    overlay->AddString(false, Vector3(Fixed(1), Fixed(1), Fixed(1)), "FPS: %d", 30);
    overlay->AddString(true, Vector3(Fixed(0), Fixed(1), Fixed(0)), "S: %s [c:%u p:%u]", "MUS_Theme", 1u, 5u);
    overlay->AddString(false, Vector3(Fixed(60), Fixed(190), Fixed(0)), &camera, Vector3(Fixed(1), Fixed(0.5), Fixed(0)),
                       "world");
    overlay->AddLine(false, Vector3(Fixed(10), Fixed(200), Fixed(0)), Vector3(Fixed(300), Fixed(150), Fixed(0)), nullptr,
                     Vector3(Fixed(0), Fixed(1), Fixed(1)), 1);
    overlay->AddRect(false, Vector3(Fixed(200), Fixed(20), Fixed(0)), Vector3(Fixed(300), Fixed(80), Fixed(0)), &camera,
                     Vector3(Fixed(1), Fixed(0), Fixed(1)), 1);
    overlay->AddPoint(false, Vector3(Fixed(250), Fixed(100), Fixed(0)), nullptr, Vector3(Fixed(1), Fixed(1), Fixed(1)), 4);

    // Clear, then the windows, then the overlay over them, then the swap, which is where the frame
    // is kept for the comparison.
    bv::WindowManager::sm_pInstance->Clear();
    bv::WindowManager::sm_pInstance->Draw();
    overlay->Draw();
    bv::ScreenManager::Get()->SwapBuffers(0);

    // The windows are closed and the font released before any ASSERT below can return early, so
    // the managers hold no pointers to these locals when they go out of scope.
    bv::WindowManager::sm_pInstance->CloseWindow(&window);
    bv::WindowManager::sm_pInstance->CloseWindow(&backdrop);
    bv::FontManager::sm_pInstance->ReleaseFont(font);

    device::Frame frame;
    ASSERT_TRUE(device::LastPresentedFrame(frame));
    const std::string golden = std::string(BV_SOURCE_DIR) + "/" + kGolden;
    // The run that rewrites the golden image fails, so a variable left set
    // cannot turn the comparison into a pass.
    if (std::getenv("BV_REGENERATE_GOLDEN") != nullptr) {
        // ASSERT, so a failed write stops here rather than going on to report that the image was
        // written.
        ASSERT_TRUE(device::WriteFramePng(frame, golden));
        FAIL() << "wrote " << golden << " as BV_REGENERATE_GOLDEN asks, instead of comparing with it; look at it, "
               << "then run again without the variable";
    }

    // Beside the test binary, never in the source folder, so a failing run leaves the golden image
    // untouched.
    const std::string actualPath = BuildFolder() + "/TextAndOverlayFrame.actual.png";
    const std::string diffPath = BuildFolder() + "/TextAndOverlayFrame.diff.png";
    ASSERT_TRUE(device::WriteFramePng(frame, actualPath));
    bvtest::DecodedPng expected;
    bvtest::DecodedPng actual;
    ASSERT_TRUE(bvtest::DecodePng(golden, expected)) << "cannot read " << golden;
    ASSERT_TRUE(bvtest::DecodePng(actualPath, actual));
    // The pixel loop below indexes both buffers by the actual size, so a size mismatch must stop
    // the test first.
    ASSERT_EQ(expected.width, actual.width);
    ASSERT_EQ(expected.height, actual.height);

    // The difference: matching pixels dimmed to a quarter, others red.
    device::Frame diff = frame;
    // Golden and fresh frame are compared as decoded PNGs, both having gone through the same
    // encoding. The diff image is built from the frame's own 16-bit pixels, split as 5, 6 and 5
    // bits with each field shifted right by two. For example, 0xFFFF gives 7, 15 and 7, that is
    // 0x39E7. A differing pixel becomes 0xF800, the first field full and the others zero.
    size_t differing = 0;
    for (size_t i = 0; i < size_t(actual.width) * actual.height; ++i) {
        const bool same = expected.rgb[i * 3] == actual.rgb[i * 3] && expected.rgb[i * 3 + 1] == actual.rgb[i * 3 + 1] &&
                          expected.rgb[i * 3 + 2] == actual.rgb[i * 3 + 2];
        if (same) {
            const uint16_t v = frame.pixels[i];
            diff.pixels[i] = uint16_t(((v >> 13) << 11) | (((v >> 7) & 0xF) << 5) | ((v >> 2) & 0x7));
        } else {
            diff.pixels[i] = 0xF800;
            ++differing;
        }
    }
    // The difference image is written only on a mismatch, and on a match the actual image is
    // deleted. An actual image left in the build folder therefore comes from a failing run.
    if (differing != 0) {
        device::WriteFramePng(diff, diffPath);
        ADD_FAILURE() << differing << " pixels differ from " << golden << "; actual frame: " << actualPath
                      << ", difference: " << diffPath;
    } else {
        std::remove(actualPath.c_str());
    }
}

}  // namespace
