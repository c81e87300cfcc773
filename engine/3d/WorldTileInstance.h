#pragma once
// One tile of a bv::World: its record and grid position, its grid cell and
// bounding box, per-slot material overrides, the address of its render chunk
// while loaded, and the culled and visible flags. Owned by its world, which
// binds it at load; the model renderer keeps a pointer to it and listens to
// it while it is added. Event type 0 (a material override changed, sent as a
// bv::MaterialOverrideEventData) makes the renderer rebind the tile's
// sub-meshes. Game thread only.

#include "engine/3d/Box.h"
#include "engine/3d/Material.h"
#include "engine/3d/Tile.h"
#include "engine/foundation/EventSource.h"
#include "engine/foundation/Types.h"

#include <memory>

namespace bv {

class World;

class WorldTileInstance : public EventSource<WorldTileInstance> {
public:
    enum EventType : u32 { eMaterialOverrideChanged = 0 };

    /// No world, no tile, position 0xFFFF on every axis, empty boxes, not loaded.
    WorldTileInstance();
    ~WorldTileInstance();
    WorldTileInstance(const WorldTileInstance&) = delete;
    WorldTileInstance& operator=(const WorldTileInstance&) = delete;

    /// Binds the instance to its record and place: one empty override per
    /// world material, the grid cell from the world's tile size and origin,
    /// the bounding box from the record.
    void Initialize(World* world, const Tile* tile, u16 x, u16 y, u16 z);

    /// The slot's override, else the world's record; null past the world's materials.
    const Material* GetMaterial(u32 slot) const;
    /// Replaces the slot's override (null clears it) and sends event 0 with
    /// the slot, the material in effect before and m, even when they are the
    /// same. A slot past the world's materials changes nothing and sends nothing.
    void SetMaterialOverride(u32 slot, const Material* m);

    World* GetWorld() const { return m_pWorld; }
    const Tile* GetTile() const { return m_pTile; }
    u16 GetX() const { return m_x; }
    u16 GetY() const { return m_y; }
    u16 GetZ() const { return m_z; }
    /// The grid cell, in 16.16.
    const Box& GetGridBox() const { return m_gridBox; }
    /// The record's box: culled against and drawn for debugging.
    const Box& GetBoundingBox() const { return m_boundingBox; }

    /// The tile's render chunk while loaded; null otherwise. Not owned.
    const u8* m_pRenderData = nullptr;
    bool m_bLoaded = false;
    /// Set by the renderer's culling.
    bool m_bCulled = false;
    /// Hidden tiles are not drawn.
    bool m_bVisible = true;

private:
    World* m_pWorld = nullptr;
    const Tile* m_pTile = nullptr;
    u16 m_x = 0xFFFF;
    u16 m_y = 0xFFFF;
    u16 m_z = 0xFFFF;
    std::unique_ptr<const Material*[]> m_pMaterialOverrides;
    u32 m_overrideCount = 0;
    Box m_gridBox = {};
    Box m_boundingBox = {};
};

}  // namespace bv
