#pragma once
// Before an action sound takes a slot: refuses it while the same clip of the same type is listed in the target.

#include "engine/sound/SoundRule.h"

namespace bvfw {

class VaryEnemySoundsSoundRule : public bv::SoundRule {
public:
    VaryEnemySoundsSoundRule();
    bool Apply(bv::Sound* sound, bv::SoundCategoryData* owner, bv::SoundCategoryData* target,
               bv::SoundRuleResult& result) override;
};

}  // namespace bvfw
