/*
 * Loads a world file whole into one image and checks every material, tile and sub-mesh record
 * against the image bounds before anything reads them in place. It then builds one tile instance
 * per grid cell and opens the render file through the StreamedFile base. Read32 and InImage are
 * the only gates into the image, and the getters return zero or null rather than read past it.
 * LoadTile and ReleaseTile pair the base's chunk references with each instance's render pointer
 * and loaded flag. Refuse logs one line and empties the world, so each refusal leaves no image or
 * instances behind.
 */
#include "engine/3d/World.h"

#include "engine/foundation/AutomationPrintf.h"
#include "engine/foundation/FileSystem.h"
#include "engine/foundation/HashString.h"
#include "engine/foundation/Loader.h"

#include <cstring>
#include <new>

namespace bv {

namespace {

// The ending a world file's name loses to name its render file.
constexpr size_t kNameEndingLength = 6;

// True when a zero byte lies within the first capacity bytes, so the string can be read without
// running past its field.
bool Terminated(const char* text, size_t capacity)
{
    return std::memchr(text, '\0', capacity) != nullptr;
}

u32 StrideOf(u32 layoutFlags)
{
    // Bytes per vertex record: 12 always, plus 12, 8 and 4 for flag bits 0, 1 and 2; flags 3 give
    // 12 + 12 + 8 = 32.
    return 12u + ((layoutFlags & 1u) != 0 ? 12u : 0u) + ((layoutFlags & 2u) != 0 ? 8u : 0u) +
           ((layoutFlags & 4u) != 0 ? 4u : 0u);
}

}  // namespace

World::World() = default;

World::~World()
{
    Unload();
}

u32 World::Read32(u32 offset) const
{
    u32 v = 0;
    // Out-of-image or misaligned words read as zero, which the getters and offset checks treat as
    // empty or none.
    if (InImage(offset, 1, 4))
        std::memcpy(&v, m_pImage.get() + offset, 4);
    return v;
}

// Widening to 64 bits keeps offset + count × size from wrapping; a count of 0 passes for any
// aligned offset inside a loaded image.
bool World::InImage(u32 offset, u64 count, u64 size) const
{
    // Records are read in place, so they must be aligned as their fields are.
    return m_pImage != nullptr && offset % 4 == 0 && u64(offset) + count * size <= m_imageSize;
}

bool World::Refuse(const char* what)
{
    AutomationPrintf("WORLD: [%s] %s", m_name.c_str(), what);
    // Unload keeps m_name, so GetName and any later line still name the refused file.
    Unload();
    return false;
}

bool World::Load(const std::string& name, u32 cacheSlots)
{
    Unload();
    StreamedFile::Unload();
    // The name is set before the file is opened, so every Refuse line below carries it.
    m_name = name;
    m_nameHash = HashString(name.c_str());

    FILE* file = FileSystem::FileOpen(name, "rb");
    if (file == nullptr)
        return false;
    const u32 size = Loader::GetFileSize(name);
    // A nothrow allocation, so running out of memory reaches the same refusal as a short read.
    m_pImage.reset(new (std::nothrow) u8[size]);
    const bool read = m_pImage != nullptr && FileSystem::FileRead(m_pImage.get(), 1, size, file) == size;
    FileSystem::FileClose(file);
    if (!read)
        return Refuse("cannot be read");
    // The size is set only after a full read, so InImage admits no bytes until the image is
    // complete.
    m_imageSize = size;

    if (!FixupWorldStaticData())
        return false;

    // With a zero-sized grid no instances are made, and the loops below run zero times.
    if (m_tileCount != 0) {
        m_pTileInstances.reset(new (std::nothrow) WorldTileInstance[m_tileCount]);
        if (m_pTileInstances == nullptr)
            return Refuse("no memory for its tiles");
    }
    const u32 sizeX = GetGridSize(0);
    const u32 sizeY = GetGridSize(1);
    const u32 sizeZ = GetGridSize(2);
    const Tile* tiles = reinterpret_cast<const Tile*>(m_pImage.get() + Read32(kTileOffsetAt));
    u32 index = 0;
    for (u32 z = 0; z < sizeZ; ++z) {
        for (u32 y = 0; y < sizeY; ++y) {
            // x runs fastest, matching the record order and GetTileInstance's index; the 16-bit
            // casts hold because FixupWorldStaticData capped each axis at 65535.
            for (u32 x = 0; x < sizeX; ++x, ++index)
                m_pTileInstances[index].Initialize(this, tiles + index, u16(x), u16(y), u16(z));
        }
    }

    // This failure keeps the loaded world; only the render file is missing.
    if (name.size() < kNameEndingLength) {
        AutomationPrintf("WORLD: [%s] name too short to name its render file", name.c_str());
        return false;
    }
    // The last six characters are swapped: a ten-character name keeps its first four and gains
    // ".render".
    return StreamedFile::Load(name.substr(0, name.size() - kNameEndingLength) + ".render", cacheSlots);
}

bool World::FixupWorldStaticData()
{
    // Cleared up front, so a refusal partway through leaves no stale count or pointer.
    m_pExtraData = nullptr;
    m_tileCount = 0;
    if (m_pImage == nullptr || m_imageSize < kHeaderSize)
        return Refuse("shorter than its header");

    const u32 materialCount = GetMaterialCount();
    const u32 materialOffset = Read32(kMaterialOffsetAt);
    // A nonzero count needs a nonzero, aligned offset with every record inside the image; a zero
    // count skips the check.
    if (materialCount != 0 && (materialOffset == 0 || !InImage(materialOffset, materialCount, sizeof(Material))))
        return Refuse("material records outside the image");
    for (u32 i = 0; i < materialCount; ++i) {
        // GetMaterial cannot return null here, because the whole run was bounds-checked just
        // above.
        if (!Terminated(GetMaterial(i)->textureName, sizeof(Material::textureName)))
            return Refuse("texture name without its terminating zero");
    }

    const u64 sizeX = GetGridSize(0);
    const u64 sizeY = GetGridSize(1);
    const u64 sizeZ = GetGridSize(2);
    // Sizes are widened to 64 bits so the product cannot wrap: 256 × 256 × 1 = 65536 passes, 256 ×
    // 256 × 2 = 131072 is refused.
    if (sizeX > kMaxTilesPerAxis || sizeY > kMaxTilesPerAxis || sizeZ > kMaxTilesPerAxis ||
        sizeX * sizeY * sizeZ > kMaxTiles)
        return Refuse("more tiles than 16-bit positions hold");
    const u32 tileCount = u32(sizeX * sizeY * sizeZ);
    const u32 tileOffset = Read32(kTileOffsetAt);
    if (tileCount != 0 && (tileOffset == 0 || !InImage(tileOffset, tileCount, sizeof(Tile))))
        return Refuse("tile records outside the image");
    const Tile* tiles = reinterpret_cast<const Tile*>(m_pImage.get() + tileOffset);
    for (u32 i = 0; i < tileCount; ++i) {
        const Tile& t = tiles[i];
        // Each tile's sub-mesh run is checked once here; GetSubMesh still checks each record it
        // returns.
        if (t.subMeshCount != 0 && (t.subMeshOffset == 0 || !InImage(t.subMeshOffset, t.subMeshCount, sizeof(TileSubMesh))))
            return Refuse("sub-mesh records outside the image");
    }
    m_tileCount = tileCount;

    // Resolved like the others, though nothing reads what it points at.
    const u32 extra = Read32(kExtraOffsetAt);
    // The pointer is kept only when it starts inside the image; otherwise it stays null.
    if (extra != 0 && extra < m_imageSize)
        m_pExtraData = m_pImage.get() + extra;
    return true;
}

void World::Unload()
{
    m_pTileInstances.reset();
    m_tileCount = 0;
    m_pExtraData = nullptr;
    m_pImage.reset();
    m_imageSize = 0;
}

WorldTileInstance* World::GetTileInstance(u32 x, u32 y, u32 z)
{
    // Computes x + sizeX × (y + sizeY × z) in 64 bits: in a 4 × 3 × 2 grid, (1, 2, 1) gives 1 + 4
    // × (2 + 3 × 1) = 21 of 24. Any index at or past the tile count returns null.
    const u64 index = u64(x) + u64(GetGridSize(0)) * (u64(y) + u64(GetGridSize(1)) * z);
    if (m_pTileInstances == nullptr || index >= m_tileCount)
        return nullptr;
    return &m_pTileInstances[index];
}

WorldTileInstance* World::LoadTile(u32 x, u32 y, u32 z)
{
    WorldTileInstance* instance = GetTileInstance(x, y, z);
    if (instance == nullptr)
        return nullptr;
    const Tile& tile = *instance->GetTile();
    // Each call adds a chunk reference, and every exit below either keeps it for the instance or
    // gives it back.
    const u8* chunk = LoadChunk(tile.chunkIndex);
    if (chunk == nullptr)
        return nullptr;
    // The renderer draws the records where they lie: every one must be in the chunk.
    const u64 chunkSize = GetChunkSize(tile.chunkIndex);
    for (u32 s = 0; s < tile.subMeshCount; ++s) {
        const TileSubMesh* subMesh = GetSubMesh(tile, s);
        // A single sub-mesh whose vertex span ends past the chunk rejects the whole tile.
        if (subMesh == nullptr || GetSubMeshDataEnd(*subMesh) > chunkSize) {
            AutomationPrintf("WORLD: [%s] chunk %u too short for tile (%u, %u, %u)", m_name.c_str(),
                             unsigned(tile.chunkIndex), unsigned(x), unsigned(y), unsigned(z));
            // Returns the reference just taken, so a failed load leaves the chunk's count
            // unchanged.
            ReleaseChunk(tile.chunkIndex);
            return nullptr;
        }
    }
    instance->m_pRenderData = chunk;
    instance->m_bLoaded = true;
    return instance;
}

void World::ReleaseTile(u32 x, u32 y, u32 z)
{
    WorldTileInstance* instance = GetTileInstance(x, y, z);
    if (instance == nullptr)
        return;
    // A true result, meaning the chunk is still referenced, leaves the instance loaded with its
    // render pointer.
    if (ReleaseChunk(instance->GetTile()->chunkIndex))
        return;
    instance->m_pRenderData = nullptr;
    instance->m_bLoaded = false;
}

u64 World::GetSubMeshDataEnd(const TileSubMesh& subMesh)
{
    // Example: offset 100, 10 triangles and flags 3 give 100 + 30 × 32 = 1060 bytes. The sum is
    // computed in 64 bits so large counts cannot wrap.
    return u64(subMesh.dataOffset) + u64(subMesh.triangleCount) * 3u * StrideOf(subMesh.layoutFlags);
}

u32 World::GetMaterialCount() const
{
    return Read32(kMaterialCountAt);
}

Material* World::GetMaterial(u32 index)
{
    // Forwards to the const overload, so the bounds checks live in one place.
    return const_cast<Material*>(static_cast<const World*>(this)->GetMaterial(index));
}

const Material* World::GetMaterial(u32 index) const
{
    const u32 offset = Read32(kMaterialOffsetAt);
    // Checks only up to this record: index + 1 records from the offset must fit.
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
