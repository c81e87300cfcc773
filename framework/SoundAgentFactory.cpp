/*
 * Creates sound agents for level records of the Sound element; the static assertion ties the
 * element id to the hash of that name.
 */
#include "framework/SoundAgentFactory.h"

#include "framework/SoundAgent.h"

namespace bvfw {

static_assert(bv::HashString("Sound") == SoundAgentFactory::kElementTypeId, "element id");

bv::Agent* SoundAgentFactory::CreateAgent(bv::AgentEntry* record, const bv::AgentStyle* style,
                                          const bv::AttributeList& attributes)
{
    bv::ContextPool* pool = PoolOf(*record);
    if (pool == nullptr)
        return nullptr;
    return Finish(new SoundAgent(*pool), *record, style, attributes);
}

}  // namespace bvfw
