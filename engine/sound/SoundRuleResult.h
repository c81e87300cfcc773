#pragma once

#include "engine/foundation/Types.h"

namespace bv {

/// What one application of a sound rule reports; fresh for every call.
struct SoundRuleResult {
    /// Sounds the rule stopped (read by the replacement stage).
    u32 stopped = 0;
    /// Refuse the new sound (read by the pre-slot stage).
    bool veto = false;
};

}  // namespace bv
