/*
 * Tests A5S2TreasureSpot against a small animation file that the fixture writes itself, holding
 * three sequences that each have an "Origin" point and a "Collision" rectangle. SetUp loads that
 * file into a TileAnimData and wires the animation, physics and agent contexts into one
 * ContextPool. Make builds and Inits a spot for a given map over that pool and data. The tests
 * check each map's name table against the dialogue's target lines, a fresh spot's defaults, the
 * idle sequence replayed when the treasure is lost, and that the target line is stored as a copy.
 */
#include "common/activity/a5/A5S2TreasureSpot.h"

#include "common/activity/a5/A5S2Dialogue.h"
#include "engine/agent/AgentEngine.h"
#include "engine/agent/ContextPool.h"
#include "engine/foundation/HashString.h"
#include "engine/graphics/AnimationEngine.h"
#include "engine/graphics/TileAnimData.h"
#include "engine/graphics/TileAnimation.h"
#include "engine/physics/PhysicsEngine.h"
#include "tests/support/AnimFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using game::A5S2TreasureSpot;
using Map = game::A5S2BackgroundScenes::A5S2BGScenes;

class A5S2TreasureSpotTest : public bvtest::AnimTest {
protected:
    void SetUp() override
    {
        bvtest::AnimTest::SetUp();
        bvtest::AnimFileBuilder clues;
        // Only these three sequences exist, so the test that plays animations relies on
        // Vellcrest's entry 7 resolving to the "BirdsNest" ones.
        for (const char* seq : {"Barrel_Idle", "BirdsNest_Idle", "BirdsNest_Hover"}) {
            auto& s = clues.AddSequence(seq);
            // Three plain 16x16 frames; "Origin" at the centre (8,8) is the anchor the spot
            // reports, and "Collision" covers the whole frame.
            s.AddFrames(3, 16, 16, {255, 0, 0, 255});
            s.AddPoint("Origin", 8, 8);
            s.AddRect("Collision", 0, 0, 16, 16);
        }
        Write(clues, "A5S2_Clues");
        data_.reset(new bv::TileAnimData("A5S2_Clues", false, false));
        physics_.reset(new bv::PhysicsEngine(bv::Fixed(1), 825));
        // The contexts are fixture members, so the addresses handed to the pool stay valid for the
        // whole test.
        animContext_ = {&animations_, nullptr};
        physicsContext_ = {physics_.get(), nullptr};
        agentContext_ = {&agents_};
        pool_ = {1, nullptr, &animContext_, &animContext_, &physicsContext_, &agentContext_};
    }
    void TearDown() override
    {
        // Agents are destroyed first, before the physics engine and animation data they were built
        // over are released.
        agents_.DestroyAllAgents();
        physics_.reset();
        data_.reset();
        bvtest::AnimTest::TearDown();
    }
    std::unique_ptr<A5S2TreasureSpot> Make(Map map)
    {
        // Make always calls Init, so every test receives a spot that is already set up.
        std::unique_ptr<A5S2TreasureSpot> spot(new A5S2TreasureSpot(map, pool_, data_.get()));
        spot->Init();
        return spot;
    }

    std::unique_ptr<bv::TileAnimData> data_;
    std::unique_ptr<bv::PhysicsEngine> physics_;
    bv::AnimationEngine animations_;
    bv::AgentEngine agents_;
    bv::AnimationContext animContext_;
    bv::PhysicsContext physicsContext_;
    bv::AgentContext agentContext_;
    bv::ContextPool pool_;
};

TEST_F(A5S2TreasureSpotTest, ClueTablesHoldTheMapsObjects)
{
    const game::A5S2Dialogue dialogue;
    const struct {
        Map map;
        unsigned count;
        const char* first;
        const char* last;
    } cases[] = {
        {game::A5S2BackgroundScenes::ShipwreckBeach, 10, "Barrel", "ShipsWheel"},
        {game::A5S2BackgroundScenes::VellmoorJungle, 9, "ThreeBlueButterflies", "Crate"},
        {game::A5S2BackgroundScenes::Vellcrest, 10, "LargeRock", "TriangleSign"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first);
        auto spot = Make(c.map);
        // The dialogue's target-line count is the table size; for example, ShipwreckBeach has 10
        // entries, so index 9 must name "ShipsWheel".
        EXPECT_EQ(c.count, dialogue.TargetLines(c.map).Size());
        EXPECT_STREQ(c.first, spot->GetAnimName());
        spot->SetAnimNameIndex(static_cast<unsigned short>(c.count - 1));
        EXPECT_STREQ(c.last, spot->GetAnimName());
        // Past the table: no name, and the animation stays as it is.
        spot->SetAnimNameIndex(static_cast<unsigned short>(c.count));
        EXPECT_STREQ("", spot->GetAnimName());
        // With an index past the table there is no name to build an idle sequence from, so losing
        // the treasure must leave the current sequence untouched.
        const bv::u32 before = spot->GetTileAnimation()->GetCurrentSequenceHash();
        spot->SetHasTreasure(false);
        EXPECT_EQ(before, spot->GetTileAnimation()->GetCurrentSequenceHash());
        EXPECT_FALSE(spot->GetHasTreasure());
    }
}

TEST_F(A5S2TreasureSpotTest, NewSpotStartsEmpty)
{
    auto spot = Make(game::A5S2BackgroundScenes::Vellcrest);
    EXPECT_FALSE(spot->GetHasTreasure());
    EXPECT_FALSE(spot->GetIsPixieDustLocation());
    EXPECT_FALSE(spot->GetSelected());
    // An unset background point id is all ones.
    EXPECT_EQ(0xFFFFFFFFu, spot->GetBGPointID());
    EXPECT_EQ(0u, spot->GetAnimNameIndex());
    EXPECT_EQ("", spot->GetTolloTargetVO());
    EXPECT_STREQ("LargeRock", spot->GetAnimName());
    EXPECT_EQ(bv::HashString("Origin"), spot->GetTileAnimation()->GetAnchorHash());
    // The anchor is set to "Origin" but left disabled.
    EXPECT_FALSE(spot->GetTileAnimation()->IsAnchorEnabled());
    EXPECT_EQ(bv::HashString("Collision"), spot->GetCollider());
}

TEST_F(A5S2TreasureSpotTest, LosingTheTreasureShowsTheIdleObjectAgain)
{
    auto spot = Make(game::A5S2BackgroundScenes::Vellcrest);
    spot->SetAnimNameIndex(7);
    bv::TileAnimation* anim = spot->GetTileAnimation();
    // Hover is started at frame 2 to show that gaining the treasure keeps the animation as it is,
    // while losing it restarts "_Idle" at frame 0.
    anim->Play(bv::HashString("BirdsNest_Hover"), 2);

    spot->SetHasTreasure(true);
    EXPECT_TRUE(spot->GetHasTreasure());
    EXPECT_EQ(bv::HashString("BirdsNest_Hover"), anim->GetCurrentSequenceHash());
    EXPECT_EQ(2, anim->GetCurrentFrame());

    spot->SetHasTreasure(false);
    EXPECT_FALSE(spot->GetHasTreasure());
    EXPECT_EQ(bv::HashString("BirdsNest_Idle"), anim->GetCurrentSequenceHash());
    EXPECT_EQ(0, anim->GetCurrentFrame());
}

TEST_F(A5S2TreasureSpotTest, TargetLineIsACopy)
{
    auto spot = Make(game::A5S2BackgroundScenes::ShipwreckBeach);
    std::string line = "QTTL0048";
    spot->SetTolloTargetVO(line);
    // Changing the caller's string after the set must not show through the getter.
    line[7] = '9';
    EXPECT_EQ("QTTL0048", spot->GetTolloTargetVO());
    spot->SetBGPointID(4);
    spot->SetIsPixieDustLocation(true);
    EXPECT_EQ(4u, spot->GetBGPointID());
    EXPECT_TRUE(spot->GetIsPixieDustLocation());
}

}  // namespace
