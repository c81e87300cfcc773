#pragma once
// Before a death sound takes a slot: stops every sound of the target category (narration).

#include "engine/sound/SoundRule.h"

namespace bvfw {

class PlayerDeathSoundRule : public bv::SoundRule {
public:
    PlayerDeathSoundRule();
    bool Apply(bv::Sound* sound, bv::SoundCategoryData* owner, bv::SoundCategoryData* target,
               bv::SoundRuleResult& result) override;
};

}  // namespace bvfw
