#include "tests/support/AllocationCounter.h"

#include <dlfcn.h>
#include <execinfo.h>

#include <cstddef>
#include <cstring>

extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*)(const volatile void*, size_t),
                                                         void (*)(const volatile void*)) __attribute__((weak));

namespace bvtest {

namespace {

thread_local AllocationCounter* t_counter = nullptr;

// Objects of the GL stack: an allocation with any of these on its stack is
// the driver's own.
bool InGLDriver(const char* path)
{
    static const char* const kNames[] = {"_dri.so", "gallium", "LLVM", "libEGL", "libGLES", "libglapi", "libGLX"};
    for (const char* name : kNames)
        if (std::strstr(path, name) != nullptr)
            return true;
    return false;
}

}  // namespace

struct AllocationHook {
    static void OnMalloc(const volatile void*, size_t)
    {
        AllocationCounter* counter = t_counter;
        if (counter == nullptr)
            return;
        // The walk below must not count itself.
        t_counter = nullptr;
        void* frames[64];
        const int depth = backtrace(frames, 64);
        bool driver = false;
        for (int i = 0; i < depth && !driver; ++i) {
            Dl_info info;
            if (dladdr(frames[i], &info) != 0 && info.dli_fname != nullptr)
                driver = InGLDriver(info.dli_fname);
        }
        if (!driver)
            ++counter->m_count;
        t_counter = counter;
    }
    static void OnFree(const volatile void*) {}
};

bool AllocationCounter::Available()
{
    static const bool ready = [] {
        if (__sanitizer_install_malloc_and_free_hooks == nullptr)
            return false;
        // backtrace loads its unwinder on first use; do that outside the hook.
        void* frames[2];
        backtrace(frames, 2);
        return __sanitizer_install_malloc_and_free_hooks(AllocationHook::OnMalloc, AllocationHook::OnFree) != 0;
    }();
    return ready;
}

AllocationCounter::AllocationCounter() : m_count(0)
{
    if (Available())
        t_counter = this;
}

AllocationCounter::~AllocationCounter()
{
    if (t_counter == this)
        t_counter = nullptr;
}

}  // namespace bvtest
