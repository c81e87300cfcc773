/*
 * Tests LadderDetector, which hears the collisions of the world's ladder probe hull with the
 * ladder pool and from them decides contact, whether the probe may mount, and where on the ladder
 * it sits. The fixture builds a platformer world, then a detector initialised on the probe hull
 * and the ladder pool. ProbeAt moves the probe, clears the detector and steps once, so each
 * expectation reflects only that step's contacts. Mounting state and the middle-mount permission
 * persist across probes, and ClearData keeps the last ladder position.
 */
#include "engine/physics/CollisionInfo.h"
#include "framework/LadderDetector.h"
#include "tests/framework/WorldFixture.h"
#include "tests/support/PlatformerTestWorld.h"

#include <gtest/gtest.h>

#include <memory>

using bv::Fixed;
using bvfw::LadderDetector;
using bvtest::PlatformerTestWorld;

namespace {

// The world's ladder spans x 100 to 120 (centre 110) and y 120 to 200; the
// detection hull is the world's 20 x 40 ladder probe.
class LadderDetectorTest : public bvtest::WorldTest {
protected:
    void SetUp() override
    {
        bvtest::WorldTest::SetUp();
        world.reset(new PlatformerTestWorld(MakeScene(true), heroData.get()));
        detector.reset(new LadderDetector());
        // Initialising on a hull is what enables the detector; the first test checks that enabling
        // without it has no effect.
        detector->Initialise(world->ladderBox->hull.get(), world->ladder);
    }
    void TearDown() override
    {
        // The detector goes before the world that owns the hull it listens on; the last test
        // checks that a step after the detector is gone is harmless.
        detector.reset();
        world.reset();
        bvtest::WorldTest::TearDown();
    }
    /// The probe centred at x with its bottom at bottom; ClearData, one step.
    void ProbeAt(Fixed x, Fixed bottom)
    {
        // The probe is 40 high, so its centre is 20 above its bottom: a bottom of 200 puts the
        // centre at 180 and the probe over y 160 to 200.
        world->ladderBox->MoveTo(x, bottom - Fixed(20));
        // Clearing before the step stops contacts from an earlier probe position from lingering.
        detector->ClearData();
        world->Step();
    }

    std::unique_ptr<PlatformerTestWorld> world;
    std::unique_ptr<LadderDetector> detector;
};

TEST_F(LadderDetectorTest, ConstructedDisabledInTheMiddleBeyondTheEnds)
{
    LadderDetector fresh;
    EXPECT_FALSE(fresh.IsEnabled());
    EXPECT_FALSE(fresh.IsMounted());
    EXPECT_FALSE(fresh.CanMount());
    EXPECT_TRUE(fresh.IsBeyondEnds());
    EXPECT_FALSE(fresh.IsTouching());
    EXPECT_FALSE(fresh.IsMiddleMountAllowed());
    EXPECT_EQ(fresh.GetLadderPosition(), LadderDetector::eMiddle);
    EXPECT_EQ(fresh.GetMountPosition(), LadderDetector::eMiddle);
    // Without a hull enabling does nothing.
    fresh.SetEnabled(true);
    EXPECT_FALSE(fresh.IsEnabled());
    EXPECT_TRUE(detector->IsEnabled());
}

// Capture is strictly inside 15 of the centre, yet contact lasts further out: at dx 15 the probe
// spans x 115 to 125 and still overlaps the ladder's 100 to 120 by 5.
TEST_F(LadderDetectorTest, CapturedOnlyWithinFifteenOfTheCentre)
{
    const struct {
        const char* what;
        Fixed dx;
        bool captured;
    } cases[] = {{"14.99 right", Fixed(14.99), true},   {"15.0 right", Fixed(15), false},
                 {"14.99 left", -Fixed(14.99), true},   {"15.0 left", -Fixed(15), false},
                 {"one raw unit short", Fixed::FromRaw(15 * 65536 - 1), true},
                 {"centred", Fixed(), true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Bottom 200 matches the ladder's own bottom, so every captured case reads as the bottom
        // end.
        ProbeAt(Fixed(110) + c.dx, Fixed(200));
        EXPECT_TRUE(detector->IsTouching());
        EXPECT_EQ(detector->CanMount(), c.captured);
        if (c.captured) {
            EXPECT_EQ(detector->GetLadderPosition(), LadderDetector::eBottom);
        }
    }
}

TEST_F(LadderDetectorTest, EndsAreTenDeepAndTheMiddleNeedsPermission)
{
    const struct {
        const char* what;
        int bottom;
        bool middleAllowed;
        bool canMount;
        bv::u32 position;
    } cases[] = {{"top: bottom 10 below the top", 130, false, true, LadderDetector::eTop},
                 {"just past the top's reach", 131, false, false, LadderDetector::eMiddle},
                 {"middle, not allowed", 160, false, false, LadderDetector::eMiddle},
                 {"middle, allowed", 160, true, true, LadderDetector::eMiddle},
                 {"bottom: 10 above the bottom", 190, false, true, LadderDetector::eBottom}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh detector for each case, because the permission and the last ladder position
        // would otherwise carry over from the previous case.
        detector.reset(new LadderDetector());
        detector->Initialise(world->ladderBox->hull.get(), world->ladder);
        detector->SetMiddleMountAllowed(c.middleAllowed);
        // Bottom 130 puts the probe over 90 to 130, so its bottom is 10 below the ladder top of
        // 120 and it reads as the top end; 131 is one past that and falls into the middle.
        ProbeAt(Fixed(110), Fixed(c.bottom));
        EXPECT_TRUE(detector->IsTouching());
        EXPECT_EQ(detector->CanMount(), c.canMount);
        EXPECT_EQ(detector->GetLadderPosition(), c.position);
    }
}

TEST_F(LadderDetectorTest, TheLastLadderIsMeasuredByProjection)
{
    ProbeAt(Fixed(110), Fixed(200));
    EXPECT_EQ(detector->GetLadderLeft(), Fixed(100));
    EXPECT_EQ(detector->GetLadderRight(), Fixed(120));
    EXPECT_EQ(detector->GetLadderTop(), Fixed(120));
    EXPECT_EQ(detector->GetLadderBottom(), Fixed(200));
    // The centre is the midpoint of x 100 to 120 and of y 120 to 200.
    EXPECT_EQ(detector->GetLadderCenter(), bv::Vector2(Fixed(110), Fixed(160)));
}

TEST_F(LadderDetectorTest, MountedItStaysWithinTheEndsWithFiveToSpare)
{
    ProbeAt(Fixed(110), Fixed(200));
    // Mounting records the current ladder position, here the bottom end, as the mount position.
    detector->SetMounted(true);
    EXPECT_EQ(detector->GetMountPosition(), LadderDetector::eBottom);
    const struct {
        const char* what;
        int bottom;
        bool beyond;
    } cases[] = {{"inside", 170, false},
                 {"bottom 4 below the ladder's", 204, false},
                 {"bottom 5 below the ladder's", 205, true},
                 {"top 4 above the ladder's", 156, false},
                 {"top 5 above the ladder's", 155, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Bottom 205 is 5 past the ladder bottom of 200; bottom 155 puts the probe top at 115, 5
        // above the ladder top of 120; both count as beyond, while 4 does not.
        ProbeAt(Fixed(110), Fixed(c.bottom));
        EXPECT_TRUE(detector->IsTouching());
        EXPECT_EQ(detector->IsBeyondEnds(), c.beyond);
        // Mounted, nothing new to mount.
        EXPECT_FALSE(detector->CanMount());
    }
    // With middle mounting allowed the ends are not watched.
    detector->SetMiddleMountAllowed(true);
    ProbeAt(Fixed(110), Fixed(170));
    EXPECT_TRUE(detector->IsBeyondEnds());
}

TEST_F(LadderDetectorTest, OtherPoolsAndADisabledDetectorHearNothing)
{
    bv::CollisionInfo info;
    // A box at the ladder's place whose collision names the platform pool as its first pool; the
    // detector ignores it because the pool is not the ladder pool.
    bvtest::FixedBox wall(Fixed(110), Fixed(160), Fixed(20), Fixed(80), nullptr);
    info.m_pFirst = wall.hull.get();
    info.m_pSecond = world->ladderBox->hull.get();
    info.m_pFirstPool = world->platform;
    detector->OnLadderCollision(info);
    EXPECT_FALSE(detector->IsTouching());
    EXPECT_FALSE(detector->CanMount());

    detector->SetEnabled(false);
    // While disabled, a step with the probe on the ladder reports no contact.
    ProbeAt(Fixed(110), Fixed(200));
    EXPECT_FALSE(detector->IsTouching());
    detector->SetEnabled(true);
    ProbeAt(Fixed(110), Fixed(200));
    EXPECT_TRUE(detector->IsTouching());
    // ClearData forgets the contact but not the ladder position.
    detector->ClearData();
    EXPECT_FALSE(detector->IsTouching());
    EXPECT_FALSE(detector->CanMount());
    EXPECT_TRUE(detector->IsBeyondEnds());
    // The position is still the bottom end from the last step.
    EXPECT_EQ(detector->GetLadderPosition(), LadderDetector::eBottom);
}

// A second Initialise moves the notifier: the old hull no longer calls a
// detector that is gone (AddressSanitizer checks the step after).
TEST_F(LadderDetectorTest, InitialiseAgainLeavesTheOldHull)
{
    // A far-off hull at 500, 500 that never meets the ladder.
    bvtest::FixedBox other(Fixed(500), Fixed(500), Fixed(10), Fixed(10), nullptr);
    detector->Initialise(other.hull.get(), world->ladder);
    EXPECT_TRUE(detector->IsEnabled());
    ProbeAt(Fixed(110), Fixed(200));
    // After the re-initialise, the probe on the ladder no longer reaches this detector.
    EXPECT_FALSE(detector->IsTouching());
    detector.reset();
    world->Step();
}

}  // namespace
