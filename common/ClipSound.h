#pragma once
// One-off sounds by clip name: played at once (the sound manager keeps its
// own copy, so nothing of the caller's has to outlive it) or queued on a
// script, always at priority 100.

#include "engine/foundation/Types.h"

namespace bvfw {
class Sequencer;
}  // namespace bvfw

namespace game {

class ClipSound {
public:
    static constexpr bv::u32 kPriority = 100;

    /// Nothing without a sound manager.
    static void PlayNow(const char* clip, bv::u32 category);
    /// Appends the clip; the script waits for its end unless noWait.
    static void Queue(bvfw::Sequencer& sequencer, const char* clip, bv::u32 category, bool noWait);
};

}  // namespace game
