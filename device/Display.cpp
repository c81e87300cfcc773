// The presenting end of the display: the stand-in's eglSwapBuffers and
// eglSwapInterval sit in front of Mesa's (this library is linked ahead of
// libEGL, so the title's calls land here), read the frame back before the
// swap when someone wants it, and forward the call.

#include "device/DeviceControl.h"

#include <EGL/egl.h>
#include <GLES/gl.h>
#include <GLES/glext.h>
#include <dlfcn.h>
#include <png.h>

#include <algorithm>
#include <cstdio>
#include <mutex>

namespace {

struct DisplayState {
    std::mutex lock;
    std::function<void(const device::Frame&)> callback;
    bool keep = false;
    bool haveKept = false;
    device::Frame kept;
    device::Frame scratch;
    uint32_t presented = 0;
    int32_t swapInterval = -1;
};

DisplayState& State()
{
    static DisplayState state;
    return state;
}

template <typename Fn>
Fn Next(const char* name)
{
    void* f = dlsym(RTLD_NEXT, name);
    if (f == nullptr)
        f = reinterpret_cast<void*>(eglGetProcAddress(name));
    return reinterpret_cast<Fn>(f);
}

typedef EGLBoolean (*SwapBuffersFn)(EGLDisplay, EGLSurface);
typedef EGLBoolean (*SwapIntervalFn)(EGLDisplay, EGLint);

uint16_t Pack565(uint8_t r, uint8_t g, uint8_t b)
{
    return uint16_t(((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3));
}

// Reads the current draw surface into frame, top row first. The display is
// RGB565, so Mesa's preferred read is 5-6-5 words; other drivers may only
// offer RGBA bytes, which pack back to the same words exactly.
void ReadBack(EGLDisplay display, EGLSurface surface, device::Frame& frame)
{
    EGLint w = 0;
    EGLint h = 0;
    eglQuerySurface(display, surface, EGL_WIDTH, &w);
    eglQuerySurface(display, surface, EGL_HEIGHT, &h);
    frame.width = uint32_t(w);
    frame.height = uint32_t(h);
    frame.pixels.resize(size_t(w) * size_t(h));
    if (w <= 0 || h <= 0)
        return;

    GLint packAlignment = 4;
    glGetIntegerv(GL_PACK_ALIGNMENT, &packAlignment);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    GLint readFormat = 0;
    GLint readType = 0;
    glGetIntegerv(GL_IMPLEMENTATION_COLOR_READ_FORMAT_OES, &readFormat);
    glGetIntegerv(GL_IMPLEMENTATION_COLOR_READ_TYPE_OES, &readType);
    static std::vector<uint16_t> rows565;
    static std::vector<uint8_t> rowsRgba;
    if (readFormat == GL_RGB && readType == GL_UNSIGNED_SHORT_5_6_5) {
        rows565.resize(frame.pixels.size());
        glReadPixels(0, 0, w, h, GL_RGB, GL_UNSIGNED_SHORT_5_6_5, rows565.data());
        for (EGLint y = 0; y < h; ++y)
            std::copy(rows565.begin() + size_t(y) * w, rows565.begin() + size_t(y + 1) * w,
                      frame.pixels.begin() + size_t(h - 1 - y) * w);
    } else {
        rowsRgba.resize(frame.pixels.size() * 4);
        glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rowsRgba.data());
        for (EGLint y = 0; y < h; ++y)
            for (EGLint x = 0; x < w; ++x) {
                const uint8_t* p = &rowsRgba[(size_t(y) * w + x) * 4];
                frame.pixels[size_t(h - 1 - y) * w + x] = Pack565(p[0], p[1], p[2]);
            }
    }
    glPixelStorei(GL_PACK_ALIGNMENT, packAlignment);
}

}  // namespace

extern "C" EGLBoolean EGLAPIENTRY eglSwapBuffers(EGLDisplay display, EGLSurface surface)
{
    static const SwapBuffersFn next = Next<SwapBuffersFn>("eglSwapBuffers");
    DisplayState& s = State();
    std::function<void(const device::Frame&)> callback;
    bool keep = false;
    uint32_t index = 0;
    {
        std::lock_guard<std::mutex> g(s.lock);
        index = ++s.presented;
        callback = s.callback;
        keep = s.keep;
    }
    if ((callback || keep) && surface != EGL_NO_SURFACE && surface == eglGetCurrentSurface(EGL_DRAW)) {
        // Read into a frame kept across swaps, so a host that shows every
        // frame does not allocate per frame.
        device::Frame& frame = s.scratch;
        ReadBack(display, surface, frame);
        frame.index = index;
        if (callback)
            callback(frame);
        if (keep) {
            std::lock_guard<std::mutex> g(s.lock);
            s.kept = frame;
            s.haveKept = true;
        }
    }
    return next != nullptr ? next(display, surface) : EGL_FALSE;
}

extern "C" EGLBoolean EGLAPIENTRY eglSwapInterval(EGLDisplay display, EGLint interval)
{
    static const SwapIntervalFn next = Next<SwapIntervalFn>("eglSwapInterval");
    {
        DisplayState& s = State();
        std::lock_guard<std::mutex> g(s.lock);
        s.swapInterval = interval;
    }
    // The host paces frames; the interval is passed on and paces nothing here.
    return next != nullptr ? next(display, interval) : EGL_FALSE;
}

namespace device {

bool SwapsReachTheDevice()
{
    // What callers bind to, against an address that is certainly this
    // library's (an internal function, which nothing can interpose).
    Dl_info own;
    if (dladdr(reinterpret_cast<void*>(&State), &own) == 0)
        return false;
    const char* const names[] = {"eglSwapBuffers", "eglSwapInterval"};
    for (const char* name : names) {
        Dl_info bound;
        void* f = dlsym(RTLD_DEFAULT, name);
        if (f == nullptr || dladdr(f, &bound) == 0 || bound.dli_fbase != own.dli_fbase)
            return false;
    }
    return true;
}

void ResetDisplay()
{
    DisplayState& s = State();
    std::lock_guard<std::mutex> g(s.lock);
    s.callback = nullptr;
    s.keep = false;
    s.haveKept = false;
    s.kept = Frame();
    s.presented = 0;
    s.swapInterval = -1;
}

void SetFrameCallback(std::function<void(const Frame&)> callback)
{
    DisplayState& s = State();
    std::lock_guard<std::mutex> g(s.lock);
    s.callback = std::move(callback);
}

void KeepPresentedFrames(bool keep)
{
    DisplayState& s = State();
    std::lock_guard<std::mutex> g(s.lock);
    s.keep = keep;
}

bool LastPresentedFrame(Frame& out)
{
    DisplayState& s = State();
    std::lock_guard<std::mutex> g(s.lock);
    if (!s.haveKept)
        return false;
    out = s.kept;
    return true;
}

uint32_t PresentedFrameCount()
{
    DisplayState& s = State();
    std::lock_guard<std::mutex> g(s.lock);
    return s.presented;
}

int32_t LastSwapInterval()
{
    DisplayState& s = State();
    std::lock_guard<std::mutex> g(s.lock);
    return s.swapInterval;
}

bool WriteFramePng(const Frame& frame, const std::string& path)
{
    if (frame.width == 0 || frame.height == 0 || frame.pixels.size() != size_t(frame.width) * frame.height) {
        std::fprintf(stderr, "DISPLAY: [%s] frame is empty or malformed\n", path.c_str());
        return false;
    }
    FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        std::fprintf(stderr, "DISPLAY: [%s] cannot be opened for writing\n", path.c_str());
        return false;
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    std::vector<uint8_t> row(size_t(frame.width) * 3);
    // Set only after the last libpng call, so a longjmp never sees it change.
    volatile bool ok = false;
    if (png != nullptr && info != nullptr && setjmp(png_jmpbuf(png)) == 0) {
        png_init_io(png, file);
        png_set_IHDR(png, info, frame.width, frame.height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                     PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        png_write_info(png, info);
        for (uint32_t y = 0; y < frame.height; ++y) {
            for (uint32_t x = 0; x < frame.width; ++x) {
                const uint16_t p = frame.At(x, y);
                const uint8_t r5 = uint8_t(p >> 11);
                const uint8_t g6 = uint8_t((p >> 5) & 0x3F);
                const uint8_t b5 = uint8_t(p & 0x1F);
                row[x * 3 + 0] = uint8_t((r5 * 255u + 15u) / 31u);
                row[x * 3 + 1] = uint8_t((g6 * 255u + 31u) / 63u);
                row[x * 3 + 2] = uint8_t((b5 * 255u + 15u) / 31u);
            }
            png_write_row(png, row.data());
        }
        png_write_end(png, nullptr);
        ok = true;
    }
    png_destroy_write_struct(png != nullptr ? &png : nullptr, info != nullptr ? &info : nullptr);
    if (std::fclose(file) != 0)
        ok = false;
    if (!ok)
        std::fprintf(stderr, "DISPLAY: [%s] PNG could not be written\n", path.c_str());
    return ok;
}

}  // namespace device
