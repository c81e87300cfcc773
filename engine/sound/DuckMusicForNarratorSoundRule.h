#pragma once
// Before narration plays: marks the music category's sounds and the playing background music ducked; their own ramps pull them down.

#include "engine/sound/SoundRule.h"

namespace bvfw {

class DuckMusicForNarratorSoundRule : public bv::SoundRule {
public:
    DuckMusicForNarratorSoundRule();
    bool Apply(bv::Sound* sound, bv::SoundCategoryData* owner, bv::SoundCategoryData* target,
               bv::SoundRuleResult& result) override;

    /// Sets the ducked mark of every sound listed in target and of the
    /// background music when it is playing.
    static void MarkDucked(bv::SoundCategoryData* target, bool ducked);
};

}  // namespace bvfw
