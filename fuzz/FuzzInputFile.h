#pragma once
// The file a loader harness hands its input through: a fresh folder under
// $TMPDIR (or /tmp) made once, and one file in it rewritten for every input.
// Diagnostic lines are kept off stderr so the fuzzer's own output stays readable.
// Harnesses hold it as a function-local static, so the folder goes when
// libFuzzer leaves through exit() at the end of a run.

#include "device/DeviceControl.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <stdlib.h>
#include <unistd.h>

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
        dir_ = dir;
        path_ = dir + "/" + name;
    }

    ~FuzzInputFile()
    {
        std::remove(path_.c_str());
        ::rmdir(dir_.c_str());
    }

    FuzzInputFile(const FuzzInputFile&) = delete;
    FuzzInputFile& operator=(const FuzzInputFile&) = delete;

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
    std::string dir_;
    std::string path_;
};

}  // namespace bvfuzz
