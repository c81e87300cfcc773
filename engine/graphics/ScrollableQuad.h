#pragma once
// A tile-map background far larger than the screen, shown behind a moving
// view while holding only the tiles around it. A grid of cells one tile
// larger than the screen on every side is drawn with one indexed draw call;
// each cell shows a slot of one master texture, and each tile the grid needs
// is inflated once into a free slot shared by every cell that shows it. As
// the view moves a whole tile, the cells that scroll off are released and the
// strips that scroll in are loaded; moves within a tile only change the
// fractional offset.
//
// Owned by the scene that shows the level; built and used with the GL context
// current (it owns a texture and buffers). Each frame the owner sets the
// position (the world pixel at the screen's top-left), calls Update, then
// Draw. The owner also sets the depth and the visible flag directly.
//
// Per frame nothing is allocated: the cache and the free list live in arrays
// sized once for the slots.

#include "engine/foundation/FixedPoint.h"
#include "engine/foundation/NoCopy.h"
#include "engine/foundation/Types.h"
#include "engine/foundation/Vector2.h"
#include "engine/graphics/GLBuffer.h"
#include "engine/graphics/GLTexture.h"
#include "engine/graphics/PRect.h"
#include "engine/graphics/Point.h"
#include "engine/graphics/TileCacheEntry.h"
#include "engine/graphics/TileResourceFile.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace bv {

class ScrollableQuad : public NoCopy {
public:
    /// Sizes the grid for the screen's virtual rectangle and orientation now:
    /// C × R cells, each side rounded up plus 2 (12 × 10 for 320 × 240 and
    /// tiles of 32), and a master texture from 32 × 32 doubled until it holds
    /// C × R slots (512 × 256, 128 slots). tileSize must not be 0.
    ScrollableQuad(u16 tileSize, u32 screen);
    ~ScrollableQuad() override;

    /// Builds the buffers, opens the map, puts every slot on the free list,
    /// makes the first slot the opaque red empty entry that every cell shows,
    /// and fills the master texture red. False when the map's files are
    /// missing or malformed: the quad then shows a 0 × 0 map, every cell the
    /// empty entry, and stays safe to update and draw.
    bool Initialize(const std::string& name);
    /// Follows the position set by the owner.
    void Update();
    void Draw();

    void CreateBuffers();
    void DestroyBuffers();
    void UpdateTexcoordBuffer();
    void CalculateFractional();
    /// The slot that shows tile (x, y), counted once more: the empty entry
    /// outside the map, the cached slot, or a free slot the tile is inflated
    /// into. With no free slot left, the empty entry (one diagnostic line).
    TileCacheEntry* LoadTile(s32 x, s32 y);
    /// Uncounts what the tile's cell shows; a cached slot that no cell shows
    /// any more goes to the end of the free list, keeping its pixels.
    void FreeTile(s32 x, s32 y);
    /// rect in map tiles, inside the region.
    void LoadStrip(const PRect& rect);
    void UnloadStrip(const PRect& rect);
    /// area in cells; moves each slot pointer by −delta.
    void ShiftRegion(const PRect& area, const Point& delta);
    /// Map tiles to cells of the current region.
    void WorldTileToScreenTile(Point world, Point& screen) const;
    void WorldTileToScreenTile(PRect world, PRect& screen) const;
    /// The master texture at half size at (30, 30); the texture must be bound.
    void DebugRenderMasterTexture();
    void DebugRenderTileKeys();
    void PrintScreenTilesMap();

    u16 GetTileSize() const { return m_tileSize; }
    u16 GetColumns() const { return m_columns; }
    u16 GetRows() const { return m_rows; }
    u16 GetTextureWidth() const { return m_textureWidth; }
    u16 GetTextureHeight() const { return m_textureHeight; }
    u16 GetSlotsAcross() const { return m_slotsAcross; }
    u16 GetSlotsDown() const { return m_slotsDown; }
    u16 GetSlotCount() const { return m_slotCount; }
    u16 GetMapWidth() const { return m_mapWidth; }
    u16 GetMapHeight() const { return m_mapHeight; }
    const PRect& GetRegion() const { return m_region; }
    Fixed GetFractionalX() const { return m_fractionalX; }
    Fixed GetFractionalY() const { return m_fractionalY; }
    const Vector2& GetPreviousPosition() const { return m_previousPosition; }
    /// The slot cell (c, r) shows.
    const TileCacheEntry* GetCell(u32 c, u32 r) const { return m_screenMap[c + r * m_columns]; }
    const TileCacheEntry* GetSlot(u32 i) const { return &m_slots[i]; }
    const TileCacheEntry* GetEmptyEntry() const { return m_pEmptyEntry; }
    /// Null when the key is not cached.
    const TileCacheEntry* FindCachedSlot(u32 key) const;
    u32 GetCachedTileCount() const { return u32(m_cache.size()); }
    u32 GetFreeSlotCount() const { return m_freeCount; }
    /// The i-th slot of the free list, from the front.
    const TileCacheEntry* GetFreeSlot(u32 i) const { return m_freeList[(m_freeHead + i) % m_slotCount]; }
    /// 4 × C × R pairs of 16.16 values, cell after cell.
    const Fixed* GetTexcoords() const { return m_texcoords.get(); }
    const GLTexture& GetMasterTexture() const { return m_masterTexture; }

private:
    typedef std::pair<u32, TileCacheEntry*> CacheItem;

    TileCacheEntry* PopFreeSlot();
    void PushFreeSlot(TileCacheEntry* slot);
    TileCacheEntry*& CellOf(s32 x, s32 y) { return m_screenMap[u32(x - m_region.x0) + u32(y - m_region.y0) * m_columns]; }
    bool IsOutsideMap(s32 x, s32 y) const { return x < 0 || y < 0 || x >= s32(m_mapWidth) || y >= s32(m_mapHeight); }

    u16 m_tileSize;
    u16 m_columns;
    u16 m_rows;
    u16 m_cellCount;
    u16 m_indexCount;
    u16 m_textureWidth;
    u16 m_textureHeight;
    u16 m_slotsAcross;
    u16 m_slotsDown;
    u16 m_slotCount;
    u16 m_vertexCount;

public:
    /// z used when drawing; 0 at construction.
    Fixed m_depth;

private:
    GLTexture m_masterTexture;

public:
    /// The world pixel shown at the screen's top-left; set before each Update.
    Vector2 m_position;

private:
    Fixed m_fractionalX;
    Fixed m_fractionalY;
    /// The position at the last region change.
    Vector2 m_previousPosition;
    std::unique_ptr<Fixed[]> m_texcoords;
    /// Map tiles the grid shows.
    PRect m_region;
    u16 m_mapWidth;
    u16 m_mapHeight;
    TileResourceFile m_tileFile;
    /// Tile key to slot, sorted by key; never more items than slots.
    std::vector<CacheItem> m_cache;
    /// Slots holding no tile, in the order released: a ring of slot-count places.
    std::vector<TileCacheEntry*> m_freeList;
    u32 m_freeHead;
    u32 m_freeCount;
    GLBuffer m_texcoordBuffer;
    std::unique_ptr<TileCacheEntry[]> m_slots;
    /// C × R cells, row after row.
    std::unique_ptr<TileCacheEntry*[]> m_screenMap;
    /// Shows the cells outside the map; null before Initialize.
    TileCacheEntry* m_pEmptyEntry;
    /// One tile's inflated pixels, as many bytes as an upload reads.
    std::vector<u8> m_tileBuffer;

public:
    bool m_bDebugDrawMasterTexture;
    bool m_bDebugDrawTileKeys;
    bool m_bVisible;

private:
    std::unique_ptr<GLBuffer> m_pIndexBuffer;
    std::unique_ptr<GLBuffer> m_pVertexBuffer;
};

}  // namespace bv
