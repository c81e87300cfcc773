/*
 * Binds a tile instance to its world's record and derives its 16.16 grid cell and bounding box. It
 * holds one material override per world material and falls back to the world's own record when a
 * slot has none. Each override change is announced to listeners as an event.
 */
#include "engine/3d/WorldTileInstance.h"

#include "engine/3d/MaterialOverrideEventData.h"
#include "engine/3d/World.h"

namespace bv {

WorldTileInstance::WorldTileInstance() = default;
WorldTileInstance::~WorldTileInstance() = default;

void WorldTileInstance::Initialize(World* world, const Tile* tile, u16 x, u16 y, u16 z)
{
    m_pWorld = world;
    m_pTile = tile;
    m_x = x;
    m_y = y;
    m_z = z;
    m_overrideCount = world != nullptr ? world->GetMaterialCount() : 0;
    // The trailing () value-initializes every slot to null, which means no override.
    m_pMaterialOverrides.reset(new const Material*[m_overrideCount]());
    if (world != nullptr) {
        // Whole units to 16.16, wrapping in 32 bits as the device did.
        const u16 position[3] = {x, y, z};
        s32 lo[3];
        s32 hi[3];
        for (u32 axis = 0; axis < 3; ++axis) {
            const u32 size = u32(world->GetTileSize(axis));
            const u32 cell = u32(position[axis]) + u32(world->GetGridOrigin(axis));
            // Computed in u32, then shifted: size 16, origin 2 and x 3 give cell 5, so lo is 80
            // and hi is 96 in 16.16.
            lo[axis] = s32((size * cell) << 16);
            hi[axis] = s32(u32(lo[axis]) + (size << 16));
        }
        m_gridBox.SetFromMinMax(Vector3(Fixed::FromRaw(lo[0]), Fixed::FromRaw(lo[1]), Fixed::FromRaw(lo[2])),
                                Vector3(Fixed::FromRaw(hi[0]), Fixed::FromRaw(hi[1]), Fixed::FromRaw(hi[2])));
    }
    if (tile != nullptr)
        m_boundingBox.SetFromMinMax(tile->boxMin, tile->boxMax);
}

const Material* WorldTileInstance::GetMaterial(u32 slot) const
{
    // With no world the count is zero, so this returns before m_pWorld is dereferenced.
    if (slot >= m_overrideCount)
        return nullptr;
    if (m_pMaterialOverrides[slot] != nullptr)
        return m_pMaterialOverrides[slot];
    return m_pWorld->GetMaterial(slot);
}

void WorldTileInstance::SetMaterialOverride(u32 slot, const Material* m)
{
    if (slot >= m_overrideCount)
        return;
    // Read before the write, so the event carries the material in effect before the change,
    // whether override or world record.
    const Material* old = GetMaterial(slot);
    m_pMaterialOverrides[slot] = m;
    MaterialOverrideEventData changed;
    changed.type = eMaterialOverrideChanged;
    changed.data = 0;
    changed.slot = slot;
    changed.previous = old;
    changed.material = m;
    // A listener may delete this instance: nothing is touched after.
    SendEvent(this, changed);
}

}  // namespace bv
