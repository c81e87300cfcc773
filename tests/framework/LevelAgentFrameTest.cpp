// The level agents together: styles through their factories, and a running
// world of volumes, widgets, timer and sound agents whose frames take
// nothing from the heap once running.

#include "engine/agent/AgentStyle.h"
#include "engine/agent/KeyValuePair.h"
#include "engine/physics/CollisionPoolMap.h"
#include "engine/physics/PhysicsEngine.h"
#include "framework/SoundAgent.h"
#include "framework/StyleManager.h"
#include "framework/TimerAgent.h"
#include "framework/Volume.h"
#include "framework/Widget.h"
#include "tests/framework/LevelAgentFixture.h"
#include "tests/support/AllocationCounter.h"

#include <gtest/gtest.h>

using bv::Fixed;
using bvtest::LevelAgent;

namespace {

class LevelAgentFrameTest : public bvtest::LevelAgentTest {
protected:
    // StyleManager is destroyed after the base teardown, because the base fixture does not destroy
    // it and the style test creates it.
    void TearDown() override
    {
        bvtest::LevelAgentTest::TearDown();
        bvfw::StyleManager::Destroy();
    }
};

TEST_F(LevelAgentFrameTest, TheRecordsAttributesFollowItsStyle)
{
    StartSound({"Splash"});
    // Style 5 gives width 5 and height 7. Style 6, defined next, names the file by string-table
    // index 1, which is "Splash" in the table loaded below, and sets the volume to 30.
    static const bv::KeyValuePair volumeStyle[] = {{bvfw::Volume::kActionWidth, 5}, {bvfw::Volume::kActionHeight, 7}};
    static const bv::KeyValuePair soundStyle[] = {{bvfw::SoundAgent::kActionFileName, 1},
                                                  {bvfw::SoundAgent::kActionVolume, 30}};
    // Each style is its pairs, their count and the id that an agent's style field names.
    static const bv::AgentStyle styles[] = {{volumeStyle, 2, 5, {}}, {soundStyle, 2, 6, {}}};
    bvfw::StyleManager::Create();
    bvfw::StyleManager::sm_pInstance->Load(styles, 2);
    MakeWorld(true);
    LevelAgent volume("Volume");
    volume.style = 5;
    // The record's own width of 40 overrides the style's 5, while the height of 7 still comes from
    // the style.
    volume.attributes = {{"width", 40}};
    LevelAgent sound("Sound");
    sound.style = 6;
    // Play 1 from the record starts the sound with the file and the volume taken from the style.
    sound.attributes = {{"play", 1}};
    bvfw::Arena& arena =
        LoadArena({{"StringTable", bvtest::string_table_body({"x", "Splash"})}, Agents({volume, sound})});
    ASSERT_EQ(arena.GetAgentCount(), 2u);
    // Agent ids follow the record order, so the volume is 0 and the sound 1.
    auto& v = *static_cast<bvfw::Volume*>(arena.GetAgentById(0));
    EXPECT_EQ(v.GetWidth(), Fixed(40));
    EXPECT_EQ(v.GetHeight(), Fixed(7));
    auto& s = *static_cast<bvfw::SoundAgent*>(arena.GetAgentById(1));
    ASSERT_NE(s.GetSound(), nullptr);
    EXPECT_TRUE(s.GetSound()->IsPlaying());
    EXPECT_EQ(s.GetSound()->GetVolume(), 30u);
}

// Counts the events the widget raises, giving evidence that the measured frames really did touch
// volumes.
class CountingListener : public bv::EventListener<bvfw::Widget> {
public:
    void OnEventOccurred(bvfw::Widget*, const bv::EventData*) override { ++touches; }
    int touches = 0;
};

int g_expiries = 0;

// The timer's expiry callback; it only counts.
void CountExpiry(void*, bv::u32)
{
    ++g_expiries;
}

TEST_F(LevelAgentFrameTest, SteadyFramesAllocateNothing)
{
    if (!bvtest::AllocationCounter::Available())
        GTEST_SKIP() << "needs the sanitizer runtime's malloc hook";
    StartSound({"Splash"});
    MakeWorld(true);
    world->AddNumberedPools();
    // The volumes start in pool 3; pool 3 notifies against pool 1, where the widget lives and
    // where the action list moves volume 0 on each frame.
    world->poolMap->SetInteraction(3, 1, bv::InteractionType::eNotify);
    bvtest::LevelArena a;
    for (int i = 0; i < 6; ++i) {
        // Six 12-square volumes 20 apart along y 50, from x 0 to 100.
        LevelAgent volume("Volume", 20 * i, 50);
        volume.attributes = {{"width", 12}, {"height", 12}, {"pool", 3}};
        a.agents.push_back(volume);
    }
    LevelAgent sound("Sound");
    sound.attributes = {{"fname", 0}, {"loop", 1}};
    a.agents.push_back(sound);
    // Each frame: one volume between pools and back, the sound's volume, a
    // pause and a resume. (Starting a voice is left out: the audio stand-in
    // allocates a voice record per start.)
    a.lists = {{{0, "pool", 1}, {0, "pool", 3}, {6, "vol", 50}, {6, "pause", 1}, {6, "resume", 1}}};
    bvfw::Arena& arena = LoadArena({{"StringTable", bvtest::string_table_body({"Splash"})}, {"Arena", bvtest::arena_body(a)}});
    ASSERT_EQ(arena.GetAgentCount(), 7u);

    // A 200-wide fixed widget in pool 1 at (60, 50) spans the row of volumes.
    auto* widget = new bvfw::Widget(*world->GetContextPool());
    widget->HandleAction(bvfw::Volume::kActionPool, 1);
    widget->HandleAction(bvfw::Volume::kActionWidth, 200);
    widget->HandleAction(bvfw::Volume::kActionFixed, 1);
    widget->SetPosition(bv::Vector3(Fixed(60), Fixed(50), Fixed()));
    CountingListener listener;
    widget->AddListener(&listener);
    arena.AddExternalAgent(widget);
    widget->Init();
    arena.AddExternalAgent(new bvfw::TimerAgent(*world->GetContextPool(), Fixed(0.25f), true, CountExpiry, nullptr));
    // The timer was added last, so it is the agent at count minus one.
    arena.GetAgentById(arena.GetAgentCount() - 1)->Init();
    g_expiries = 0;
    // The voice starts before the counting begins, as starting one allocates.
    arena.GetAgentById(6)->HandleAction(bvfw::SoundAgent::kActionPlay, 1);
    ASSERT_TRUE(static_cast<bvfw::SoundAgent*>(arena.GetAgentById(6))->GetSound()->IsPlaying());

    // One frame runs the agents, physics between its pre and post hooks, action list 0, then the
    // sound player and manager, each with an update time of 33.
    auto frame = [&] {
        world->agents.Update(33);
        arena.PrePhysics();
        world->physicsEngine->step(1);
        arena.PostPhysics();
        arena.Execute(arena.GetActionList(0));
        bv::SoundPlayer::m_pSoundPlayer->Update(33);
        bv::SoundManager::sm_pInstance->Update(33);
    };
    // Ten warm-up frames let any first-use allocation happen before counting.
    for (int i = 0; i < 10; ++i)
        frame();
    const int touches = listener.touches;
    const int expiries = g_expiries;
    // The counter sees only the allocations made after its construction.
    bvtest::AllocationCounter counter;
    for (int i = 0; i < 60; ++i)
        frame();
    EXPECT_EQ(counter.Count(), 0);
    // The frames did their work.
    EXPECT_GT(listener.touches, touches + 59);
    // Sixty frames of 33 give 1980 in update time; the check asks for at least seven expiries from
    // the 0.25 timer.
    EXPECT_GT(g_expiries, expiries + 6);
}

}  // namespace
