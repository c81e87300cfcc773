/*
 * Checks WayPointHelper steering a TestPlatformer, with no surface detector, through a queue of
 * way points, along with two static helpers of BasicGroundMover. Each Update first drops the front
 * point if the hero is within 2 units of it. It then points the move direction at the next point,
 * one unit of sign per axis. With the queue empty the helper reports arrival and stands still. A
 * hold above zero stops steering, and Reset clears points, hold, arrival and direction. The hero
 * starts every test at (100, 100).
 */
#include "framework/WayPointHelper.h"
#include "tests/framework/WorldFixture.h"
#include "tests/support/PlatformerTestWorld.h"

#include <gtest/gtest.h>

#include <memory>

using bv::Fixed;
using bv::Vector3;
using bvfw::BasicGroundMover;
using bvfw::WayPointHelper;

namespace {

class WayPointHelperTest : public bvtest::WorldTest {
protected:
    void SetUp() override
    {
        bvtest::WorldTest::SetUp();
        // The scene supplies the context pool the hero is built on; the base TearDown resets the
        // scene only after hero and mover are gone.
        MakeScene(true);
        hero.reset(new bvtest::TestPlatformer(*scene->GetContextPool(), heroData.get()));
        hero->Init();
        mover.reset(new WayPointHelper(*hero, nullptr));
        MoveTo(Fixed(100), Fixed(100));
    }
    void TearDown() override
    {
        mover.reset();
        hero.reset();
        bvtest::WorldTest::TearDown();
    }
    void MoveTo(Fixed x, Fixed y) { hero->SetPosition(bv::Vector2(x, y)); }
    /// A way point at (x, y) at the character's depth.
    Vector3 Point(Fixed x, Fixed y) const { return Vector3(x, y, hero->GetPosition().z); }

    std::unique_ptr<bvtest::TestPlatformer> hero;
    std::unique_ptr<WayPointHelper> mover;
};

TEST_F(WayPointHelperTest, APointWithinTwoIsDroppedAndTheNextOneLeads)
{
    // Distances from the hero: 1.5 and 2.0 are dropped, so the limit is inclusive, while 2 + 1/256
    // (raw 256) is kept; the diagonals are about 1.98 and 2.12, one on each side of 2. Once a
    // point is dropped, the next point (50, 150) lies at dx = -50, dy = +50, giving (-1, 1, 0).
    const struct {
        const char* what;
        Fixed dx, dy;
        bool dropped;
    } cases[] = {{"1.5 ahead", Fixed(1.5), Fixed(), true},
                 {"exactly 2.0 away", Fixed(), Fixed(-2), true},
                 {"2.004 away", Fixed(), Fixed(2) + Fixed::FromRaw(256), false},
                 {"diagonal 1.4, 1.4", Fixed(1.4), Fixed(1.4), true},
                 {"diagonal 1.5, 1.5", Fixed(1.5), Fixed(1.5), false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Reset empties the queue so each case starts with exactly the two points added below.
        mover->Reset();
        mover->AddWayPoint(Point(Fixed(100) + c.dx, Fixed(100) + c.dy));
        mover->AddWayPoint(Point(Fixed(50), Fixed(150)));
        mover->Update(16);
        EXPECT_EQ(mover->GetWayPoints().size(), c.dropped ? 1u : 2u);
        // A kept point is headed to by sign per axis: dx 0 gives 0, a positive component gives 1
        // and a negative one -1.
        const Vector3 heading = c.dropped ? Vector3(Fixed(-1), Fixed(1), Fixed())
                                          : Vector3(c.dx.raw > 0 ? Fixed(1) : Fixed(), c.dy.raw > 0 ? Fixed(1) : Fixed(-1), Fixed());
        EXPECT_EQ(mover->GetMoveDirection(), heading);
        EXPECT_FALSE(mover->IsArrived());
    }
}

TEST_F(WayPointHelperTest, APassedPointIsNotDroppedButHeadedBackTo)
{
    mover->AddWayPoint(Point(Fixed(105), Fixed(100)));
    mover->Update(16);
    EXPECT_EQ(mover->GetMoveDirection(), Vector3(Fixed(1), Fixed(), Fixed()));
    // Moved 5 past the point at 105, the hero is 5 away, beyond 2, so the point stays and the
    // direction flips to -1.
    MoveTo(Fixed(110), Fixed(100));
    mover->Update(16);
    EXPECT_EQ(mover->GetWayPoints().size(), 1u);
    EXPECT_EQ(mover->GetMoveDirection(), Vector3(Fixed(-1), Fixed(), Fixed()));
}

TEST_F(WayPointHelperTest, AfterTheLastPointItHasArrivedAndStaysStill)
{
    // A point 1 away is dropped on the first Update, leaving the queue empty: arrived, with zero
    // direction and velocity despite speed 3.
    mover->AddWayPoint(Point(Fixed(101), Fixed(100)));
    mover->SetSpeed(Fixed(3));
    mover->Update(16);
    EXPECT_TRUE(mover->IsArrived());
    EXPECT_EQ(mover->GetMoveDirection(), Vector3());
    EXPECT_EQ(mover->GetMoveVelocity(), Vector3());
    // Moving the hero afterwards does not restart steering without a new point.
    MoveTo(Fixed(0), Fixed(0));
    mover->Update(16);
    EXPECT_EQ(mover->GetMoveDirection(), Vector3());
    // A new point sets it going again; arrived stays until Reset.
    mover->AddWayPoint(Point(Fixed(0), Fixed(-20)));
    mover->Update(16);
    EXPECT_EQ(mover->GetMoveDirection(), Vector3(Fixed(), Fixed(-1), Fixed()));
    // Velocity is direction times speed: (0, -1, 0) times 3.
    EXPECT_EQ(mover->GetMoveVelocity(), Vector3(Fixed(), Fixed(-3), Fixed()));
    EXPECT_TRUE(mover->IsArrived());
    mover->SetHold(1);
    mover->Reset();
    EXPECT_FALSE(mover->IsArrived());
    EXPECT_EQ(mover->GetHold(), 0u);
    EXPECT_TRUE(mover->GetWayPoints().empty());
    EXPECT_EQ(mover->GetMoveDirection(), Vector3());
}

TEST_F(WayPointHelperTest, HoldingSuspendsSteering)
{
    // The first point sits on the hero, yet while held it is not even dropped.
    mover->AddWayPoint(Point(Fixed(100), Fixed(100)));
    mover->AddWayPoint(Point(Fixed(200), Fixed(100)));
    mover->SetHold(2);
    mover->Update(16);
    EXPECT_EQ(mover->GetWayPoints().size(), 2u);
    EXPECT_EQ(mover->GetMoveDirection(), Vector3());
    mover->SetHold(0);
    mover->Update(16);
    EXPECT_EQ(mover->GetWayPoints().size(), 1u);
    EXPECT_EQ(mover->GetMoveDirection(), Vector3(Fixed(1), Fixed(), Fixed()));
}

TEST(BasicGroundMover, ClampsEachComponentToADirection)
{
    const struct {
        int32_t in, out;
    } cases[] = {{0, 0}, {1, 65536}, {-1, -65536}, {INT32_MAX, 65536}, {INT32_MIN, -65536}, {65536 * 40, 65536}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in);
        // y is the negation, wrapping as the device's (INT32_MIN stays itself).
        Vector3 v(Fixed::FromRaw(c.in), -Fixed::FromRaw(c.in), Fixed::FromRaw(c.in));
        // Each raw component goes to -65536, 0 or 65536 by its sign, 65536 being 1.0: one raw
        // step, both extremes and 40.0 all clamp to a unit.
        BasicGroundMover::ClampToDirValues(v);
        EXPECT_EQ(v.x.raw, c.out);
        EXPECT_EQ(v.z.raw, c.out);
        // Negating INT32_MIN wraps back to INT32_MIN, so that y clamps to -65536, the same as x.
        EXPECT_EQ(v.y.raw, c.in == INT32_MIN ? c.out : -c.out);
    }
}

TEST(BasicGroundMover, TolerablyEqualIsTheDistanceAtMostTheTolerance)
{
    // The offset (3, 4, 0) is 5 long, so a tolerance of 5 passes and 4.99 fails, showing the
    // comparison is inclusive; a depth gap of 3 fails a tolerance of 2.
    const Vector3 a(Fixed(10), Fixed(10), Fixed(5));
    EXPECT_TRUE(BasicGroundMover::TolerablyEqual(a, a, Fixed()));
    EXPECT_TRUE(BasicGroundMover::TolerablyEqual(a, Vector3(Fixed(13), Fixed(14), Fixed(5)), Fixed(5)));
    EXPECT_FALSE(BasicGroundMover::TolerablyEqual(a, Vector3(Fixed(13), Fixed(14), Fixed(5)), Fixed(4.99)));
    // Depth counts too.
    EXPECT_FALSE(BasicGroundMover::TolerablyEqual(a, Vector3(Fixed(10), Fixed(10), Fixed(8)), Fixed(2)));
}

}  // namespace
