/*
 * A replacement rule for any sound type. It frees room by stopping the target category's quietest
 * sound below the new sound's volume, and returns true only when it stopped one.
 */
#include "engine/sound/OverrideAnyWithLowestVolumeSoundRule.h"

#include "engine/sound/Sound.h"
#include "engine/sound/SoundCategoryData.h"

namespace bvfw {

OverrideAnyWithLowestVolumeSoundRule::OverrideAnyWithLowestVolumeSoundRule() : bv::SoundRule(kAny, 4, 4, kReplacement)
{
}

bool OverrideAnyWithLowestVolumeSoundRule::Apply(bv::Sound* sound, bv::SoundCategoryData*,
                                                 bv::SoundCategoryData* target, bv::SoundRuleResult& result)
{
    result.veto = false;
    // No sound to match is passed, unlike the same-type rule.
    bv::Sound* quietest = target->QuietestBelow(sound->GetVolume(), nullptr);
    if (quietest == nullptr)
        return false;
    quietest->Stop();
    ++result.stopped;
    return true;
}

}  // namespace bvfw
