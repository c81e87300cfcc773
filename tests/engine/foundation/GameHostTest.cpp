/*
 * Exercises the GameHost singleton against the fixture's virtual device clock. Create records the
 * kernel clock as startTime, and each Update measures game time from that start and returns the
 * delta from the previous frame. Unsigned 32-bit subtraction keeps both values right when the
 * kernel clock or the game clock wraps. The static random helpers are tied to the C library's
 * seeded rand sequence and to inclusive signed ranges. Each test depends on TearDown calling
 * Destroy, so that the next Create builds a fresh host instead of keeping the old one.
 */
#include "engine/foundation/GameHost.h"
#include "tests/support/DeviceFixture.h"

#include "device/DeviceControl.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <set>

namespace {

class GameHostTest : public bvtest::DeviceTest {
protected:
    void TearDown() override
    {
        // Destroy runs first because Create keeps an existing host, so a leftover host would carry
        // its startTime and counters into the next test.
        bv::GameHost::Destroy();
        bvtest::DeviceTest::TearDown();
    }
};

TEST_F(GameHostTest, ConstructionDefaults)
{
    // The virtual clock starts where the real one stood when the fixture
    // switched it over: 0 on a quiet machine, a few ms on a busy one.
    const bv::u32 origin = device::ClockNow();
    // Advancing before Create shows that startTime is the clock at construction, origin + 12345.
    // currentTime and frameDelta start at 0 because game time counts from that point.
    device::AdvanceClock(12345);
    bv::GameHost::Create();
    bv::GameHost* host = bv::GameHost::s_pGameHost;
    ASSERT_NE(host, nullptr);
    EXPECT_EQ(host->startTime, origin + 12345u);
    EXPECT_EQ(host->frameCount, 0u);
    EXPECT_EQ(host->currentTime, 0u);
    EXPECT_EQ(host->frameDelta, 0u);
    EXPECT_EQ(host->targetFrameRate, 60u);
    EXPECT_EQ(host->framesPerTick, 1u);
}

TEST_F(GameHostTest, FirstUpdateReportsTheTimeSinceConstruction)
{
    device::AdvanceClock(500);
    bv::GameHost::Create();
    bv::GameHost* host = bv::GameHost::s_pGameHost;
    // The 500 ms before Create are not counted. The first Update returns 1234, the time since
    // construction, and previousTime stays 0.
    device::AdvanceClock(1234);
    EXPECT_EQ(host->Update(), 1234u);
    EXPECT_EQ(host->frameCount, 1u);
    EXPECT_EQ(host->currentTime, 1234u);
    EXPECT_EQ(host->previousTime, 0u);
    device::AdvanceClock(33);
    // Second frame: game time 1234 + 33 = 1267, delta 33, and the previous time becomes 1234.
    EXPECT_EQ(host->Update(), 33u);
    EXPECT_EQ(host->frameDelta, 33u);
    EXPECT_EQ(host->currentTime, 1267u);
    EXPECT_EQ(host->previousTime, 1234u);
    EXPECT_EQ(host->frameCount, 2u);
}

TEST_F(GameHostTest, TwoUpdatesInTheSameMillisecondGiveZero)
{
    bv::GameHost::Create();
    bv::GameHost* host = bv::GameHost::s_pGameHost;
    device::AdvanceClock(16);
    host->Update();
    // An Update with no clock movement returns a zero delta but still counts a frame.
    EXPECT_EQ(host->Update(), 0u);
    EXPECT_EQ(host->frameCount, 2u);
    EXPECT_EQ(host->currentTime, 16u);
}

TEST_F(GameHostTest, CurrentMillisecondsIsReadLiveNotAtUpdate)
{
    bv::GameHost::Create();
    bv::GameHost* host = bv::GameHost::s_pGameHost;
    device::AdvanceClock(10);
    host->Update();
    device::AdvanceClock(7);
    // GetCurrentMilliseconds reads the clock when called (10 + 7 = 17), while currentTime keeps
    // the 10 captured at the last Update.
    EXPECT_EQ(host->GetCurrentMilliseconds(), 17u);
    EXPECT_EQ(host->currentTime, 10u);
}

TEST_F(GameHostTest, KernelClockWrapKeepsTheGameClockAndDeltaRight)
{
    // The kernel clock wraps shortly after the host was built.
    device::AdvanceClock(0xFFFFFFFFu - device::ClockNow() - 9u);
    // The host is built at 0xFFFFFFF6, ten ticks before the 32-bit kernel clock wraps.
    ASSERT_EQ(device::ClockNow(), 0xFFFFFFF6u);
    bv::GameHost::Create();
    bv::GameHost* host = bv::GameHost::s_pGameHost;
    device::AdvanceClock(5);
    EXPECT_EQ(host->Update(), 5u);
    device::AdvanceClock(20);  // kernel reads 15 now
    ASSERT_EQ(device::ClockNow(), 15u);
    // The kernel went from 0xFFFFFFFB to 15. Game time is kernel minus start, so 15 − 0xFFFFFFF6
    // wraps to 25, and the delta is 25 − 5 = 20.
    EXPECT_EQ(host->Update(), 20u);
    EXPECT_EQ(host->currentTime, 25u);
}

TEST_F(GameHostTest, GameClockWrapStillGivesTheDelta)
{
    bv::GameHost::Create();
    bv::GameHost* host = bv::GameHost::s_pGameHost;
    device::AdvanceClock(0xFFFFFFFAu);
    // The game clock now stands at 0xFFFFFFFA, six short of wrapping.
    EXPECT_EQ(host->Update(), 0xFFFFFFFAu);
    device::AdvanceClock(16);
    EXPECT_EQ(host->Update(), 16u);
    // 0xFFFFFFFA + 16 wraps to 10, yet 10 − 0xFFFFFFFA in unsigned arithmetic still gives the
    // delta 16.
    EXPECT_EQ(host->currentTime, 10u);
}

TEST_F(GameHostTest, SleepGoesThroughTheKernel)
{
    bv::GameHost::Create();
    bv::GameHost* host = bv::GameHost::s_pGameHost;
    const bv::u32 before = host->GetCurrentMilliseconds();
    host->Sleep(17);  // the virtual clock advances instead of blocking
    EXPECT_EQ(host->GetCurrentMilliseconds(), before + 17u);
}

TEST_F(GameHostTest, CreateTwiceKeepsTheFirstAndDestroyIsSafeWithout)
{
    // Destroy with no host leaves the pointer null and does nothing else.
    bv::GameHost::Destroy();  // none yet
    EXPECT_EQ(bv::GameHost::s_pGameHost, nullptr);
    bv::GameHost::Create();
    bv::GameHost* first = bv::GameHost::s_pGameHost;
    first->targetFrameRate = 30;
    // The second Create keeps the existing host, shown by the 30 set on it surviving.
    bv::GameHost::Create();
    EXPECT_EQ(bv::GameHost::s_pGameHost, first);
    EXPECT_EQ(bv::GameHost::s_pGameHost->targetFrameRate, 30u);
    bv::GameHost::Destroy();
    EXPECT_EQ(bv::GameHost::s_pGameHost, nullptr);
    // A second Destroy after the host is gone is equally harmless.
    bv::GameHost::Destroy();
    EXPECT_EQ(bv::GameHost::s_pGameHost, nullptr);
}

TEST_F(GameHostTest, RandomNumbersComeFromTheSeededCLibraryGenerator)
{
    // glibc's sequence for seed 1.
    bv::GameHost::SetRandomSeed(1);
    // The results match rand() % n. With 0x7FFFFFFF the first value passes unchanged, and the
    // second is reduced mod 1000.
    EXPECT_EQ(bv::GameHost::GetRandomU32(0x7FFFFFFFu), 1804289383u);
    EXPECT_EQ(bv::GameHost::GetRandomU32(1000), 846930886u % 1000u);
    bv::GameHost::SetRandomSeed(1);
    // SetRandomSeed seeds the C library generator itself, so std::rand restarts the same sequence.
    EXPECT_EQ(std::rand(), 1804289383);
}

TEST_F(GameHostTest, GenerateRandomSeedReseedsWithTheReturnedSeed)
{
    // GenerateRandomSeed both returns the seed and reseeds with it, so reseeding with the returned
    // value replays the first draw.
    const bv::u32 seed = bv::GameHost::GenerateRandomSeed();
    const bv::u32 a = bv::GameHost::GetRandomU32(1u << 30);
    bv::GameHost::SetRandomSeed(seed);
    EXPECT_EQ(bv::GameHost::GetRandomU32(1u << 30), a);
    EXPECT_NE(seed, 0u);
}

TEST_F(GameHostTest, RandomRangesAreInclusiveAndCovered)
{
    bv::GameHost::SetRandomSeed(42);
    struct Range {
        bv::s32 a, b, lo, hi;
    };
    // The order of the bounds does not matter: {5, 3} and {3, 5} both cover 3..5 inclusive, and
    // equal bounds give that single value.
    const Range ranges[] = {{5, 3, 3, 5}, {3, 5, 3, 5}, {-2, 2, -2, 2}, {7, 7, 7, 7}, {-10, -12, -12, -10}};
    for (const Range& r : ranges) {
        SCOPED_TRACE(testing::Message() << "GetRandomS32(" << r.a << ", " << r.b << ")");
        std::set<bv::s32> seen;
        // 400 draws are enough to expect every value of a range of at most five.
        for (int i = 0; i < 400; ++i) {
            const bv::s32 v = bv::GameHost::GetRandomS32(r.a, r.b);
            ASSERT_GE(v, r.lo);
            ASSERT_LE(v, r.hi);
            seen.insert(v);
        }
        EXPECT_EQ(seen.size(), size_t(r.hi - r.lo + 1));
    }
    // A count of 1 can only give 0.
    for (int i = 0; i < 100; ++i)
        ASSERT_EQ(bv::GameHost::GetRandomU32(1), 0u);
    std::set<bv::u32> seen;
    for (int i = 0; i < 400; ++i) {
        const bv::u32 v = bv::GameHost::GetRandomU32(6);
        ASSERT_LT(v, 6u);
        seen.insert(v);
    }
    EXPECT_EQ(seen.size(), 6u);
}

TEST_F(GameHostTest, DegenerateRandomCountsAreHarmless)
{
    bv::GameHost::SetRandomSeed(3);
    // A count of 0 returns 0 instead of dividing by it.
    EXPECT_EQ(bv::GameHost::GetRandomU32(0), 0u);
    // The full range's count wraps to 0: the answer is the lower end.
    EXPECT_EQ(bv::GameHost::GetRandomS32(INT32_MAX, INT32_MIN), INT32_MIN);
    // One short of the full range works normally (no overflow in the sum).
    for (int i = 0; i < 50; ++i) {
        // This range's count is 2^32 − 1, which still fits in an unsigned 32-bit count, so every
        // draw stays at or above the lower end.
        const bv::s32 v = bv::GameHost::GetRandomS32(INT32_MIN + 1, INT32_MAX);
        ASSERT_GE(v, INT32_MIN + 1);
    }
}

}  // namespace
