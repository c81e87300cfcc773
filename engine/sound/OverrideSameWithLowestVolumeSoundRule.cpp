/*
 * Before an action sound takes a slot, stops the quietest target sound below its volume, passing
 * the new sound to QuietestBelow. Returns true only when a sound was stopped, and never vetoes.
 */
#include "engine/sound/OverrideSameWithLowestVolumeSoundRule.h"

#include "engine/sound/FrameworkSoundType.h"
#include "engine/sound/Sound.h"
#include "engine/sound/SoundCategoryData.h"

namespace bvfw {

OverrideSameWithLowestVolumeSoundRule::OverrideSameWithLowestVolumeSoundRule()
    : bv::SoundRule(FrameworkSoundType::Action, 4, 4, kPreSlot)
{
}

bool OverrideSameWithLowestVolumeSoundRule::Apply(bv::Sound* sound, bv::SoundCategoryData*,
                                                  bv::SoundCategoryData* target, bv::SoundRuleResult& result)
{
    result.veto = false;
    bv::Sound* quietest = target->QuietestBelow(sound->GetVolume(), sound);
    if (quietest == nullptr)
        return false;
    quietest->Stop();
    ++result.stopped;
    return true;
}

}  // namespace bvfw
