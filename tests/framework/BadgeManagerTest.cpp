// The badge manager over a table shaped like the title's (31 rows, achievement
// id = badge + 1 except 15 -> 53 and 30 -> 52): earned counts with and
// without "Award All Badges", the ids handed to the player profile, and the
// awards it refuses.

#include "framework/BadgeManager.h"

#include "engine/foundation/Settings.h"
#include "tests/support/DeviceFixture.h"

#include "device/DeviceControl.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using bvfw::BadgeManager;

class BadgeManagerTest : public bvtest::DeviceTest {
protected:
    // 31 rows, so 30 is the last valid badge index and 31 the first one out of range.
    static constexpr bv::u32 kRows = 31;
    // A player other than 0, so the test in which awards must reach only the current player's
    // profile can tell the two apart.
    static constexpr int kPlayer = 2;

    void SetUp() override
    {
        bvtest::DeviceTest::SetUp();
        device::SetCurrentPlayer(kPlayer);
        bv::Settings::Create();
        // The setting is registered before the manager is created and before any SetBadges call
        // reads it.
        bv::Settings::s_pSettings->RegisterBool("Award All Badges", false, "1.Global");
        BadgeManager::Create();
        for (bv::u32 i = 0; i < kRows; ++i)
            table_[i] = {i, i == 15 ? 53u : i == 30 ? 52u : i + 1, false};
    }
    void TearDown() override
    {
        BadgeManager::Destroy();
        bv::Settings::Destroy();
        bvtest::DeviceTest::TearDown();
    }

    static BadgeManager& Mgr() { return *BadgeManager::sm_pInstance; }
    static std::vector<uint32_t> Profile() { return device::BadgesAdded(kPlayer); }

    // The manager writes into this array through the pointer it gets from SetBadges, which is why
    // the tests read earned flags from table_.
    BadgeManager::Badge table_[kRows];
};

TEST_F(BadgeManagerTest, CreateKeepsTheFirstAndDestroyClears)
{
    BadgeManager* first = BadgeManager::sm_pInstance;
    // A second Create keeps the existing instance; a fresh instance has no table and a zero count.
    // A second Destroy with no instance does nothing harmful.
    BadgeManager::Create();
    EXPECT_EQ(BadgeManager::sm_pInstance, first);
    EXPECT_EQ(Mgr().m_pBadges, nullptr);
    EXPECT_EQ(Mgr().m_EarnedCount, 0u);
    BadgeManager::Destroy();
    EXPECT_EQ(BadgeManager::sm_pInstance, nullptr);
    BadgeManager::Destroy();
}

TEST_F(BadgeManagerTest, SetBadgesCountsEarnedRowsOrAllWithTheSetting)
{
    table_[0].earned = table_[15].earned = table_[30].earned = true;
    Mgr().SetBadges(table_, kRows);
    EXPECT_EQ(Mgr().m_EarnedCount, 3u);
    EXPECT_EQ(Mgr().m_BadgeCount, kRows);

    // Recreating the manager resets the count, which would otherwise add up across SetBadges
    // calls.
    BadgeManager::Destroy();
    BadgeManager::Create();
    bv::Settings::s_pSettings->SetBoolValue("Award All Badges", true);
    Mgr().SetBadges(table_, kRows);
    EXPECT_EQ(Mgr().m_EarnedCount, kRows);
}

TEST_F(BadgeManagerTest, SecondSetBadgesAddsToTheCount)
{
    table_[4].earned = true;
    Mgr().SetBadges(table_, kRows);
    Mgr().SetBadges(table_, kRows);
    // One earned row counted by two calls gives 2: SetBadges adds to m_EarnedCount instead of
    // resetting it.
    EXPECT_EQ(Mgr().m_EarnedCount, 2u);
}

TEST_F(BadgeManagerTest, AwardHandsTheAchievementIdToTheCurrentPlayer)
{
    Mgr().SetBadges(table_, kRows);
    struct Case {
        bv::u32 badge;
        uint32_t achievement;
    };
    // Both ends of the table and the two rows whose ids break the index + 1 pattern.
    const Case cases[] = {{0, 1}, {14, 15}, {15, 53}, {16, 17}, {29, 30}, {30, 52}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.badge);
        const size_t before = Profile().size();
        Mgr().AwardBadge(c.badge);
        ASSERT_EQ(Profile().size(), before + 1);
        EXPECT_EQ(Profile().back(), c.achievement);
        EXPECT_TRUE(table_[c.badge].earned);
    }
    EXPECT_EQ(Mgr().m_EarnedCount, 6u);
    EXPECT_TRUE(device::BadgesAdded(0).empty()) << "only the current player's profile";
}

TEST_F(BadgeManagerTest, AwardTwiceAsksTheProfileTwiceAndCountsOnce)
{
    Mgr().SetBadges(table_, kRows);
    Mgr().AwardBadge(7);
    Mgr().AwardBadge(7);
    // The profile is asked for id 8 on each call, but a row that is already earned is counted only
    // once.
    EXPECT_EQ(Profile(), (std::vector<uint32_t>{8, 8}));
    EXPECT_EQ(Mgr().m_EarnedCount, 1u);
}

TEST_F(BadgeManagerTest, AwardAllBadgesLeavesFlagsAndCountAlone)
{
    bv::Settings::s_pSettings->SetBoolValue("Award All Badges", true);
    Mgr().SetBadges(table_, kRows);
    Mgr().AwardBadge(3);
    // With the setting on, the id still reaches the profile, while the flag stays false and the
    // count stays at the full 31.
    EXPECT_EQ(Profile(), std::vector<uint32_t>{4});
    EXPECT_FALSE(table_[3].earned);
    EXPECT_EQ(Mgr().m_EarnedCount, kRows);
}

TEST_F(BadgeManagerTest, AwardAchievementHandsTheIdAsIsAndMarksNothing)
{
    Mgr().SetBadges(table_, kRows);
    Mgr().AwardAchievement(7);
    // The id goes to the profile unmapped, 7 rather than 8, and no row's flag changes.
    EXPECT_EQ(Profile(), std::vector<uint32_t>{7});
    EXPECT_FALSE(table_[7].earned);
    EXPECT_EQ(Mgr().m_EarnedCount, 0u);
}

TEST_F(BadgeManagerTest, AwardsOutsideTheTableOrBeforeItAreIgnored)
{
    device::ClearDebugLines();
    // An award before any table is set, one index just past the end and the largest u32 each
    // produce a debug line and nothing else.
    Mgr().AwardBadge(0);
    Mgr().SetBadges(table_, kRows);
    Mgr().AwardBadge(kRows);
    Mgr().AwardBadge(0xFFFFFFFFu);
    EXPECT_TRUE(Profile().empty());
    EXPECT_EQ(Mgr().m_EarnedCount, 0u);
    EXPECT_EQ(device::DebugLines().size(), 3u) << "one line each";
}

TEST_F(BadgeManagerTest, PlatformHalfAnswers99)
{
    // The lookup gives 99 for both ends, not the table's ids 1 and 52.
    EXPECT_EQ(Mgr().GetBadgeAchievementId(0), 99u);
    EXPECT_EQ(Mgr().GetBadgeAchievementId(30), 99u);
}

}  // namespace
