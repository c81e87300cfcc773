#include "device/AllocOverideEnable.h"
#include "device/CAppManager.h"
#include "device/DeviceControl.h"
#include "engine/foundation/GameHost.h"
#include "tests/support/DeviceFixture.h"

#include <ctime>
#include <string>
#include <vector>

namespace {

class AppManager : public bvtest::DeviceTest {};

TEST_F(AppManager, RequestsAreRecordedInOrderAndForgottenAtReset)
{
    CAppManager* manager = CAppManager::Instance();
    // Instance returns the same object on every call.
    ASSERT_EQ(manager, CAppManager::Instance());
    EXPECT_EQ(device::PopAppCount(), 0u);
    manager->PushApp("/Cart/Tutorial", "tutorialId=7");
    manager->PopApp();
    manager->PushApp("/Cart/Other", "");
    manager->PopApp();
    // Pops are only counted, not paired with the pushes they follow.
    EXPECT_EQ(device::PopAppCount(), 2u);
    const std::vector<device::AppPush> pushed = device::AppsPushed();
    ASSERT_EQ(pushed.size(), 2u);
    EXPECT_EQ(pushed[0].path, "/Cart/Tutorial");
    EXPECT_EQ(pushed[0].launchData, "tutorialId=7");
    EXPECT_EQ(pushed[1].path, "/Cart/Other");
    EXPECT_EQ(pushed[1].launchData, "");

    AllocOverideEnable();
    EXPECT_EQ(device::AllocOverideEnableCount(), 1u);
    device::Reset(device::ClockMode::Virtual);
    EXPECT_EQ(device::PopAppCount(), 0u);
    EXPECT_TRUE(device::AppsPushed().empty());
    EXPECT_EQ(device::AllocOverideEnableCount(), 0u);
}

TEST_F(AppManager, CalendarSeedsTheGameHostAndRunsWithTheClock)
{
    device::SetCalendar(1234567);
    EXPECT_EQ(std::time(nullptr), time_t(1234567));
    // What the title's host seeds its random numbers with.
    EXPECT_EQ(bv::GameHost::GenerateRandomSeed(), 1234567u);
    // The clock advances in milliseconds while time() counts whole seconds. 2999 ms after 1234567
    // reads as 1234569.
    device::AdvanceClock(2999);
    time_t out = 0;
    EXPECT_EQ(std::time(&out), time_t(1234569));
    EXPECT_EQ(out, time_t(1234569));

    // Reset gives the machine's own calendar back.
    device::Reset(device::ClockMode::Virtual);
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    // Two seconds of slack allows the second to change between the two reads.
    EXPECT_LE(std::abs(std::time(nullptr) - now.tv_sec), 2);
}

}  // namespace
