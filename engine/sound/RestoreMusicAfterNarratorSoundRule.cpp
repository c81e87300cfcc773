/*
 * At the post-play stage, clears the ducked marks that the duck rule set, through its shared
 * MarkDucked. Never vetoes, and returns false.
 */
#include "engine/sound/RestoreMusicAfterNarratorSoundRule.h"

#include "engine/sound/DuckMusicForNarratorSoundRule.h"

namespace bvfw {

RestoreMusicAfterNarratorSoundRule::RestoreMusicAfterNarratorSoundRule() : bv::SoundRule(kAny, 1, 0, kPostPlay) {}

bool RestoreMusicAfterNarratorSoundRule::Apply(bv::Sound*, bv::SoundCategoryData*, bv::SoundCategoryData* target,
                                               bv::SoundRuleResult& result)
{
    result.veto = false;
    DuckMusicForNarratorSoundRule::MarkDucked(target, false);
    return false;
}

}  // namespace bvfw
