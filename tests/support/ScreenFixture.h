#pragma once
// The display fixture (power-on device, virtual clock, game host, screen
// manager with screen 0 on the device's GL display, llvmpipe) with direct
// access to screen 0. For tests of what reads screen 0: controllers, input,
// cameras.

#include "engine/graphics/Screen.h"
#include "engine/graphics/ScreenManager.h"
#include "tests/support/GLFixture.h"

namespace bvtest {

class ScreenFixture : public DisplayTest {
protected:
    static bv::Screen* Screen0() { return bv::ScreenManager::GetMainScreen(); }
    static void SetOrientation(bv::u32 o) { Screen0()->m_orientation = o; }
};

}  // namespace bvtest
