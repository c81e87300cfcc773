#include "engine/sound/PlayerDeathSoundRule.h"

#include "engine/sound/FrameworkSoundType.h"
#include "engine/sound/Sound.h"
#include "engine/sound/SoundCategoryData.h"

namespace bvfw {

PlayerDeathSoundRule::PlayerDeathSoundRule() : bv::SoundRule(FrameworkSoundType::Death, 2, 1, kPreSlot) {}

bool PlayerDeathSoundRule::Apply(bv::Sound*, bv::SoundCategoryData*, bv::SoundCategoryData* target,
                                 bv::SoundRuleResult& result)
{
    result.veto = false;
    // Each stop takes the sound out of the list.
    while (!target->m_sounds.empty()) {
        bv::Sound* first = target->m_sounds.front().sound;
        first->Stop();
        ++result.stopped;
        if (!target->m_sounds.empty() && target->m_sounds.front().sound == first)
            target->Remove(first);
    }
    return true;
}

}  // namespace bvfw
