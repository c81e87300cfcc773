/*
 * Tests a decoration base through Lantern, a minimal subclass that owns two counting playing
 * states, registers both with its state machine and hands the base its state list only when
 * UseStates is called. Initialize starts nothing while no list is set; once a list is set, it
 * enters the state at index 0. Setting an animation on the running state enters that state again
 * and leaves the other alone. The base keeps no position, but it accepts a run action and stores
 * its value.
 */
#include "framework/DecorationBase.h"
#include "framework/DecorationPlayingState.h"

#include "tests/framework/LevelAgentFixture.h"

#include <gtest/gtest.h>

using bvfw::DecorationBase;
using bvfw::DecorationPlayingState;

namespace {

// Counts OnEnter calls so each entry shows, including the re-entry that SetAnimation causes.
class CountingState : public DecorationPlayingState {
public:
    using DecorationPlayingState::DecorationPlayingState;
    void OnEnter() override { ++enters; }
    int enters = 0;
};

/// A concrete decoration: two playing states in its list.
class Lantern : public DecorationBase {
public:
    explicit Lantern(bv::ContextPool& pool) : DecorationBase(pool, nullptr), glow(*this, 11), dim(*this, 22)
    {
        m_states[0] = &glow;
        m_states[1] = &dim;
        m_stateMachine.AddState(&glow);
        m_stateMachine.AddState(&dim);
    }
    // Until this runs the base has no list, so the first Initialize in the test leaves the machine
    // with no current state.
    void UseStates() { m_ppStates = m_states; }

    CountingState glow;
    CountingState dim;

private:
    bv::StateBase* m_states[2];
};

class DecorationTest : public bvtest::LevelAgentTest {};

TEST_F(DecorationTest, InitializeStartsTheFirstStateAndSetAnimationEntersItAgain)
{
    MakeWorld();
    Lantern lantern(*world->GetContextPool());
    EXPECT_EQ(lantern.GetTypeInfo(), &DecorationBase::typeInfo);
    // No list yet: nothing starts.
    lantern.Initialize();
    EXPECT_EQ(lantern.GetStateMachine().GetCurrentState(), nullptr);

    lantern.UseStates();
    lantern.Initialize();
    EXPECT_EQ(lantern.GetStateMachine().GetCurrentState(), &lantern.glow);
    EXPECT_EQ(lantern.glow.enters, 1);
    EXPECT_EQ(lantern.glow.GetAnimation(), 11u);

    lantern.glow.SetAnimation(bv::HashString("Flicker"));
    EXPECT_EQ(lantern.glow.enters, 2);
    EXPECT_EQ(lantern.glow.GetAnimation(), bv::HashString("Flicker"));
    EXPECT_EQ(lantern.dim.enters, 0);
    EXPECT_EQ(&lantern.glow.GetDecoration(), &lantern);

    EXPECT_FALSE(lantern.glow.GetHorizontalFlip());
    lantern.glow.SetHorizontalFlip(true);
    EXPECT_TRUE(lantern.glow.GetHorizontalFlip());
}

TEST_F(DecorationTest, TheBaseHasNoPlace)
{
    MakeWorld();
    Lantern lantern(*world->GetContextPool());
    lantern.SetPosition(bv::Vector3(bv::Fixed(3), bv::Fixed(4), bv::Fixed()));
    EXPECT_EQ(lantern.GetPosition(), bv::Vector3());
    EXPECT_TRUE(lantern.HandleAction(bv::Entity::kActionRun, 2));
    EXPECT_EQ(lantern.GetRunValue(), 2u);
}

}  // namespace
