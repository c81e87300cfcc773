#include "tests/support/TextureUploadCounter.h"

#include <EGL/egl.h>
#include <GLES/gl.h>

#include <dlfcn.h>

#include <atomic>

namespace bvtest {

namespace {

// Atomic: the hook may run on any thread (the audio stand-in's mixer reads
// files too), while counters come and go on the test's thread.
std::atomic<TextureUploadCounter*> g_counter{nullptr};

typedef void (*TexSubImageFn)(GLenum, GLint, GLint, GLint, GLsizei, GLsizei, GLenum, GLenum, const void*);

TexSubImageFn NextTexSubImage()
{
    static const TexSubImageFn next = [] {
        void* f = dlsym(RTLD_NEXT, "glTexSubImage2D");
        if (f == nullptr)
            f = reinterpret_cast<void*>(eglGetProcAddress("glTexSubImage2D"));
        return reinterpret_cast<TexSubImageFn>(f);
    }();
    return next;
}

}  // namespace

struct TextureUploadHook {
    static void Record(GLsizei width, GLsizei height)
    {
        TextureUploadCounter* counter = g_counter.load();
        if (counter != nullptr) {
            ++counter->m_count;
            counter->m_pixels += uint64_t(width) * uint64_t(height);
        }
    }
};

TextureUploadCounter::TextureUploadCounter() : m_count(0), m_pixels(0) { g_counter = this; }

TextureUploadCounter::~TextureUploadCounter() { g_counter = nullptr; }

}  // namespace bvtest

// Stands in front of the GL library's entry point for the whole executable.
extern "C" GL_API void GL_APIENTRY glTexSubImage2D(GLenum target, GLint level, GLint x, GLint y, GLsizei width,
                                                   GLsizei height, GLenum format, GLenum type, const void* pixels)
{
    bvtest::TextureUploadHook::Record(width, height);
    bvtest::NextTexSubImage()(target, level, x, y, width, height, format, type, pixels);
}
