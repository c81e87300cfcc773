#pragma once
// One mesh record of a mesh model file, 52 bytes, exactly as stored.

#include "engine/foundation/Types.h"

#include <cstddef>

namespace bv {

struct ModelMesh {
    u32 nameHash;  ///< not read by the engine
    char name[32];
    u32 vertexCount;
    u32 unused40;
    u32 subMeshCount;
    u32 subMeshOffset;
};
static_assert(sizeof(ModelMesh) == 52, "stored layout");
static_assert(offsetof(ModelMesh, vertexCount) == 36, "stored layout");

}  // namespace bv
