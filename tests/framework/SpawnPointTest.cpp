/*
 * Checks that spawn points read from a level record keep their spawn ids and positions, that they
 * report both through the arena that loads them, and that a spawn point passes keys it does not
 * own on to its entity base. WithSpawnKey rewrites the level text so the spawn-id attribute lands
 * on the spawn point's own action key before the arena loads it.
 */
#include "framework/SpawnPoint.h"

#include "framework/SpawnPointFactory.h"
#include "tests/framework/LevelAgentFixture.h"

#include <gtest/gtest.h>

using bv::Fixed;
using bvfw::SpawnPoint;
using bvtest::LevelAgent;

namespace {

class SpawnPointTest : public bvtest::LevelAgentTest {
protected:
    /// The spawn-id key's name is unknown: the record carries its hash.
    static std::string WithSpawnKey(std::string body)
    {
        // The record text names each key by the decimal djb2 hash of its name, so each occurrence
        // of that number is replaced by the decimal kActionSpawnId.
        const std::string placeholder = std::to_string(bvtest::djb2("spawn-id"));
        for (size_t at = body.find(placeholder); at != std::string::npos; at = body.find(placeholder, at))
            body.replace(at, placeholder.size(), std::to_string(SpawnPoint::kActionSpawnId));
        return body;
    }
};

TEST_F(SpawnPointTest, LevelSpawnPointsKeepTheirIdsAndPlacesForTheArena)
{
    MakeWorld();
    bvtest::LevelArena a;
    LevelAgent plain("SpawnPoint", 1, 2);
    LevelAgent three("SpawnPoint", 10, 20);
    three.attributes = {{"spawn-id", 3}};
    LevelAgent seven("SpawnPoint", 70, 80);
    seven.attributes = {{"spawn-id", 7}, {"enable", 0}};
    // Agent ids follow this order from 0, so the probe is 0 and the three spawn points are 1, 2
    // and 3.
    a.agents = {LevelAgent("Probe"), plain, three, seven};
    bvfw::Arena& arena = LoadArena({{"Arena", WithSpawnKey(bvtest::arena_body(a))}});
    ASSERT_EQ(arena.GetAgentCount(), 4u);

    const auto* first = static_cast<SpawnPoint*>(arena.GetAgentById(1));
    EXPECT_EQ(first->GetTypeInfo(), &SpawnPoint::typeInfo);
    // A spawn point with no spawn-id attribute keeps id 0.
    EXPECT_EQ(first->GetSpawnId(), 0u);
    EXPECT_EQ(static_cast<SpawnPoint*>(arena.GetAgentById(2))->GetSpawnId(), 3u);
    EXPECT_EQ(static_cast<SpawnPoint*>(arena.GetAgentById(3))->GetSpawnId(), 7u);
    EXPECT_EQ(arena.GetAgentById(2)->GetParent(), static_cast<bv::Agent*>(&arena));
    EXPECT_TRUE(arena.GetAgentById(2)->IsInitialised());

    EXPECT_EQ(arena.GetSpawnPos(3), bv::Vector3(Fixed(10), Fixed(20), Fixed()));
    // The disabled point still registers its place under id 7.
    EXPECT_EQ(arena.GetSpawnPos(7), bv::Vector3(Fixed(70), Fixed(80), Fixed()));
    EXPECT_EQ(arena.GetSpawnPos(0), bv::Vector3(Fixed(1), Fixed(2), Fixed()));
    // An id that no point carries gives the zero vector.
    EXPECT_EQ(arena.GetSpawnPos(4), bv::Vector3());
}

TEST_F(SpawnPointTest, OtherKeysGoToTheEntity)
{
    MakeWorld();
    SpawnPoint point(*world->GetContextPool());
    // The run key is not the spawn point's own, so the entity takes it and stores 5.
    EXPECT_TRUE(point.HandleAction(bv::Entity::kActionRun, 5));
    EXPECT_EQ(point.GetRunValue(), 5u);
    // An unknown key is refused and leaves the spawn id at 0.
    EXPECT_FALSE(point.HandleAction(bv::HashString("width"), 5));
    EXPECT_EQ(point.GetSpawnId(), 0u);
    bvfw::SpawnPointFactory factory;
    EXPECT_EQ(factory.GetElementTypeId(), bv::HashString("SpawnPoint"));
}

}  // namespace
