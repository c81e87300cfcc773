#pragma once
// One triangle of a sub-mesh, 12 bytes, exactly as stored. Front faces wind
// counter-clockwise.

#include "engine/foundation/Types.h"

namespace bv {

struct MeshTriangle {
    /// Into the mesh's vertex array of a key frame.
    u16 vertex[3];
    /// Into the key frame's texture-coordinate array.
    u16 texCoord[3];
};
static_assert(sizeof(MeshTriangle) == 12, "stored layout");

}  // namespace bv
