#pragma once
// The file a loader harness hands its input through: a fresh folder under
// $TMPDIR (else /dev/shm where it can be written, else /tmp) made once, and
// one file in it rewritten for every input (with any sibling files a loader
// reads beside it). In memory by default because the saved-data harnesses
// fsync on every write, which on a disk holds them to a few inputs a second.
// Diagnostic lines are kept off stderr so the fuzzer's own output stays readable.
// Harnesses hold it as a function-local static, so the folder goes when
// libFuzzer leaves through exit() at the end of a run.

#include "device/DeviceControl.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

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
        if (base == nullptr || base[0] == '\0')
            base = ::access("/dev/shm", W_OK | X_OK) == 0 ? "/dev/shm" : "/tmp";
        std::string dir = std::string(base) + "/" + folder + "-XXXXXX";
        if (::mkdtemp(dir.data()) == nullptr)
            std::abort();
        dir_ = dir;
        path_ = dir + "/" + name;
    }

    ~FuzzInputFile()
    {
        std::remove(path_.c_str());
        for (const std::string& sibling : siblings_)
            std::remove(sibling.c_str());
        ::rmdir(dir_.c_str());
    }

    FuzzInputFile(const FuzzInputFile&) = delete;
    FuzzInputFile& operator=(const FuzzInputFile&) = delete;

    /// Replaces the file's content with the input; returns its path.
    const std::string& Write(const uint8_t* data, size_t size) const
    {
        WriteFile(path_, data, size);
        return path_;
    }

    /// Writes a file of that name beside the input file (removed with the
    /// folder); returns its path.
    std::string WriteSibling(const char* name, const uint8_t* data, size_t size)
    {
        const std::string path = dir_ + "/" + name;
        bool known = false;
        for (const std::string& sibling : siblings_)
            known = known || sibling == path;
        if (!known)
            siblings_.push_back(path);
        WriteFile(path, data, size);
        return path;
    }

    /// The temporary folder.
    const std::string& Folder() const { return dir_; }

private:
    static void WriteFile(const std::string& path, const uint8_t* data, size_t size)
    {
        FILE* f = std::fopen(path.c_str(), "wb");
        if (f == nullptr)
            std::abort();
        if (size != 0 && std::fwrite(data, 1, size, f) != size)
            std::abort();
        std::fclose(f);
    }

    std::string dir_;
    std::string path_;
    std::vector<std::string> siblings_;
};

}  // namespace bvfuzz
