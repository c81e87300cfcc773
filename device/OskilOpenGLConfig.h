#pragma once
// The platform's OpenGL ES configuration: constructing one brings up the
// display, a 320 x 240 RGB565 window surface (a pbuffer here) and an OpenGL ES
// 1.1 context, and makes them current on the calling thread, after which GL
// calls draw to the display. The owner presents frames with eglSwapBuffers on
// GetDisplay() / GetSurface().
//
// Stand-in: Mesa's surfaceless EGL platform, initialised once per process and
// never terminated (Mesa leaks on eglTerminate). Frames are read back at each
// swap for tests and the desktop host (device/DeviceControl.h, "Display").

#include <EGL/egl.h>

#include <cstdint>

namespace Quorvale {
namespace Oskil {

class OskilOpenGLConfig {
public:
    static constexpr int32_t kWidth = 320;
    static constexpr int32_t kHeight = 240;

    /// The two words select the device's display set-up (the title passes 2
    /// and 14); the stand-in has the one set-up and only records them.
    OskilOpenGLConfig(uint32_t setupA, uint32_t setupB);
    /// Releases the surface and the context; whatever was current before the
    /// construction is made current again.
    ~OskilOpenGLConfig();
    OskilOpenGLConfig(const OskilOpenGLConfig&) = delete;
    OskilOpenGLConfig& operator=(const OskilOpenGLConfig&) = delete;

    EGLDisplay GetDisplay() const { return m_display; }
    EGLSurface GetSurface() const { return m_surface; }
    EGLContext GetContext() const { return m_context; }
    /// False when EGL could not give the surface or the context (one line on
    /// stderr says why); GL calls then draw nothing.
    bool IsValid() const { return m_context != EGL_NO_CONTEXT; }

    uint32_t GetSetupA() const { return m_setupA; }
    uint32_t GetSetupB() const { return m_setupB; }

private:
    uint32_t m_setupA;
    uint32_t m_setupB;
    EGLDisplay m_display;
    EGLSurface m_surface;
    EGLContext m_context;
    // What was current before, restored at destruction.
    EGLDisplay m_prevDisplay;
    EGLSurface m_prevDraw;
    EGLSurface m_prevRead;
    EGLContext m_prevContext;
};

}  // namespace Oskil
}  // namespace Quorvale
