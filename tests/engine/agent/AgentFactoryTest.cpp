// Factories chosen by element type, their ownership in the registry, and
// attribute lists and styles arriving as hashed HandleAction calls.

#include "engine/agent/Action.h"
#include "engine/agent/ActionList.h"
#include "engine/agent/AgentEntry.h"
#include "engine/agent/AgentFactory.h"
#include "engine/agent/AgentFactoryManager.h"
#include "engine/agent/AgentStyle.h"
#include "engine/agent/AttributeList.h"
#include "engine/agent/Entity.h"
#include "engine/foundation/HashString.h"
#include "tests/support/PoolScene.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

using bv::AgentEntry;
using bv::AttributeList;
using bv::HashString;
using bv::KeyValuePair;
using bv::u32;

namespace {

using Calls = std::vector<std::pair<u32, u32>>;

// Logs every action it is offered, then lets the chain handle it.
class Recorder : public bv::Entity {
public:
    explicit Recorder(bv::ContextPool& pool) : Entity(pool) {}
    // Each offered pair is logged before the base class sees it, so the log keeps the exact
    // arrival order, including keys that neither this class nor Entity acts on.
    bool HandleAction(u32 key, u32 value) override
    {
        calls.emplace_back(key, value);
        return Entity::HandleAction(key, value);
    }
    void Update(u32) override {}
    void SetPosition(const bv::Vector3& p) override
    {
        position = p;
        // The flag ends up true only if the position arrived while no action had yet been logged,
        // which proves the factory positions the agent before applying any pairs.
        positionSetBeforeActions = calls.empty();
    }
    bv::Vector3 GetPosition() const override { return position; }

    Calls calls;
    bv::Vector3 position;
    bool positionSetBeforeActions = false;
};

// Follows the factory protocol for Recorders and logs its calls and its deletion.
class RecorderFactory : public bv::AgentFactory {
public:
    // The log is held by reference and must outlive the factory, because registries delete the
    // factories they hold when they are destroyed, and each deletion writes to this log.
    RecorderFactory(u32 id, std::vector<std::string>& log, std::string name)
        : id_(id), log_(log), name_(std::move(name))
    {
    }
    // Logging on deletion lets the tests see which factories the registry deletes, and in what
    // order.
    ~RecorderFactory() override { log_.push_back(name_ + ".deleted"); }
    // The order is fixed: log, build on the scene's pool, position, style pairs, the element's own
    // pairs, then Init. Because the style comes first, the element's own pairs override it.
    bv::Agent* CreateAgent(AgentEntry* entry, const bv::AgentStyle* style, const AttributeList& attributes) override
    {
        log_.push_back(name_ + ".create");
        // The entry must carry a non-null scene whose pool can build the agent.
        Recorder* r = new Recorder(*entry->m_pScene->GetContextPool());
        r->SetPosition(entry->m_vPosition);
        if (style != nullptr)
            style->Apply(r);
        attributes.Apply(r);
        r->Init();
        return r;
    }
    u32 GetElementTypeId() const override { return id_; }

private:
    u32 id_;
    std::vector<std::string>& log_;
    std::string name_;
};

constexpr u32 kEnable = HashString("enable");
constexpr u32 kIndex = HashString("index");
constexpr u32 kId = HashString("id");
constexpr u32 kRun = HashString("run");

class AgentFactoryTest : public ::testing::Test {
protected:
    // Every entry gets the given element type, two zero fields, position (1,2,3), and the
    // fixture's scene and engine.
    AgentEntry Entry(u32 type) { return {type, 0, 0, bv::Vector3(bv::Fixed(1), bv::Fixed(2), bv::Fixed(3)), &scene, &scene.engine}; }

    bvtest::PoolScene scene;
    std::vector<std::string> log;
};

TEST_F(AgentFactoryTest, TheEntrysElementTypeChoosesTheFactory)
{
    bv::AgentFactoryManager registry;
    // The registry owns both factories from here on and deletes them when it goes out of scope.
    registry.Register(new RecorderFactory(HashString("Crab"), log, "crab"));
    registry.Register(new RecorderFactory(HashString("Gull"), log, "gull"));
    struct Case {
        const char* element;
        std::vector<std::string> calls;
    };
    const Case cases[] = {
        {"Gull", {"gull.create"}},
        {"Crab", {"crab.create"}},
        {"Shark", {}},  // unregistered: null, and no factory is asked
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.element);
        log.clear();
        AgentEntry entry = Entry(HashString(c.element));
        // The unique_ptr owns whatever comes back; for "Shark" it holds null.
        std::unique_ptr<bv::Agent> agent(registry.CreateAgent(&entry, nullptr, AttributeList()));
        EXPECT_EQ(c.calls, log);
        // An agent exists exactly when some factory logged a create.
        EXPECT_EQ(!c.calls.empty(), agent != nullptr);
        if (agent) {
            EXPECT_TRUE(agent->IsInitialised());
        }
    }
}

TEST_F(AgentFactoryTest, TheRegistryDeletesWhatItHoldsInIdOrderAndNothingElse)
{
    // These three are created outside the registry, so the test deletes them itself at the end.
    auto* replaced = new RecorderFactory(20, log, "replaced");
    auto* taken = new RecorderFactory(40, log, "taken");
    auto* stranger = new RecorderFactory(10, log, "stranger");
    {
        bv::AgentFactoryManager registry;
        registry.Register(new RecorderFactory(30, log, "thirty"));
        registry.Register(replaced);
        registry.Register(new RecorderFactory(10, log, "ten"));
        // Both "twenty" and the earlier "replaced" have id 20; the newer one takes the slot, and
        // "replaced" is left to the caller.
        registry.Register(new RecorderFactory(20, log, "twenty"));  // replaces, does not delete
        registry.Register(taken);
        // Removing a registered factory hands it back undeleted, so later lookups for id 40 find
        // nothing.
        registry.UnRegister(taken);     // ownership back to the caller
        registry.UnRegister(stranger);  // "ten" is filed under 10, not this one: it stays
        // No factory has been deleted so far: not on replace, and not on unregister.
        EXPECT_TRUE(log.empty());

        AgentEntry entry = Entry(20);
        std::unique_ptr<bv::Agent> agent(registry.CreateAgent(&entry, nullptr, AttributeList()));
        entry.m_elementTypeId = 40;
        // Id 40 was unregistered, so this gives null and adds nothing to the log.
        EXPECT_EQ(nullptr, registry.CreateAgent(&entry, nullptr, AttributeList()));
        EXPECT_EQ((std::vector<std::string>{"twenty.create"}), log);
        log.clear();
    }
    // The registry's destructor deletes only the three factories it still holds, in ascending id
    // order: 10, 20, 30.
    EXPECT_EQ((std::vector<std::string>{"ten.deleted", "twenty.deleted", "thirty.deleted"}), log);
    delete replaced;
    delete taken;
    delete stranger;
}

TEST_F(AgentFactoryTest, AttributesFollowTheStyleAsHashedActions)
{
    const KeyValuePair stylePairs[] = {{kEnable, 0}, {kIndex, 5}, {HashString("colour"), 9}};
    // The style holds three pairs with a hashed name; its last member is empty.
    const bv::AgentStyle style = {stylePairs, 3, HashString("Sleepy"), {}};
    // The large run value checks that a value close to the top of the 32-bit range reaches the
    // agent unchanged.
    const KeyValuePair own[] = {{kEnable, 1}, {kId, HashString("crab1")}, {kRun, 0xFFFFFFFEu}};
    bv::AgentFactoryManager registry;
    registry.Register(new RecorderFactory(HashString("Crab"), log, "crab"));
    AgentEntry entry = Entry(HashString("Crab"));

    std::unique_ptr<bv::Agent> agent(registry.CreateAgent(&entry, &style, AttributeList(own, 3)));
    // The cast is valid because the only registered factory builds Recorders.
    auto* r = static_cast<Recorder*>(agent.get());
    // All three style pairs come first, in order, then the element's own three, "colour" included
    // even though no named getter reads it back.
    const Calls expected = {{kEnable, 0}, {kIndex, 5}, {HashString("colour"), 9},
                            {kEnable, 1}, {kId, HashString("crab1")}, {kRun, 0xFFFFFFFEu}};
    EXPECT_EQ(expected, r->calls);
    EXPECT_TRUE(r->positionSetBeforeActions);
    EXPECT_EQ(bv::Vector3(bv::Fixed(1), bv::Fixed(2), bv::Fixed(3)), r->position);
    // The element's own "enable" comes after the style's, so it wins.
    EXPECT_TRUE(r->IsEnabled());
    // Index 5 comes from the style, because the element's own list has no index pair.
    EXPECT_EQ(5u, r->GetIndex());
    EXPECT_EQ(HashString("crab1"), r->GetName());
    EXPECT_EQ(0xFFFFFFFEu, r->GetRunValue());
}

TEST_F(AgentFactoryTest, LaterPairsOverrideEarlierOnesAndAnEmptyListDoesNothing)
{
    Recorder r(*scene.GetContextPool());
    // A default list and a null list with count zero both apply nothing.
    AttributeList().Apply(&r);
    AttributeList(nullptr, 0).Apply(&r);
    EXPECT_TRUE(r.calls.empty());

    // Both pairs with the same key are applied, so the last one, 2, is what stays.
    const KeyValuePair pairs[] = {{kIndex, 1}, {kIndex, 2}};
    AttributeList(pairs, 2).Apply(&r);
    EXPECT_EQ(2u, r.GetIndex());
    // A style with a null array and count zero sends nothing, so the log still holds just the two
    // index calls.
    const bv::AgentStyle none = {nullptr, 0, 0, {}};
    none.Apply(&r);
    EXPECT_EQ(2u, r.calls.size());
}

TEST_F(AgentFactoryTest, FindAttributeGivesTheFirstPairOfAKey)
{
    const KeyValuePair pairs[] = {{kIndex, 1}, {kEnable, 0}, {kIndex, 2}};
    const AttributeList list(pairs, 3);
    // The result points into the caller's array, which shows the list views the pairs rather than
    // copying them.
    EXPECT_EQ(&pairs[0], list.FindAttribute(kIndex));
    EXPECT_EQ(&pairs[1], list.FindAttribute(kEnable));
    EXPECT_EQ(nullptr, list.FindAttribute(kId));
    // A shorter view does not see past its count.
    EXPECT_EQ(nullptr, AttributeList(pairs, 1).FindAttribute(kEnable));
    EXPECT_EQ(nullptr, AttributeList().FindAttribute(kIndex));
}

TEST(ActionList, ViewsTheActionsItIsGiven)
{
    // Each action must pack into three 32-bit words.
    static_assert(sizeof(bv::Action) == 12, "three 32-bit words");
    const bv::ActionList empty;
    EXPECT_EQ(nullptr, empty.GetContext());
    EXPECT_EQ(0u, empty.GetCount());
    EXPECT_EQ(nullptr, empty.GetActions());

    bv::AgentContext context = {nullptr};
    bv::Action actions[2] = {{0, kIndex, 0xFFFFFFFFu}, {1, kEnable, 0}};
    // The list keeps the pointers it was given: the context comes back at the same address, and
    // the array is read in place.
    const bv::ActionList list(&context, 2, actions);
    EXPECT_EQ(&context, list.GetContext());
    EXPECT_EQ(2u, list.GetCount());
    // A value of 0xFFFFFFFF survives the round trip unchanged.
    EXPECT_EQ(0xFFFFFFFFu, list.GetActions()[0].m_value);
}

}  // namespace
