/*
 * Refuses an action sound before it takes a slot in category 4 while a sound of the same type and
 * name is listed there.
 */
#include "engine/sound/VaryEnemySoundsSoundRule.h"

#include "engine/sound/FrameworkSoundType.h"
#include "engine/sound/Sound.h"
#include "engine/sound/SoundCategoryData.h"

namespace bvfw {

VaryEnemySoundsSoundRule::VaryEnemySoundsSoundRule() : bv::SoundRule(FrameworkSoundType::Action, 4, 4, kPreSlot) {}

bool VaryEnemySoundsSoundRule::Apply(bv::Sound* sound, bv::SoundCategoryData*, bv::SoundCategoryData* target,
                                     bv::SoundRuleResult& result)
{
    result.veto = false;
    // The first match sets the veto and stops the scan; no match leaves the veto cleared.
    for (const bv::SoundData& listed : target->m_sounds) {
        if (listed.sound->GetType() == sound->GetType() && listed.sound->GetName() == sound->GetName()) {
            result.veto = true;
            return true;
        }
    }
    return false;
}

}  // namespace bvfw
