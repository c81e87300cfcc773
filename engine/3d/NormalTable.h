#pragma once
// The fixed table of 162 unit normals that mesh vertices index with one byte,
// and the quantisation of a direction to its nearest entry. The entries are
// the vertices of an icosahedron whose faces are split four times along each
// edge, pushed out onto the unit sphere, in the order of the well-known
// vertex-normal table of that name; each component is the published
// six-decimal value × 65536 truncated toward zero.

#include "engine/foundation/Types.h"
#include "engine/foundation/Vector3.h"

namespace bv {

constexpr u32 kNormalCount = 162;

/// A constant: initialised at compile time, before any static constructor runs.
extern const Vector3 g_NormalTable[kNormalCount];

/// Entry `index`; an index past the table (a byte from a malformed mesh)
/// gives entry 0 instead of reading beyond it.
inline const Vector3& NormalFromIndex(unsigned char index)
{
    return g_NormalTable[index < kNormalCount ? index : 0];
}

/// Index of the entry with the greatest dot product with `direction`: the
/// lowest such index on ties, 0 when no dot product is positive. Any length
/// works. A linear scan: for building meshes, not per frame.
unsigned char VectorToIndex(const Vector3& direction);

}  // namespace bv
