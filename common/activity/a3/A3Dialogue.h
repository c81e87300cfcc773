#pragma once
// The bubble-popping activity's voice-over clip names: 166 slots, numbered 1
// to 166, filled by the constructor and never changed. The scene holds one
// copy and every question record its own.

#include "engine/foundation/Types.h"

#include <string>

namespace game {

class A3Dialogue {
public:
    static constexpr bv::u32 kSlotCount = 166;

    A3Dialogue();
    ~A3Dialogue();

    /// The name in slot 1 to 166; an empty name for any other slot.
    const std::string& GetVo(bv::u32 slot) const;

private:
    /// Entry 0 stays empty so that slot n is entry n.
    std::string m_vo[kSlotCount + 1];
};

}  // namespace game
