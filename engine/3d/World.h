#pragma once
// A tiled 3D world: a regular grid of tiles, each static, pre-expanded
// geometry with its own bounding box and sub-meshes. The world file (header,
// material records, tile records and their sub-meshes) is loaded whole and
// read in place; the tiles' vertex records live in a streamed chunk file (the
// base class) named after the world file, loaded tile by tile with LoadTile
// and handed back with ReleaseTile. Each tile has a bv::WorldTileInstance,
// owned by the world, which the model renderer batches, culls and draws.
// Game thread only.
//
// World file, little-endian 32-bit fields, offsets from the file start
// (0 = none), read in place and resolved beside the image:
//   header: 12 material count, 16 material offset, 20/24/28 tile size x/y/z
//   (whole units), 32/36/40 grid origin x/y/z (in tiles), 44/48/52 grid size
//   x/y/z (tiles), 56 tile offset, 64 an offset that is resolved and not read;
//   other bytes are not read.
//   materials: bv::Material, 172 bytes each.
//   tiles: bv::Tile, 36 bytes each, x fastest, then y, then z.
//   sub-meshes: bv::TileSubMesh, 24 bytes each.
// Render file: the world file's name with its last six characters replaced by
// ".render". Chunk i holds the vertex records of the tiles whose chunk index
// is i, each sub-mesh's 3 × triangle-count records at its data offset.
//
// Refusals, each with one "WORLD: [name] ..." line: a header cut short;
// material, tile or sub-mesh records outside the image or misaligned; a
// texture name without its terminating zero; more than 65536 tiles or more
// than 65535 along an axis. A refused world is left empty. A name shorter
// than six characters loads the world but no render file. LoadTile refuses a
// chunk too short for the sub-mesh records its tile reads from it.

#include "engine/3d/Material.h"
#include "engine/3d/Tile.h"
#include "engine/3d/TileSubMesh.h"
#include "engine/3d/WorldTileInstance.h"
#include "engine/foundation/StreamedFile.h"
#include "engine/foundation/Types.h"

#include <memory>
#include <string>

namespace bv {

class World : public StreamedFile {
public:
    /// Header words the engine reads.
    static constexpr u32 kMaterialCountAt = 12;
    static constexpr u32 kMaterialOffsetAt = 16;
    static constexpr u32 kTileSizeAt = 20;
    static constexpr u32 kGridOriginAt = 32;
    static constexpr u32 kGridSizeAt = 44;
    static constexpr u32 kTileOffsetAt = 56;
    static constexpr u32 kExtraOffsetAt = 64;
    static constexpr u32 kHeaderSize = 68;
    /// Tile positions and the running index are 16-bit.
    static constexpr u32 kMaxTiles = 65536;
    static constexpr u32 kMaxTilesPerAxis = 65535;

    /// Empty: no name, no image, no tiles, no render file.
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    /// Loads the world file whole, makes one instance per tile and loads the
    /// render file with cacheSlots slots (0, or at least the chunk count: all
    /// chunks resident). True when the world and its render file loaded.
    /// False with the world empty when the world file cannot be opened (no
    /// line) or is refused; false with the world loaded but no render file
    /// when the render file cannot be loaded or the name is too short to name it.
    [[nodiscard]] bool Load(const std::string& name, u32 cacheSlots);
    /// Destroys the tile instances and frees the image. The render file stays
    /// until the next Load or the destructor.
    void Unload();
    /// Checks the image's records and resolves its offsets; false (with one
    /// line) when a record lies outside the image.
    [[nodiscard]] bool FixupWorldStaticData();

    /// The instance at x + size x × (y + size y × z); null past the last tile.
    WorldTileInstance* GetTileInstance(u32 x, u32 y, u32 z);
    /// Loads the tile's chunk (one more reference each call) and returns the
    /// instance, loaded; null when the chunk cannot be loaded.
    WorldTileInstance* LoadTile(u32 x, u32 y, u32 z);
    /// Drops one reference of the tile's chunk. The tile stays loaded while
    /// its chunk is still referenced (always, with a resident render file).
    void ReleaseTile(u32 x, u32 y, u32 z);

    /// The world file's name and its hash (the render file's are the base's).
    const std::string& GetName() const { return m_name; }
    u32 GetNameHash() const { return m_nameHash; }
    u32 GetTileCount() const { return m_tileCount; }
    /// Header words by axis 0 = x, 1 = y, 2 = z; 0 without an image.
    s32 GetTileSize(u32 axis) const { return s32(Read32(kTileSizeAt + 4 * axis)); }
    s32 GetGridOrigin(u32 axis) const { return s32(Read32(kGridOriginAt + 4 * axis)); }
    u32 GetGridSize(u32 axis) const { return Read32(kGridSizeAt + 4 * axis); }

    u32 GetMaterialCount() const;
    /// Records stay writable inside the image, as a model's do. Null past the
    /// records.
    Material* GetMaterial(u32 index);
    const Material* GetMaterial(u32 index) const;
    /// Sub-mesh index of the tile; null past its sub-meshes or the image.
    const TileSubMesh* GetSubMesh(const Tile& tile, u32 index) const;
    /// Bytes of vertex records a sub-mesh reads from its chunk, from the chunk's start.
    static u64 GetSubMeshDataEnd(const TileSubMesh& subMesh);

protected:
    u32 Read32(u32 offset) const;
    /// True when count records of size bytes at offset lie inside the image.
    bool InImage(u32 offset, u64 count, u64 size) const;
    bool Refuse(const char* what);

    std::string m_name;
    u32 m_nameHash = 0;
    std::unique_ptr<u8[]> m_pImage;
    u32 m_imageSize = 0;
    /// Header offset 64 resolved; nothing reads it.
    const u8* m_pExtraData = nullptr;
    std::unique_ptr<WorldTileInstance[]> m_pTileInstances;
    u32 m_tileCount = 0;
};

}  // namespace bv
