// Button bits pressed on screen reach the controllers beside the device's
// own, for one update only.

#include "engine/input/Input.h"
#include "tests/engine/input/InputFixture.h"

#include "device/DeviceControl.h"

#include <gtest/gtest.h>

namespace {

constexpr bv::u32 kUp = 0x001, kLeft = 0x008, kA = 0x010, kB = 0x020;

class VirtualButtonStateTest : public bvtest::InputFixture {
protected:
    static bv::Controller& Pad() { return *In().GetController(0); }
};

TEST_F(VirtualButtonStateTest, OnScreenBitsJoinTheDeviceBitsForOneUpdate)
{
    device::SetButtons(kB);
    In().m_virtualButtonState = bv::ControllerState{kA | kLeft, 0};
    Frame();
    EXPECT_EQ(In().m_buttonState.buttons, kA | kB | kLeft);
    EXPECT_EQ(Pad().triggered, kA | kB | kLeft);
    EXPECT_EQ(In().m_virtualButtonState.buttons, 0u);

    // Written again: held. Not written: released, the device's bit stays.
    In().m_virtualButtonState = bv::ControllerState{kA, 0};
    Frame();
    EXPECT_EQ(Pad().held, kA | kB);
    EXPECT_EQ(Pad().released, kLeft);
    Frame();
    EXPECT_EQ(Pad().current, kB);
    EXPECT_EQ(Pad().released, kA);
}

TEST_F(VirtualButtonStateTest, OnScreenDirectionsAreTurnedLikeTheDevicesOwn)
{
    // Orientation 1 turns raw up (1) into left (8), as for a device button.
    SetOrientation(1);
    In().m_virtualButtonState = bv::ControllerState{kUp, 0};
    Frame();
    EXPECT_EQ(Pad().current, kLeft);
}

}  // namespace
