#pragma once
// Replaces the global operator new and delete with ones that count the
// allocations made while g_counting is set, so a benchmark can report the
// allocations of its steady frames. Include in exactly one file of a
// benchmark executable (each bench/*Bench.cpp is its own executable).

#include <cstdlib>
#include <new>

// operator new and delete are replaced below as a pair, so GCC's mismatch
// warning (it sees malloc under new and free under delete) is a false alarm.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

namespace {

bool g_counting = false;
long g_news = 0;

}  // namespace

void* operator new(size_t n)
{
    if (g_counting)
        ++g_news;
    void* p = std::malloc(n == 0 ? 1 : n);
    if (p == nullptr)
        throw std::bad_alloc();
    return p;
}
void* operator new[](size_t n) { return operator new(n); }
void* operator new(size_t n, const std::nothrow_t&) noexcept
{
    if (g_counting)
        ++g_news;
    return std::malloc(n == 0 ? 1 : n);
}
void* operator new[](size_t n, const std::nothrow_t& t) noexcept { return operator new(n, t); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, size_t) noexcept { std::free(p); }
void operator delete[](void* p, size_t) noexcept { std::free(p); }
