// Tiled 3D worlds from arbitrary bytes: the input's first four bytes (little-
// endian) give the world file's length, the world file follows, and the rest
// is its render file. Loads the world resident and through two slots, walks
// every record, and loads every tile, reading every byte of every vertex
// record its sub-meshes would draw, then releases it twice.

#include "engine/3d/World.h"
#include "fuzz/FuzzInputFile.h"
#include "fuzz/FuzzTouch.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

namespace {

using bvfuzz::Touch;

// Enough tiles to reach every branch without making one input slow.
constexpr uint32_t kTilesWalked = 512;

uint32_t WalkWorld(bv::World& world)
{
    uint32_t sum = 0;
    for (uint32_t i = 0; i < world.GetMaterialCount(); ++i)
        sum += uint32_t(std::strlen(world.GetMaterial(i)->textureName));
    const uint32_t sizeX = world.GetGridSize(0);
    const uint32_t sizeY = world.GetGridSize(1);
    const uint32_t tiles = std::min(world.GetTileCount(), kTilesWalked);
    for (uint32_t i = 0; i < tiles; ++i) {
        const uint32_t x = i % sizeX;
        const uint32_t y = i / sizeX % sizeY;
        const uint32_t z = i / sizeX / sizeY;
        bv::WorldTileInstance* t = world.GetTileInstance(x, y, z);
        if (t == nullptr)
            std::abort();
        sum += uint32_t(t->GetGridBox().maximum.x.raw);
        const bv::Tile& tile = *t->GetTile();
        for (uint32_t s = 0; s < tile.subMeshCount; ++s) {
            const bv::TileSubMesh* sub = world.GetSubMesh(tile, s);
            if (sub == nullptr)
                std::abort();
            sum += sub->materialIndex;
            if (const bv::Material* m = t->GetMaterial(sub->materialIndex))
                sum += m->contentHash;
        }
        if (world.LoadTile(x, y, z) != t)
            continue;
        for (uint32_t s = 0; s < tile.subMeshCount; ++s) {
            const bv::TileSubMesh& sub = *world.GetSubMesh(tile, s);
            sum += Touch(t->m_pRenderData + sub.dataOffset, bv::World::GetSubMeshDataEnd(sub) - sub.dataOffset);
        }
        world.ReleaseTile(x, y, z);
        world.ReleaseTile(x, y, z);
    }
    return sum;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static bvfuzz::FuzzInputFile input("worldfuzz", "input.world");
    // Shorter inputs leave the length's missing bytes 0.
    const size_t header = std::min<size_t>(size, 4);
    uint32_t worldSize = 0;
    if (header != 0)
        std::memcpy(&worldSize, data, header);
    const uint8_t* worldBytes = data + header;
    const size_t rest = size - header;
    const size_t split = std::min<size_t>(worldSize, rest);
    const std::string& path = input.Write(worldBytes, split);
    input.WriteSibling("input.render", worldBytes + split, rest - split);

    volatile uint32_t sink = 0;
    for (uint32_t slots : {0u, 2u}) {
        bv::World world;
        (void)world.Load(path, slots);
        sink = sink + WalkWorld(world);
    }
    (void)sink;
    return 0;
}
