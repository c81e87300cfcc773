#include "engine/foundation/Path.h"
#include "framework/PathMoveHelper.h"
#include "tests/framework/WorldFixture.h"
#include "tests/support/PlatformerTestWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

using bv::Fixed;
using bv::Vector2;
using bv::Vector3;
using bvfw::PathMoveHelper;

namespace {

/// A path read from its text: N points of (x y, second x y, scalar, arc length), then triggers.
std::unique_ptr<bv::Path> ReadPath(const std::string& text)
{
    std::unique_ptr<bv::Path> path(new bv::Path());
    std::istringstream s(text);
    path->Initialise(s);
    return path;
}

/// The curve parameter from a different route: the exact sum of the
/// distance and the speed's share, divided by the length, rounded down.
Fixed ExpectedParameter(Fixed distance, Fixed speed, Fixed angleDegrees, Fixed length)
{
    // quarter + three quarters x |angle| / 90, in units of 2^-16 / 360.
    const __int128 q = __int128(speed.raw) * 90 + __int128(3) * speed.raw * (angleDegrees.raw < 0 ? -angleDegrees.raw : angleDegrees.raw) / 65536;
    const __int128 sum = __int128(distance.raw) * 360 + q;  // x 360 = 4 x 90
    const __int128 raw = sum * 65536 / (__int128(length.raw) * 360);
    return Fixed::FromRaw(int32_t(raw));
}

class PathMoveHelperTest : public bvtest::WorldTest {
protected:
    void SetUp() override
    {
        bvtest::WorldTest::SetUp();
        MakeScene(true);
        hero.reset(new bvtest::TestPlatformer(*scene->GetContextPool(), heroData.get()));
        hero->Init();
        mover.reset(new PathMoveHelper(*hero));
    }
    void TearDown() override
    {
        mover.reset();
        hero.reset();
        bvtest::WorldTest::TearDown();
    }
    void MoveTo(Fixed x, Fixed y) { hero->SetPosition(Vector2(x, y)); }
    /// The controlling code: the character takes the target position.
    void Follow()
    {
        const Vector3 t = mover->GetTargetPosition();
        MoveTo(t.x, t.y);
    }

    std::unique_ptr<bvtest::TestPlatformer> hero;
    std::unique_ptr<PathMoveHelper> mover;
};

TEST_F(PathMoveHelperTest, ItApproachesFollowsAndHoldsTheEnd)
{
    auto path = ReadPath("2  0 0 0 0 45 0  100 0 0 0 45 100  0");
    MoveTo(Fixed(-30), Fixed());
    mover->Reset();
    mover->SetPath(path.get());
    mover->SetSpeed(Fixed(8));
    // One speed step at a time, straight at the start (the unit vector's
    // rounding leaves each step a little short of 8).
    for (int i = 1; i <= 3; ++i) {
        SCOPED_TRACE(i);
        const Vector3 from = hero->GetPosition();
        mover->Update(16);
        EXPECT_TRUE(mover->IsApproaching());
        const Vector3 to = mover->GetTargetPosition();
        EXPECT_NEAR((to.x - from.x).ToFloat(), 8.0, 0.01);
        EXPECT_EQ(to.y, from.y);
        EXPECT_EQ(to.z, from.z);
        Follow();
    }
    // 6 from the start: onto the path in the same update.
    mover->Update(16);
    EXPECT_FALSE(mover->IsApproaching());
    EXPECT_EQ(mover->GetStartPoint(), Vector2());
    EXPECT_EQ(mover->GetAngle(), Fixed(45));
    EXPECT_GT(mover->GetTargetPosition().x, Fixed());
    Follow();

    Fixed previous = mover->GetTargetPosition().x;
    int updates = 0;
    while (!mover->IsAtEnd() && updates < 100) {
        const Fixed expected = ExpectedParameter(mover->GetDistance(), Fixed(8), mover->GetAngle(), Fixed(100));
        EXPECT_EQ(mover->GetCurveParameter(), expected);
        mover->Update(16);
        ++updates;
        EXPECT_GT(mover->GetTargetPosition().x, previous);
        EXPECT_EQ(mover->GetLastStep().x, mover->GetTargetPosition().x - previous);
        previous = mover->GetTargetPosition().x;
        Follow();
    }
    // (distance + 2 + 3) / 100 a step: about 5 units an update.
    EXPECT_GE(updates, 15);
    EXPECT_LE(updates, 21);
    for (int i = 0; i < 3; ++i) {
        mover->Update(16);
        EXPECT_EQ(mover->GetTargetPosition(), Vector3(Fixed(100), Fixed(), Fixed()));
        EXPECT_EQ(mover->GetLastStep(), Vector2());
    }
}

TEST_F(PathMoveHelperTest, TheCurveParameterByHand)
{
    // Speed 8 over a path 100 long: a quarter (2) on the straight...
    auto path = ReadPath("2  0 0 0 0 -90 0  100 0 0 0 -90 100  0");
    mover->SetPath(path.get());
    mover->SetSpeed(Fixed(8));
    EXPECT_EQ(mover->GetCurveParameter().raw, 1310);  // 2 / 100 = 0.02, raw 1310.72 rounded down
    // ... the full speed at 90 degrees either way: (distance + 2 + 6) / 100.
    MoveTo(Fixed(), Fixed());
    mover->Update(16);
    ASSERT_EQ(mover->GetAngle(), Fixed(-90));
    const Fixed d = mover->GetDistance();
    EXPECT_EQ(mover->GetCurveParameter(), ExpectedParameter(d, Fixed(8), Fixed(-90), Fixed(100)));
    EXPECT_EQ(mover->GetCurveParameter(), (d + Fixed(8)) / Fixed(100));
    // Quarters are shifts: 10.5 gives 2.625 and 7.875 exactly, (0 + 10.5) / 100 at 90.
    mover->SetSpeed(Fixed(10.5));
    EXPECT_EQ(mover->GetCurveParameter(), ExpectedParameter(d, Fixed(10.5), Fixed(-90), Fixed(100)));
    // No length, no parameter.
    auto point = ReadPath("1  5 5 0 0 0 0  0");
    mover->SetPath(point.get());
    EXPECT_EQ(mover->GetCurveParameter(), Fixed());
    mover->Update(16);
}

TEST_F(PathMoveHelperTest, TheOffsetKeepsTheCharacterBesideThePath)
{
    auto path = ReadPath("2  0 0 0 0 0 0  100 0 0 0 0 100  0");
    MoveTo(Fixed(-10), Fixed(-20));
    mover->Reset();
    mover->SetPath(path.get());
    mover->SetOffset(Vector2(Fixed(10), Fixed(20)));
    mover->SetSpeed(Fixed(8));
    // The start less the offset is where the character stands: on at once.
    mover->Update(16);
    EXPECT_FALSE(mover->IsApproaching());
    const Vector2 onPath = mover->GetPathPosition();
    EXPECT_EQ(mover->GetTargetPosition(), Vector3(onPath.x - Fixed(10), onPath.y - Fixed(20), Fixed()));
}

TEST_F(PathMoveHelperTest, ResetStartsOverFromTheCharacterAndForgetsThePath)
{
    auto path = ReadPath("2  0 0 0 0 0 0  100 0 0 0 0 100  0");
    hero->SetDirection(bvfw::Facing::eLeft);
    MoveTo(Fixed(), Fixed());
    mover->SetPath(path.get());
    mover->SetSpeed(Fixed(8));
    for (int i = 0; i < 40; ++i) {
        mover->Update(16);
        Follow();
    }
    ASSERT_TRUE(mover->IsAtEnd());
    MoveTo(Fixed(7), Fixed(9));
    mover->Reset();
    EXPECT_TRUE(mover->IsApproaching());
    EXPECT_FALSE(mover->IsAtEnd());
    EXPECT_EQ(mover->GetPath(), nullptr);
    EXPECT_EQ(mover->GetPathPosition(), Vector2(Fixed(7), Fixed(9)));
    EXPECT_EQ(mover->GetPathDirection(), Vector2(Fixed(-1), Fixed()));
    EXPECT_EQ(mover->GetTargetPosition(), Vector3());
    EXPECT_EQ(mover->GetDistance(), Fixed());
    // Without a path an update changes nothing.
    mover->Update(16);
    EXPECT_EQ(mover->GetTargetPosition(), Vector3());
}

}  // namespace
