#include "engine/sound/RestoreMusicAfterNarratorSoundRule.h"

#include "engine/sound/Sound.h"
#include "engine/sound/SoundCategoryData.h"
#include "engine/sound/SoundManager.h"
#include "engine/sound/StreamingSound.h"

namespace bvfw {

RestoreMusicAfterNarratorSoundRule::RestoreMusicAfterNarratorSoundRule() : bv::SoundRule(kAny, 1, 0, kPostPlay) {}

bool RestoreMusicAfterNarratorSoundRule::Apply(bv::Sound*, bv::SoundCategoryData*, bv::SoundCategoryData* target, bv::SoundRuleResult& result)
{
    result.veto = false;
    for (const bv::SoundData& listed : target->m_sounds)
        listed.sound->SetIsDucked(false);
    bv::SoundManager* manager = bv::SoundManager::sm_pInstance;
    bv::StreamingSound* music = manager != nullptr ? manager->GetBackgroundMusic() : nullptr;
    if (music != nullptr && music->IsPlaying())
        music->SetIsDucked(false);
    return false;
}

}  // namespace bvfw
