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
    const bv::u32 volume = sound->GetVolume();
    const std::string name = sound->GetName();
    bv::Sound* quietest = nullptr;
    for (const bv::SoundData& listed : target->m_sounds) {
        bv::Sound* s = listed.sound;
        if (s->GetType() == sound->GetType() && s->GetName() == name && s->GetVolume() < volume &&
            (quietest == nullptr || s->GetVolume() < quietest->GetVolume()))
            quietest = s;
    }
    if (quietest == nullptr)
        return false;
    quietest->Stop();
    ++result.stopped;
    return true;
}

}  // namespace bvfw
