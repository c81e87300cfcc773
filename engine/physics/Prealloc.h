#pragma once
// A free list of separately allocated single-element arrays of T, filled once
// at construction; Allocate and Release move pointers in and out without
// allocating. The list never grows past what is released into it.

#include <cstddef>
#include <vector>

namespace bv {

template <typename T>
class Prealloc {
public:
    explicit Prealloc(unsigned count)
    {
        m_free.reserve(count);
        for (unsigned i = 0; i < count; ++i)
            m_free.push_back(new T[1]);
    }
    virtual ~Prealloc()
    {
        for (T* p : m_free)
            delete[] p;
    }
    Prealloc(const Prealloc&) = delete;
    Prealloc& operator=(const Prealloc&) = delete;

    /// The last free entry; null when none is left.
    T* Allocate()
    {
        if (m_free.empty())
            return nullptr;
        T* p = m_free.back();
        m_free.pop_back();
        return p;
    }
    /// Hands back an entry from Allocate. The capacity reserved at
    /// construction holds every entry, so this does not allocate.
    void Release(T* p) { m_free.push_back(p); }
    std::size_t GetFreeCount() const { return m_free.size(); }

private:
    std::vector<T*> m_free;
};

}  // namespace bv
