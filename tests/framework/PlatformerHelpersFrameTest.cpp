/*
 * Counts heap allocations made by each platformer helper's per-frame calls once they have settled.
 * A level with four guards and a test world supply a walker, a flyer, two target detectors on the
 * first cast member, way points, a path follower, a ladder probe and an animation listener. Each
 * frame does its scene stepping and animation replay first, then opens an allocation counter
 * around the helper calls only. The first four frames are left out of the total, and the end
 * checks show the helpers were doing real work rather than idling.
 */
#include "engine/graphics/TileAnimation.h"
#include "framework/AnimationHelper.h"
#include "framework/AnimationListener.h"
#include "framework/LadderDetector.h"
#include "framework/PathMoveHelper.h"
#include "framework/SightHelper.h"
#include "framework/SurfaceDetector.h"
#include "framework/TargetDetector.h"
#include "framework/WanderFlightHelper.h"
#include "framework/WanderMoveHelper.h"
#include "framework/WayPointHelper.h"
#include "engine/foundation/Path.h"
#include "tests/framework/WorldFixture.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/ArenaCast.h"
#include "tests/support/PlatformerTestWorld.h"

#include <gtest/gtest.h>

#include <sstream>

using bv::Fixed;
using bv::Vector3;

namespace {

class PlatformerHelpersFrameTest : public bvtest::WorldTest {};

/// Keeps a result from being optimised away.
template <typename T>
void Sink(const T& value)
{
    // A store through volatile cannot be dropped, so the call producing the value must run.
    volatile T sink = value;
    (void)sink;
}

// Every helper's per-frame calls, for a walker on the floor, a flyer, a
// seeker in an arena, a way-point and a path mover, a ladder probe and an
// animation listener, once warmed up.
TEST_F(PlatformerHelpersFrameTest, SteadyFramesAllocateNothing)
{
    // Without the allocation hook the counter would read nothing, so the test skips rather than
    // pass.
    if (!bvtest::AllocationCounter::Available())
        GTEST_SKIP() << "no allocation hook in this build";
    auto& s = MakeScene(true);
    ASSERT_TRUE(s.LoadLevel(WriteLevel(bvtest::CastLevel(
        {bvtest::GuardAt(100, 100), bvtest::GuardAt(120, 100), bvtest::GuardAt(300, 100), bvtest::GuardAt(60, 140)}))));
    s.InitCurrentArenas();
    bvtest::PlatformerTestWorld world(s, heroData.get());
    bvtest::TestPlatformer& hero = *world.hero;

    bvfw::SurfaceDetector surface(&hero.GetCollisionHull(), world.edgeProbe->hull.get());
    bvfw::WanderMoveHelper walker(hero, &surface);
    walker.SetMoveDirection(Vector3(Fixed(1), Fixed(), Fixed()));
    bvfw::SightHelper sight(hero, Fixed(200));
    bvfw::WanderFlightHelper flyer(hero, &surface);
    flyer.SetupSightDetecting(&sight, Fixed(30));
    flyer.SetBounds(Fixed(0), Fixed(0), Fixed(400), Fixed(240));
    bvfw::LadderDetector ladder;
    ladder.Initialise(world.ladderBox->hull.get(), world.ladder);
    // The ladder box is placed where the ladder detector touches it; the check after the loop
    // relies on this.
    world.ladderBox->MoveTo(Fixed(110), Fixed(180));

    bvfw::PlatformerCharacter& seeker = *bvtest::CastMember(s, 0);
    bvfw::SightHelper seekerSight(seeker, Fixed(100));
    bvfw::TargetDetector targets(seeker, &seekerSight, true);
    targets.AddTargetType(bvfw::PlatformerCharacter::typeInfo);
    bvfw::TargetDetector ranged(seeker, Fixed(500), false);
    ranged.AddTargetType(bvfw::PlatformerCharacter::typeInfo);

    bvfw::WayPointHelper wayPoints(hero, nullptr);
    // All 50 way points are added before the loop, so any storage they take is made outside the
    // counted calls.
    for (int i = 0; i < 50; ++i)
        wayPoints.AddWayPoint(Vector3(Fixed(1000 + i), Fixed(), Fixed()));
    bv::Path path;
    std::istringstream text("2  0 0 0 0 30 0  4000 0 0 0 30 4000  0");
    path.Initialise(text);
    bvfw::PathMoveHelper follower(hero);
    follower.SetPath(&path);
    follower.SetSpeed(Fixed(4));

    bvfw::AnimationHelper animationHelper(hero);
    int heard = 0;
    bvfw::AnimationListener listener(hero.GetTileAnimation());
    listener.AddListener([&heard](bv::TileAnimation*, bv::u32, bv::u32) { ++heard; });
    listener.AddCallbackType(bv::HashString("SoundFX"));

    world.PlaceFeet(Fixed(60), Fixed(201));
    int allocations = 0;
    for (int frame = 0; frame < 40; ++frame) {
        surface.ClearData();
        ladder.ClearData();
        world.PlaceEdgeProbe();
        world.Step();
        hero.GetTileAnimation()->Play(bv::HashString("Idle"));
        // The counter starts after the step and the replay, so only the helper calls below fall
        // within its count.
        bvtest::AllocationCounter counter;
        surface.Update(16);
        walker.Update(16);
        flyer.Update(500);
        wayPoints.Update(16);
        follower.Update(16);
        listener.Update();
        Sink(animationHelper.CalculateAnimSpeed(Fixed(2), Fixed(1), Fixed()));
        Sink(targets.GetTarget() != nullptr);
        Sink(ranged.GetTarget() != nullptr);
        // Frames 0 to 3 are warm-up; allocations from first use there are not counted.
        if (frame >= 4)
            allocations += counter.Count();
    }
    EXPECT_EQ(allocations, 0);
    EXPECT_TRUE(ladder.IsTouching());
    // Idle is replayed each frame and the listener heard exactly 40 SoundFX callbacks, one per
    // frame.
    EXPECT_EQ(heard, 40);
    EXPECT_NE(targets.GetTarget(), nullptr);
}

}  // namespace
