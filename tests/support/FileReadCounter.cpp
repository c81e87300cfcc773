#include "tests/support/FileReadCounter.h"

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include <dlfcn.h>
#include <unistd.h>

namespace bvtest {

namespace {

// Atomic: the hook may run on any thread (the audio stand-in's mixer reads
// files too), while counters come and go on the test's thread.
std::atomic<FileReadCounter*> g_counter{nullptr};

typedef size_t (*FreadFn)(void*, size_t, size_t, FILE*);

FreadFn NextFread()
{
    static const FreadFn next = reinterpret_cast<FreadFn>(dlsym(RTLD_NEXT, "fread"));
    return next;
}

std::string OpenPathOf(FILE* stream)
{
    char link[64];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fileno(stream));
    char target[4096];
    const ssize_t n = ::readlink(link, target, sizeof target - 1);
    return n > 0 ? std::string(target, size_t(n)) : std::string();
}

}  // namespace

struct FileReadHook {
    static void Record(FILE* stream, size_t bytes)
    {
        FileReadCounter* counter = g_counter.load();
        if (counter != nullptr && stream != nullptr && OpenPathOf(stream) == counter->m_path) {
            ++counter->m_count;
            counter->m_bytes += bytes;
        }
    }
};

FileReadCounter::FileReadCounter(const std::string& path) : m_count(0), m_bytes(0)
{
    std::error_code error;
    m_path = std::filesystem::canonical(path, error).string();
    g_counter = this;
}

FileReadCounter::~FileReadCounter() { g_counter = nullptr; }

}  // namespace bvtest

// Stands in front of the C library's fread for the whole test executable.
extern "C" size_t fread(void* buffer, size_t size, size_t count, FILE* stream)
{
    const size_t items = bvtest::NextFread()(buffer, size, count, stream);
    bvtest::FileReadHook::Record(stream, items * size);
    return items;
}
