#pragma once
// The title-wide input lock of the game title: set by the scene manager when
// it accepts the end of a scene and cleared once the next scene has been
// entered. While it is set, further scene ends are ignored.

#include "framework/Title.h"

namespace game {

class GameTitle : public bvfw::Title {
public:
    static inline bool m_bLockInput = false;
    static void LockInput() { m_bLockInput = true; }
    static void UnlockInput() { m_bLockInput = false; }
};

}  // namespace game
