/*
 * Tests of the framework arena. Each test describes one arena as a LevelArena, loads it as a
 * one-arena level in a fresh scene, then drives scene agent updates or calls arena methods
 * directly. They cover when an arena reports done, how factory-made agents get style attributes
 * before record attributes, how action lists reach agents by index, spawn lookups, repeated loads
 * and character debug names. ProbeAgent records each action it receives and counts its creations
 * in s_created.
 */
#include "engine/agent/AgentStyle.h"
#include "engine/agent/KeyValuePair.h"
#include "engine/graphics/TileAnimation.h"
#include "framework/Arena.h"
#include "framework/StyleManager.h"
#include "tests/framework/WorldFixture.h"

#include <gtest/gtest.h>

#include <cstring>

using bv::Fixed;
using bvfw::Arena;
using bvtest::LevelAgent;
using bvtest::LevelArena;
using bvtest::ProbeAgent;

namespace {

class ArenaTest : public bvtest::WorldTest {
protected:
    /// Loads a level of this one arena and makes it current.
    Arena& LoadOne(const LevelArena& a)
    {
        auto& s = MakeScene(true);
        // EXPECT rather than ASSERT, because gtest's ASSERT macros only compile in functions
        // returning void, and this one returns a reference.
        EXPECT_TRUE(s.LoadLevel(WriteLevel(bvtest::make_level({{"Arena", bvtest::arena_body(a)}}))));
        // Arenas are initialised only after the level has loaded, so the reference handed back is
        // to an initialised current arena.
        s.InitCurrentArenas();
        return *s.GetCurrentArena();
    }
};

TEST_F(ArenaTest, AnEmptyArenaIsDoneAtItsFirstUpdate)
{
    // A default LevelArena has no agents at all.
    Arena& arena = LoadOne(LevelArena());
    EXPECT_TRUE(arena.IsLoaded());
    EXPECT_FALSE(arena.IsDone());
    // One 16 ms update is enough to turn an arena with nothing in it to done; before any update it
    // is loaded but not done.
    scene->agents.Update(16);
    EXPECT_TRUE(arena.IsDone());
    arena.Unload();
    EXPECT_FALSE(arena.IsLoaded());
}

TEST_F(ArenaTest, AGuardKeepsTheArenaOpenUntilItStandsDown)
{
    LevelArena a;
    // The guard is agent id 0, the only record; the "guard" attribute set to 1 is what makes
    // IsArenaGuard true.
    LevelAgent guard("Guard");
    guard.attributes = {{"guard", 1}};
    a.agents = {guard};
    Arena& arena = LoadOne(a);
    auto* character = static_cast<bvfw::PlatformerCharacter*>(arena.GetAgentById(0));
    ASSERT_NE(character, nullptr);
    EXPECT_TRUE(character->IsArenaGuard());
    // Three updates with a living guard leave the arena open.
    for (int i = 0; i < 3; ++i)
        scene->agents.Update(16);
    EXPECT_FALSE(arena.IsDone());
    // Death without a "run" value changes nothing; with one the guard stands down.
    EXPECT_TRUE(character->TakeDamage(20, nullptr, 1));
    scene->agents.Update(16);
    EXPECT_FALSE(arena.IsDone());
    // After "run" is handled, the next hit, even of 1, makes the guard stand down and the
    // following update closes the arena.
    character->HandleAction(bv::HashString("run"), 0);
    character->TakeDamage(1, nullptr, 2);
    scene->agents.Update(16);
    EXPECT_TRUE(arena.IsDone());
    // Done stays, even with a new guard.
    auto* late = new bvtest::GuardCharacter(*scene->GetContextPool(), heroData.get());
    late->SetArenaGuard(true);
    arena.AddExternalAgent(late);
    scene->agents.Update(16);
    EXPECT_TRUE(arena.IsDone());
    EXPECT_FALSE(arena.CheckDone());
}

TEST_F(ArenaTest, StyleThenRecordAttributesThroughOneFactory)
{
    static const bv::KeyValuePair pairs[] = {{bv::HashString("width"), 1}, {bv::HashString("pool"), 9}};
    // Style 5 holds the two pairs above: width 1 and pool 9.
    static const bv::AgentStyle style = {pairs, 2, 5, {}};
    bvfw::StyleManager::Create();
    bvfw::StyleManager::sm_pInstance->Load(&style, 1);
    LevelArena a;
    LevelAgent first("Probe");
    first.style = 5;
    // The -1 attribute reaches the agent as 0xFFFFFFFF.
    first.attributes = {{"width", 2}, {"fname", -1}};
    LevelAgent second("Probe", 30, 40);
    second.attributes = {{"width", 3}};
    // The "NoFactory" record creates no agent, so two agents are made from three records.
    a.agents = {first, second, LevelAgent("NoFactory")};
    Arena& arena = LoadOne(a);
    EXPECT_EQ(ProbeAgent::s_created, 2);
    ASSERT_EQ(arena.GetAgentCount(), 2u);
    const auto* p0 = static_cast<ProbeAgent*>(arena.GetAgentById(0));
    // Style pairs come first, then the record's own attributes, and the second width is kept
    // alongside the first, not merged into it.
    const std::vector<std::pair<bv::u32, bv::u32>> expected = {{bv::HashString("width"), 1},
                                                                 {bv::HashString("pool"), 9},
                                                                 {bv::HashString("width"), 2},
                                                                 {bv::HashString("fname"), 0xFFFFFFFFu}};
    EXPECT_EQ(p0->actions, expected);
    const auto* p1 = static_cast<ProbeAgent*>(arena.GetAgentById(1));
    // The second Probe has no style, so it gets only its one width attribute.
    EXPECT_EQ(p1->actions.size(), 1u);
    EXPECT_EQ(p1->position, bv::Vector3(Fixed(30), Fixed(40), Fixed()));
    // Agents made from records have the arena as their parent.
    EXPECT_EQ(arena.GetAgentById(1)->GetParent(), static_cast<bv::Agent*>(&arena));
    bvfw::StyleManager::Destroy();
}

TEST_F(ArenaTest, ActionListsReachTheirAgentsAndSkipBadIndices)
{
    LevelArena a;
    a.agents = {LevelAgent("Probe"), LevelAgent("Probe")};
    // List 1 names agent 0, agent 9 and agent 1; with only two agents, index 9 is skipped and the
    // others still run. List 0 is never executed, so agent 1's "play" never arrives.
    a.lists = {{{1, "play", 4}}, {{0, "stop", 1}, {9, "stop", 2}, {1, "stop", 3}}};
    Arena& arena = LoadOne(a);
    ASSERT_EQ(arena.GetActionListCount(), 2u);
    arena.Execute(arena.GetActionList(1));
    const auto* p0 = static_cast<ProbeAgent*>(arena.GetAgentById(0));
    const auto* p1 = static_cast<ProbeAgent*>(arena.GetAgentById(1));
    ASSERT_EQ(p0->actions.size(), 1u);
    EXPECT_EQ(p0->actions[0], std::make_pair(bv::HashString("stop"), 1u));
    ASSERT_EQ(p1->actions.size(), 1u);
    EXPECT_EQ(p1->actions[0], std::make_pair(bv::HashString("stop"), 3u));
}

TEST_F(ArenaTest, SpawnPositionsByIdAndTheFirstForZero)
{
    LevelArena a;
    LevelAgent three("SpawnPoint", 10, 20);
    three.attributes = {{"spawn", 3}};
    LevelAgent seven("SpawnPoint", 70, 80);
    seven.attributes = {{"spawn", 7}};
    a.agents = {LevelAgent("Probe"), three, seven};
    // The spawn-id key is not a word here: its hash is written by number.
    ASSERT_EQ(bvtest::djb2("spawn"), bvtest::djb2("spawn"));
    std::string body = bvtest::arena_body(a);
    const std::string spawnHash = std::to_string(bvtest::djb2("spawn"));
    // Each decimal occurrence of the hash in the body is replaced by SpawnPoint::kActionSpawnId.
    for (size_t at = body.find(spawnHash); at != std::string::npos; at = body.find(spawnHash, at))
        body.replace(at, spawnHash.size(), std::to_string(bvfw::SpawnPoint::kActionSpawnId));
    auto& s = MakeScene();
    ASSERT_TRUE(s.LoadLevel(WriteLevel(bvtest::make_level({{"Arena", body}}))));
    s.InitCurrentArenas();
    Arena& arena = *s.GetCurrentArena();
    EXPECT_EQ(arena.GetSpawnPos(7), bv::Vector3(Fixed(70), Fixed(80), Fixed()));
    // Id 0 returns the first spawn point in record order (id 3 at 10, 20), not the one with the
    // lowest id.
    EXPECT_EQ(arena.GetSpawnPos(0), bv::Vector3(Fixed(10), Fixed(20), Fixed()));
    // An id with no spawn point gives the zero vector.
    EXPECT_EQ(arena.GetSpawnPos(5), bv::Vector3());
}

TEST_F(ArenaTest, LoadingTwiceCreatesOnce)
{
    LevelArena a;
    a.agents = {LevelAgent("Probe")};
    Arena& arena = LoadOne(a);
    // Load on an arena that is already loaded creates no further agents.
    arena.Load();
    EXPECT_EQ(ProbeAgent::s_created, 1);
    EXPECT_EQ(arena.GetAgentCount(), 1u);
    arena.Unload();
    // After Unload, a new Load creates the agent again and the count stays at 1, so unloading
    // removes the agents it made.
    arena.Load();
    EXPECT_EQ(ProbeAgent::s_created, 2);
    EXPECT_EQ(arena.GetAgentCount(), 1u);
}

TEST_F(ArenaTest, CharacterDebugNamesCarryArenaAndRecordNumbers)
{
    LevelArena a;
    a.agents = {LevelAgent("Probe"), LevelAgent("Guard"), LevelAgent("Guard")};
    Arena& arena = LoadOne(a);
    // Id 2 is the second Guard, the third record.
    const auto* third = static_cast<bv::Character*>(arena.GetAgentById(2));
    const std::string name = const_cast<bv::Character*>(third)->GetTileAnimation()->GetDebugName();
    // rfind with start 0 returns 0 only when the name begins with the prefix.
    EXPECT_EQ(name.rfind("PlatformerCharacter [0x", 0), 0u) << name;
    // The tail carries arena 1 and record id 2.
    const std::string tail = "] [a:1,id:2]";
    ASSERT_GE(name.size(), tail.size());
    EXPECT_EQ(name.substr(name.size() - tail.size()), tail);
    // The whole debug name fits in 63 characters.
    EXPECT_LE(name.size(), 63u);
}

}  // namespace
