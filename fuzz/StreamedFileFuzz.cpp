// Streamed chunk files from arbitrary bytes: loads the input both resident and
// through two cache slots, and reads every byte of every chunk it hands out.

#include "engine/foundation/StreamedFile.h"
#include "fuzz/FuzzInputFile.h"

#include <cstdint>
#include <string>

namespace {

// Sums bytes so that every one is read (and checked by the sanitizer).
uint32_t Touch(const uint8_t* data, uint32_t size)
{
    uint32_t sum = 0;
    for (uint32_t i = 0; i < size; ++i)
        sum += data[i];
    return sum;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bvfuzz::FuzzInputFile input("streamfuzz", "input.render");
    const std::string& path = input.Write(data, size);

    volatile uint32_t sink = 0;
    for (uint32_t slots : {0u, 2u}) {
        bv::StreamedFile file;
        if (!file.Load(path, slots))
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
