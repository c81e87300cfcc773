/*
 * Builds a level volume. It looks up the record's context pool, creates a volume in pool 0, places
 * it at the record's position and passes it to the shared finishing step along with the style and
 * attributes.
 */
#include "framework/VolumeFactory.h"

#include "engine/agent/AgentEntry.h"
#include "framework/Volume.h"

namespace bvfw {

static_assert(bv::HashString("Volume") == VolumeFactory::kElementTypeId, "element id");

bv::Agent* VolumeFactory::CreateAgent(bv::AgentEntry* record, const bv::AgentStyle* style,
                                      const bv::AttributeList& attributes)
{
    bv::ContextPool* pool = PoolOf(*record);
    // With no pool there is nothing to build the volume on, so nothing is allocated.
    if (pool == nullptr)
        return nullptr;
    Volume* volume = new Volume(*pool, 0);
    volume->SetPosition(record->m_vPosition);
    return Finish(volume, *record, style, attributes);
}

}  // namespace bvfw
