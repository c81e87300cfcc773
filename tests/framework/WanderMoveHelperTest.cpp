/*
 * Checks how WanderMoveHelper turns a platformer hero on a physics test world. A SurfaceDetector
 * watches the hero's hull and an edge probe ahead of it and feeds the helper. Each test places the
 * hero and runs one Frame: the detector is cleared, the probe placed, the world stepped, then the
 * detector and the walker are updated in that order. The test then reads the walker's move
 * direction, turn flag and obstacle query. Cases cover open floor, walls on one or both sides,
 * ledges with ledge turns on and off, the air, a disabled walker, a detector without a body hull
 * and no detector at all.
 */
#include "framework/SurfaceDetector.h"
#include "framework/WanderMoveHelper.h"
#include "tests/framework/WorldFixture.h"
#include "tests/support/PlatformerTestWorld.h"

#include <gtest/gtest.h>

#include <memory>

using bv::Fixed;
using bvfw::SurfaceDetector;
using bvfw::WanderMoveHelper;
using bvtest::PlatformerTestWorld;
namespace Facing = bvfw::Facing;

namespace {

class WanderMoveHelperTest : public bvtest::WorldTest {
protected:
    void SetUp() override
    {
        bvtest::WorldTest::SetUp();
        world.reset(new PlatformerTestWorld(MakeScene(true), heroData.get()));
        // The detector keeps pointers to the hero's hull and the probe's hull inside world, so it
        // is built after world, and the walker after the detector.
        detector.reset(new SurfaceDetector(&world->hero->GetCollisionHull(), world->edgeProbe->hull.get()));
        walker.reset(new WanderMoveHelper(*world->hero, detector.get()));
    }
    void TearDown() override
    {
        // Torn down in reverse order of construction, so nothing is destroyed while the walker or
        // detector still points into it.
        walker.reset();
        detector.reset();
        world.reset();
        bvtest::WorldTest::TearDown();
    }
    /// The owner's frame: clear the detector, step, read it, then the mover.
    void Frame()
    {
        // Cleared before the step so contacts from the previous frame are not read as current; the
        // walker is updated last because it reacts to what the detector has just gathered.
        detector->ClearData();
        world->PlaceEdgeProbe();
        world->Step();
        detector->Update(16);
        walker->Update(16);
    }
    /// At rest on the floor (feet one unit into it), moving along dx.
    void StandAt(int x, Facing::eFacing facing)
    {
        world->hero->SetDirection(facing);
        // One unit below kFloorTop puts the feet inside the floor, so the first step already
        // reports ground contact.
        world->PlaceFeet(Fixed(x), Fixed(PlatformerTestWorld::kFloorTop) + Fixed(1));
        // The x component is the facing's integer value: eRight gives 1 and eLeft -1, as the
        // expectations in later tests show.
        walker->SetMoveDirection(bv::Vector3(Fixed(int(facing)), Fixed(), Fixed()));
    }

    std::unique_ptr<PlatformerTestWorld> world;
    std::unique_ptr<SurfaceDetector> detector;
    std::unique_ptr<WanderMoveHelper> walker;
};

TEST_F(WanderMoveHelperTest, OnOpenGroundItKeepsGoing)
{
    StandAt(60, Facing::eRight);
    Frame();
    EXPECT_TRUE(detector->HasPositiveYContact());
    EXPECT_FALSE(walker->IsDirectionChanged());
    EXPECT_EQ(walker->GetMoveDirection(), bv::Vector3(Fixed(1), Fixed(), Fixed()));
}

// The two solids end at 51 and start at 69, close on both sides of x = 60, so the hero touches
// walls left and right and the edge probe is not clear.
TEST_F(WanderMoveHelperTest, WallsOnBothSidesTurnItLeft)
{
    world->AddSolid(30, 150, 51, 200);
    world->AddSolid(69, 150, 90, 200);
    for (Facing::eFacing facing : {Facing::eLeft, Facing::eRight}) {
        SCOPED_TRACE(int(facing));
        StandAt(60, facing);
        Frame();
        ASSERT_TRUE(detector->HasNegativeXContact() && detector->HasPositiveXContact());
        ASSERT_FALSE(detector->IsEdgeClear());
        EXPECT_EQ(walker->GetObstacleQuery().x, Fixed(1));
        // With both sides blocked the walker heads left whichever way it faced, and the obstacle
        // query reads x = 1 in both cases.
        EXPECT_EQ(walker->GetMoveDirection().x, Fixed(-1));
    }
}

TEST_F(WanderMoveHelperTest, AWallTurnsItAway)
{
    // Nine units inside each outer wall and facing it, the walker turns to the opposite direction.
    const struct {
        int x;
        Facing::eFacing facing;
        int turnedTo;
    } cases[] = {{PlatformerTestWorld::kLeftWallRight + 9, Facing::eLeft, 1},
                 {PlatformerTestWorld::kRightWallLeft - 9, Facing::eRight, -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.x);
        StandAt(c.x, c.facing);
        Frame();
        EXPECT_TRUE(walker->IsDirectionChanged());
        EXPECT_EQ(walker->GetMoveDirection().x, Fixed(c.turnedTo));
    }
}

TEST_F(WanderMoveHelperTest, TheLedgeProbeTurnsItUnlessLedgeTurnsAreOff)
{
    // Two cases walk toward a drop and turn back. With ledge turns off it keeps going right, and
    // with the ledge behind it, facing left, it keeps going left.
    const struct {
        const char* what;
        int x;
        Facing::eFacing facing;
        bool ledgeTurnOff;
        int direction;
    } cases[] = {{"walking right off the ledge", PlatformerTestWorld::kLedgeX - 5, Facing::eRight, false, -1},
                 {"walking left into the pit", PlatformerTestWorld::kPitRight + 5, Facing::eLeft, false, 1},
                 {"ledge turns off", PlatformerTestWorld::kLedgeX - 5, Facing::eRight, true, 1},
                 {"ledge behind it", PlatformerTestWorld::kLedgeX - 5, Facing::eLeft, false, -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Set on every pass, so the third case's true does not carry into the fourth.
        walker->SetLedgeTurnOff(c.ledgeTurnOff);
        StandAt(c.x, c.facing);
        Frame();
        ASSERT_TRUE(detector->HasPositiveYContact());
        EXPECT_EQ(walker->GetMoveDirection().x, Fixed(c.direction));
    }
}

TEST_F(WanderMoveHelperTest, WithoutGroundContactItNeverTurns)
{
    // In the air against the left wall, the edge probe (ahead, to the right)
    // over nothing.
    world->PlaceFeet(Fixed(PlatformerTestWorld::kLeftWallRight + 9), Fixed(160));
    walker->SetMoveDirection(bv::Vector3(Fixed(-1), Fixed(), Fixed()));
    Frame();
    ASSERT_TRUE(detector->HasNegativeXContact());
    // A wall contact with a clear edge ahead is not enough: without ground contact the walker
    // keeps -1.
    ASSERT_FALSE(detector->HasPositiveYContact());
    ASSERT_TRUE(detector->IsEdgeClear());
    EXPECT_FALSE(walker->IsDirectionChanged());
    EXPECT_EQ(walker->GetMoveDirection().x, Fixed(-1));
}

TEST_F(WanderMoveHelperTest, DisabledOrWithoutABodyItKeepsItsDirection)
{
    StandAt(PlatformerTestWorld::kLedgeX - 5, Facing::eRight);
    walker->SetEnabled(false);
    Frame();
    EXPECT_EQ(walker->GetMoveDirection().x, Fixed(1));
    walker->SetEnabled(true);

    // With a detector that has no body hull, Update leaves the direction as set.
    SurfaceDetector noBody(nullptr, world->edgeProbe->hull.get());
    WanderMoveHelper blind(*world->hero, &noBody);
    blind.SetMoveDirection(bv::Vector3(Fixed(1), Fixed(), Fixed()));
    blind.Update(16);
    EXPECT_EQ(blind.GetMoveDirection().x, Fixed(1));
    // With no detector at all the direction stays at its default zero vector.
    WanderMoveHelper none(*world->hero, nullptr);
    none.Update(16);
    EXPECT_EQ(none.GetMoveDirection(), bv::Vector3());
}

TEST_F(WanderMoveHelperTest, TheQueryIsClearedAtEveryUpdate)
{
    StandAt(PlatformerTestWorld::kLedgeX - 5, Facing::eRight);
    Frame();
    ASSERT_TRUE(walker->IsDirectionChanged());
    // StandAt also resets the move direction to -1, so the result depends only on this frame; the
    // turn flag and obstacle query from the ledge frame do not survive the next Update.
    StandAt(60, Facing::eLeft);
    Frame();
    EXPECT_FALSE(walker->IsDirectionChanged());
    EXPECT_EQ(walker->GetObstacleQuery(), bv::Vector3());
    EXPECT_EQ(walker->GetMoveDirection().x, Fixed(-1));
}

}  // namespace
