#pragma once
// Writes tiled 3D worlds (the format bv::World reads): the world file and its
// streamed render file. The world file is laid out as
//   header (68 bytes), materials, tiles, every tile's sub-meshes in tile order
// and the render file holds one chunk per tile, in tile order, with the
// tile's sub-mesh records back to back. Layout and every field can be read
// back and patched, so tests can build malformed files from sound ones.
//
//   bvtest::WorldFileBuilder w = bvtest::WorldFileBuilder::Generated(2, 3, 4);
//   const std::string path = w.WriteTo(dir.Path(), "Level");  // Level.world, Level.render

#include "engine/3d/Material.h"
#include "engine/foundation/Vector3.h"
#include "tests/support/ChunkFileBuilder.h"

#include <cstdint>
#include <string>
#include <vector>

namespace bvtest {

class WorldFileBuilder {
public:
    typedef std::vector<uint8_t> Bytes;

    struct SubMesh {
        /// Bit 0 normals, bit 1 texture coordinates, bit 2 colours.
        uint32_t flags = 0;
        uint32_t material = 0;
        /// The vertex records, 3 per triangle; their count decides the
        /// triangle count.
        Bytes records;
    };
    struct TileSpec {
        bv::Vector3 boxMin;
        bv::Vector3 boxMax;
        std::vector<SubMesh> subMeshes;
        /// The tile's chunk index; -1: its own chunk, numbered by tile.
        int64_t chunk = -1;
    };

    int32_t tileSize[3] = {1, 1, 1};
    int32_t gridOrigin[3] = {0, 0, 0};
    uint32_t gridSize[3] = {0, 0, 0};
    std::vector<bv::Material> materials;
    /// x fastest, then y, then z: gridSize[0] × [1] × [2] of them.
    std::vector<TileSpec> tiles;
    /// Render chunks zlib-compressed.
    bool compressed = false;

    /// x by y by z tiles of size (16, 8, 16) from origin (-2, 0, -2), each a
    /// bounding box of its grid cell and one triangle of position and colour
    /// records (flags 4) across the cell's floor, material 0 ("Floor",
    /// vertex colours); the red channel is 10 × tile index.
    static WorldFileBuilder Generated(uint32_t x, uint32_t y, uint32_t z);

    /// Bytes per vertex record of the flags.
    static uint32_t Stride(uint32_t flags);
    /// One vertex record: the position, then what the flags ask for (zeros
    /// for normals and texture coordinates), the colour RGBA.
    static Bytes Record(uint32_t flags, const bv::Vector3& position, uint32_t rgba = 0xFFFFFFFFu);

    Bytes BuildWorld() const;
    ChunkFileBuilder Render() const;
    /// Writes folder/name.world and folder/name.render; returns the world
    /// file's path. Fails the test when they cannot be written.
    std::string WriteTo(const std::string& folder, const std::string& name) const;

    // Where BuildWorld puts things.
    static constexpr uint32_t kHeaderSize = 68;
    uint32_t MaterialOffset() const { return kHeaderSize; }
    uint32_t TileOffset() const { return MaterialOffset() + uint32_t(materials.size()) * 172u; }
    uint32_t SubMeshOffset(size_t tile) const;
    /// Offset of a sub-mesh's data in its tile's chunk.
    uint32_t DataOffset(size_t tile, size_t subMesh) const;

    static uint32_t Read32(const Bytes& file, size_t at) { return ChunkFileBuilder::Read32(file, at); }
    static void Patch32(Bytes& file, size_t at, uint32_t value) { ChunkFileBuilder::Patch32(file, at, value); }
};

}  // namespace bvtest
