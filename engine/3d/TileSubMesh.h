#pragma once
// One sub-mesh of a world tile, 24 bytes, exactly as stored: vertex records
// already in the render functions' layout, drawn in place from the tile's
// loaded render chunk.

#include "engine/foundation/Types.h"

#include <cstddef>

namespace bv {

struct TileSubMesh {
    /// Bit 0: records carry a normal, bit 1: a texture coordinate, bit 2: a
    /// colour. Higher bits are not read.
    u32 layoutFlags;
    u32 triangleCount;
    /// Byte offset of the first record within the tile's render chunk.
    u32 dataOffset;
    u32 unused12;
    u32 unused16;
    /// Into the world's material records.
    u32 materialIndex;
};
static_assert(sizeof(TileSubMesh) == 24, "stored layout");
static_assert(offsetof(TileSubMesh, materialIndex) == 20, "stored layout");

}  // namespace bv
