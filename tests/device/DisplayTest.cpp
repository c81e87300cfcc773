/*
 * Tests the device display: the GL surface format, how swaps reach the device, and how presented
 * frames are counted, captured, kept and written as PNG. OskilOpenGLConfig sets up the display and
 * surface, and eglSwapBuffers hands the frame to the device. The device records the frame count,
 * the last swap interval and, when asked, the last frame, and Reset clears all of them.
 */
#include "device/DeviceControl.h"
#include "device/OskilOpenGLConfig.h"
#include "tests/support/FrameCapture.h"
#include "tests/support/GLFixture.h"
#include "tests/support/TempDir.h"

#include <EGL/egl.h>
#include <GLES/gl.h>
#include <dlfcn.h>

namespace {

class DeviceDisplay : public bvtest::GLTest {};

TEST_F(DeviceDisplay, SurfaceIsRgb565WithoutAlphaAndHasDepth)
{
    // The surface must be RGB565 with no alpha, at least 16 depth bits, a 320 by 240 viewport and
    // an ES-CM 1.1 version string.
    EXPECT_EQ(bvtest::GetInteger(GL_RED_BITS), 5);
    EXPECT_EQ(bvtest::GetInteger(GL_GREEN_BITS), 6);
    EXPECT_EQ(bvtest::GetInteger(GL_BLUE_BITS), 5);
    EXPECT_EQ(bvtest::GetInteger(GL_ALPHA_BITS), 0);
    EXPECT_GE(bvtest::GetInteger(GL_DEPTH_BITS), 16);
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[2], 320);
    EXPECT_EQ(viewport[3], 240);
    EXPECT_NE(std::string(reinterpret_cast<const char*>(glGetString(GL_VERSION))).find("ES-CM 1.1"), std::string::npos);
}

// Frames are seen only because the device's eglSwapBuffers comes before
// libEGL's in the lookup order; a link that puts EGL first breaks capture,
// and this says so by name.
TEST_F(DeviceDisplay, SwapsOfThisProcessReachTheDevice)
{
    EXPECT_TRUE(device::SwapsReachTheDevice());
    Quorvale::Oskil::OskilOpenGLConfig config(2, 14);
    typedef EGLBoolean (*SwapFn)(EGLDisplay, EGLSurface);
    // Looking the symbol up through RTLD_DEFAULT finds the first definition in the process's
    // search order, so one call must add one presented frame.
    const SwapFn swap = reinterpret_cast<SwapFn>(dlsym(RTLD_DEFAULT, "eglSwapBuffers"));
    ASSERT_NE(swap, nullptr);
    EXPECT_EQ(swap(config.GetDisplay(), config.GetSurface()), EGL_TRUE);
    EXPECT_EQ(device::PresentedFrameCount(), 1u);
}

TEST_F(DeviceDisplay, SwapPresentsTheFrameAsDrawnTopRowFirst)
{
    Quorvale::Oskil::OskilOpenGLConfig config(2, 14);
    ASSERT_TRUE(config.IsValid());
    bvtest::FrameCapture capture;
    // Top half red, bottom half blue: GL counts rows from the bottom.
    glEnable(GL_SCISSOR_TEST);
    // GL rows 120 to 239 form the top half of the screen and rows 0 to 119 the bottom half.
    glScissor(0, 120, 320, 120);
    glClearColor(1, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glScissor(0, 0, 320, 120);
    glClearColor(0, 0, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
    EXPECT_EQ(eglSwapInterval(config.GetDisplay(), 1), EGL_TRUE);
    EXPECT_EQ(device::LastSwapInterval(), 1);
    EXPECT_EQ(eglSwapBuffers(config.GetDisplay(), config.GetSurface()), EGL_TRUE);
    EXPECT_EQ(device::PresentedFrameCount(), 1u);
    ASSERT_EQ(capture.Frames().size(), 1u);
    const device::Frame& f = capture.Frames()[0];
    EXPECT_EQ(f.width, 320u);
    EXPECT_EQ(f.height, 240u);
    EXPECT_EQ(f.index, 1u);
    // Frame::At takes x then y, with y 0 as the top row. Red with all 5 bits set is 0xF800, and
    // blue with all 5 bits set is 0x001F.
    EXPECT_EQ(f.At(0, 0), 0xF800);
    EXPECT_EQ(f.At(319, 119), 0xF800);
    EXPECT_EQ(f.At(0, 120), 0x001F);
    EXPECT_EQ(f.At(319, 239), 0x001F);
}

TEST_F(DeviceDisplay, KeptFrameIsTheLastOneAndResetForgetsIt)
{
    Quorvale::Oskil::OskilOpenGLConfig config(2, 14);
    device::Frame f;
    // Nothing has been kept yet, so this returns false.
    EXPECT_FALSE(device::LastPresentedFrame(f));
    device::KeepPresentedFrames(true);
    // The first clear is black and the second full green. The kept frame must be the second one,
    // index 2, and green with all 6 bits set is 0x07E0.
    const GLfloat greys[] = {0.0f, 1.0f};
    for (GLfloat g : greys) {
        glClearColor(0, g, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        eglSwapBuffers(config.GetDisplay(), config.GetSurface());
    }
    ASSERT_TRUE(device::LastPresentedFrame(f));
    EXPECT_EQ(f.index, 2u);
    EXPECT_EQ(f.At(10, 10), 0x07E0);
    // Reset with no arguments clears the kept frame and the frame count, and returns the swap
    // interval to -1.
    device::Reset();
    EXPECT_FALSE(device::LastPresentedFrame(f));
    EXPECT_EQ(device::PresentedFrameCount(), 0u);
    EXPECT_EQ(device::LastSwapInterval(), -1);
}

TEST_F(DeviceDisplay, PngOfAFrameDecodesToTheSamePixels)
{
    device::Frame f;
    f.width = 7;
    f.height = 3;
    for (uint32_t i = 0; i < 21; ++i)
        f.pixels.push_back(uint16_t(i * 3121u));
    const bvtest::TempDir dir;
    const std::string path = dir / "frame.png";
    ASSERT_TRUE(device::WriteFramePng(f, path));
    bvtest::DecodedPng png;
    ASSERT_TRUE(bvtest::DecodePng(path, png));
    ASSERT_EQ(png.width, 7u);
    ASSERT_EQ(png.height, 3u);
    for (uint32_t i = 0; i < 21; ++i) {
        SCOPED_TRACE(i);
        const uint16_t p = f.pixels[i];
        // The decoded bytes carry the 5-6-5 channels in their top bits.
        const uint16_t back =
            uint16_t(((png.rgb[i * 3 + 0] >> 3) << 11) | ((png.rgb[i * 3 + 1] >> 2) << 5) | (png.rgb[i * 3 + 2] >> 3));
        EXPECT_EQ(back, p);
        // The red byte must also be the 5-bit value scaled to 0 to 255 within 0.5. For example, 16
        // gives about 131.6.
        EXPECT_NEAR(png.rgb[i * 3 + 0], ((p >> 11) & 31) * 255.0 / 31.0, 0.5);
    }
    device::Frame empty;
    device::TeeDebugOutput(false);
    // An empty frame and a path inside a folder that doesn't exist both make WriteFramePng return
    // false.
    EXPECT_FALSE(device::WriteFramePng(empty, path));
    EXPECT_FALSE(device::WriteFramePng(f, dir / "missing/folder/x.png"));
}

}  // namespace
