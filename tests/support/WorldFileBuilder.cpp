/*
 * Serialises the builder's fields into the world file's byte layout and into one render chunk per
 * tile. Generated fills a grid of one-triangle tiles. The offset helpers compute where BuildWorld
 * puts each section, and BuildWorld calls them, so the offsets it writes agree with the bytes that
 * follow. Render joins each tile's sub-mesh records into a chunk, which is what DataOffset indexes
 * into, and WriteTo writes both files side by side.
 */
#include "tests/support/WorldFileBuilder.h"

#include "tests/support/MeshModelBuilder.h"
#include "tests/support/TempDir.h"

#include <cstring>

namespace bvtest {

namespace {

// Appends v little-endian, low byte first: 0x01020304 gives 04 03 02 01.
void Put32(WorldFileBuilder::Bytes& out, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(uint8_t(v >> (8 * i)));
}

// A position is its three fixed-point raw values, 12 bytes.
void PutVector(WorldFileBuilder::Bytes& out, const bv::Vector3& v)
{
    Put32(out, uint32_t(v.x.raw));
    Put32(out, uint32_t(v.y.raw));
    Put32(out, uint32_t(v.z.raw));
}

}  // namespace

uint32_t WorldFileBuilder::Stride(uint32_t flags)
{
    // Position 12 bytes, plus 12 for normals, 8 for texture coordinates and 4 for colour: flags 4
    // gives 16, flags 7 gives 36.
    return 12u + ((flags & 1u) != 0 ? 12u : 0u) + ((flags & 2u) != 0 ? 8u : 0u) + ((flags & 4u) != 0 ? 4u : 0u);
}

WorldFileBuilder::Bytes WorldFileBuilder::Record(uint32_t flags, const bv::Vector3& position, uint32_t rgba)
{
    Bytes out;
    PutVector(out, position);
    if ((flags & 1u) != 0)
        out.resize(out.size() + 12, 0);
    if ((flags & 2u) != 0)
        out.resize(out.size() + 8, 0);
    if ((flags & 4u) != 0) {
        // Colour goes big-endian, unlike Put32: 0xAA0080FF is written AA 00 80 FF, top byte first.
        for (int i = 0; i < 4; ++i)
            out.push_back(uint8_t(rgba >> (24 - 8 * i)));
    }
    return out;
}

WorldFileBuilder WorldFileBuilder::Generated(uint32_t x, uint32_t y, uint32_t z)
{
    WorldFileBuilder w;
    const int32_t size[3] = {16, 8, 16};
    const int32_t origin[3] = {-2, 0, -2};
    for (int a = 0; a < 3; ++a) {
        w.tileSize[a] = size[a];
        w.gridOrigin[a] = origin[a];
    }
    w.gridSize[0] = x;
    w.gridSize[1] = y;
    w.gridSize[2] = z;
    bv::Material floor = MeshModelBuilder::MakeMaterial("Floor");
    floor.vertexColours = 1;
    floor.contentHash = MeshModelBuilder::ContentHash(floor);
    w.materials.push_back(floor);
    uint32_t index = 0;
    // z outermost and x innermost, so the running index matches the x-fastest order of tiles.
    for (uint32_t k = 0; k < z; ++k) {
        for (uint32_t j = 0; j < y; ++j) {
            for (uint32_t i = 0; i < x; ++i, ++index) {
                const uint32_t cell[3] = {i, j, k};
                bv::Fixed lo[3], hi[3];
                for (int a = 0; a < 3; ++a) {
                    // Cell bounds in world units: with size 16 and origin -2, cell 0 spans -32 to
                    // -16 on x.
                    lo[a] = bv::Fixed(size[a] * (int32_t(cell[a]) + origin[a]));
                    hi[a] = lo[a] + bv::Fixed(size[a]);
                }
                TileSpec t;
                t.boxMin = bv::Vector3(lo[0], lo[1], lo[2]);
                t.boxMax = bv::Vector3(hi[0], hi[1], hi[2]);
                SubMesh s;
                s.flags = 4;
                // The top byte is 10 × index, wrapping at 256 (index 26 gives 260 & 0xFF = 4); the
                // other bytes are 0x0080FF.
                const uint32_t rgba = (10u * index & 0xFFu) << 24 | 0x0080FFu;
                // Three corners of the cell's floor (low y), one triangle, so the records hold 3 ×
                // Stride(4) = 48 bytes.
                for (const bv::Vector3& p : {bv::Vector3(lo[0], lo[1], hi[2]), bv::Vector3(hi[0], lo[1], hi[2]),
                                             bv::Vector3(lo[0], lo[1], lo[2])}) {
                    const Bytes r = Record(s.flags, p, rgba);
                    s.records.insert(s.records.end(), r.begin(), r.end());
                }
                t.subMeshes.push_back(s);
                w.tiles.push_back(t);
            }
        }
    }
    return w;
}

uint32_t WorldFileBuilder::SubMeshOffset(size_t tile) const
{
    // Sub-mesh tables start after all tile entries (36 bytes each: two vectors and three words),
    // then advance 24 bytes per sub-mesh of each earlier tile.
    uint32_t offset = TileOffset() + uint32_t(tiles.size()) * 36u;
    for (size_t i = 0; i < tile; ++i)
        offset += uint32_t(tiles[i].subMeshes.size()) * 24u;
    return offset;
}

uint32_t WorldFileBuilder::DataOffset(size_t tile, size_t subMesh) const
{
    // Sums the record bytes of the earlier sub-meshes, matching the order in which Render
    // concatenates them.
    uint32_t offset = 0;
    for (size_t s = 0; s < subMesh; ++s)
        offset += uint32_t(tiles[tile].subMeshes[s].records.size());
    return offset;
}

WorldFileBuilder::Bytes WorldFileBuilder::BuildWorld() const
{
    Bytes out;
    // Twelve zero bytes, then 14 words, make the 68-byte header.
    out.resize(12, 0);
    Put32(out, uint32_t(materials.size()));
    // An offset of zero stands for an absent section; tiles and sub-meshes follow the same rule.
    Put32(out, materials.empty() ? 0u : MaterialOffset());
    for (int32_t v : tileSize)
        Put32(out, uint32_t(v));
    for (int32_t v : gridOrigin)
        Put32(out, uint32_t(v));
    for (uint32_t v : gridSize)
        Put32(out, v);
    Put32(out, tiles.empty() ? 0u : TileOffset());
    Put32(out, 0);
    Put32(out, 0);
    for (const bv::Material& m : materials) {
        // Materials are copied as raw struct bytes; TileOffset counts 172 per material, which
        // holds only while sizeof(bv::Material) is 172.
        const uint8_t* p = reinterpret_cast<const uint8_t*>(&m);
        out.insert(out.end(), p, p + sizeof(m));
    }
    for (size_t i = 0; i < tiles.size(); ++i) {
        const TileSpec& t = tiles[i];
        PutVector(out, t.boxMin);
        PutVector(out, t.boxMax);
        Put32(out, uint32_t(t.subMeshes.size()));
        Put32(out, t.subMeshes.empty() ? 0u : SubMeshOffset(i));
        // A negative chunk means the tile's own index.
        Put32(out, t.chunk < 0 ? uint32_t(i) : uint32_t(t.chunk));
    }
    for (size_t i = 0; i < tiles.size(); ++i) {
        for (size_t s = 0; s < tiles[i].subMeshes.size(); ++s) {
            const SubMesh& sub = tiles[i].subMeshes[s];
            Put32(out, sub.flags);
            // The triangle count is the record bytes over three strides (48 / (3 × 16) = 1); the
            // division drops the bytes of a partial triangle.
            Put32(out, uint32_t(sub.records.size() / (3u * Stride(sub.flags))));
            Put32(out, DataOffset(i, s));
            Put32(out, 0);
            Put32(out, 0);
            Put32(out, sub.material);
        }
    }
    return out;
}

ChunkFileBuilder WorldFileBuilder::Render() const
{
    ChunkFileBuilder render;
    render.compressed = compressed;
    // Every tile adds a chunk, even an empty one, so chunk numbers follow tile order.
    for (const TileSpec& t : tiles) {
        Bytes chunk;
        for (const SubMesh& s : t.subMeshes)
            chunk.insert(chunk.end(), s.records.begin(), s.records.end());
        render.AddChunk(chunk);
    }
    return render;
}

std::string WorldFileBuilder::WriteTo(const std::string& folder, const std::string& name) const
{
    // Both files share the folder and base name; only the world path is returned.
    const std::string path = folder + "/" + name + ".world";
    TempDir::WriteFile(path, BuildWorld());
    Render().WriteTo(folder + "/" + name + ".render");
    return path;
}

}  // namespace bvtest
