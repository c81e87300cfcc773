/*
 * Checks that a VolumeTrigger loaded from a level record keeps a unit hull in pool 0 at the
 * record's position whatever its attributes or scripts say, that a PathTrigger reports path id
 * 0xFFFFFFFF until its path-id action arrives, and how a Widget announces touches to its
 * listeners. Each test builds a world through the LevelAgentTest fixture, adding physics and
 * numbered pools where hulls must collide, and loads records into an arena whose agent is fetched
 * by id 0. Listener writes "name:type:w" entries into a log the fixture owns, so a test can
 * compare the whole announcement order at once.
 */
#include "framework/PathTrigger.h"
#include "framework/VolumeTrigger.h"
#include "framework/Widget.h"
#include "framework/WidgetFactory.h"

#include "engine/physics/CollisionInfo.h"
#include "engine/physics/CollisionPoolMap.h"
#include "engine/physics/PhysicsEngine.h"
#include "tests/framework/LevelAgentFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using bv::Fixed;
using bvfw::PathTrigger;
using bvfw::VolumeTrigger;
using bvfw::Widget;
using bvtest::LevelAgent;

namespace {

class TriggerTest : public bvtest::LevelAgentTest {};

TEST_F(TriggerTest, AVolumeTriggerKeepsItsUnitHullWhateverItsAttributes)
{
    MakeWorld(true);
    world->AddNumberedPools();
    LevelAgent record("VolumeTrigger", 5, 6);
    // Every attribute differs from its default (width and height 1, pool 0, not fixed, name 0,
    // enabled), so any one of them honoured would fail an assertion below.
    record.attributes = {{"width", 40}, {"height", 20}, {"pool", 3}, {"fixed", 1}, {"id", 9}, {"enable", 0}};
    bvfw::Arena& arena = LoadArena({Agents({record})});
    ASSERT_EQ(arena.GetAgentCount(), 1u);
    // The cast is unchecked; the next line confirms the agent really is a VolumeTrigger.
    auto& trigger = *static_cast<VolumeTrigger*>(arena.GetAgentById(0));
    EXPECT_EQ(trigger.GetTypeInfo(), &VolumeTrigger::typeInfo);
    EXPECT_TRUE(trigger.IsA(bvfw::Volume::typeInfo));
    EXPECT_EQ(trigger.GetWidth(), Fixed(1));
    EXPECT_EQ(trigger.GetHeight(), Fixed(1));
    EXPECT_EQ(trigger.GetPoolId(), 0u);
    EXPECT_FALSE(trigger.GetParticle().m_bFixed);
    // The id attribute of 9 does not reach the name.
    EXPECT_EQ(trigger.GetName(), 0u);
    EXPECT_TRUE(trigger.IsEnabled());
    EXPECT_TRUE(trigger.IsInPhysics());
    // The position comes from the record's 5, 6, with z left at zero.
    EXPECT_EQ(trigger.GetPosition(), bv::Vector3(Fixed(5), Fixed(6), Fixed()));
    EXPECT_EQ(trigger.GetScene(), world.get());
    EXPECT_EQ(trigger.GetArena(), &arena);
}

TEST_F(TriggerTest, AVolumeTriggersScriptChangesNothing)
{
    MakeWorld(true);
    world->AddNumberedPools();
    bvfw::Arena& arena = LoadArena({Agents({LevelAgent("VolumeTrigger", 5, 6)})});
    auto& trigger = *static_cast<VolumeTrigger*>(arena.GetAgentById(0));
    // Kept to show that parsing a script does not move the particle.
    const bv::Vector3 particle = trigger.GetParticle().m_vPosition;
    // Scripts in the action keys' own words, and text that is no script.
    for (const char* script : {"width 40\nheight 20\npool 3\nenable 0", "", "\x01\xff garbage"}) {
        SCOPED_TRACE(script);
        // All three scripts go into the same trigger in turn, so each pass also shows that the
        // earlier scripts left no change behind.
        trigger.ParseScript(script);
        EXPECT_EQ(trigger.GetWidth(), Fixed(1));
        EXPECT_EQ(trigger.GetHeight(), Fixed(1));
        EXPECT_EQ(trigger.GetPoolId(), 0u);
        EXPECT_TRUE(trigger.IsEnabled());
        EXPECT_TRUE(trigger.IsInPhysics());
        EXPECT_EQ(trigger.GetPosition(), bv::Vector3(Fixed(5), Fixed(6), Fixed()));
        EXPECT_EQ(trigger.GetParticle().m_vPosition, particle);
        EXPECT_EQ(trigger.GetScene(), world.get());
        EXPECT_EQ(trigger.GetArena(), &arena);
    }
}

TEST_F(TriggerTest, APathTriggerNamesNoPathUntilItsKeySaysSo)
{
    MakeWorld();
    // Built directly rather than from a level record, so only the actions below set its keys.
    PathTrigger trigger(*world->GetContextPool());
    EXPECT_EQ(trigger.GetPathId(), 0xFFFFFFFFu);
    EXPECT_EQ(trigger.GetPathType(), 0u);
    EXPECT_EQ(trigger.GetPath(), nullptr);
    EXPECT_EQ(trigger.GetTypeInfo(), &PathTrigger::typeInfo);
    // A Volume key is accepted and sets the width to 12, yet the path id stays all ones: only
    // kActionPathId sets it.
    EXPECT_TRUE(trigger.HandleAction(bvfw::Volume::kActionWidth, 12));
    EXPECT_EQ(trigger.GetPathId(), 0xFFFFFFFFu);
    EXPECT_EQ(trigger.GetWidth(), Fixed(12));
    EXPECT_TRUE(trigger.HandleAction(PathTrigger::kActionPathId, 4));
    EXPECT_EQ(trigger.GetPathId(), 4u);
}

/// Records each announcement in a shared log; may remove itself from, or
/// delete, the widget on its first call.
class Listener : public bv::EventListener<Widget> {
public:
    // What the first announcement does besides logging; OnEventOccurred resets it to kNothing
    // afterwards.
    enum Act { kNothing, kRemoveSelf, kDeleteWidget };
    Listener(std::string name, std::vector<std::string>& log, Act act = kNothing)
        : m_name(std::move(name)), m_log(log), m_act(act)
    {
    }
    void OnEventOccurred(Widget* widget, const bv::EventData* data) override
    {
        const auto* event = static_cast<const bvfw::WidgetEventData*>(data);
        // For example, the first listener hearing event type 1 about its own widget logs
        // "first:1:w"; a "?" would mean the event named another widget.
        m_log.push_back(m_name + ":" + std::to_string(event->type) + ":" + (event->widget == widget ? "w" : "?"));
        // The entry is logged before acting, so it is recorded even when the widget is then
        // deleted.
        if (m_act == kRemoveSelf)
            widget->RemoveListener(this);
        else if (m_act == kDeleteWidget)
            delete widget;
        m_act = kNothing;
    }

private:
    std::string m_name;
    // The log belongs to the fixture and must outlive the listener.
    std::vector<std::string>& m_log;
    Act m_act;
};

class WidgetTest : public bvtest::LevelAgentTest {
protected:
    /// A widget in pool 1 overlapping a volume in pool 3, whose pass notifies.
    Widget* Touching()
    {
        MakeWorld(true);
        world->AddNumberedPools();
        // Pools 3 and 1 are set to notify, so a physics step reports the toucher's overlap to the
        // widget.
        world->poolMap->SetInteraction(3, 1, bv::InteractionType::eNotify);
        auto* widget = new Widget(*world->GetContextPool());
        widget->HandleAction(bvfw::Volume::kActionPool, 1);
        widget->HandleAction(bvfw::Volume::kActionWidth, 10);
        widget->HandleAction(bvfw::Volume::kActionHeight, 10);
        // Both hulls are fixed, so steps leave them overlapping and each step reports the touch
        // again.
        widget->HandleAction(bvfw::Volume::kActionFixed, 1);
        widget->Init();
        toucher.reset(new bvfw::Volume(*world->GetContextPool(), 3));
        toucher->SetPosition(bv::Vector3(Fixed(2), Fixed(2), Fixed()));
        toucher->HandleAction(bvfw::Volume::kActionFixed, 1);
        toucher->Init();
        return widget;
    }
    // The toucher is destroyed before the base fixture's teardown runs.
    void TearDown() override
    {
        toucher.reset();
        bvtest::LevelAgentTest::TearDown();
    }

    std::unique_ptr<bvfw::Volume> toucher;
    std::vector<std::string> log;
};

TEST_F(WidgetTest, EveryListenerHearsEachTouchOnceInOrder)
{
    Widget* widget = Touching();
    // A Widget reports Volume's type info, not a type of its own.
    EXPECT_EQ(widget->GetTypeInfo(), &bvfw::Volume::typeInfo);
    Listener first("first", log), second("second", log);
    widget->AddListener(&first);
    widget->AddListener(&second);
    world->physicsEngine->step(1);
    // One step gives one touch, heard by the listeners in the order they were added.
    EXPECT_EQ(log, (std::vector<std::string>{"first:1:w", "second:1:w"}));
    EXPECT_EQ(widget->GetEvent().type, Widget::kEventTouched);
    EXPECT_EQ(widget->GetEvent().value, 0u);
    world->physicsEngine->step(1);
    // The second step adds one more entry per listener.
    EXPECT_EQ(log.size(), 4u);
    delete widget;
}

TEST_F(WidgetTest, AListenerRemovingItselfDisturbsNoOther)
{
    Widget* widget = Touching();
    Listener first("first", log, Listener::kRemoveSelf), second("second", log);
    widget->AddListener(&first);
    widget->AddListener(&second);
    world->physicsEngine->step(1);
    world->physicsEngine->step(1);
    // The first listener removed itself during the first step, so only the second hears the next
    // one.
    EXPECT_EQ(log, (std::vector<std::string>{"first:1:w", "second:1:w", "second:1:w"}));
    delete widget;
}

TEST_F(WidgetTest, AListenerMayDeleteTheWidget)
{
    Widget* widget = Touching();
    Listener first("first", log, Listener::kDeleteWidget), second("second", log);
    widget->AddListener(&first);
    widget->AddListener(&second);
    // Outside a physics pass: the engine's own notifier walk reads the hull
    // after its callbacks, so a hull may not die inside the pass.
    widget->OnCollision(bv::CollisionInfo());
    // The second listener still hears the touch after the first deleted the widget, and the test
    // does not delete it again.
    EXPECT_EQ(log, (std::vector<std::string>{"first:1:w", "second:1:w"}));
}

TEST_F(WidgetTest, ALevelWidgetRecordBuildsNothing)
{
    MakeWorld();
    bvfw::Arena& arena = LoadArena({Agents({LevelAgent("Widget"), LevelAgent("Probe")})});
    // Only the probe record becomes an agent.
    EXPECT_EQ(arena.GetAgentCount(), 1u);
    EXPECT_EQ(bvtest::ProbeAgent::s_created, 1);
    bvfw::WidgetFactory factory;
    // The factory's element type id is the hash of "Widget", the record name that produced no
    // agent.
    EXPECT_EQ(factory.GetElementTypeId(), bv::HashString("Widget"));
}

}  // namespace
