#pragma once
// The activity picker's voice-over names; the picker carries them, nothing
// reads them.

#include <string>

namespace game {

struct M2Dialogue {
    std::string clips[10] = {"NONE", "NONE", "NONE", "NONE"};
};

}  // namespace game
