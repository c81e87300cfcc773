#pragma once
// One entry of the treasure room's catalogue, passed by value: which
// collectible, the name of its animation sequences, its page and whether it
// has been found.

#include "engine/foundation/Types.h"

#include <string>

namespace game {

struct ObjectInfo {
    /// Catalogue index, 0 to 30.
    bv::u32 index = 0;
    /// Also the name of the sequences that show it; empty for an index past
    /// the catalogue.
    std::string name;
    /// Background page, 0 to 3.
    bv::s32 page = 0;
    bool unlocked = false;
};

}  // namespace game
