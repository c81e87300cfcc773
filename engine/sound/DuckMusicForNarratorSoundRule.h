#pragma once
// Before narration plays: marks the music category's sounds and the playing background music ducked; their own ramps pull them down.

#include "engine/sound/SoundRule.h"

namespace bvfw {

class DuckMusicForNarratorSoundRule : public bv::SoundRule {
public:
    DuckMusicForNarratorSoundRule();
    bool Apply(bv::Sound* sound, bv::SoundCategoryData* owner, bv::SoundCategoryData* target,
               bv::SoundRuleResult& result) override;
};

}  // namespace bvfw
