#pragma once
// The activity picker's effect names; the picker carries them, nothing reads
// them.

#include <string>

namespace game {

struct M2Sfx {
    std::string clips[2] = {"NONE", "NONE"};
};

}  // namespace game
