#pragma once
// The exploration's lip-sync table: for a clip (or one of the four shell cue
// names no clip has), the animation sequences to show one after the other
// while it plays. Each entry names the sequences of the animation it was made
// for, whichever animation it is later played on; a name may repeat.

#include <cstddef>

namespace game {

struct ExplorationLipSync {
    static constexpr std::size_t kNumEntries = 56;
    static constexpr std::size_t kMaxSequences = 8;

    const char* clip;
    /// In order; the unused tail is null.
    const char* sequences[kMaxSequences];

    /// The entries in the order the scene builds its map from them.
    static const ExplorationLipSync sm_Table[kNumEntries];
};

}  // namespace game
