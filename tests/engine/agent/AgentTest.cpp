/*
 * Exercises the agent model: an agent's defaults and type records, which hashed action keys Agent
 * and Entity each handle, and how enabling, Init and Deinit drive physics add and remove. It also
 * checks that Destroy tells listeners and the parent once, that the engine queues additions,
 * removals and destructions made during its own Update, that pausing stops updates, and that hit
 * testing picks the right entity. Probe and Watcher append named entries to a shared string
 * vector, so each test compares the exact sequence of calls. PlainAgent stands for an Agent that
 * is not an Entity.
 */
#include "engine/agent/Agent.h"
#include "engine/agent/AgentContainer.h"
#include "engine/agent/AgentEngine.h"
#include "engine/agent/ContextPool.h"
#include "engine/agent/Entity.h"
#include "engine/agent/Scene.h"
#include "engine/foundation/EventListener.h"
#include "engine/graphics/Animation.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using bv::Agent;
using bv::AgentEngine;
using bv::ContextPool;
using bv::Vector2;
using bv::Vector3;

namespace {

// Records what the agent model calls on it.
class Probe : public bv::Entity {
public:
    // The log is held by reference, so any heap Probe must be deleted before its log vector goes
    // out of scope; the tests delete parents explicitly for this reason.
    Probe(ContextPool& pool, std::vector<std::string>& log, std::string name)
        : Entity(pool), log_(log), name_(std::move(name))
    {
    }
    ~Probe() override { log_.push_back(name_ + ".deleted"); }
    void Update(uint32_t) override
    {
        log_.push_back(name_ + ".update");
        if (onUpdate)
            onUpdate();
    }
    // Logging before calling the base puts ".init" ahead of the ".add" that the base triggers for
    // an enabled agent.
    void Init() override
    {
        log_.push_back(name_ + ".init");
        Entity::Init();
    }
    // Deinit is logged before the base runs, so ".deinit" comes before the ".remove" it causes.
    void Deinit() override
    {
        log_.push_back(name_ + ".deinit");
        Entity::Deinit();
    }
    void AddToPhysicsEngine() override { log_.push_back(name_ + ".add"); }
    void RemoveFromPhysicsEngine() override { log_.push_back(name_ + ".remove"); }
    void OnChildDestroyed(Agent*) override { log_.push_back(name_ + ".childDestroyed"); }
    void SetPosition(const Vector3&) override {}
    Vector3 GetPosition() const override { return Vector3(); }
    // FindEntityAtPoint reaches hit testing through this pointer; null means the entity has no
    // animation.
    bv::Animation* GetAnimation() override { return animation; }

    // This hook runs test code from inside the engine's update pass.
    std::function<void()> onUpdate;
    bv::Animation* animation = nullptr;

private:
    std::vector<std::string>& log_;
    std::string name_;
};

class PlainAgent : public Agent {
public:
    using Agent::Agent;
    void Update(uint32_t) override {}
};

class Watcher : public bv::EventListener<Agent> {
public:
    explicit Watcher(std::vector<std::string>& log, std::string name) : log_(log), name_(std::move(name)) {}
    // The entry records the event type. With leave set, the watcher removes itself during the
    // announcement, which tests that the other listeners are still told.
    void OnEventOccurred(Agent* source, const bv::EventData* data) override
    {
        log_.push_back(name_ + ".told" + std::to_string(data->type));
        if (leave)
            source->RemoveListener(this);
    }
    bool leave = false;

private:
    std::vector<std::string>& log_;
    std::string name_;
};

class AgentModel : public ::testing::Test {
protected:
    // Members are built in declaration order, so engine_ already exists when agentContext_ points
    // at it. pool_ only stores the address of agentContext_, which is built right after it.
    AgentModel() : pool_{0, nullptr, nullptr, nullptr, nullptr, &agentContext_}, agentContext_{&engine_} {}
    std::vector<std::string> log_;
    AgentEngine engine_;
    ContextPool pool_;
    bv::AgentContext agentContext_;
};

TEST_F(AgentModel, NewAgentDefaultsAndTypeRecords)
{
    PlainAgent a(pool_);
    EXPECT_EQ(a.GetName(), 0u);
    // A fresh agent's index is 0xFFFFFFFF and its name is 0.
    EXPECT_EQ(a.GetIndex(), 0xFFFFFFFFu);
    EXPECT_TRUE(a.IsEnabled());
    EXPECT_FALSE(a.IsInitialised());
    EXPECT_TRUE(a.IsValid());
    EXPECT_EQ(a.GetParent(), nullptr);
    EXPECT_EQ(Agent::typeInfo.hash, bv::HashString("Agent"));
    // Entity's type record names Agent's as its parent, so IsA succeeds upward from Entity and
    // fails the other way.
    EXPECT_EQ(bv::Entity::typeInfo.parent, &Agent::typeInfo);
    Probe e(pool_, log_, "e");
    EXPECT_TRUE(e.IsA(Agent::typeInfo));
    EXPECT_FALSE(a.IsA(bv::Entity::typeInfo));
}

TEST_F(AgentModel, HandleActionKeyTable)
{
    struct Case {
        const char* key;
        uint32_t value;
        bool agentHandles;
        bool entityHandles;
    } cases[] = {{"index", 42, true, true}, {"enable", 0, true, true}, {"id", 0x1234, true, true},
                 {"run", 9, false, true},   {"speed", 1, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        PlainAgent a(pool_);
        Probe e(pool_, log_, "e");
        EXPECT_EQ(a.HandleAction(bv::HashString(c.key), c.value), c.agentHandles);
        EXPECT_EQ(e.HandleAction(bv::HashString(c.key), c.value), c.entityHandles);
    }
    PlainAgent a(pool_);
    a.HandleAction(bv::HashString("index"), 42);
    a.HandleAction(bv::HashString("id"), 0x1234);
    EXPECT_EQ(a.GetIndex(), 42u);
    EXPECT_EQ(a.GetName(), 0x1234u);
    Probe e(pool_, log_, "e");
    e.HandleAction(bv::HashString("run"), 9);
    EXPECT_EQ(e.GetRunValue(), 9u);
}

TEST_F(AgentModel, EnableRunsHandlersOnlyOnChangeAndOnlyWhenInitialised)
{
    Probe e(pool_, log_, "e");
    // Any nonzero value enables the agent, as 7 shows. Before Init, toggling changes the flag but
    // calls no add or remove.
    e.HandleAction(bv::HashString("enable"), 0);
    EXPECT_FALSE(e.IsEnabled());
    e.HandleAction(bv::HashString("enable"), 7);
    EXPECT_TRUE(e.IsEnabled());
    EXPECT_TRUE(log_.empty());
    // Trace: Init gives init and add; Enable(true) is no change, so nothing; Enable(false) gives
    // remove; Deinit while disabled gives only deinit; Enable(true) while uninitialised gives
    // nothing; Init gives init and add; Deinit gives deinit then remove.
    e.Init();
    e.Enable(true);
    e.Enable(false);
    e.Deinit();
    e.Enable(true);
    e.Init();
    e.Deinit();
    const std::vector<std::string> expected = {"e.init", "e.add", "e.remove", "e.deinit", "e.init", "e.add",
                                               "e.deinit", "e.remove"};
    EXPECT_EQ(log_, expected);
    log_.clear();
}

TEST_F(AgentModel, DestroyTwiceTellsListenersAndOwnerOnce)
{
    std::vector<std::string> log;
    Probe* parent = new Probe(pool_, log, "parent");
    PlainAgent child(pool_);
    child.SetParent(parent);
    Watcher w1(log, "w1"), w2(log, "w2");
    w1.leave = true;
    child.AddListener(&w1);
    child.AddListener(&w2);
    // The second Destroy adds nothing, since the expected log shows each party told once.
    child.Destroy();
    child.Destroy();
    EXPECT_FALSE(child.IsValid());
    // w2 is still told even though w1 removed itself mid-announcement; the parent is told after
    // both watchers.
    const std::vector<std::string> expected = {"w1.told0", "w2.told0", "parent.childDestroyed"};
    EXPECT_EQ(log, expected);
    // w2 never removed itself, so the test removes it.
    child.RemoveListener(&w2);
    delete parent;
}

TEST_F(AgentModel, DestroyWithoutParentOrEngineOnlyMarksAndTells)
{
    // A pool with a null agent context leaves Destroy no engine to hand the agent to.
    ContextPool bare{0, nullptr, nullptr, nullptr, nullptr, nullptr};
    PlainAgent a(bare);
    Watcher w(log_, "w");
    a.AddListener(&w);
    a.Destroy();
    EXPECT_FALSE(a.IsValid());
    EXPECT_EQ(log_, std::vector<std::string>{"w.told0"});
    a.RemoveListener(&w);
}

// A listener may delete the agent it is told about: Destroy reads nothing
// of the agent after the announcement (AddressSanitizer watches).
class Deleter : public bv::EventListener<Agent> {
public:
    // The listener detaches before freeing the agent, and Destroy must not touch the agent after
    // it makes the announcement.
    void OnEventOccurred(Agent* source, const bv::EventData*) override
    {
        source->RemoveListener(this);
        delete source;
        ++deleted;
    }
    int deleted = 0;
};

TEST_F(AgentModel, ListenerMayDeleteTheAgentItIsToldAbout)
{
    std::vector<std::string> log;
    Probe* parent = new Probe(pool_, log, "parent");
    ContextPool bare{0, nullptr, nullptr, nullptr, nullptr, nullptr};
    Deleter d;
    // Each pass makes an agent that the Deleter frees during its own Destroy; the parent pass
    // shows the owner is still told exactly once.
    for (Agent* owner : {static_cast<Agent*>(nullptr), static_cast<Agent*>(parent)}) {
        PlainAgent* a = new PlainAgent(bare);
        a->SetParent(owner);
        a->AddListener(&d);
        a->Destroy();
    }
    EXPECT_EQ(d.deleted, 2);
    EXPECT_EQ(log, std::vector<std::string>{"parent.childDestroyed"});
    delete parent;
}

TEST_F(AgentModel, DestroyHandsAnEngineAgentToTheEngineWhichDeletesIt)
{
    // pool_ reaches engine_ through agentContext_, so Destroy routes this agent to the engine.
    Probe* a = new Probe(pool_, log_, "a");
    engine_.AddAgent(a);
    a->Init();
    log_.clear();
    // The engine deinitialises the initialised, enabled agent, which removes it from physics, and
    // then deletes it.
    a->Destroy();
    EXPECT_EQ(engine_.GetAgentCount(), 0u);
    const std::vector<std::string> expected = {"a.deinit", "a.remove", "a.deleted"};
    EXPECT_EQ(log_, expected);
}

TEST_F(AgentModel, ContainerQueuesChangesMadeDuringUpdate)
{
    Probe* a = new Probe(pool_, log_, "a");
    Probe* b = new Probe(pool_, log_, "b");
    Probe* c = new Probe(pool_, log_, "c");
    Probe* added = new Probe(pool_, log_, "added");
    engine_.AddAgent(a);
    engine_.AddAgent(b);
    engine_.AddAgent(c);
    // These changes run during a's update. a is removed but not deleted, "added" ends up in the
    // engine despite its queued removal, and b's double destroy deletes it only once.
    a->onUpdate = [&] {
        engine_.RemoveAgent(a);
        engine_.AddAgent(added);
        engine_.RemoveAgent(added);
        b->Destroy();
        b->Destroy();
    };
    engine_.Update(16);
    // b was destroyed by a's update but still updated in the pass, and
    // deleted once; Deinit of an enabled agent runs DisableImpl even
    // when it was never initialised.
    const std::vector<std::string> expected = {"a.update", "b.update", "c.update", "b.deinit", "b.remove",
                                               "b.deleted"};
    EXPECT_EQ(log_, expected);
    ASSERT_EQ(engine_.GetAgentCount(), 2u);
    // Ids follow the engine's current order: with a and b gone, c is at 0 and the newly added
    // agent is at 1.
    EXPECT_EQ(engine_.GetAgentById(0), c);
    EXPECT_EQ(engine_.GetAgentById(1), added);
    EXPECT_EQ(engine_.GetAgentById(2), nullptr);
    // A removed agent's parent is cleared, and because the engine did not delete it, the test
    // does.
    EXPECT_EQ(a->GetParent(), nullptr);
    delete a;
}

TEST_F(AgentModel, AddAndDestroyInOnePassDropsTheAddition)
{
    Probe* a = new Probe(pool_, log_, "a");
    engine_.AddAgent(a);
    Probe* fresh = new Probe(pool_, log_, "fresh");
    a->onUpdate = [&] {
        // An agent added and destroyed in the same pass never joins the engine, and the repeated
        // destroy still deletes it just once.
        engine_.AddAgent(fresh);
        engine_.DestroyAgent(fresh);
        engine_.DestroyAgent(fresh);
        a->onUpdate = nullptr;
    };
    engine_.Update(16);
    EXPECT_EQ(engine_.GetAgentCount(), 1u);
    EXPECT_EQ(std::count(log_.begin(), log_.end(), "fresh.deleted"), 1);
}

TEST_F(AgentModel, PausedContainerAppliesQueuesButUpdatesNobody)
{
    Probe* a = new Probe(pool_, log_, "a");
    Probe* b = new Probe(pool_, log_, "b");
    engine_.AddAgent(a);
    // b is disabled before it is added, so the update skips it.
    b->Enable(false);
    engine_.AddAgent(b);
    engine_.Update(1);
    EXPECT_EQ(log_, std::vector<std::string>{"a.update"});
    // Both agents carry name 77, and the lookup returns a.
    b->HandleAction(bv::HashString("id"), 77);
    a->HandleAction(bv::HashString("id"), 77);
    EXPECT_EQ(engine_.GetAgentByName(77), a);
    engine_.Pause();
    // While paused, the pass updates nobody, so the log still holds one entry.
    engine_.Update(1);
    EXPECT_EQ(log_.size(), 1u);
    engine_.Resume();
}

class HitAnimation : public bv::Animation {
public:
    explicit HitAnimation(bool hit) : hit_(hit) {}
    void Update(uint32_t) override {}
    void Draw() override {}
    // The hit test ignores the point and returns the fixed answer.
    bool HitTest(const Vector2&) const override { return hit_; }

private:
    bool hit_;
};

TEST_F(AgentModel, FindEntityAtPointSkipsPlainDisabledAndUnanimated)
{
    HitAnimation yes(true), no(false);
    PlainAgent* plain = new PlainAgent(pool_);
    Probe* none = new Probe(pool_, log_, "none");
    Probe* off = new Probe(pool_, log_, "off");
    off->animation = &yes;
    off->Enable(false);
    Probe* miss = new Probe(pool_, log_, "miss");
    miss->animation = &no;
    Probe* hit = new Probe(pool_, log_, "hit");
    hit->animation = &yes;
    Probe* later = new Probe(pool_, log_, "later");
    later->animation = &yes;
    for (Agent* a : std::vector<Agent*>{plain, none, off, miss, hit, later})
        engine_.AddAgent(a);
    // plain is not an Entity, none has no animation, off is disabled and miss fails its hit test.
    // hit is the first in adding order to qualify, so later is never reached.
    EXPECT_EQ(engine_.FindEntityAtPoint(Vector2()), hit);
}

class TestScene : public bv::Scene {
public:
    uint32_t GetNumViews() override { return 0; }
    bv::Window* GetView(uint32_t) override { return nullptr; }
};

TEST(Scene, BaseFlagsAndNullContexts)
{
    TestScene s;
    EXPECT_FALSE(s.IsPaused());
    EXPECT_FALSE(s.IsInputLocked());
    EXPECT_EQ(s.GetContextPool(), nullptr);
    EXPECT_EQ(s.GetAgentContext(), nullptr);
    EXPECT_EQ(s.GetAnimationContext(), nullptr);
    EXPECT_EQ(s.GetPhysicsContext(), nullptr);
    // Two Pauses are undone by a single Resume, so pausing is not counted.
    s.Pause();
    s.Pause();
    s.Resume();
    EXPECT_FALSE(s.IsPaused());
    s.LockInput();
    EXPECT_TRUE(s.IsInputLocked());
    EXPECT_EQ(s.GetTypeInfo()->hash, bv::HashString("Scene"));
}

}  // namespace
