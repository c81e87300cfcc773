/*
 * Sets up OpenGL ES 1.1 for tests and reads pixels back. UseSoftwareGL's environment must be set
 * before EGL starts, so GLContext and DisplayTest each call it first. GLContext then builds the
 * device's config and has RenderBuffer2D forget its GL state for the new context. The read-back
 * helpers turn GL's bottom-up rows into display order, and ReadTexture attaches the texture to a
 * temporary frame-buffer object to read it.
 */
#include "tests/support/GLFixture.h"

#include "engine/foundation/GameHost.h"
#include "engine/graphics/RenderBuffer2D.h"
#include "engine/graphics/ScreenManager.h"
#include "engine/graphics/WindowManager.h"
#include "engine/input/Input.h"

#include <EGL/egl.h>
#include <GLES/glext.h>

#include <cstdlib>

namespace bvtest {

void UseSoftwareGL()
{
    setenv("GALLIUM_DRIVER", "llvmpipe", 1);
    setenv("LP_NUM_THREADS", "1", 1);
    // With the shader disk cache on, LeakSanitizer was seen crashing at exit.
    setenv("MESA_SHADER_CACHE_DISABLE", "true", 1);
}

GLContext::GLContext()
{
    UseSoftwareGL();
    m_config.reset(new Quorvale::Oskil::OskilOpenGLConfig(2, 14));
    // What the screen manager does for its display.
    bv::RenderBuffer2D::ForgetGLState();
}

GLContext::~GLContext() = default;

Rgba ReadPixel(int x, int y)
{
    Rgba p = {0, 0, 0, 0};
    // Alignment 1 packs rows with no padding, so the result needs no stride.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // GL counts rows from the bottom: display row y is GL row 239 − y, so y 0 reads GL row 239.
    glReadPixels(x, 240 - 1 - y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, &p);
    return p;
}

std::vector<Rgba> ReadFrameBuffer()
{
    std::vector<Rgba> rows(320 * 240);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, 320, 240, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    std::vector<Rgba> out(rows.size());
    // Flips rows: GL row 239 becomes out row 0, the top of the display.
    for (int y = 0; y < 240; ++y)
        for (int x = 0; x < 320; ++x)
            out[size_t(y) * 320 + x] = rows[size_t(239 - y) * 320 + x];
    return out;
}

std::vector<Rgba> ReadTexture(GLuint texture, int width, int height)
{
    // Frame-buffer objects are an ES 1.1 extension, so their entry points are looked up once
    // through EGL and kept in statics.
    static const PFNGLGENFRAMEBUFFERSOESPROC genFramebuffers =
        reinterpret_cast<PFNGLGENFRAMEBUFFERSOESPROC>(eglGetProcAddress("glGenFramebuffersOES"));
    static const PFNGLBINDFRAMEBUFFEROESPROC bindFramebuffer =
        reinterpret_cast<PFNGLBINDFRAMEBUFFEROESPROC>(eglGetProcAddress("glBindFramebufferOES"));
    static const PFNGLFRAMEBUFFERTEXTURE2DOESPROC framebufferTexture2D =
        reinterpret_cast<PFNGLFRAMEBUFFERTEXTURE2DOESPROC>(eglGetProcAddress("glFramebufferTexture2DOES"));
    static const PFNGLCHECKFRAMEBUFFERSTATUSOESPROC checkStatus =
        reinterpret_cast<PFNGLCHECKFRAMEBUFFERSTATUSOESPROC>(eglGetProcAddress("glCheckFramebufferStatusOES"));
    static const PFNGLDELETEFRAMEBUFFERSOESPROC deleteFramebuffers =
        reinterpret_cast<PFNGLDELETEFRAMEBUFFERSOESPROC>(eglGetProcAddress("glDeleteFramebuffersOES"));
    std::vector<Rgba> out;
    if (genFramebuffers == nullptr || bindFramebuffer == nullptr || framebufferTexture2D == nullptr)
        return out;
    GLuint fbo = 0;
    genFramebuffers(1, &fbo);
    bindFramebuffer(GL_FRAMEBUFFER_OES, fbo);
    framebufferTexture2D(GL_FRAMEBUFFER_OES, GL_COLOR_ATTACHMENT0_OES, GL_TEXTURE_2D, texture, 0);
    // Pixels are read only from a complete frame buffer, otherwise out stays empty; either way the
    // object is unbound and deleted, making the default frame buffer current again.
    if (checkStatus(GL_FRAMEBUFFER_OES) == GL_FRAMEBUFFER_COMPLETE_OES) {
        out.resize(size_t(width) * height);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, out.data());
    }
    bindFramebuffer(GL_FRAMEBUFFER_OES, 0);
    deleteFramebuffers(1, &fbo);
    return out;
}

void GLTest::SetUp()
{
    DeviceTest::SetUp();
    m_gl.reset(new GLContext());
    // A fatal failure in SetUp stops gtest from running the test body.
    ASSERT_TRUE(m_gl->IsValid()) << "no OpenGL ES 1.1 context";
}

void GLTest::TearDown()
{
    // The context goes before DeviceTest::TearDown resets the device.
    m_gl.reset();
    DeviceTest::TearDown();
}

void DisplayTest::SetUp()
{
    DeviceTest::SetUp();
    UseSoftwareGL();
    bv::GameHost::Create();
    bv::ScreenManager::Create();
    ASSERT_NE(bv::ScreenManager::Get(), nullptr);
    ASSERT_NE(bv::ScreenManager::Get()->GetScreen(0), nullptr);
}

void DisplayTest::TearDown()
{
    // Managers are destroyed before the screen manager and host they were made over, in reverse of
    // creation.
    bv::WindowManager::Destroy();
    bv::Input::Destroy();
    bv::ScreenManager::Destroy();
    bv::GameHost::Destroy();
    DeviceTest::TearDown();
}

GLint GetInteger(GLenum query)
{
    // Starts at -1, so a query GL rejects, leaving v untouched, reads as -1.
    GLint v = -1;
    glGetIntegerv(query, &v);
    return v;
}

}  // namespace bvtest
