#pragma once

#include "engine/foundation/Types.h"

namespace bvfw {

/// The framework's sound types, as the sound rules filter them (Sound::SetType).
struct FrameworkSoundType {
    enum eFrameworkSoundType : bv::u32 {
        Death = 2,
        Action = 4,
    };
};

}  // namespace bvfw
