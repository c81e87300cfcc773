#pragma once
// The font manager's record of one shared font.

#include "engine/foundation/Types.h"

namespace bv {

class Font;

struct FontData {
    /// The name asked for, at most 31 characters.
    char name[32];
    /// Pixels.
    u32 size;
    /// Owned by the manager.
    Font* font;
    u32 referenceCount;
    /// bv::HashString of "<name>_<size>" cut to 30 characters.
    u32 key;
};

}  // namespace bv
