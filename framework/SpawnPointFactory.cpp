/*
 * Creates spawn points from SpawnPoint records.
 */
#include "framework/SpawnPointFactory.h"

#include "engine/agent/AgentEntry.h"
#include "framework/SpawnPoint.h"

namespace bvfw {

static_assert(bv::HashString("SpawnPoint") == SpawnPointFactory::kElementTypeId, "element id");

bv::Agent* SpawnPointFactory::CreateAgent(bv::AgentEntry* record, const bv::AgentStyle* style,
                                          const bv::AttributeList& attributes)
{
    bv::ContextPool* pool = PoolOf(*record);
    if (pool == nullptr)
        return nullptr;
    SpawnPoint* point = new SpawnPoint(*pool);
    // Set before Finish, so styling, attributes and initialisation already see the record's
    // position.
    point->SetPosition(record->m_vPosition);
    return Finish(point, *record, style, attributes);
}

}  // namespace bvfw
