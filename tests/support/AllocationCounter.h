#pragma once
// Counts the heap allocations the calling thread makes while a counter lives,
// through the sanitizer runtime's malloc hook (the test build always has one).
// Allocations made inside the GL driver (Mesa allocates in its draw calls)
// are left out, so a test can assert that the engine's own per-frame work
// allocates nothing in steady state.

namespace bvtest {

class AllocationCounter {
public:
    /// False when the build has no sanitizer malloc hook; tests then skip.
    static bool Available();

    /// Starts counting on this thread (one counter per thread at a time).
    AllocationCounter();
    /// Stops counting.
    ~AllocationCounter();
    AllocationCounter(const AllocationCounter&) = delete;
    AllocationCounter& operator=(const AllocationCounter&) = delete;

    /// Allocations counted so far, outside the GL driver.
    int Count() const { return m_count; }

private:
    friend struct AllocationHook;
    int m_count;
};

}  // namespace bvtest
