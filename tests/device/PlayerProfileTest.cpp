/*
 * Checks the per-player data of the device layer and that Reset clears it. Grades set through the
 * device helpers come back from CPlayerProfile for that player only. Badges added through
 * CPlayerProfile are recorded per player in the order added, repeats included. The milestone list
 * can be replaced through the device helper and extended through CMilestones.
 */
#include "device/CMilestones.h"
#include "device/CPlayerProfile.h"
#include "device/DeviceControl.h"
#include "tests/support/DeviceFixture.h"

#include <string>
#include <vector>

namespace {

class PlayerProfile : public bvtest::DeviceTest {};

TEST_F(PlayerProfile, GradesAreKeptPerPlayerAndForgottenAtReset)
{
    // A player whose grade was never set reads the default grade.
    EXPECT_EQ(ZKP::CPlayerProfile(0).GetGrade(), device::kDefaultPlayerGrade);
    device::SetPlayerGrade(2, 255);
    device::SetPlayerGrade(3, 99);
    EXPECT_EQ(ZKP::CPlayerProfile(2).GetGrade(), 255u);
    EXPECT_EQ(ZKP::CPlayerProfile(3).GetGrade(), 99u);
    // Setting grades for players 2 and 3 leaves player 0 at the default.
    EXPECT_EQ(ZKP::CPlayerProfile(0).GetGrade(), device::kDefaultPlayerGrade);
    device::Reset(device::ClockMode::Virtual);
    // After Reset, player 2 is back at the default grade.
    EXPECT_EQ(ZKP::CPlayerProfile(2).GetGrade(), device::kDefaultPlayerGrade);
}

TEST_F(PlayerProfile, BadgesKeepRepeatsInOrderPerPlayer)
{
    EXPECT_TRUE(ZKP::CPlayerProfile(1).AddBadge(40));
    EXPECT_TRUE(ZKP::CPlayerProfile(1).AddBadge(7));
    // A repeated badge is recorded again, not merged with the first.
    EXPECT_TRUE(ZKP::CPlayerProfile(1).AddBadge(40));
    EXPECT_TRUE(ZKP::CPlayerProfile(2).AddBadge(3));
    EXPECT_EQ(device::BadgesAdded(1), (std::vector<uint32_t>{40, 7, 40}));
    EXPECT_EQ(device::BadgesAdded(2), (std::vector<uint32_t>{3}));
    EXPECT_TRUE(device::BadgesAdded(0).empty());
    device::Reset(device::ClockMode::Virtual);
    EXPECT_TRUE(device::BadgesAdded(1).empty());
}

TEST_F(PlayerProfile, MilestonesListGrowsUntilReset)
{
    EXPECT_TRUE(CMilestones::Instance().Get().empty());
    CMilestones::Instance().Add("A2_Level2");
    // SetMilestones replaces the whole list, dropping "A2_Level2"; Add then appends "z" after it.
    device::SetMilestones({"x", "y"});
    CMilestones::Instance().Add("z");
    EXPECT_EQ(device::Milestones(), (std::vector<std::string>{"x", "y", "z"}));
    device::Reset(device::ClockMode::Virtual);
    EXPECT_TRUE(device::Milestones().empty());
}

}  // namespace
