// The WAV reader from arbitrary bytes (PCM and IMA ADPCM): every sample byte
// it hands out is read, and its size must fit what the file could give.

#include "engine/sound/SoundBuffer.h"
#include "fuzz/FuzzInputFile.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bvfuzz::FuzzInputFile input("wavfuzz", "input.wav");
    const std::string& path = input.Write(data, size);

    void* samples = nullptr;
    uint32_t bytes = 0, rate = 0;
    uint8_t format = 0;
    bv::SoundBuffer::LoadWavBuffer(path, &samples, &bytes, &rate, &format);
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
