/*
 * Tests the surface detector, which takes collisions on a body hull and an optional edge-probe
 * hull and turns them into sticky contact flags. Each collision normal sets the side it points to.
 * A contact on the edge probe clears edge-clear and records the probe's side. None of these flags
 * falls back until ClearData. The fixture's Frame runs one cycle in the order the detector needs:
 * clear, place the probe, step physics so collisions fire, then Update.
 */
#include "engine/physics/CollisionInfo.h"
#include "framework/SurfaceDetector.h"
#include "tests/framework/WorldFixture.h"
#include "tests/support/PlatformerTestWorld.h"

#include <gtest/gtest.h>

#include <memory>

using bv::Fixed;
using bvfw::SurfaceDetector;
using bvtest::PlatformerTestWorld;

namespace {

class SurfaceDetectorTest : public bvtest::WorldTest {
protected:
    void SetUp() override
    {
        bvtest::WorldTest::SetUp();
        world.reset(new PlatformerTestWorld(MakeScene(true), heroData.get()));
        detector.reset(new SurfaceDetector(&world->hero->GetCollisionHull(), world->edgeProbe->hull.get()));
    }
    // The detector is freed before the world, whose hulls it is registered on.
    void TearDown() override
    {
        detector.reset();
        world.reset();
        bvtest::WorldTest::TearDown();
    }
    /// ClearData, a physics step, the detector's update.
    void Frame(bool clear = true)
    {
        // Passing false skips ClearData, so flags from earlier frames carry over; the tests use
        // this to show the flags latching.
        if (clear)
            detector->ClearData();
        world->PlaceEdgeProbe();
        world->Step();
        detector->Update(16);
    }
    // An offset of one unit from kFloorTop makes the feet overlap the floor, so the step produces
    // a floor contact.
    void StandAt(int x) { world->PlaceFeet(Fixed(x), Fixed(PlatformerTestWorld::kFloorTop) + Fixed(1)); }

    std::unique_ptr<PlatformerTestWorld> world;
    std::unique_ptr<SurfaceDetector> detector;
};

void ExpectFlags(const SurfaceDetector& d, bool negY, bool posY, bool negX, bool posX, bool edgeClear)
{
    EXPECT_EQ(d.HasNegativeYContact(), negY);
    EXPECT_EQ(d.HasPositiveYContact(), posY);
    EXPECT_EQ(d.HasNegativeXContact(), negX);
    EXPECT_EQ(d.HasPositiveXContact(), posX);
    EXPECT_EQ(d.IsEdgeClear(), edgeClear);
}

TEST_F(SurfaceDetectorTest, InTheAirNothingIsTouched)
{
    world->PlaceFeet(Fixed(60), Fixed(100));
    Frame();
    ExpectFlags(*detector, false, false, false, false, true);
}

TEST_F(SurfaceDetectorTest, StandingOnTheFloorIsPositiveY)
{
    world->PlaceFeet(Fixed(60), Fixed(PlatformerTestWorld::kFloorTop) + Fixed(1));
    Frame();
    // Standing on the floor, the edge probe touches it too, so edge-clear is false, and with the
    // hero's starting facing the probe's side is right.
    ExpectFlags(*detector, false, true, false, false, false);
    EXPECT_TRUE(detector->IsEdgeRight());
    EXPECT_FALSE(detector->IsEdgeLeft());
}

TEST_F(SurfaceDetectorTest, ConstructionAndClearDataLeaveOnlyEdgeClear)
{
    // A fresh detector starts with only edge-clear set, the same state that ClearData restores.
    ExpectFlags(*detector, false, false, false, false, true);
    StandAt(60);
    Frame();
    ASSERT_TRUE(detector->HasPositiveYContact());
    detector->ClearData();
    ExpectFlags(*detector, false, false, false, false, true);
    EXPECT_FALSE(detector->IsEdgeLeft());
    EXPECT_FALSE(detector->IsEdgeRight());
}

TEST_F(SurfaceDetectorTest, OneEdgeContactHoldsUntilTheNextClearData)
{
    StandAt(60);
    Frame();
    EXPECT_FALSE(detector->IsEdgeClear());
    // Over the pit the probe touches nothing, but only ClearData sets the flag again.
    StandAt(PlatformerTestWorld::kLedgeX - 5);
    Frame(false);
    EXPECT_FALSE(detector->IsEdgeClear());
    Frame();
    EXPECT_TRUE(detector->IsEdgeClear());
}

TEST_F(SurfaceDetectorTest, ABodyBetweenTwoWallsReportsBothSides)
{
    // The body spans 50 to 70; each wall reaches one unit into it.
    world->AddSolid(30, 150, 51, 200);
    world->AddSolid(69, 150, 90, 200);
    StandAt(60);
    Frame();
    // Contacts on opposite sides set both X flags together; neither cancels the other.
    ExpectFlags(*detector, false, true, true, true, false);
}

TEST_F(SurfaceDetectorTest, AStepNeverClearsItsOwnFlags)
{
    world->AddSolid(69, 150, 90, 200);
    StandAt(60);
    Frame();
    ExpectFlags(*detector, false, true, false, true, false);
    // Up in the air, away from everything: the flags of the last step stay.
    world->PlaceFeet(Fixed(160), Fixed(60));
    Frame(false);
    ExpectFlags(*detector, false, true, false, true, false);
}

TEST_F(SurfaceDetectorTest, AHeadBumpIsNegativeY)
{
    // The solid overlaps the top of the body while the feet still touch the floor, so one step
    // sets both Y flags.
    world->AddSolid(40, 140, 80, 161);
    StandAt(60);
    Frame();
    EXPECT_TRUE(detector->HasNegativeYContact());
    EXPECT_TRUE(detector->HasPositiveYContact());
}

TEST_F(SurfaceDetectorTest, TheEdgeSideFollowsTheProbe)
{
    StandAt(60);
    // Frame calls PlaceEdgeProbe after the facing changes, and the reported side follows that
    // facing.
    world->hero->SetDirection(bvfw::Facing::eLeft);
    Frame();
    EXPECT_TRUE(detector->IsEdgeLeft());
    EXPECT_FALSE(detector->IsEdgeRight());
    world->hero->SetDirection(bvfw::Facing::eRight);
    Frame();
    EXPECT_FALSE(detector->IsEdgeLeft());
    EXPECT_TRUE(detector->IsEdgeRight());
}

TEST_F(SurfaceDetectorTest, WithoutAnEdgeHullUpdateDecidesNoSide)
{
    // With a null edge hull only the body hull is wired, so Update has no probe contact to read
    // and leaves edge-clear set with no side.
    SurfaceDetector bodyOnly(&world->hero->GetCollisionHull(), nullptr);
    StandAt(60);
    world->Step();
    bodyOnly.Update(16);
    EXPECT_TRUE(bodyOnly.HasPositiveYContact());
    EXPECT_TRUE(bodyOnly.IsEdgeClear());
    EXPECT_FALSE(bodyOnly.IsEdgeLeft());
    EXPECT_FALSE(bodyOnly.IsEdgeRight());
}

// Initialize takes the notifiers off the hulls it replaces: registering the
// same hull again must not link the notifier to itself, and a replaced hull
// must not keep calling a detector that is gone (AddressSanitizer checks).
TEST_F(SurfaceDetectorTest, InitializeMovesTheNotifiers)
{
    // Initializing again with the hulls already held re-registers the detector on those same
    // hulls.
    detector->Initialize(&world->hero->GetCollisionHull(), world->edgeProbe->hull.get());
    StandAt(60);
    Frame();
    EXPECT_TRUE(detector->HasPositiveYContact());

    bvtest::FixedBox other(Fixed(500), Fixed(500), Fixed(10), Fixed(10), nullptr);
    // A null edge hull here keeps the edge hull already held, and only the body hull is swapped.
    detector->Initialize(other.hull.get(), nullptr);
    EXPECT_EQ(detector->GetBodyHull(), other.hull.get());
    EXPECT_EQ(detector->GetEdgeHull(), world->edgeProbe->hull.get());
    Frame();
    // The new body is far from everything, so there is no floor contact, but the kept edge probe
    // still touches the floor and clears edge-clear.
    EXPECT_FALSE(detector->HasPositiveYContact());
    EXPECT_FALSE(detector->IsEdgeClear());
    // Destroying the detector and then stepping runs collisions on both old hulls with no detector
    // behind them.
    detector.reset();
    world->Step();
}

TEST_F(SurfaceDetectorTest, NormalSignsSetTheirSides)
{
    const struct {
        int x, y;
        bool negY, posY, negX, posX;
    } cases[] = {{1, 0, false, false, false, true},  {-1, 0, false, false, true, false},
                 {0, 1, false, true, false, false},  {0, -1, true, false, false, false},
                 {1, -1, true, false, false, true},  {0, 0, false, false, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
        detector->ClearData();
        bv::CollisionInfo info;
        // Raw values of plus or minus 1 are the smallest nonzero magnitudes, so only the sign
        // decides the side. The Z of 7 plays no part, and a zero X and Y sets nothing.
        info.m_vNormal = bv::Vector3(Fixed::FromRaw(c.x), Fixed::FromRaw(c.y), Fixed(7));
        detector->OnCollision(info);
        // A direct OnCollision call leaves edge-clear set in every case.
        ExpectFlags(*detector, c.negY, c.posY, c.negX, c.posX, true);
    }
}

}  // namespace
