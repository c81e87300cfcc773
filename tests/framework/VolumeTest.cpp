/*
 * Checks Volume, the agent that owns a rectangle hull and a particle: width and height keys size
 * the hull around the record's position, a level volume defaults to a unit square in pool 0, and
 * joining or leaving the physics engine adds or removes its particle in the engine's list and its
 * hull's node in its pool. NodesOf and ParticleEntries count registrations, so a doubled add would
 * show as 2. The pool key moves the hull only while the volume is in physics; without an engine,
 * joining is logged and skipped; unloading or deleting takes it out of both lists.
 */
#include "framework/Volume.h"

#include "engine/physics/CollisionPool.h"
#include "engine/physics/CollisionPoolMap.h"
#include "engine/physics/PhysicsEngine.h"
#include "engine/physics/ProjectedHull.h"
#include "tests/framework/LevelAgentFixture.h"

#include <gtest/gtest.h>

#include <algorithm>

using bv::Fixed;
using bvfw::Volume;
using bvtest::LevelAgent;
using bvtest::LevelAgentScene;

namespace {

/// Live nodes of the hull in the pool.
int NodesOf(const bv::CollisionPool* pool, const bv::AbstractHull& hull)
{
    int n = 0;
    for (const bv::ProjectedHull* p = pool->GetFirst(); p != nullptr; p = p->m_pNext)
        n += p->m_pHull == &hull && !p->m_bDead ? 1 : 0;
    return n;
}

class VolumeTest : public bvtest::LevelAgentTest {
protected:
    /// A physics world with pools 1 and 3 and one volume record.
    Volume& LoadVolume(const std::vector<std::pair<std::string, int64_t>>& attributes, bool physics = true)
    {
        MakeWorld(physics);
        // With physics false no numbered pools are added; the record always sits at 30, 40.
        if (physics)
            world->AddNumberedPools();
        LevelAgent record("Volume", 30, 40);
        record.attributes = attributes;
        bvfw::Arena& arena = LoadArena({Agents({record})});
        EXPECT_EQ(arena.GetAgentCount(), 1u);
        return *static_cast<Volume*>(arena.GetAgentById(0));
    }
    bv::CollisionPool* Pool(bv::u32 id) const { return world->poolMap->GetPool(id); }
    int ParticleEntries(const bv::Particle& p) const
    {
        const auto& list = world->physicsEngine->GetParticles();
        // Counts every occurrence of the particle's address, so a particle listed twice gives 2.
        return int(std::count(list.begin(), list.end(), &p));
    }
};

TEST_F(VolumeTest, WidthAndHeightKeysSizeTheHull)
{
    Volume& volume = LoadVolume({{"width", 40}, {"height", 20}});
    EXPECT_EQ(volume.GetWidth(), Fixed(40));
    EXPECT_EQ(volume.GetHeight(), Fixed(20));
    const bv::RectangleHull& hull = volume.GetHull();
    // A 40 by 20 hull centred on 30, 40: left 30 - 20 = 10, right 50, top 40 - 10 = 30, bottom 50.
    EXPECT_EQ(hull.GetLeft(), Fixed(10));
    EXPECT_EQ(hull.GetRight(), Fixed(50));
    EXPECT_EQ(hull.GetTop(), Fixed(30));
    EXPECT_EQ(hull.GetBottom(), Fixed(50));
    EXPECT_EQ(volume.GetPosition(), bv::Vector3(Fixed(30), Fixed(40), Fixed()));
    EXPECT_EQ(volume.GetTypeInfo(), &Volume::typeInfo);
    EXPECT_TRUE(volume.IsA(bv::Entity::typeInfo));
}

TEST_F(VolumeTest, ALevelVolumeStartsAsAUnitSquareInPoolZeroAndInPhysics)
{
    Volume& volume = LoadVolume({});
    EXPECT_EQ(volume.GetWidth(), Fixed(1));
    EXPECT_EQ(volume.GetHeight(), Fixed(1));
    EXPECT_EQ(volume.GetPoolId(), 0u);
    // Enabled and initialised: the particle is in the engine; pool 0 does not exist.
    EXPECT_TRUE(volume.IsInPhysics());
    EXPECT_EQ(ParticleEntries(volume.GetParticle()), 1);
    // The hull's owner is the volume, and its parent is the current arena.
    EXPECT_EQ(volume.GetHull().m_pOwner, static_cast<bv::RTTIBase*>(&volume));
    EXPECT_EQ(volume.GetParent(), static_cast<bv::Agent*>(world->GetCurrentArena()));
}

TEST_F(VolumeTest, PoolKeyMovesTheHullOfAVolumeInPhysicsAndOnlyRecordsOtherwise)
{
    Volume& volume = LoadVolume({{"pool", 1}});
    ASSERT_TRUE(volume.IsInPhysics());
    EXPECT_EQ(NodesOf(Pool(1), volume.GetHull()), 1);
    // In physics the pool key moves the node from pool 1 to pool 3 and leaves the particle listed
    // once.
    EXPECT_TRUE(volume.HandleAction(Volume::kActionPool, 3));
    EXPECT_EQ(NodesOf(Pool(1), volume.GetHull()), 0);
    EXPECT_EQ(NodesOf(Pool(3), volume.GetHull()), 1);
    EXPECT_EQ(ParticleEntries(volume.GetParticle()), 1);

    volume.Enable(false);
    EXPECT_FALSE(volume.IsInPhysics());
    EXPECT_EQ(NodesOf(Pool(3), volume.GetHull()), 0);
    EXPECT_EQ(ParticleEntries(volume.GetParticle()), 0);
    // Out of physics the key only records pool 1; no pool gains a node.
    EXPECT_TRUE(volume.HandleAction(Volume::kActionPool, 1));
    EXPECT_EQ(volume.GetPoolId(), 1u);
    EXPECT_EQ(NodesOf(Pool(1), volume.GetHull()), 0);
    EXPECT_EQ(NodesOf(Pool(3), volume.GetHull()), 0);
    EXPECT_FALSE(volume.IsInPhysics());
}

TEST_F(VolumeTest, AddingTwiceAddsOnceAndTheManualAddNeedsAPool)
{
    MakeWorld(true);
    world->AddNumberedPools();
    Volume volume(*world->GetContextPool(), 0);
    // With pool 0 the manual add leaves the volume out of physics and off the engine's list.
    volume.AddToPhysicsEngineManually();
    EXPECT_FALSE(volume.IsInPhysics());
    EXPECT_EQ(ParticleEntries(volume.GetParticle()), 0);

    volume.AddToPhysicsEngine();
    // The second call adds nothing more: the particle is listed once.
    volume.AddToPhysicsEngine();
    EXPECT_EQ(ParticleEntries(volume.GetParticle()), 1);
    volume.RemoveFromPhysicsEngineManually();
    EXPECT_EQ(ParticleEntries(volume.GetParticle()), 0);

    Volume pooled(*world->GetContextPool(), 3);
    pooled.AddToPhysicsEngineManually();
    EXPECT_TRUE(pooled.IsInPhysics());
    EXPECT_EQ(NodesOf(Pool(3), pooled.GetHull()), 1);
    // A repeated manual add keeps one node in pool 3 and one particle entry.
    pooled.AddToPhysicsEngineManually();
    EXPECT_EQ(NodesOf(Pool(3), pooled.GetHull()), 1);
    EXPECT_EQ(ParticleEntries(pooled.GetParticle()), 1);
    // Both leave physics as they go out of scope.
}

TEST_F(VolumeTest, WithoutAPhysicsEngineJoiningIsLoggedAndDoesNothing)
{
    // Emptied first so the count below sees only this load's line.
    device::ClearDebugLines();
    Volume& volume = LoadVolume({{"pool", 3}}, false);
    EXPECT_FALSE(volume.IsInPhysics());
    const auto lines = device::DebugLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("VOLUME"), std::string::npos);
    // None of these calls joins physics while the world has no engine.
    volume.AddToPhysicsEngineManually();
    volume.Enable(false);
    volume.Enable(true);
    EXPECT_FALSE(volume.IsInPhysics());
}

TEST_F(VolumeTest, SetPositionKeepsTheVelocityAndFixedFreezesTheParticle)
{
    Volume& volume = LoadVolume({{"fixed", 1}});
    bv::Particle& p = volume.GetParticle();
    EXPECT_TRUE(p.m_bFixed);
    // The key returns false here, yet it clears m_bFixed.
    EXPECT_FALSE(volume.HandleAction(Volume::kActionFixed, 0));
    EXPECT_FALSE(p.m_bFixed);
    // Previous at 28, 41 against the position 30, 40 gives a velocity of 2, -1. SetPosition moves
    // previous by the same offset, so position minus previous is still 2, -1, 0 after the jump to
    // 100, -5, 2.
    p.m_vPrevious = bv::Vector3(Fixed(28), Fixed(41), Fixed());
    p.m_bMoved = false;
    volume.SetPosition(bv::Vector3(Fixed(100), Fixed(-5), Fixed(2)));
    EXPECT_EQ(p.m_vPosition, bv::Vector3(Fixed(100), Fixed(-5), Fixed(2)));
    EXPECT_EQ(p.m_vPosition - p.m_vPrevious, bv::Vector3(Fixed(2), Fixed(-1), Fixed()));
    EXPECT_TRUE(p.m_bMoved);
    // The same position again leaves the particle alone.
    p.m_bMoved = false;
    volume.SetPosition(bv::Vector3(Fixed(100), Fixed(-5), Fixed(2)));
    EXPECT_FALSE(p.m_bMoved);
}

TEST_F(VolumeTest, UnloadingTheArenaTakesItsVolumesOutOfPhysics)
{
    Volume& volume = LoadVolume({{"pool", 3}});
    ASSERT_EQ(NodesOf(Pool(3), volume.GetHull()), 1);
    // Unloading the level removes every node from pool 3 and every particle from the engine.
    world->UnloadLevel();
    EXPECT_EQ(Pool(3)->GetCount(), 0u);
    EXPECT_TRUE(world->physicsEngine->GetParticles().empty());
}

TEST_F(VolumeTest, AVolumeDeletedInPhysicsLeavesNothingListed)
{
    MakeWorld(true);
    world->AddNumberedPools();
    auto* volume = new Volume(*world->GetContextPool(), 1);
    volume->Init();
    ASSERT_TRUE(volume->IsInPhysics());
    // Only the address is used after the delete: NodesOf compares node pointers against it.
    const bv::RectangleHull* hull = &volume->GetHull();
    delete volume;
    EXPECT_TRUE(world->physicsEngine->GetParticles().empty());
    EXPECT_EQ(NodesOf(Pool(1), *hull), 0);
    // A step after the delete runs with the volume gone from both the engine and the pool.
    world->physicsEngine->step(1);
}

}  // namespace
