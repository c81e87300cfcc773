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
    const bv::u32 volume = sound->GetVolume();
    bv::Sound* quietest = nullptr;
    for (const bv::SoundData& listed : target->m_sounds) {
        bv::Sound* s = listed.sound;
        if (s->GetVolume() < volume && (quietest == nullptr || s->GetVolume() < quietest->GetVolume()))
            quietest = s;
    }
    if (quietest == nullptr)
        return false;
    quietest->Stop();
    ++result.stopped;
    return true;
}

}  // namespace bvfw
