/*
 * Brings up a process-wide surfaceless EGL display, picks an exact RGB565 pbuffer config, and
 * creates a 320 x 240 pbuffer and an OpenGL ES 1 context that it makes current. The display is
 * created once in a function-local static and shared by every instance, while each instance owns
 * only its surface and context. Whatever EGL state was current when the object was built is
 * captured first, then restored or cleared at destruction. Any failed step prints one stderr line
 * and returns early, leaving the context at EGL_NO_CONTEXT so IsValid reports false.
 */
#include "device/OskilOpenGLConfig.h"

#include "device/DeviceControl.h"

#include <EGL/eglext.h>

#include <cstdio>

namespace {

// Mesa frees state it still needs on eglTerminate, so the display lives for
// the whole process once initialised.
EGLDisplay ProcessDisplay()
{
    // The lambda runs once, on the first call, and its result, a display or EGL_NO_DISPLAY, is
    // kept for every later call, so a failed bring-up is never retried.
    static const EGLDisplay display = [] {
        // An extension entry point, so it is looked up at run time through eglGetProcAddress
        // rather than linked directly.
        PFNEGLGETPLATFORMDISPLAYEXTPROC getPlatformDisplay =
            reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
        if (getPlatformDisplay == nullptr) {
            std::fprintf(stderr, "DISPLAY: eglGetPlatformDisplayEXT is not available\n");
            return EGL_NO_DISPLAY;
        }
        EGLDisplay d = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
        EGLint major = 0;
        EGLint minor = 0;
        // The short-circuit keeps eglInitialize from being called on EGL_NO_DISPLAY; the version
        // numbers it reports are not kept.
        if (d == EGL_NO_DISPLAY || eglInitialize(d, &major, &minor) != EGL_TRUE) {
            std::fprintf(stderr, "DISPLAY: surfaceless EGL display failed (0x%x)\n", unsigned(eglGetError()));
            return EGL_NO_DISPLAY;
        }
        return d;
    }();
    return display;
}

EGLint Attrib(EGLDisplay d, EGLConfig c, EGLint name)
{
    EGLint v = 0;
    eglGetConfigAttrib(d, c, name, &v);
    return v;
}

// The display is RGB565 with no alpha. EGL sorts deeper colour first, so the
// first config it offers is never this one: walk them all and take the exact
// 5-6-5-0 pbuffer config for OpenGL ES 1.x with the smallest depth buffer of at
// least 16 bits (the 2D passes clear and test depth).
EGLConfig ChooseRgb565(EGLDisplay d)
{
    EGLint count = 0;
    // The first call passes no array and only counts the configs.
    if (eglGetConfigs(d, nullptr, 0, &count) != EGL_TRUE || count <= 0)
        return nullptr;
    EGLConfig configs[512];
    // At most 512 configs are fetched into the stack array; any beyond that are never considered.
    if (count > 512)
        count = 512;
    eglGetConfigs(d, configs, count, &count);
    EGLConfig best = nullptr;
    EGLint bestDepth = 0;
    for (EGLint i = 0; i < count; ++i) {
        const EGLConfig c = configs[i];
        if (Attrib(d, c, EGL_RED_SIZE) != 5 || Attrib(d, c, EGL_GREEN_SIZE) != 6 || Attrib(d, c, EGL_BLUE_SIZE) != 5 ||
            Attrib(d, c, EGL_ALPHA_SIZE) != 0)
            continue;
        if ((Attrib(d, c, EGL_SURFACE_TYPE) & EGL_PBUFFER_BIT) == 0 ||
            (Attrib(d, c, EGL_RENDERABLE_TYPE) & EGL_OPENGL_ES_BIT) == 0)
            continue;
        const EGLint depth = Attrib(d, c, EGL_DEPTH_SIZE);
        if (depth < 16)
            continue;
        // Example: matching configs with depths 24, 16 and 32, in that order, keep 24, then 16,
        // which the 32 does not beat; on equal depth the earlier config stays.
        if (best == nullptr || depth < bestDepth) {
            best = c;
            bestDepth = depth;
        }
    }
    return best;
}

}  // namespace

namespace Quorvale {
namespace Oskil {

// The m_prev initialisers run before the body, so they capture the caller's current display,
// surfaces and context before this constructor makes its own current.
OskilOpenGLConfig::OskilOpenGLConfig(uint32_t setupA, uint32_t setupB)
    : m_setupA(setupA),
      m_setupB(setupB),
      m_display(EGL_NO_DISPLAY),
      m_surface(EGL_NO_SURFACE),
      m_context(EGL_NO_CONTEXT),
      m_prevDisplay(eglGetCurrentDisplay()),
      m_prevDraw(eglGetCurrentSurface(EGL_DRAW)),
      m_prevRead(eglGetCurrentSurface(EGL_READ)),
      m_prevContext(eglGetCurrentContext())
{
    m_display = ProcessDisplay();
    if (m_display == EGL_NO_DISPLAY)
        return;
    // Initialised on the first construction that gets a display, so the link-order warning prints
    // at most once per process.
    static const bool reportedOnce = [] {
        if (!device::SwapsReachTheDevice())
            std::fprintf(stderr, "DISPLAY: eglSwapBuffers resolves to libEGL ahead of the device library; presented "
                                 "frames will not be seen (link the device library before EGL)\n");
        return true;
    }();
    (void)reportedOnce;
    // Without an exact 5-6-5-0 match the object stays invalid; no other format is tried.
    const EGLConfig config = ChooseRgb565(m_display);
    if (config == nullptr) {
        std::fprintf(stderr, "DISPLAY: no RGB565 pbuffer config for OpenGL ES 1.x\n");
        return;
    }
    const EGLint surfaceAttribs[] = {EGL_WIDTH, kWidth, EGL_HEIGHT, kHeight, EGL_NONE};
    m_surface = eglCreatePbufferSurface(m_display, config, surfaceAttribs);
    if (m_surface == EGL_NO_SURFACE) {
        std::fprintf(stderr, "DISPLAY: pbuffer surface failed (0x%x)\n", unsigned(eglGetError()));
        return;
    }
    // The API is bound before the context is created so that eglCreateContext makes an OpenGL ES
    // context; client version 1 asks for ES 1.x.
    eglBindAPI(EGL_OPENGL_ES_API);
    const EGLint contextAttribs[] = {EGL_CONTEXT_CLIENT_VERSION, 1, EGL_NONE};
    EGLContext context = eglCreateContext(m_display, config, EGL_NO_CONTEXT, contextAttribs);
    if (context == EGL_NO_CONTEXT) {
        std::fprintf(stderr, "DISPLAY: OpenGL ES 1.1 context failed (0x%x)\n", unsigned(eglGetError()));
        return;
    }
    // On failure the context is destroyed here because m_context was never set and the destructor
    // would not see it; the surface is left for the destructor.
    if (eglMakeCurrent(m_display, m_surface, m_surface, context) != EGL_TRUE) {
        std::fprintf(stderr, "DISPLAY: making the context current failed (0x%x)\n", unsigned(eglGetError()));
        eglDestroyContext(m_display, context);
        return;
    }
    // Set only after eglMakeCurrent succeeds, so IsValid is true only for a context that was
    // actually made current.
    m_context = context;
}

OskilOpenGLConfig::~OskilOpenGLConfig()
{
    // Without a display nothing was created, so there is nothing to release.
    if (m_display == EGL_NO_DISPLAY)
        return;
    // Bindings are touched only while this object's context or draw surface is still current. The
    // earlier binding is restored when there was one and it is not this context; otherwise
    // everything is unbound on this display.
    if (eglGetCurrentContext() == m_context || eglGetCurrentSurface(EGL_DRAW) == m_surface) {
        if (m_prevContext != EGL_NO_CONTEXT && m_prevContext != m_context)
            eglMakeCurrent(m_prevDisplay, m_prevDraw, m_prevRead, m_prevContext);
        else
            eglMakeCurrent(m_display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    }
    // The display itself is never terminated; only the per-instance context and surface are
    // destroyed.
    if (m_context != EGL_NO_CONTEXT)
        eglDestroyContext(m_display, m_context);
    if (m_surface != EGL_NO_SURFACE)
        eglDestroySurface(m_display, m_surface);
}

}  // namespace Oskil
}  // namespace Quorvale
