#include "engine/3d/World.h"

#include <cstring>

namespace bv {

World::World() = default;
World::~World() = default;

u32 World::Read32(u32 offset) const
{
    u32 v = 0;
    if (InImage(offset, 1, 4))
        std::memcpy(&v, m_pImage.get() + offset, 4);
    return v;
}

bool World::InImage(u32 offset, u64 count, u64 size) const
{
    // Records are read in place, so they must be aligned as their fields are.
    return m_pImage != nullptr && offset % 4 == 0 && u64(offset) + count * size <= m_imageSize;
}

u32 World::GetMaterialCount() const
{
    return Read32(kMaterialCountAt);
}

Material* World::GetMaterial(u32 index)
{
    return const_cast<Material*>(static_cast<const World*>(this)->GetMaterial(index));
}

const Material* World::GetMaterial(u32 index) const
{
    const u32 offset = Read32(kMaterialOffsetAt);
    if (index >= GetMaterialCount() || offset == 0 || !InImage(offset, u64(index) + 1, sizeof(Material)))
        return nullptr;
    return reinterpret_cast<const Material*>(m_pImage.get() + offset) + index;
}

const TileSubMesh* World::GetSubMesh(const Tile& tile, u32 index) const
{
    if (index >= tile.subMeshCount || tile.subMeshOffset == 0 ||
        !InImage(tile.subMeshOffset, u64(index) + 1, sizeof(TileSubMesh)))
        return nullptr;
    return reinterpret_cast<const TileSubMesh*>(m_pImage.get() + tile.subMeshOffset) + index;
}

}  // namespace bv
