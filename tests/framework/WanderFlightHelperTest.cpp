/*
 * Checks WanderFlightHelper choosing a move direction for the hero of a platformer test world:
 * sight rays toward nearby walls turn it, a hero lacking a horizontal direction gets one drawn
 * from rand() on each Update, 5 s of level flight alternate with 3 s of climb or dive, a floor
 * within 40 below sends it up, and contact normals and the bounds turn it too; GetMoveVelocity
 * picks a speed by vertical direction. The fixture's flyer has a sight helper with detection at
 * 30, bounds of 400 by 240, direction +x and the hero at 160, 60. Tests seed rand so each draw is
 * known in advance.
 */
#include "engine/physics/CollisionInfo.h"
#include "engine/physics/CollisionPool.h"
#include "framework/SightHelper.h"
#include "framework/SurfaceDetector.h"
#include "framework/WanderFlightHelper.h"
#include "tests/framework/WorldFixture.h"
#include "tests/support/PlatformerTestWorld.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

using bv::Fixed;
using bv::Vector3;
using bvfw::SightHelper;
using bvfw::WanderFlightHelper;
using bvtest::PlatformerTestWorld;

namespace {

/// A fixed box in the world's "Platform" pool for one test.
struct ScopedSolid {
    // Adds the box's hull on construction and removes it on destruction, so a solid lasts exactly
    // as long as its scope or owning pointer.
    ScopedSolid(bv::CollisionPool* p, Fixed cx, Fixed cy, Fixed w, Fixed h) : pool(p), box(cx, cy, w, h, nullptr)
    {
        pool->addHull(box.hull.get());
    }
    ~ScopedSolid() { pool->removeHull(box.hull.get()); }
    bv::CollisionPool* pool;
    bvtest::FixedBox box;
};

/// Frames of ms each until a timer of the given seconds runs out: the timer
/// loses ms / 1000 s per frame, truncated to 16.16.
int FramesFor(Fixed seconds, int ms)
{
    // Raw 16.16 units lost per frame. For 100 ms, 100 × 65536 / 1000 = 6553 after truncation, so 5
    // s (327680 raw) needs 51 frames, since 50 frames remove only 327650, and 3 s (196608 raw)
    // needs 31.
    const int64_t perFrame = int64_t(ms) * 65536 / 1000;
    return int((int64_t(seconds.raw) + perFrame - 1) / perFrame);
}

/// A seed whose first draw of rand() % 2 is want.
unsigned SeedDrawing(int want)
{
    // Tries seeds from 1 upward; the draw made here is consumed, so callers reseed with the
    // returned value before the helper under test draws.
    for (unsigned seed = 1;; ++seed) {
        std::srand(seed);
        if (std::rand() % 2 == want)
            return seed;
    }
}

class WanderFlightHelperTest : public bvtest::WorldTest {
protected:
    void SetUp() override
    {
        bvtest::WorldTest::SetUp();
        world.reset(new PlatformerTestWorld(MakeScene(true), heroData.get()));
        sight.reset(new SightHelper(*world->hero, Fixed(100)));
        flyer.reset(new WanderFlightHelper(*world->hero, nullptr));
        // Obstacle detection reaches 30, so walls placed 25 away are seen.
        flyer->SetupSightDetecting(sight.get(), Fixed(30));
        flyer->SetBounds(Fixed(0), Fixed(0), Fixed(400), Fixed(240));
        flyer->SetMoveDirection(Vector3(Fixed(1), Fixed(), Fixed()));
        FlyAt(Fixed(160), Fixed(60));
    }
    void TearDown() override
    {
        // Torn down in reverse order: the flyer refers to the sight helper and the hero, and the
        // sight helper to the hero, so both go before the world.
        flyer.reset();
        sight.reset();
        world.reset();
        bvtest::WorldTest::TearDown();
    }
    void FlyAt(Fixed x, Fixed y)
    {
        world->hero->SetPosition(bv::Vector2(x, y));
        // at holds the position the hero reports, around which tests place solids and bounds.
        at = world->hero->GetPosition();
    }
    /// The character's controlling code: it takes the flyer's direction.
    void Follow() { world->hero->SetMoveDirection(flyer->GetMoveDirection()); }

    std::unique_ptr<PlatformerTestWorld> world;
    std::unique_ptr<SightHelper> sight;
    std::unique_ptr<WanderFlightHelper> flyer;
    Vector3 at;
};

TEST_F(WanderFlightHelperTest, SightRaysTurnItFromTheBlockedSideOnly)
{
    const Fixed x = at.x, y = at.y;
    const struct {
        const char* what;
        bool left, right;
        int start, expected;
    } cases[] = {{"between two walls, going right", true, true, 1, 1},
                 {"between two walls, going left", true, true, -1, -1},
                 {"wall on the left", true, false, -1, 1},
                 {"wall on the right", false, true, 1, -1},
                 {"open both ways", false, false, -1, -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<ScopedSolid> left, right;
        if (c.left)
            left.reset(new ScopedSolid(world->platform, x - Fixed(25), y, Fixed(4), Fixed(10)));
        if (c.right)
            right.reset(new ScopedSolid(world->platform, x + Fixed(25), y, Fixed(4), Fixed(10)));
        flyer->SetMoveDirection(Vector3(Fixed(c.start), Fixed(), Fixed()));
        flyer->Update(16);
        // A turn is reported only when exactly one side is blocked; with both or neither blocked
        // the start direction stands, and a single wall sends it toward the open side.
        EXPECT_EQ(flyer->IsHorizontalChange(), c.left != c.right);
        EXPECT_EQ(flyer->GetMoveDirection().x, Fixed(c.expected));
        EXPECT_EQ(flyer->GetMoveDirection().y, Fixed());
    }
}

TEST_F(WanderFlightHelperTest, SightRaysTurnItVerticallyToo)
{
    // Above means lower y, so turning away sets y to +1.
    ScopedSolid above(world->platform, at.x, at.y - Fixed(25), Fixed(10), Fixed(4));
    flyer->Update(16);
    EXPECT_TRUE(flyer->IsVerticalChange());
    EXPECT_EQ(flyer->GetMoveDirection().y, Fixed(1));
    // After the turn the timer's remaining time equals its full duration.
    EXPECT_EQ(flyer->GetTimer().remaining, flyer->GetTimer().duration);
}

TEST_F(WanderFlightHelperTest, WithoutAHorizontalDirectionItDrawsOneEveryUpdate)
{
    // The hero has no direction, so each Update draws a horizontal one.
    world->hero->SetMoveDirection(Vector3());
    // Replaying seed 7 gives in advance the directions Update must choose.
    std::srand(7);
    std::vector<int> expected;
    for (int i = 0; i < 12; ++i)
        expected.push_back(std::rand() % 2 == 1 ? 1 : -1);  // a draw of 1 asks to turn from the left
    std::srand(7);
    for (int i = 0; i < 12; ++i) {
        SCOPED_TRACE(i);
        flyer->Update(16);
        EXPECT_TRUE(flyer->IsHorizontalChange());
        EXPECT_EQ(flyer->GetMoveDirection().x, Fixed(expected[i]));
    }
    // Once the character has a direction the draws stop.
    Follow();
    const Fixed kept = flyer->GetMoveDirection().x;
    // The 13th draw; reseeding and skipping 12 draws returns rand to the same point, so if Update
    // drew nothing, the next rand() gives this value again.
    const int next = std::rand();
    std::srand(7);
    for (int i = 0; i < 12; ++i)
        std::rand();
    flyer->Update(16);
    EXPECT_FALSE(flyer->IsHorizontalChange());
    EXPECT_EQ(flyer->GetMoveDirection().x, kept);
    EXPECT_EQ(std::rand(), next) << "no draw was made";
}

TEST_F(WanderFlightHelperTest, PastTheLargestYItTurnsUpWhateverTheDrawAsked)
{
    for (int draw : {0, 1}) {
        SCOPED_TRACE(draw);
        // Level flight (stored vertical 0) whose timer runs out now.
        flyer->SetMoveDirection(Vector3(Fixed(1), Fixed(), Fixed()));
        flyer->SetBounds(Fixed(0), Fixed(0), Fixed(400), Fixed(240));
        // One raw unit left, so a 16 ms update expires the timer.
        flyer->GetTimer().remaining = Fixed::FromRaw(1);
        // The seed makes the first rand() % 2 equal draw.
        std::srand(SeedDrawing(draw));
        flyer->Update(16);
        // A draw of 1 asks to turn from below (climb), 0 from above (dive).
        EXPECT_EQ(flyer->GetMoveDirection().y, Fixed(draw == 1 ? -1 : 1));

        flyer->SetMoveDirection(Vector3(Fixed(1), Fixed(), Fixed()));
        // The largest Y is one raw unit below the hero's y, so the hero is already past it and
        // must climb (-1) whichever draw was made; the new phase lasts 3 s.
        flyer->SetBounds(Fixed(0), Fixed(0), Fixed(400), at.y - Fixed::FromRaw(1));
        flyer->GetTimer().remaining = Fixed::FromRaw(1);
        std::srand(SeedDrawing(draw));
        flyer->Update(16);
        EXPECT_EQ(flyer->GetMoveDirection().y, Fixed(-1));
        EXPECT_EQ(flyer->GetTimer().duration, Fixed(3));
    }
}

TEST_F(WanderFlightHelperTest, LevelFlightOfFiveSecondsAlternatesWithThreeOfClimbOrDive)
{
    // Seed 11 fixes every draw; 400 frames of 100 ms cover 40 s.
    std::srand(11);
    const int ms = 100;
    std::vector<int> changes;
    Fixed y = flyer->GetMoveDirection().y;
    for (int frame = 1; frame <= 400; ++frame) {
        flyer->Update(ms);
        // Following gives the hero a direction, so later updates make no horizontal draws.
        Follow();
        if (flyer->GetMoveDirection().y != y) {
            y = flyer->GetMoveDirection().y;
            changes.push_back(frame);
            const bool level = y == Fixed();
            // Each change starts a phase: 5 s for level flight, 3 s for climb or dive, and the
            // vertical component stays -1, 0 or 1.
            EXPECT_EQ(flyer->GetTimer().duration, Fixed(level ? 5 : 3)) << "frame " << frame;
            EXPECT_TRUE(level || y == Fixed(1) || y == Fixed(-1));
        }
    }
    const int five = FramesFor(Fixed(5), ms), three = FramesFor(Fixed(3), ms);
    ASSERT_GE(changes.size(), 4u);
    EXPECT_EQ(changes[0], five);
    for (size_t i = 1; i < changes.size(); ++i) {
        SCOPED_TRACE(i);
        // Level flight comes first, so odd gaps are climbs or dives of three seconds and even gaps
        // level stretches of five: with 100 ms frames, changes fall at 51, 82, 133 and so on.
        EXPECT_EQ(changes[i] - changes[i - 1], i % 2 == 1 ? three : five);
    }
}

TEST_F(WanderFlightHelperTest, APlatformWithinFortyBelowSendsItUp)
{
    const struct {
        int gap;
        bool up;
    } cases[] = {{39, true}, {41, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.gap);
        flyer->SetMoveDirection(Vector3(Fixed(1), Fixed(), Fixed()));
        // Detection drops to 1 while the floor check still reaches 40: a gap of 39 sends it up
        // (-1), and a gap of 41 leaves it level.
        flyer->SetupSightDetecting(sight.get(), Fixed(1));
        FlyAt(Fixed(60), Fixed(PlatformerTestWorld::kFloorTop - c.gap));
        flyer->Update(16);
        EXPECT_EQ(flyer->GetMoveDirection().y, c.up ? Fixed(-1) : Fixed());
    }
    // Without a sight helper no ray is traced.
    WanderFlightHelper blind(*world->hero, nullptr);
    blind.SetBounds(Fixed(0), Fixed(0), Fixed(400), Fixed(240));
    FlyAt(Fixed(60), Fixed(PlatformerTestWorld::kFloorTop - 10));
    blind.Update(16);
    EXPECT_FALSE(blind.IsVerticalChange());
}

TEST_F(WanderFlightHelperTest, ContactsTurnItAwayLaterSidesWinning)
{
    bvfw::SurfaceDetector detector(&world->hero->GetCollisionHull(), nullptr);
    WanderFlightHelper bumped(*world->hero, &detector);
    bumped.SetBounds(Fixed(0), Fixed(0), Fixed(400), Fixed(240));
    const struct {
        const char* what;
        std::vector<Vector3> normals;
        int x, y;
    } cases[] = {{"floor", {Vector3(Fixed(), Fixed(1), Fixed())}, 0, -1},
                 {"floor and ceiling", {Vector3(Fixed(), Fixed(1), Fixed()), Vector3(Fixed(), Fixed(-1), Fixed())}, 0, 1},
                 {"left wall", {Vector3(Fixed(-1), Fixed(), Fixed())}, 1, 0},
                 {"both walls", {Vector3(Fixed(1), Fixed(), Fixed()), Vector3(Fixed(-1), Fixed(), Fixed())}, -1, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        bumped.SetMoveDirection(Vector3());
        // Cleared so each case sees only its own normals.
        detector.ClearData();
        for (const Vector3& n : c.normals) {
            bv::CollisionInfo info;
            info.m_vNormal = n;
            // Each normal reaches the detector as a contact, the way a collision callback would
            // deliver it.
            detector.OnCollision(info);
        }
        bumped.Update(16);
        EXPECT_EQ(bumped.GetMoveDirection(), Vector3(Fixed(c.x), Fixed(c.y), Fixed()));
    }
    // With obstacle checks skipped, the contacts still held in the detector from the last case
    // turn nothing.
    bumped.SetSkipObstacleChecks(true);
    bumped.SetMoveDirection(Vector3());
    bumped.Update(16);
    EXPECT_EQ(bumped.GetMoveDirection(), Vector3());
}

TEST_F(WanderFlightHelperTest, TheAreasEdgesTurnItBack)
{
    const struct {
        Fixed minX, maxX;
        int x;
    } cases[] = {{at.x + Fixed::FromRaw(1), Fixed(400), 1}, {Fixed(0), at.x - Fixed::FromRaw(1), -1}, {at.x, at.x, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.x);
        flyer->SetBounds(c.minX, Fixed(0), c.maxX, Fixed(240));
        flyer->SetMoveDirection(Vector3(Fixed(1), Fixed(), Fixed()));
        flyer->Update(16);
        EXPECT_EQ(flyer->GetMoveDirection().x, Fixed(c.x));
    }
}

TEST_F(WanderFlightHelperTest, VelocityPicksTheSpeedByVerticalDirection)
{
    // Level speed 2, 0.5, 3: its y of 0.5 is applied against gravity, giving -0.5 under downward
    // gravity, +0.5 under upward gravity, and 0 with no gravity or gravity switched off.
    flyer->SetLevelSpeed(Vector3(Fixed(2), Fixed(0.5), Fixed(3)));
    flyer->SetDescendingSpeed(Vector3(Fixed(4), Fixed(5), Fixed(6)));
    flyer->SetAscendingSpeed(Vector3(Fixed(7), Fixed(8), Fixed(9)));
    bvtest::TestPlatformer& hero = *world->hero;
    const struct {
        const char* what;
        Vector3 direction;
        Fixed gravityY;
        bool gravityOff;
        Vector3 velocity;
    } cases[] = {
        {"y negative: descending", Vector3(Fixed(-1), Fixed(-1), Fixed(1)), Fixed(0.8), false,
         Vector3(Fixed(-4), Fixed(-5), Fixed(6))},
        {"y positive: ascending", Vector3(Fixed(1), Fixed(1), Fixed()), Fixed(0.8), false,
         Vector3(Fixed(7), Fixed(8), Fixed())},
        {"level, gravity down", Vector3(Fixed(1), Fixed(), Fixed(-1)), Fixed(0.8), false,
         Vector3(Fixed(2), Fixed(-0.5), Fixed(-3))},
        {"level, gravity up", Vector3(Fixed(-1), Fixed(), Fixed()), Fixed(-0.8), false,
         Vector3(Fixed(-2), Fixed(0.5), Fixed())},
        {"level, no gravity", Vector3(Fixed(1), Fixed(), Fixed()), Fixed(), false, Vector3(Fixed(2), Fixed(), Fixed())},
        {"level, gravity off", Vector3(Fixed(1), Fixed(), Fixed()), Fixed(0.8), true,
         Vector3(Fixed(2), Fixed(), Fixed())},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        hero.m_vGravity.y = c.gravityY;
        hero.m_bGravityOff = c.gravityOff;
        flyer->SetMoveDirection(c.direction);
        // Each component is the direction times the chosen speed: descending (-1, -1, 1) times (4,
        // 5, 6) gives (-4, -5, 6).
        EXPECT_EQ(flyer->GetMoveVelocity(), c.velocity);
    }
}

TEST_F(WanderFlightHelperTest, ADisabledFlyerNeitherTurnsNorCountsDown)
{
    // Disabled, so neither the missing hero direction nor 1000 ms of time changes anything: the
    // timer and SetUp's +x direction stay as they were.
    flyer->SetEnabled(false);
    world->hero->SetMoveDirection(Vector3());
    const Fixed remaining = flyer->GetTimer().remaining;
    flyer->Update(1000);
    EXPECT_EQ(flyer->GetTimer().remaining, remaining);
    EXPECT_EQ(flyer->GetMoveDirection(), Vector3(Fixed(1), Fixed(), Fixed()));
}

}  // namespace
