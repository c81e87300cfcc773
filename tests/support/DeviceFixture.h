#pragma once
// Every test that touches the device starts from a power-on device with a
// virtual clock and captured, silent debug output.

#include "device/DeviceControl.h"

#include <gtest/gtest.h>

namespace bvtest {

class DeviceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        device::Reset(device::ClockMode::Virtual);
        device::CaptureDebugOutput(true);
        device::TeeDebugOutput(false);
    }
    void TearDown() override { device::Reset(); }
};

}  // namespace bvtest
