/*
 * Tests a timer agent that counts down a duration and then calls a callback. Record logs each call
 * into g_expiries, stamped with g_update, the number of the update that caused it. The fixture
 * clears both globals and builds a world for each test, and Run drives the agent in updates of 125
 * ms. Each test constructs an agent, calls Init to start it, and then counts updates.
 */
#include "framework/TimerAgent.h"

#include "tests/framework/LevelAgentFixture.h"

#include <gtest/gtest.h>

#include <vector>

using bv::Fixed;
using bvfw::TimerAgent;

namespace {

struct Expiry {
    int update;
    void* context;
    bv::u32 param;
};

// Shared by Record and the tests; SetUp empties it so that each test sees only its own expiries.
std::vector<Expiry> g_expiries;
int g_update = 0;

void Record(void* context, bv::u32 param)
{
    g_expiries.push_back({g_update, context, param});
}

class TimerAgentTest : public bvtest::LevelAgentTest {
protected:
    void SetUp() override
    {
        bvtest::LevelAgentTest::SetUp();
        g_expiries.clear();
        g_update = 0;
        MakeWorld();
    }
    /// n updates of 125 ms (an exact 16.16 eighth of a second), numbered from 1.
    static void Run(TimerAgent& agent, int n)
    {
        for (int i = 0; i < n; ++i) {
            ++g_update;
            agent.Update(125);
        }
    }
};

TEST_F(TimerAgentTest, AOneShotCallsBackOnceAfterItsTimeWithTheAgentAsContext)
{
    int other = 0;
    TimerAgent agent(*world->GetContextPool(), Fixed(2), false, Record, &other);
    EXPECT_EQ(agent.GetTypeInfo(), &TimerAgent::typeInfo);
    EXPECT_FALSE(agent.GetTimer().enabled);
    // Not counting before it is enabled.
    Run(agent, 20);
    EXPECT_TRUE(g_expiries.empty());
    agent.Init();
    // The count restarts here so that the expiry's update number is measured from Init, not from
    // the 20 updates before it.
    g_update = 0;
    Run(agent, 15);
    EXPECT_TRUE(g_expiries.empty());
    Run(agent, 1);
    ASSERT_EQ(g_expiries.size(), 1u);
    // Two seconds at 125 ms per update is 16 updates: 15 leave it silent and the 16th fires it.
    EXPECT_EQ(g_expiries[0].update, 16);
    // The callback gets the agent itself as context, not the &other pointer given to the
    // constructor.
    EXPECT_EQ(g_expiries[0].context, &agent);
    EXPECT_EQ(g_expiries[0].param, 0u);
    EXPECT_FALSE(agent.GetTimer().enabled);
    Run(agent, 40);
    EXPECT_EQ(g_expiries.size(), 1u);
}

TEST_F(TimerAgentTest, TimeSetsTheFirstRunOnlyOfARepeatingTimer)
{
    TimerAgent agent(*world->GetContextPool(), Fixed(2), true, Record, nullptr);
    EXPECT_TRUE(agent.HandleAction(TimerAgent::kActionTime, 5));
    agent.Init();
    Run(agent, 72);
    ASSERT_EQ(g_expiries.size(), 3u);
    // 5 s, then 2 s runs: 40, 56 and 72 eighths of a second.
    EXPECT_EQ(g_expiries[0].update, 40);
    EXPECT_EQ(g_expiries[1].update, 56);
    EXPECT_EQ(g_expiries[2].update, 72);
    EXPECT_EQ(agent.GetTimer().duration, Fixed(2));
    EXPECT_TRUE(agent.GetTimer().enabled);
}

TEST_F(TimerAgentTest, DisablingPausesTheCountdown)
{
    TimerAgent agent(*world->GetContextPool(), Fixed(1), false, Record, nullptr);
    agent.Init();
    Run(agent, 4);
    agent.Enable(false);
    Run(agent, 10);
    EXPECT_TRUE(g_expiries.empty());
    agent.Enable(true);
    Run(agent, 4);
    ASSERT_EQ(g_expiries.size(), 1u);
    // One second is 8 updates, 4 before the pause and 4 after it. The update number is 4 + 10 + 4
    // = 18 because the 10 paused updates are still numbered.
    EXPECT_EQ(g_expiries[0].update, 18);
    // Other keys go to the agent.
    EXPECT_TRUE(agent.HandleAction(bv::Agent::kActionId, 12));
    EXPECT_EQ(agent.GetName(), 12u);
    EXPECT_FALSE(agent.HandleAction(bv::HashString("width"), 1));
}

}  // namespace
