/*
 * Tests how a target detector picks a target for a seeker character in a loaded arena. Among
 * agents of the added types that are characters, enabled and alive, it returns the nearest within
 * its range, or the nearest a sight helper can see. A fixed target, once enabled, overrides the
 * search. Cast loads a level of the given agents and takes agent 0 as the seeker, and Member finds
 * the others by the same order, so list positions in each test double as member numbers.
 */
#include "engine/agent/Entity.h"
#include "engine/physics/CollisionPool.h"
#include "engine/physics/CollisionPoolMap.h"
#include "framework/SightHelper.h"
#include "framework/TargetDetector.h"
#include "tests/framework/WorldFixture.h"
#include "tests/support/ArenaCast.h"
#include "tests/support/PlatformerTestWorld.h"

#include <gtest/gtest.h>

#include <vector>

using bv::Fixed;
using bvfw::PlatformerCharacter;
using bvfw::SightHelper;
using bvfw::TargetDetector;
using bvtest::GuardAt;

namespace {

class TargetDetectorTest : public bvtest::WorldTest {
protected:
    /// Loads the cast; agent 0 is the seeker.
    void Cast(const std::vector<bvtest::LevelAgent>& agents)
    {
        auto& s = MakeScene(true);
        ASSERT_TRUE(s.LoadLevel(WriteLevel(bvtest::CastLevel(agents))));
        s.InitCurrentArenas();
        seeker = bvtest::CastMember(s, 0);
        ASSERT_NE(seeker, nullptr);
    }
    PlatformerCharacter* Member(bv::u32 i) { return bvtest::CastMember(*scene, i); }

    PlatformerCharacter* seeker = nullptr;
};

TEST_F(TargetDetectorTest, WithoutSightOrRangeNothingIsFound)
{
    Cast({GuardAt(100, 100), GuardAt(101, 100)});
    SightHelper* none = nullptr;
    // A null sight helper gives a range of -1, and a range of -1 finds nothing, even with a guard
    // one unit away.
    TargetDetector detector(*seeker, none, false);
    detector.AddTargetType(PlatformerCharacter::typeInfo);
    EXPECT_EQ(detector.GetRange(), Fixed(-1));
    EXPECT_EQ(detector.GetTarget(), nullptr);
    TargetDetector ranged(*seeker, Fixed(-1), false);
    ranged.AddTargetType(PlatformerCharacter::typeInfo);
    EXPECT_EQ(ranged.GetTarget(), nullptr);
}

TEST_F(TargetDetectorTest, TheClosestLivingCharacterWithinRange)
{
    // 1: dead, nearest; 2: 30 away; 3: 20 away, above; 4: 20 away, below;
    // 5: exactly at the range; 6: disabled, nearer than all.
    Cast({GuardAt(100, 100), GuardAt(105, 100), GuardAt(130, 100), GuardAt(100, 80), GuardAt(100, 120),
          GuardAt(100, 140), GuardAt(102, 100, {{"enable", 0}})});
    ASSERT_FALSE(Member(6)->IsEnabled());
    Member(1)->TakeDamage(10, nullptr, 1);
    ASSERT_EQ(Member(1)->GetHealth(), 0);

    TargetDetector detector(*seeker, Fixed(40), false);
    EXPECT_EQ(detector.GetTarget(), nullptr) << "no target types yet";
    detector.AddTargetType(PlatformerCharacter::typeInfo);
    // Equal distances (3 and 4): the earlier agent stays.
    EXPECT_EQ(detector.GetTarget(), Member(3));
    // With the third argument true, the tie between 3 and 4 goes to 4, the one below the seeker.
    TargetDetector below(*seeker, Fixed(40), true);
    below.AddTargetType(PlatformerCharacter::typeInfo);
    EXPECT_EQ(below.GetTarget(), Member(4));
    // Killing 2, 3 and 4 leaves 5, exactly 40 away; 1 is dead and 6 disabled, so neither is
    // picked, though both are nearer.
    Member(3)->TakeDamage(20, nullptr, 1);
    Member(4)->TakeDamage(20, nullptr, 1);
    Member(2)->TakeDamage(20, nullptr, 1);
    // The range itself is inside.
    EXPECT_EQ(detector.GetTarget(), Member(5));
    // One unit less of range leaves 5 outside, so nothing is found.
    TargetDetector shorter(*seeker, Fixed(39), false);
    shorter.AddTargetType(PlatformerCharacter::typeInfo);
    EXPECT_EQ(shorter.GetTarget(), nullptr);
}

TEST_F(TargetDetectorTest, OnlyCharactersOfTheChosenTypesCount)
{
    bvtest::LevelAgent probe("Probe", 101, 100);
    Cast({GuardAt(100, 100), probe, GuardAt(120, 100)});
    TargetDetector detector(*seeker, Fixed(100), false);
    // Every agent is an entity; the probe is nearer but is no character.
    detector.AddTargetType(bv::Entity::typeInfo);
    EXPECT_EQ(detector.GetTarget(), Member(2));
    TargetDetector other(*seeker, Fixed(100), false);
    // Even with Agent as the type, only characters are chosen, so member 2 is found again.
    other.AddTargetType(bv::Agent::typeInfo);
    EXPECT_EQ(other.GetTarget(), Member(2));
}

TEST_F(TargetDetectorTest, AFixedTargetIsReturnedAliveOrNot)
{
    Cast({GuardAt(100, 100), GuardAt(110, 100), GuardAt(500, 100)});
    TargetDetector detector(*seeker, Fixed(50), false);
    detector.AddTargetType(PlatformerCharacter::typeInfo);
    PlatformerCharacter* far = Member(2);
    // Setting a fixed target alone changes nothing, and the nearest in range, member 1, is
    // returned until fixing is enabled.
    detector.SetFixedTarget(far);
    EXPECT_EQ(detector.GetTarget(), Member(1));
    detector.EnableTargetFixed(true);
    // Once fixing is enabled, the fixed target is returned though it is 400 away, beyond the range
    // of 50, and it is still returned after it dies.
    EXPECT_EQ(detector.GetTarget(), far);
    far->TakeDamage(10, nullptr, 1);
    EXPECT_EQ(detector.GetTarget(), far);
    // A null fixed target while fixing is enabled returns null instead of searching.
    detector.SetFixedTarget(nullptr);
    EXPECT_EQ(detector.GetTarget(), nullptr);
}

TEST_F(TargetDetectorTest, OutsideAnArenaThereIsNoOneToFind)
{
    Cast({GuardAt(100, 100), GuardAt(110, 100)});
    // A character created outside the level belongs to no arena, so even a range of 1000 finds no
    // one.
    bvtest::TestPlatformer loner(*scene->GetContextPool(), heroData.get());
    loner.Init();
    TargetDetector detector(loner, Fixed(1000), false);
    detector.AddTargetType(PlatformerCharacter::typeInfo);
    EXPECT_EQ(detector.GetTarget(), nullptr);
}

TEST_F(TargetDetectorTest, ThroughASightHelperTheClosestSeenWins)
{
    // 1 is nearest but behind a wall; 2 is seen; 3 is beyond the ray range.
    Cast({GuardAt(100, 100), GuardAt(70, 100), GuardAt(140, 100), GuardAt(99, 200)});
    bv::CollisionPool* walls = scene->poolMap->AddDefinition("walls", 0xFFFFFFFFu, false);
    const bv::Vector3 o = seeker->GetParticle().m_vPosition;
    // The wall stands 15 units left of the seeker, between it and member 1 at 30 left; member 2 is
    // 40 right, and member 3 is 100 away, past the ray's 80.
    bvtest::FixedBox wall(o.x - Fixed(15), o.y, Fixed(4), Fixed(40), nullptr);
    walls->addHull(wall.hull.get());

    SightHelper sight(*seeker, Fixed(80));
    sight.GetRay().addToIntersectableVector(walls);
    PlatformerCharacter* watched = Member(3);
    // The helper gets its own target first, so the check below shows that the detector's search
    // leaves it in place.
    sight.SetTarget(watched);
    sight.InitRay();
    TargetDetector detector(*seeker, &sight, false);
    detector.AddTargetType(PlatformerCharacter::typeInfo);
    EXPECT_EQ(detector.GetTarget(), Member(2));
    // The helper keeps its own target, its ray unbound for it.
    EXPECT_EQ(sight.GetTarget(), watched);
    EXPECT_FALSE(sight.GetRay().m_bInitialised);

    walls->removeHull(wall.hull.get());
    // With the wall gone, member 1 at 30 beats member 2 at 40.
    EXPECT_EQ(detector.GetTarget(), Member(1));
    Member(1)->SetPosition(bv::Vector2(Fixed(181), Fixed(100)));
    Member(2)->SetPosition(bv::Vector2(Fixed(19), Fixed(100)));
    // Moved to 181 and 19, members 1 and 2 are both 81 away, past the ray's 80, so none is found.
    EXPECT_EQ(detector.GetTarget(), nullptr);
}

}  // namespace
