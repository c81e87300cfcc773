/*
 * Builds a level trigger. With the record's context pool it creates a trigger tied to the record's
 * world scene and arena, places it at the record's position and then finishes it.
 */
#include "framework/VolumeTriggerFactory.h"

#include "engine/agent/AgentEntry.h"
#include "framework/VolumeTrigger.h"

namespace bvfw {

static_assert(bv::HashString("VolumeTrigger") == VolumeTriggerFactory::kElementTypeId, "element id");

bv::Agent* VolumeTriggerFactory::CreateAgent(bv::AgentEntry* record, const bv::AgentStyle* style,
                                             const bv::AttributeList& attributes)
{
    bv::ContextPool* pool = PoolOf(*record);
    // Without a pool the trigger is never allocated.
    if (pool == nullptr)
        return nullptr;
    VolumeTrigger* trigger = new VolumeTrigger(*pool, WorldSceneOf(*record), ArenaOf(*record));
    trigger->SetPosition(record->m_vPosition);
    return Finish(trigger, *record, style, attributes);
}

}  // namespace bvfw
