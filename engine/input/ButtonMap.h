#pragma once
// Translation of the twelve platform buttons into the bits game code sees: one
// output mask per platform button, in a fixed entry order. Passed and stored by
// value. The engine offers three: normal (the identity), sideways (the D-pad a
// quarter turn, Hint sent out as Pause) and null (every button silenced).

#include "engine/foundation/Types.h"
#include "engine/input/Button.h"

namespace bv {

struct ButtonMap {
    /// Entry order: the index of each platform button's output mask.
    enum eEntry : u32 {
        eA = 0,
        eB = 1,
        eHint = 2,
        eMenu = 3,
        eRight = 4,
        eLeft = 5,
        eUp = 6,
        eDown = 7,
        eRightShoulder = 8,
        eLeftShoulder = 9,
        ePause = 10,
        eTwelfth = 11,
        eEntryCount = 12,
    };

    u16 entries[eEntryCount];
};

/// The platform button of each entry, in entry order.
constexpr u32 kButtonMapEntryButton[ButtonMap::eEntryCount] = {
    Button::eA,     Button::eB,    Button::eHint, Button::eMenu,          Button::eRight,        Button::eLeft,
    Button::eUp,    Button::eDown, Button::eRightShoulder, Button::eLeftShoulder, Button::ePause, Button::eTwelfth,
};

constexpr ButtonMap ButtonMapNormal = {{0x010, 0x020, 0x200, 0x100, 0x004, 0x008, 0x001, 0x002, 0x080, 0x040, 0x400, 0x800}};
constexpr ButtonMap ButtonMapSideways = {{0x010, 0x020, 0x400, 0x100, 0x001, 0x002, 0x008, 0x004, 0x080, 0x040, 0x400, 0x800}};
constexpr ButtonMap ButtonMapNull = {{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}};

}  // namespace bv
