// The WAV reader from arbitrary bytes (PCM and IMA ADPCM): every sample byte
// it hands out is read, and its size must fit what the file could give.

#include "device/DeviceControl.h"
#include "engine/sound/SoundBuffer.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <stdlib.h>

namespace {

std::string g_path;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    device::TeeDebugOutput(false);
    const char* base = std::getenv("TMPDIR");
    std::string folder = std::string(base != nullptr && base[0] != '\0' ? base : "/tmp") + "/wavfuzz-XXXXXX";
    if (::mkdtemp(folder.data()) == nullptr)
        std::abort();
    g_path = folder + "/input.wav";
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

    void* samples = nullptr;
    uint32_t bytes = 0, rate = 0;
    uint8_t format = 0;
    bv::SoundBuffer::LoadWavBuffer(g_path, &samples, &bytes, &rate, &format);
    // Decoding gives at most four bytes per byte of the file.
    if (uint64_t(bytes) > uint64_t(size) * 4 || (samples == nullptr && bytes != 0))
        std::abort();
    volatile uint32_t sum = 0;
    const uint8_t* p = static_cast<const uint8_t*>(samples);
    for (uint32_t i = 0; i < bytes; ++i)
        sum = sum + p[i];
    bv::SoundBuffer::ReleaseWavBuffer(samples);
    return 0;
}
