/*
 * Lays out a world image in one zeroed buffer: header, materials, tile records, then each tile's
 * sub-meshes back to back. It binds one WorldTileInstance to each tile record inside that buffer.
 */
#include "tests/support/TestWorld.h"

#include <cstring>

namespace bvtest {

TestWorld::TestWorld(const std::vector<bv::Material>& materials, const std::vector<TileSpec>& tiles)
{
    const uint32_t materialAt = kHeaderSize;
    // Materials follow the header directly, and the tile records follow the materials.
    const uint32_t tileAt = materialAt + uint32_t(materials.size() * sizeof(bv::Material));
    uint32_t subMeshAt = tileAt + uint32_t(tiles.size() * sizeof(bv::Tile));
    uint32_t size = subMeshAt;
    for (const TileSpec& t : tiles)
        size += uint32_t(t.subMeshes.size() * sizeof(bv::TileSubMesh));
    // The () value-initialises the buffer, so unwritten header fields and padding are zero.
    m_pImage.reset(new uint8_t[size]());
    m_imageSize = size;
    uint8_t* image = m_pImage.get();
    const uint32_t count = uint32_t(materials.size());
    std::memcpy(image + kMaterialCountAt, &count, 4);
    std::memcpy(image + kMaterialOffsetAt, &materialAt, 4);
    std::memcpy(image + 56, &tileAt, 4);
    if (!materials.empty())
        std::memcpy(image + materialAt, materials.data(), materials.size() * sizeof(bv::Material));
    for (size_t i = 0; i < tiles.size(); ++i) {
        const TileSpec& desc = tiles[i];
        // Example: with tile 0 holding 2 sub-meshes, tile 1 none and tile 2 one, tile 0 points at
        // the first sub-mesh slot, tile 1 gets 0, and tile 2 points 2 × sizeof(TileSubMesh) past
        // tile 0's offset.
        bv::Tile tile{desc.boxMin, desc.boxMax, uint32_t(desc.subMeshes.size()), subMeshAt, uint32_t(i)};
        if (desc.subMeshes.empty())
            tile.subMeshOffset = 0;
        std::memcpy(image + tileAt + i * sizeof(bv::Tile), &tile, sizeof(tile));
        if (!desc.subMeshes.empty())
            std::memcpy(image + subMeshAt, desc.subMeshes.data(), desc.subMeshes.size() * sizeof(bv::TileSubMesh));
        // Adding zero for an empty tile leaves the next tile's offset unchanged.
        subMeshAt += uint32_t(desc.subMeshes.size() * sizeof(bv::TileSubMesh));
        m_instances.emplace_back(new bv::WorldTileInstance());
        // The instance points at the record inside the image, not at the local tile, so the record
        // must live as long as the image does.
        m_instances.back()->Initialize(this, reinterpret_cast<const bv::Tile*>(image + tileAt) + i, 0, 0, uint16_t(i));
    }
}

}  // namespace bvtest
