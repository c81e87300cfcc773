// Tile-animation control files (".anim") from arbitrary bytes, beside a fixed
// texture file whose first frame block holds one tile: loads the data with
// and without the texture file in memory, plays every sequence, steps and
// draws every frame through an animation engine, and asks every named point,
// rectangle and callback of the frame.

#include "device/OskilOpenGLConfig.h"
#include "engine/foundation/HashString.h"
#include "engine/graphics/AnimationEngine.h"
#include "engine/graphics/TileAnimData.h"
#include "engine/graphics/TileAnimation.h"

#include "fuzz/AnimFuzzSupport.h"

#include <cstdint>
#include <cstring>
#include <vector>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    animfuzz::Initialize("animfuzz");
    // Layer "Main" with one 8 x 8 tile at (0, 0), then zeros: later blocks
    // read as empty layers.
    std::vector<uint8_t> tex(8192, 0);
    const uint32_t key = bv::HashString("Main");
    std::memcpy(tex.data(), &key, 4);
    tex[4] = 1;
    animfuzz::WriteTexture(tex.data(), tex.size());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    animfuzz::WriteControl(data, size);
    for (bool inMemory : {false, true}) {
        bv::TileAnimData anim(animfuzz::Name().c_str(), inMemory, false);
        animfuzz::Exercise(anim);
    }
    return 0;
}
