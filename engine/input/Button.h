#pragma once
// The button bits. The platform reports the twelve buttons in these bits, and
// game code sees the same values through the normal button map.

#include "engine/foundation/Types.h"

namespace bv {

namespace Button {
enum eButton : u32 {
    eUp = 0x001,
    eDown = 0x002,
    eRight = 0x004,
    eLeft = 0x008,
    eA = 0x010,
    eB = 0x020,
    eLeftShoulder = 0x040,
    eRightShoulder = 0x080,
    eMenu = 0x100,  ///< the title calls this button "Home"; one bit, one name
    eHint = 0x200,
    ePause = 0x400,
    eTwelfth = 0x800,  ///< present on the device, handled by nothing
};
}  // namespace Button

}  // namespace bv
