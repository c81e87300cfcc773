/*
 * Stores the spawn id from its action key; other keys go to the entity.
 */
#include "framework/SpawnPoint.h"

namespace bvfw {

bool SpawnPoint::HandleAction(bv::u32 key, bv::u32 value)
{
    if (key == kActionSpawnId) {
        m_spawnId = value;
        return true;
    }
    return bv::Entity::HandleAction(key, value);
}

}  // namespace bvfw
