#pragma once
// Before an action sound takes a slot: stops the quietest listed sound of its type and name that is quieter than it. Never refuses.

#include "engine/sound/SoundRule.h"

namespace bvfw {

class OverrideSameWithLowestVolumeSoundRule : public bv::SoundRule {
public:
    OverrideSameWithLowestVolumeSoundRule();
    bool Apply(bv::Sound* sound, bv::SoundCategoryData* owner, bv::SoundCategoryData* target,
               bv::SoundRuleResult& result) override;
};

}  // namespace bvfw
