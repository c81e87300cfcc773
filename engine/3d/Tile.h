#pragma once
// One tile record of a world file, 36 bytes, exactly as stored.

#include "engine/foundation/Types.h"
#include "engine/foundation/Vector3.h"

#include <cstddef>

namespace bv {

struct Tile {
    Vector3 boxMin;
    Vector3 boxMax;
    u32 subMeshCount;
    /// Offset of subMeshCount bv::TileSubMesh records in the world image.
    u32 subMeshOffset;
    /// The tile's chunk in the render file.
    u32 chunkIndex;
};
static_assert(sizeof(Tile) == 36, "stored layout");
static_assert(offsetof(Tile, subMeshOffset) == 28, "stored layout");

}  // namespace bv
