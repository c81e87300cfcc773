#pragma once
// Replacement in a full category: stops the quietest listed sound, of any type and name, that is quieter than the new one.

#include "engine/sound/SoundRule.h"

namespace bvfw {

class OverrideAnyWithLowestVolumeSoundRule : public bv::SoundRule {
public:
    OverrideAnyWithLowestVolumeSoundRule();
    bool Apply(bv::Sound* sound, bv::SoundCategoryData* owner, bv::SoundCategoryData* target,
               bv::SoundRuleResult& result) override;
};

}  // namespace bvfw
