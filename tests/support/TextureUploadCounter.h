#pragma once
// Counts texture uploads (glTexSubImage2D) while a counter lives, by standing
// in front of the GL library's entry point in the test or benchmark
// executable (the call is passed on unchanged). One counter at a time.

#include <cstdint>

namespace bvtest {

class TextureUploadCounter {
public:
    TextureUploadCounter();
    ~TextureUploadCounter();
    TextureUploadCounter(const TextureUploadCounter&) = delete;
    TextureUploadCounter& operator=(const TextureUploadCounter&) = delete;

    /// glTexSubImage2D calls so far.
    int Count() const { return m_count; }
    /// Pixels those calls replaced.
    uint64_t Pixels() const { return m_pixels; }
    void Reset()
    {
        m_count = 0;
        m_pixels = 0;
    }

private:
    friend struct TextureUploadHook;
    int m_count;
    uint64_t m_pixels;
};

}  // namespace bvtest
