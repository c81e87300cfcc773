#pragma once
// After narration stops, fails or finishes: clears the ducked marks again; the ramps bring the music back up.

#include "engine/sound/SoundRule.h"

namespace bvfw {

class RestoreMusicAfterNarratorSoundRule : public bv::SoundRule {
public:
    RestoreMusicAfterNarratorSoundRule();
    bool Apply(bv::Sound* sound, bv::SoundCategoryData* owner, bv::SoundCategoryData* target,
               bv::SoundRuleResult& result) override;
};

}  // namespace bvfw
