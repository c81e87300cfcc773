// Streamed chunk files from arbitrary bytes: loads the input both resident and
// through two cache slots, and reads every byte of every chunk it hands out.

#include "device/DeviceControl.h"
#include "engine/foundation/StreamedFile.h"
#include "fuzz/FuzzFiles.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

std::string g_path;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    device::TeeDebugOutput(false);
    g_path = fuzz::MakeTempFolder("streamfuzz") + "/input.render";
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::WriteWhole(g_path, data, size);

    volatile uint32_t sink = 0;
    for (uint32_t slots : {0u, 2u}) {
        bv::StreamedFile file;
        if (!file.Load(g_path, slots))
            continue;
        if (file.GetStaticData() != nullptr)
            sink = sink + fuzz::Touch(file.GetStaticData(), file.GetStaticDataSize());
        const uint32_t count = file.GetChunkCount();
        for (uint32_t i = 0; i <= count; ++i) {
            const uint8_t* chunk = file.LoadChunk(i);
            if (chunk == nullptr)
                continue;
            sink = sink + fuzz::Touch(chunk, file.GetChunkSize(i));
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
