#pragma once
// The exit pop-up's narrator lines, by kind of exit. The pop-up picks none to
// play: its question stays unspoken.

#include "engine/foundation/Types.h"

namespace game {

class ExitPopUpDialogue {
public:
    static constexpr int kClipCount = 5;
    /// In the order the lines are listed: leave the title, back to the main
    /// menu, two unused lines, back to the activity picker, one unused line.
    static constexpr const char* kClips[kClipCount] = {"CANA0058", "CANA0059", "CANA0060", "CANA0061", "CANA0061b"};

    /// The line that asks the question of the kind (1, 31, 32); null for
    /// any other kind.
    static const char* PromptFor(bv::u32 kind);
};

}  // namespace game
