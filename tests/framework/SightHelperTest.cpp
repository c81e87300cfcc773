/*
 * Tests a character's sight checks toward a target. Region mode compares the target's offset with
 * the looker's half width plus a front or back reach, chosen by facing. Ray mode casts between the
 * two particles and is stopped by range and by hulls in pools the ray is given. The fixture loads
 * a level of guards, takes agent 0 as the looker and agent 1 as the target, and moves them by
 * setting positions. InstantRayCheck is tried apart from them, against one pool or a list.
 */
#include "engine/physics/CollisionPool.h"
#include "engine/physics/CollisionPoolMap.h"
#include "framework/SightHelper.h"
#include "tests/framework/WorldFixture.h"
#include "tests/support/ArenaCast.h"
#include "tests/support/PlatformerTestWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using bv::Fixed;
using bvfw::PlatformerCharacter;
using bvfw::SightHelper;
using bvtest::GuardAt;
namespace Facing = bvfw::Facing;

namespace {

class SightHelperTest : public bvtest::WorldTest {
protected:
    /// Loads the cast; agent 0 looks, agent 1 is looked at.
    void Cast(const std::vector<bvtest::LevelAgent>& agents)
    {
        auto& s = MakeScene(true);
        ASSERT_TRUE(s.LoadLevel(WriteLevel(bvtest::CastLevel(agents))));
        s.InitCurrentArenas();
        origin = bvtest::CastMember(s, 0);
        target = bvtest::CastMember(s, 1);
        ASSERT_NE(origin, nullptr);
        ASSERT_NE(target, nullptr);
        // A 20-pixel hull pins the half width at 10, which every horizontal reach in the region
        // cases adds to.
        ASSERT_EQ(origin->GetCollisionHull().GetWidth(), Fixed(20));
    }
    void Place(PlatformerCharacter* c, Fixed x, Fixed y) { c->SetPosition(bv::Vector2(x, y)); }

    PlatformerCharacter* origin = nullptr;
    PlatformerCharacter* target = nullptr;
};

TEST_F(SightHelperTest, TheRegionIsTheHalfWidthPlusEachSidesReachInWholePixels)
{
    Cast({GuardAt(100, 100), GuardAt(0, 0)});
    SightHelper sight(*origin);
    // Built with only a looker, the helper starts in mode -1, which sees nothing.
    EXPECT_EQ(sight.GetMode(), -1);
    sight.SetTarget(target);
    sight.SetMode(SightHelper::eRegion);
    sight.SetFrontDistance(50);
    sight.SetBackDistance(30);
    // With the looker at (100, 100), the front limit is 100 + 10 + 50 = 160 and the back limit is
    // 100 - 10 - 30 = 60. 160.9 is cut to 160 and seen. Vertically the limit is the front reach of
    // 50 alone, with no half width: dy 50 at y 150 is seen, while dy 51 at y 151 or y 49 is not.
    const struct {
        const char* what;
        Facing::eFacing facing;
        Fixed x, y;
        bool seen;
    } cases[] = {
        {"front, at the reach (10 + 50)", Facing::eRight, Fixed(160), Fixed(100), true},
        {"front, a pixel past", Facing::eRight, Fixed(161), Fixed(100), false},
        {"front, fraction dropped", Facing::eRight, Fixed(160.9), Fixed(100), true},
        {"behind, at the reach (10 + 30)", Facing::eRight, Fixed(60), Fixed(100), true},
        {"behind, a pixel past", Facing::eRight, Fixed(59), Fixed(100), false},
        {"facing left turns the sides", Facing::eLeft, Fixed(59), Fixed(100), true},
        {"facing left, behind", Facing::eLeft, Fixed(141), Fixed(100), false},
        {"equal x is behind", Facing::eRight, Fixed(100), Fixed(140), true},
        {"vertical reach is the front one, behind too", Facing::eRight, Fixed(70), Fixed(150), true},
        {"beyond the front reach vertically", Facing::eRight, Fixed(70), Fixed(151), false},
        {"above as below", Facing::eRight, Fixed(120), Fixed(49), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        origin->SetDirection(c.facing);
        Place(target, c.x, c.y);
        EXPECT_EQ(sight.CanSee(), c.seen);
    }
}

TEST_F(SightHelperTest, AZeroReachSeesNothingOnThatSide)
{
    Cast({GuardAt(100, 100), GuardAt(100, 100)});
    SightHelper sight(*origin);
    sight.SetTarget(target);
    sight.SetMode(SightHelper::eRegion);
    sight.SetFrontDistance(50);
    // Straight above counts as behind, where the reach is 0.
    Place(target, Fixed(100), Fixed(90));
    EXPECT_FALSE(sight.CanSee());
    // One pixel right is in front: dx 1 and dy 10 fall within the front reach of 50.
    Place(target, Fixed(101), Fixed(90));
    EXPECT_TRUE(sight.CanSee());
    sight.SetFrontDistance(0);
    sight.SetBackDistance(50);
    // With the front reach at 0 the same spot is unseen, even though dx 1 is inside the half
    // width.
    EXPECT_FALSE(sight.CanSee());
}

TEST_F(SightHelperTest, OtherModesAndAMissingTargetSeeNothing)
{
    Cast({GuardAt(100, 100), GuardAt(110, 100)});
    // Passing a range selects ray mode.
    SightHelper sight(*origin, Fixed(100));
    EXPECT_EQ(sight.GetMode(), SightHelper::eRayCast);
    EXPECT_FALSE(sight.CanSee());
    // With no target the ray stays uninitialised.
    sight.InitRay();
    EXPECT_FALSE(sight.GetRay().m_bInitialised);
    sight.SetTarget(target);
    EXPECT_TRUE(sight.CanSee());
    for (bv::s32 mode : {-1, 2, 7}) {
        SCOPED_TRACE(mode);
        sight.SetMode(mode);
        EXPECT_FALSE(sight.CanSee());
    }
}

TEST_F(SightHelperTest, TheRayStopsAtRangeAndAtWhatItsPoolsHold)
{
    Cast({GuardAt(100, 100), GuardAt(160, 100)});
    SightHelper sight(*origin, Fixed(60));
    sight.SetTarget(target);
    // The guards are 60 apart, exactly the range, so the target is seen; 61 is past it.
    EXPECT_TRUE(sight.CanSee());
    EXPECT_TRUE(sight.GetRay().m_bInitialised);
    Place(target, Fixed(161), Fixed(100));
    EXPECT_FALSE(sight.CanSee());
    Place(target, Fixed(160), Fixed(100));

    // A wall between the two, in a pool the ray is given.
    bv::CollisionPool* walls = scene->poolMap->AddDefinition("walls", 0xFFFFFFFFu, false);
    const bv::Vector3 o = origin->GetParticle().m_vPosition;
    // The box stands 30 pixels in front of the looker, between it and the target.
    bvtest::FixedBox wall(o.x + Fixed(30), o.y, Fixed(4), Fixed(40), nullptr);
    walls->addHull(wall.hull.get());
    // The hull sits in a pool the ray does not test yet, so sight is still clear.
    EXPECT_TRUE(sight.CanSee());
    sight.GetRay().addToIntersectableVector(walls);
    EXPECT_FALSE(sight.CanSee());
    // Taking the hull out keeps the pool from holding a pointer to the box after it leaves scope.
    walls->removeHull(wall.hull.get());
}

TEST_F(SightHelperTest, ARayBoundOnceFollowsItsTargetUntilUnbound)
{
    Cast({GuardAt(100, 100), GuardAt(160, 100), GuardAt(40, 100)});
    PlatformerCharacter* other = bvtest::CastMember(*scene, 2);
    SightHelper sight(*origin, Fixed(100));
    sight.SetTarget(target);
    sight.InitRay();
    // The first InitRay binds the destination; the later call with a new target leaves it bound to
    // the old one.
    EXPECT_EQ(sight.GetRay().m_pDestination, &target->GetParticle());
    sight.SetTarget(other);
    sight.InitRay();
    EXPECT_EQ(sight.GetRay().m_pDestination, &target->GetParticle());
    // Only after DeInitRay does InitRay bind again, this time to the current target.
    sight.DeInitRay();
    sight.InitRay();
    EXPECT_EQ(sight.GetRay().m_pOrigin, &origin->GetParticle());
    EXPECT_EQ(sight.GetRay().m_pDestination, &other->GetParticle());
}

TEST_F(SightHelperTest, InstantRaysReportTheFirstHitThroughOneOrManyPools)
{
    Cast({GuardAt(100, 100), GuardAt(160, 100)});
    SightHelper sight(*origin, Fixed(60));
    bv::CollisionPool* walls = scene->poolMap->AddDefinition("walls", 0xFFFFFFFFu, false);
    bv::CollisionPool* empty = scene->poolMap->AddDefinition("empty", 0xFFFFFFFFu, false);
    bvtest::FixedBox wall(Fixed(50), Fixed(0), Fixed(10), Fixed(10), nullptr);
    walls->addHull(wall.hull.get());
    const bv::Vector3 from;
    const bv::Vector3 across(Fixed(100), Fixed(), Fixed());
    const bv::Vector3 short_(Fixed(40), Fixed(), Fixed());

    bv::Vector3 hit;
    // false means blocked; hit.x 45 is where the ray along x meets the box's near face.
    EXPECT_FALSE(sight.InstantRayCheck(from, across, walls, &hit));
    EXPECT_EQ(hit.x, Fixed(45));
    // A 40-pixel ray stops short of 45, so nothing blocks it.
    EXPECT_TRUE(sight.InstantRayCheck(from, short_, walls));
    EXPECT_TRUE(sight.InstantRayCheck(from, across, empty));
    // A null pool blocks nothing.
    EXPECT_TRUE(sight.InstantRayCheck(from, across, static_cast<bv::CollisionPool*>(nullptr)));
    std::vector<bv::CollisionPool*> both = {empty, walls};
    // In the list the empty pool comes first, and the wall pool still stops the ray.
    EXPECT_FALSE(sight.InstantRayCheck(from, across, both, nullptr, wall.hull.get()));
    walls->removeHull(wall.hull.get());
}

}  // namespace
