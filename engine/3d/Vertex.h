#pragma once
// One quantised mesh vertex, 4 bytes, exactly as stored.

#include "engine/foundation/Types.h"

namespace bv {

struct Vertex {
    /// Quantised position: bias + scale × q per axis.
    u8 x;
    u8 y;
    u8 z;
    /// Into bv::g_NormalTable.
    u8 normal;
};
static_assert(sizeof(Vertex) == 4, "stored layout");

}  // namespace bv
