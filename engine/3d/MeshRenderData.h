#pragma once
// The pose of one mesh in one key frame, 60 bytes, exactly as stored. The
// three data words are offsets (plain) or marked offsets (bit 31 set) that
// only ModelFile::FixupPointer turns into addresses.

#include "engine/foundation/Types.h"
#include "engine/foundation/Vector3.h"

#include <cstddef>
#include <type_traits>

namespace bv {

struct MeshRenderData {
    /// A position is bias + scale × quantised coordinate, per axis.
    Vector3 scale;
    Vector3 bias;
    /// Model-space box of the pose.
    Vector3 boxMin;
    Vector3 boxMax;
    /// vertexCount bv::Vertex records.
    u32 vertices;
    /// 4 bytes R, G, B, A per vertex; 0 = none.
    u32 colours;
    /// Two 16.16 (u, v) per entry, indexed by the triangles; 0 = none.
    u32 texCoords;
};
static_assert(sizeof(Vector3) == 12, "three 16.16 values");
static_assert(sizeof(MeshRenderData) == 60, "stored layout");
static_assert(std::is_standard_layout<MeshRenderData>::value, "read in place");
static_assert(offsetof(MeshRenderData, vertices) == 48, "stored layout");

}  // namespace bv
