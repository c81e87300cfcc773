// Tile-animation texture files (".tex") from arbitrary bytes, in both storage
// kinds. The first input byte picks the storage kind (bit 0: streamed), the
// pixel format (bits 1-2: 1, 21, 40, 42) and the in-memory flag (bit 3); the
// next two give the inflated size a resident zlib file claims; the rest is
// the texture file. A fixed control file of two sequences (two frames
// splitting the file in halves, and one frame sharing the first block) goes
// with it; then every frame is loaded, drawn and hit-tested.

#include "engine/foundation/HashString.h"
#include "engine/graphics/AnimFile.h"
#include "engine/graphics/TileAnimData.h"

#include "fuzz/AnimFuzzSupport.h"

#include <cstdint>
#include <cstring>
#include <vector>

namespace {

template <typename T>
void Put(std::vector<uint8_t>& b, T v)
{
    const size_t at = b.size();
    b.resize(at + sizeof(T));
    std::memcpy(b.data() + at, &v, sizeof(T));
}

std::vector<uint8_t> ControlFile(uint8_t storage, uint8_t format, uint32_t inflated, uint32_t texSize)
{
    std::vector<uint8_t> b;
    const uint32_t half = texSize / 2;
    Put<uint32_t>(b, 0);
    Put<uint32_t>(b, inflated);
    Put<uint32_t>(b, texSize);  // largest stored block
    Put<uint32_t>(b, 4096);     // largest inflated block
    Put<uint32_t>(b, 2);        // sequences
    Put<uint32_t>(b, 64);       // resident pixels
    Put<uint16_t>(b, 1);        // layers
    Put<uint16_t>(b, 16);
    Put<uint16_t>(b, 16);
    Put<uint16_t>(b, 8);
    Put<uint16_t>(b, 8);
    Put<uint8_t>(b, format);
    Put<uint8_t>(b, storage);
    Put<uint32_t>(b, bv::HashString("Main"));
    Put<int32_t>(b, 0);
    const uint32_t names[2] = {bv::HashString("Idle"), bv::HashString("Again")};
    for (uint32_t s = 0; s < 2; ++s) {
        Put<uint32_t>(b, names[s]);
        Put<uint32_t>(b, 0);
        Put<uint32_t>(b, s == 0 ? 2u : 1u);
        Put<uint8_t>(b, 1);  // layers per frame
        Put<uint8_t>(b, 0);
        Put<uint8_t>(b, 1);  // _bounds
        Put<uint8_t>(b, 0);
    }
    // Idle: two frames, the two halves of the file.
    const uint32_t offsets[2] = {0, half};
    const uint32_t sizes[2] = {half, texSize - half};
    for (int f = 0; f < 2; ++f) {
        Put<uint32_t>(b, offsets[f]);
        Put<uint32_t>(b, sizes[f]);
        Put<uint16_t>(b, 8);
        Put<uint16_t>(b, 8);
    }
    Put<uint32_t>(b, bv::HashString("_bounds"));
    for (int f = 0; f < 2; ++f)
        for (int16_t v : {0, 0, 64, 64})
            Put<int16_t>(b, v);
    // Again: one frame sharing Idle's first block, with a different size.
    Put<uint32_t>(b, 0);
    Put<uint32_t>(b, half);
    Put<uint16_t>(b, 16);
    Put<uint16_t>(b, 4);
    Put<uint32_t>(b, bv::HashString("_bounds"));
    for (int16_t v : {0, 0, 64, 64})
        Put<int16_t>(b, v);
    return b;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    animfuzz::Initialize("texfuzz");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 3)
        return 0;
    static const uint8_t kFormats[4] = {1, 21, 40, 42};
    const uint8_t storage = (data[0] & 1) != 0 ? bv::AnimFile::kStorageStreamed : bv::AnimFile::kStorageResident;
    const uint8_t format = kFormats[(data[0] >> 1) & 3];
    const bool inMemory = (data[0] & 8) != 0;
    const uint32_t inflated = uint32_t(data[1]) | uint32_t(data[2]) << 8;
    const std::vector<uint8_t> control = ControlFile(storage, format, inflated, uint32_t(size - 3));
    animfuzz::WriteControl(control.data(), control.size());
    animfuzz::WriteTexture(data + 3, size - 3);
    bv::TileAnimData anim(animfuzz::Name().c_str(), inMemory, false);
    animfuzz::Exercise(anim);
    return 0;
}
