#pragma once
// One tile of a bv::World as the model renderer sees it: its record, its
// bounding box for culling, the address of its render chunk while loaded,
// and the culled and visible flags. Owned by its world; the renderer keeps a
// pointer to it and listens to it while it is added. Event type 0 (a
// material override changed) makes the renderer rebind the tile's
// sub-meshes. Game thread only.

#include "engine/3d/Box.h"
#include "engine/3d/Tile.h"
#include "engine/foundation/EventSource.h"
#include "engine/foundation/Types.h"

namespace bv {

class World;

class WorldTileInstance : public EventSource<WorldTileInstance> {
public:
    enum EventType : u32 { eMaterialOverrideChanged = 0 };

    /// No world, no tile, position 0xFFFF on every axis, empty box, not loaded.
    WorldTileInstance();

    /// Binds the instance to its record and place; the bounding box becomes
    /// the record's.
    void Initialize(World* world, const Tile* tile, u16 x, u16 y, u16 z);

    World* GetWorld() const { return m_pWorld; }
    const Tile* GetTile() const { return m_pTile; }
    u16 GetX() const { return m_x; }
    u16 GetY() const { return m_y; }
    u16 GetZ() const { return m_z; }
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
    Box m_boundingBox = {};
};

}  // namespace bv
