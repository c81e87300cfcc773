#pragma once
// OpenGL ES 1.1 for tests: one EGL display per process (the device's), one
// context per test. Mesa's llvmpipe with one thread, so read-back pixels are
// exact and repeatable.

#include "device/OskilOpenGLConfig.h"
#include "tests/support/DeviceFixture.h"

#include <GLES/gl.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace bvtest {

/// Selects llvmpipe with one thread and no shader disk cache; must run before
/// the first EGL call of the process (every GL fixture calls it first).
void UseSoftwareGL();

/// A current 320 x 240 RGB565 surface with a fresh ES 1.1 context for as long
/// as the object lives. Usable outside gtest (benchmarks).
class GLContext {
public:
    GLContext();
    ~GLContext();
    bool IsValid() const { return m_config && m_config->IsValid(); }

private:
    std::unique_ptr<Quorvale::Oskil::OskilOpenGLConfig> m_config;
};

/// One RGBA8 pixel as read back.
struct Rgba {
    uint8_t r, g, b, a;
};

/// Reads the frame buffer at (x, y) counted from the TOP-left of the
/// display, in RGBA bytes as GL converts the 5-6-5 pixels.
Rgba ReadPixel(int x, int y);

/// glGetIntegerv of one value; -1 when GL writes nothing.
GLint GetInteger(GLenum query);
/// Reads the whole 320 x 240 frame buffer, top row first.
std::vector<Rgba> ReadFrameBuffer();

/// Reads texture level 0 through a frame-buffer object (GL_OES_framebuffer_object),
/// GL row order (row 0 = first row uploaded). Empty when the texture cannot
/// be attached.
std::vector<Rgba> ReadTexture(GLuint texture, int width, int height);

/// A device reset plus a current context; fails the test when GL is missing.
class GLTest : public DeviceTest {
protected:
    void SetUp() override;
    void TearDown() override;

    std::unique_ptr<GLContext> m_gl;
};

/// A device reset, the virtual clock, the game host and the screen manager
/// (screen 0 on the device's display, its context current). Tears down the
/// window manager and input too if a test made them.
class DisplayTest : public DeviceTest {
protected:
    void SetUp() override;
    void TearDown() override;
};

}  // namespace bvtest
