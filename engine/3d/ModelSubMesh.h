#pragma once
// One sub-mesh record of a mesh model file, 12 bytes, exactly as stored: the
// triangles of a mesh drawn with one material.

#include "engine/foundation/Types.h"

namespace bv {

struct ModelSubMesh {
    u32 triangleCount;
    u32 triangleOffset;
    /// Into the file's material records.
    u32 materialIndex;
};
static_assert(sizeof(ModelSubMesh) == 12, "stored layout");

}  // namespace bv
