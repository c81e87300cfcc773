#pragma once
// One sub-mesh of a world tile filed under a render batch. Owned by the
// batch's binding list; the sub-mesh lives in the world's image and the tile
// is borrowed from whoever added it to the renderer.

#include "engine/3d/TileSubMesh.h"

namespace bv {

class WorldTileInstance;

struct TileSubMeshInstance {
    const TileSubMesh* subMesh;
    WorldTileInstance* tile;
    /// Recomputed before every draw.
    bool drawable;
};

}  // namespace bv
