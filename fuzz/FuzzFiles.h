#pragma once
// What the file-loader harnesses share: a private temporary folder, writing
// the input to a file, and reading every byte handed out so the sanitizer
// checks it.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <stdlib.h>

namespace fuzz {

/// A new folder under $TMPDIR (or /tmp) named after tag; aborts when it
/// cannot be made.
inline std::string MakeTempFolder(const char* tag)
{
    const char* base = std::getenv("TMPDIR");
    std::string folder = std::string(base != nullptr && base[0] != '\0' ? base : "/tmp") + "/" + tag + "-XXXXXX";
    if (::mkdtemp(folder.data()) == nullptr)
        std::abort();
    return folder;
}

/// Replaces the file with the bytes; aborts on failure.
inline void WriteWhole(const std::string& path, const uint8_t* data, size_t size)
{
    FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr)
        std::abort();
    if (size != 0 && std::fwrite(data, 1, size, f) != size)
        std::abort();
    std::fclose(f);
}

/// Sums bytes so that every one is read.
inline uint32_t Touch(const uint8_t* data, uint32_t size)
{
    uint32_t sum = 0;
    for (uint32_t i = 0; i < size; ++i)
        sum += data[i];
    return sum;
}

}  // namespace fuzz
