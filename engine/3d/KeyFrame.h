#pragma once
// One key frame of a mesh model file, 16 bytes, exactly as stored.

#include "engine/foundation/Types.h"

namespace bv {

struct KeyFrame {
    /// Bytes of vertex data that belong to this key frame.
    u32 dataSize;
    /// Where that data starts in the file.
    u32 fileOffset;
    /// Offset of meshCount offsets of MeshRenderData records, one per mesh;
    /// an entry of 0 = the mesh has no data in this key frame.
    u32 meshTableOffset;
    u32 hash;  ///< not read by the engine
};
static_assert(sizeof(KeyFrame) == 16, "stored layout");

}  // namespace bv
