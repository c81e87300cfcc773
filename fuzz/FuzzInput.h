#pragma once
// Loaders read files, so each harness writes its input to one file in a
// private temporary folder and hands the loader that path.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <stdlib.h>

namespace fuzzing {

/// A path named file inside a new folder under $TMPDIR (or /tmp); aborts when
/// the folder cannot be made.
inline std::string InputPath(const char* prefix, const char* file)
{
    const char* base = std::getenv("TMPDIR");
    std::string folder = std::string(base != nullptr && base[0] != '\0' ? base : "/tmp") + "/" + prefix + "-XXXXXX";
    if (::mkdtemp(folder.data()) == nullptr)
        std::abort();
    return folder + "/" + file;
}

/// Writes the input to path; aborts on failure.
inline void WriteInput(const std::string& path, const uint8_t* data, size_t size)
{
    FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr)
        std::abort();
    if (size != 0 && std::fwrite(data, 1, size, f) != size)
        std::abort();
    std::fclose(f);
}

}  // namespace fuzzing
