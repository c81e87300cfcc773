/*
 * Checks the kernel clock and the debug output of the device layer. In virtual mode the elapsed
 * time moves only through AdvanceClock and TaskSleep, and switching between virtual and real mode
 * keeps the reading continuous. A mutex goes through the CKernelMPI wrappers from init to de-init,
 * and DebugOut captures lines at or below the set level exactly as given.
 */
#include "device/CDebugMPI.h"
#include "device/CKernelMPI.h"
#include "tests/support/DeviceFixture.h"

#include <thread>

using Quorvale::Oskil::CDebugMPI;
using Quorvale::Oskil::CKernelMPI;

namespace {

class DeviceKernel : public bvtest::DeviceTest {};

TEST_F(DeviceKernel, VirtualClockMovesOnlyByAdvanceAndSleep)
{
    CKernelMPI kernel;
    const uint32_t t0 = kernel.GetElapsedTimeAsMSecs();
    // A real sleep leaves the virtual clock unchanged.
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_EQ(kernel.GetElapsedTimeAsMSecs(), t0);
    device::AdvanceClock(33);
    EXPECT_EQ(kernel.GetElapsedTimeAsMSecs(), t0 + 33);
    // 33 ms from AdvanceClock plus the 1000 ms sleep gives t0 + 1033.
    kernel.TaskSleep(1000);  // returns at once
    EXPECT_EQ(kernel.GetElapsedTimeAsMSecs(), t0 + 1033);
}

TEST_F(DeviceKernel, ResetStartsTheClockAtZero)
{
    device::AdvanceClock(700);
    device::Reset(device::ClockMode::Virtual);
    EXPECT_EQ(CKernelMPI().GetElapsedTimeAsMSecs(), 0u);
    EXPECT_EQ(device::GetClockMode(), device::ClockMode::Virtual);
}

TEST_F(DeviceKernel, SwitchingModesKeepsTheReadingContinuous)
{
    CKernelMPI kernel;
    device::AdvanceClock(5000);
    const uint32_t v = kernel.GetElapsedTimeAsMSecs();
    device::SetClockMode(device::ClockMode::Real);
    // On entering real mode the reading carries on from v, within a second.
    const uint32_t r = kernel.GetElapsedTimeAsMSecs();
    EXPECT_GE(r, v);
    EXPECT_LT(r, v + 1000);
    kernel.TaskSleep(2);
    // A real 2 ms sleep moves the reading by at least 2.
    EXPECT_GE(kernel.GetElapsedTimeAsMSecs(), r + 2);
    device::SetClockMode(device::ClockMode::Virtual);
    // Back in virtual mode the reading starts from where real time left it, not from v.
    const uint32_t v2 = kernel.GetElapsedTimeAsMSecs();
    EXPECT_GE(v2, r + 2);
    device::AdvanceClock(1);
    EXPECT_EQ(kernel.GetElapsedTimeAsMSecs(), v2 + 1);
}

TEST_F(DeviceKernel, MutexRoundTrip)
{
    CKernelMPI kernel;
    pthread_mutexattr_t attr;
    pthread_mutex_t mutex;
    ASSERT_EQ(kernel.InitMutexAttributeObject(attr), Quorvale::Oskil::kNoErr);
    ASSERT_EQ(kernel.InitMutex(mutex, attr), Quorvale::Oskil::kNoErr);
    EXPECT_EQ(kernel.LockMutex(mutex), Quorvale::Oskil::kNoErr);
    EXPECT_EQ(kernel.UnlockMutex(mutex), Quorvale::Oskil::kNoErr);
    EXPECT_EQ(kernel.DeInitMutex(mutex), Quorvale::Oskil::kNoErr);
    pthread_mutexattr_destroy(&attr);
}

class DeviceDebug : public bvtest::DeviceTest {};

TEST_F(DeviceDebug, CapturesLinesAtOrBelowTheSetLevelUnchanged)
{
    CDebugMPI debug(1024);
    debug.SetDebugLevel(4);
    // The format string is kept verbatim: no arguments are given and none are substituted.
    debug.DebugOut(4, "kept %d\n");
    // Level 5 is above the set level 4 and is dropped, while level 1 is kept, so lower numbers
    // pass.
    debug.DebugOut(5, "too verbose\n");
    debug.DebugOut(1, "urgent\n");
    const std::vector<std::string> lines = device::DebugLines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "kept %d\n");
    EXPECT_EQ(lines[1], "urgent\n");
    device::ClearDebugLines();
    EXPECT_TRUE(device::DebugLines().empty());
}

}  // namespace
