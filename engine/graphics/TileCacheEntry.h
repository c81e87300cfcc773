#pragma once
// One slot of a scrolling tile map's master texture: a tile-sized square that
// holds one tile's pixels while any cell of the grid shows that tile.

#include "engine/foundation/FixedPoint.h"
#include "engine/foundation/Types.h"

namespace bv {

struct TileCacheEntry {
    /// Top-left pixel of the slot in the master texture.
    u16 x;
    u16 y;
    /// Cells that show the slot.
    u32 count;
    /// Top-left texture coordinates of the slot, a quarter texel inside.
    Fixed u;
    Fixed v;
};

}  // namespace bv
