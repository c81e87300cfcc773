// Streamed chunk files from arbitrary bytes: loads the input both resident and
// through two cache slots, and reads every byte of every chunk it hands out.

#include "device/DeviceControl.h"
#include "engine/foundation/StreamedFile.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <stdlib.h>
#include <unistd.h>

namespace {

std::string g_folder;
std::string g_path;

// libFuzzer leaves through exit() at the end of a run: the folder goes then.
void RemoveFolder()
{
    std::remove(g_path.c_str());
    ::rmdir(g_folder.c_str());
}

// Sums bytes so that every one is read (and checked by the sanitizer).
uint32_t Touch(const uint8_t* data, uint32_t size)
{
    uint32_t sum = 0;
    for (uint32_t i = 0; i < size; ++i)
        sum += data[i];
    return sum;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    device::TeeDebugOutput(false);
    const char* base = std::getenv("TMPDIR");
    std::string folder = std::string(base != nullptr && base[0] != '\0' ? base : "/tmp") + "/streamfuzz-XXXXXX";
    if (::mkdtemp(folder.data()) == nullptr)
        std::abort();
    g_folder = folder;
    g_path = folder + "/input.render";
    std::atexit(RemoveFolder);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FILE* f = std::fopen(g_path.c_str(), "wb");
    if (f == nullptr)
        std::abort();
    if (size != 0 && std::fwrite(data, 1, size, f) != size)
        std::abort();
    std::fclose(f);

    volatile uint32_t sink = 0;
    for (uint32_t slots : {0u, 2u}) {
        bv::StreamedFile file;
        if (!file.Load(g_path, slots))
            continue;
        if (file.GetStaticData() != nullptr)
            sink = sink + Touch(file.GetStaticData(), file.GetStaticDataSize());
        const uint32_t count = file.GetChunkCount();
        for (uint32_t i = 0; i <= count; ++i) {
            const uint8_t* chunk = file.LoadChunk(i);
            if (chunk == nullptr)
                continue;
            sink = sink + Touch(chunk, file.GetChunkSize(i));
            // A second request is a cache hit; two releases free the slot.
            if (file.LoadChunk(i) != chunk || file.GetLoadedChunk(i) != (file.GetSlotCount() == 0 ? nullptr : chunk))
                std::abort();
            file.ReleaseChunk(i);
            file.ReleaseChunk(i);
        }
    }
    (void)sink;
    return 0;
}
