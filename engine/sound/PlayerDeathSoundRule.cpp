/*
 * Before a death sound takes a slot, stops every sound of the target category, adds their count to
 * result.stopped and always returns true.
 */
#include "engine/sound/PlayerDeathSoundRule.h"

#include "engine/sound/FrameworkSoundType.h"
#include "engine/sound/SoundCategoryData.h"

namespace bvfw {

PlayerDeathSoundRule::PlayerDeathSoundRule() : bv::SoundRule(FrameworkSoundType::Death, 2, 1, kPreSlot) {}

bool PlayerDeathSoundRule::Apply(bv::Sound*, bv::SoundCategoryData*, bv::SoundCategoryData* target,
                                 bv::SoundRuleResult& result)
{
    result.veto = false;
    result.stopped += target->StopAll();
    return true;
}

}  // namespace bvfw
