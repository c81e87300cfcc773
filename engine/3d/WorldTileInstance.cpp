#include "engine/3d/WorldTileInstance.h"

namespace bv {

WorldTileInstance::WorldTileInstance() = default;

void WorldTileInstance::Initialize(World* world, const Tile* tile, u16 x, u16 y, u16 z)
{
    m_pWorld = world;
    m_pTile = tile;
    m_x = x;
    m_y = y;
    m_z = z;
    if (tile != nullptr)
        m_boundingBox.SetFromMinMax(tile->boxMin, tile->boxMax);
}

}  // namespace bv
