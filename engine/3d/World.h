#pragma once
// A tiled 3D world: the world file's image (materials, tile records and their
// sub-meshes), read in place. This holds only what the model renderer reads
// of a world: its material records and each tile's sub-meshes; loading the
// file and its streamed render chunks belongs with the world's loader.
// Accessors check every index and offset against the image and answer null
// (or 0) outside it. Game thread only.

#include "engine/3d/Material.h"
#include "engine/3d/Tile.h"
#include "engine/3d/TileSubMesh.h"
#include "engine/foundation/Types.h"

#include <memory>

namespace bv {

class World {
public:
    /// Header words the engine reads.
    static constexpr u32 kMaterialCountAt = 12;
    static constexpr u32 kMaterialOffsetAt = 16;
    static constexpr u32 kHeaderSize = 68;

    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    u32 GetMaterialCount() const;
    /// Records stay writable inside the image, as a model's do.
    Material* GetMaterial(u32 index);
    const Material* GetMaterial(u32 index) const;
    /// Sub-mesh index of the tile; null past its sub-meshes or the image.
    const TileSubMesh* GetSubMesh(const Tile& tile, u32 index) const;

protected:
    u32 Read32(u32 offset) const;
    /// True when count records of size bytes at offset lie inside the image.
    bool InImage(u32 offset, u64 count, u64 size) const;

    std::unique_ptr<u8[]> m_pImage;
    u32 m_imageSize = 0;
};

}  // namespace bv
