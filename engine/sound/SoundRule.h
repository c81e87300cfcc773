#pragma once
// A policy the sound manager runs at one stage of its play pipeline for the
// sounds of its owner category (or of every category). Attached with
// SoundManager::AddRule; the manager deletes the rules still attached when it
// is destroyed, so a rule it must not delete is detached first.

#include "engine/foundation/Types.h"
#include "engine/sound/SoundRuleResult.h"

namespace bv {

class Sound;
class SoundCategoryData;

class SoundRule {
public:
    /// Wildcard for the type filter, the owner and the target.
    static constexpr u32 kAny = 0xFFFFFFFFu;
    enum Stage : u32 { kPreSlot = 0, kReplacement = 1, kPrePlay = 2, kPostPlay = 3 };

    SoundRule() = default;
    SoundRule(u32 typeFilter, u32 owner, u32 target, u32 stage)
        : m_typeFilter(typeFilter), m_owner(owner), m_target(target), m_stage(stage)
    {
    }
    // Deleted through this base by the manager.
    virtual ~SoundRule() {}

    /// sound: the one being played (at the post-play stage, the one that
    /// stopped, failed or finished). owner: its category. target: the
    /// category to act on. Returns whether it stopped or refused something;
    /// the manager does not read it.
    virtual bool Apply(Sound* sound, SoundCategoryData* owner, SoundCategoryData* target,
                       SoundRuleResult& result) = 0;

    u32 m_typeFilter = kAny;
    u32 m_owner = kAny;
    u32 m_target = kAny;
    u32 m_stage = kPreSlot;
};

}  // namespace bv
