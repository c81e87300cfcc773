// Reference points: built through their factory from an element record,
// found by name in a container, and joining no engine.

#include "engine/agent/AgentEntry.h"
#include "engine/agent/AgentFactoryManager.h"
#include "engine/agent/AgentStyle.h"
#include "engine/agent/RefPoint.h"
#include "engine/agent/RefPointFactory.h"
#include "engine/foundation/HashString.h"
#include "tests/support/PoolScene.h"

#include <gtest/gtest.h>

#include <memory>

using bv::Fixed;
using bv::HashString;
using bv::KeyValuePair;
using bv::Vector3;

namespace {

// Each test gets a scene that supplies a context pool and an agent engine, plus an empty factory
// registry.
class RefPointTest : public ::testing::Test {
protected:
    bv::AgentEntry Entry(const Vector3& position)
    {
        // Every entry names the RefPoint element type and points at the fixture's scene and
        // engine; only the position differs.
        return {bv::RefPointFactory::kElementTypeId, 0, 0, position, &scene, &scene.engine};
    }

    bvtest::PoolScene scene;
    bv::AgentFactoryManager registry;
};

TEST_F(RefPointTest, ANamedPointIsFoundByNameAtItsEntrysPosition)
{
    registry.Register(new bv::RefPointFactory());
    const Vector3 where(Fixed(5), Fixed(6), Fixed(7));
    bv::AgentEntry entry = Entry(where);
    const KeyValuePair other[] = {{HashString("id"), HashString("Decoy")}};
    const KeyValuePair own[] = {{HashString("id"), HashString("Landing")}};
    // A decoy with another id is added first, so the lookup below must match by name rather than
    // take the first agent.
    scene.engine.AddAgent(registry.CreateAgent(&entry, nullptr, bv::AttributeList(other, 1)));
    bv::Agent* point = registry.CreateAgent(&entry, nullptr, bv::AttributeList(own, 1));
    scene.engine.AddAgent(point);

    // The name is the hash of the id attribute's value.
    bv::Agent* found = scene.engine.GetAgentByName(HashString("Landing"));
    ASSERT_EQ(point, found);
    ASSERT_TRUE(found->IsA(bv::RefPoint::typeInfo));
    EXPECT_TRUE(found->IsA(bv::Entity::typeInfo));
    EXPECT_EQ(where, static_cast<bv::RefPoint*>(found)->GetPosition());
    // Adding to the engine left the point initialised and enabled.
    EXPECT_TRUE(found->IsInitialised());
    EXPECT_TRUE(found->IsEnabled());
    EXPECT_EQ(nullptr, found->GetParent());  // an engine has no owner agent
}

TEST_F(RefPointTest, AgentAndEntityKeysAreTakenAndOthersIgnored)
{
    bv::RefPointFactory factory;
    bv::AgentEntry entry = Entry(Vector3());
    // The style disables the point and sets index 3; the agent's own pairs set run, override index
    // with 8, and add speed, which a reference point does not handle.
    const KeyValuePair stylePairs[] = {{HashString("enable"), 0}, {HashString("index"), 3}};
    const bv::AgentStyle style = {stylePairs, 2, HashString("Hidden"), {}};
    const KeyValuePair own[] = {{HashString("run"), 12}, {HashString("speed"), 4}, {HashString("index"), 8}};
    std::unique_ptr<bv::Agent> point(factory.CreateAgent(&entry, &style, bv::AttributeList(own, 3)));
    ASSERT_NE(nullptr, point);
    EXPECT_EQ(12u, point->GetRunValue());
    EXPECT_EQ(8u, point->GetIndex());
    EXPECT_FALSE(point->IsEnabled());  // from the style, not overridden
    // An unhandled key answers false.
    EXPECT_FALSE(point->HandleAction(HashString("speed"), 4));
}

TEST_F(RefPointTest, InitJoinsNoEngine)
{
    // A pool with no animation or physics engine: joining one would crash.
    bv::ContextPool bare = {0, nullptr, nullptr, nullptr, nullptr, nullptr};
    // Init, Enable and Deinit must all run against this pool without touching an engine.
    bv::RefPoint point(bare, Vector3(Fixed(1), Fixed(2), Fixed(3)));
    point.Init();
    point.Enable(false);
    point.Enable(true);
    point.Deinit();
    EXPECT_EQ(nullptr, point.GetAnimation());
    point.SetPosition(Vector3(Fixed(-1), Fixed(0.5), Fixed()));
    EXPECT_EQ(Vector3(Fixed(-1), Fixed(0.5), Fixed()), point.GetPosition());
    // Not hit-testable: no animation.
    scene.engine.AddAgent(new bv::RefPoint(*scene.GetContextPool(), Vector3()));
    EXPECT_EQ(nullptr, scene.engine.FindEntityAtPoint(bv::Vector2()));
}

TEST_F(RefPointTest, ASceneWithoutAPoolGetsNoPoint)
{
    // A scene whose context pool is null.
    class Bare : public bv::Scene {
    public:
        bv::u32 GetNumViews() override { return 0; }
        bv::Window* GetView(bv::u32) override { return nullptr; }
    } bareScene;
    bv::RefPointFactory factory;
    bv::AgentEntry entry = Entry(Vector3());
    entry.m_pScene = &bareScene;
    // Without a pool the factory returns null instead of a point.
    EXPECT_EQ(nullptr, factory.CreateAgent(&entry, nullptr, bv::AttributeList()));
    EXPECT_EQ(0x7B57F60Cu, factory.GetElementTypeId());
}

}  // namespace
