#pragma once
// A power-on device with the virtual clock, the game host and the screen
// manager (screen 0 on the device's GL display, llvmpipe). For tests of what
// reads screen 0: controllers, input, cameras.

#include "engine/foundation/GameHost.h"
#include "engine/graphics/Screen.h"
#include "engine/graphics/ScreenManager.h"
#include "engine/input/Input.h"
#include "tests/support/DeviceFixture.h"

#include <cstdlib>

namespace bvtest {

class ScreenFixture : public DeviceTest {
protected:
    void SetUp() override
    {
        DeviceTest::SetUp();
        setenv("GALLIUM_DRIVER", "llvmpipe", 1);
        setenv("LP_NUM_THREADS", "1", 1);
        bv::GameHost::Create();
        bv::ScreenManager::Create();
        ASSERT_NE(Screen0(), nullptr);
    }
    void TearDown() override
    {
        // Whatever a test created on top goes first.
        bv::Input::Destroy();
        bv::ScreenManager::Destroy();
        bv::GameHost::Destroy();
        DeviceTest::TearDown();
    }

    static bv::Screen* Screen0() { return bv::ScreenManager::Get() ? bv::ScreenManager::Get()->GetScreen(0) : nullptr; }
    static void SetOrientation(bv::u32 o) { Screen0()->m_orientation = o; }
};

}  // namespace bvtest
