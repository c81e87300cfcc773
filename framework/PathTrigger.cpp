/*
 * Stores the value of the pathId action as the path id; other actions fall to the volume.
 */
#include "framework/PathTrigger.h"

namespace bvfw {

static_assert(bv::HashString("pathId") == PathTrigger::kActionPathId, "action hash");

bool PathTrigger::HandleAction(bv::u32 key, bv::u32 value)
{
    if (key == kActionPathId) {
        m_pathId = value;
        return true;
    }
    return Volume::HandleAction(key, value);
}

}  // namespace bvfw
