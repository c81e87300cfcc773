#pragma once
// The file a loader harness hands its input through: a fresh folder under
// $TMPDIR (or /tmp) made once, and one file in it rewritten for every input.
// Diagnostic lines are kept off stderr so the fuzzer's own output stays readable.

#include "device/DeviceControl.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <stdlib.h>

namespace bvfuzz {

class FuzzInputFile {
public:
    /// folder: the temporary folder's name prefix; name: the file's name in it.
    FuzzInputFile(const char* folder, const char* name)
    {
        device::TeeDebugOutput(false);
        const char* base = std::getenv("TMPDIR");
        std::string dir = std::string(base != nullptr && base[0] != '\0' ? base : "/tmp") + "/" + folder + "-XXXXXX";
        if (::mkdtemp(dir.data()) == nullptr)
            std::abort();
        path_ = dir + "/" + name;
    }

    /// Replaces the file's content with the input; returns its path.
    const std::string& Write(const uint8_t* data, size_t size) const
    {
        FILE* f = std::fopen(path_.c_str(), "wb");
        if (f == nullptr)
            std::abort();
        if (size != 0 && std::fwrite(data, 1, size, f) != size)
            std::abort();
        std::fclose(f);
        return path_;
    }

private:
    std::string path_;
};

}  // namespace bvfuzz
