#pragma once
// A bv::World assembled in memory, for drawing world tiles without a world
// file: a header with the material count and offset, the material records,
// the tile records and their sub-meshes, laid out as the world file lays them
// out. Each tile gets an instance bound to its record; its render chunk is
// whatever bytes the test hands it.

#include "engine/3d/Material.h"
#include "engine/3d/Tile.h"
#include "engine/3d/TileSubMesh.h"
#include "engine/3d/World.h"
#include "engine/3d/WorldTileInstance.h"

#include <memory>
#include <vector>

namespace bvtest {

class TestWorld : public bv::World {
public:
    struct TileSpec {
        bv::Vector3 boxMin;
        bv::Vector3 boxMax;
        std::vector<bv::TileSubMesh> subMeshes;
    };

    TestWorld(const std::vector<bv::Material>& materials, const std::vector<TileSpec>& tiles);

    /// Tile i's instance, bound to its record.
    bv::WorldTileInstance& Instance(size_t i) { return *m_instances[i]; }

private:
    std::vector<std::unique_ptr<bv::WorldTileInstance>> m_instances;
};

}  // namespace bvtest
