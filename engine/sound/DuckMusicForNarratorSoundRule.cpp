/*
 * Before a sound plays, marks the sounds listed in the target category as ducked, and the
 * background music too when it is playing. MarkDucked is shared with the restore rule, which
 * clears the same marks.
 */
#include "engine/sound/DuckMusicForNarratorSoundRule.h"

#include "engine/sound/Sound.h"
#include "engine/sound/SoundCategoryData.h"
#include "engine/sound/SoundManager.h"
#include "engine/sound/StreamingSound.h"

namespace bvfw {

DuckMusicForNarratorSoundRule::DuckMusicForNarratorSoundRule() : bv::SoundRule(kAny, 1, 0, kPrePlay) {}

bool DuckMusicForNarratorSoundRule::Apply(bv::Sound*, bv::SoundCategoryData*, bv::SoundCategoryData* target,
                                          bv::SoundRuleResult& result)
{
    // Never vetoes the play, and returns false whatever it marked.
    result.veto = false;
    MarkDucked(target, true);
    return false;
}

void DuckMusicForNarratorSoundRule::MarkDucked(bv::SoundCategoryData* target, bool ducked)
{
    for (const bv::SoundData& listed : target->m_sounds)
        listed.sound->SetIsDucked(ducked);
    bv::SoundManager* manager = bv::SoundManager::sm_pInstance;
    bv::StreamingSound* music = manager != nullptr ? manager->GetBackgroundMusic() : nullptr;
    if (music != nullptr && music->IsPlaying())
        music->SetIsDucked(ducked);
}

}  // namespace bvfw
