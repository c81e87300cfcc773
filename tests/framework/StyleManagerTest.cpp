// The agent-style registry: the singleton's life, which style an id finds,
// and a found style applied ahead of an element's attributes.

#include "engine/agent/AgentEntry.h"
#include "engine/agent/RefPoint.h"
#include "engine/agent/RefPointFactory.h"
#include "engine/foundation/HashString.h"
#include "framework/StyleManager.h"
#include "tests/support/PoolScene.h"

#include <gtest/gtest.h>

#include <memory>

using bv::AgentStyle;
using bv::KeyValuePair;
using bvfw::StyleManager;

namespace {

// Each test runs between a Create and a Destroy of the singleton, so every test starts from an
// empty registry.
class StyleManagerTest : public ::testing::Test {
protected:
    void SetUp() override { StyleManager::Create(); }
    void TearDown() override { StyleManager::Destroy(); }
};

TEST_F(StyleManagerTest, CreateKeepsTheInstanceAndDestroyIsSafeTwice)
{
    StyleManager* first = StyleManager::sm_pInstance;
    ASSERT_NE(nullptr, first);
    // A second Create while an instance exists keeps that instance rather than replacing it.
    StyleManager::Create();
    EXPECT_EQ(first, StyleManager::sm_pInstance);
    StyleManager::Destroy();
    EXPECT_EQ(nullptr, StyleManager::sm_pInstance);
    // Destroy with no instance does nothing, and TearDown calls it once more after this test.
    StyleManager::Destroy();
    EXPECT_EQ(nullptr, StyleManager::sm_pInstance);
}

TEST_F(StyleManagerTest, AnIdFindsTheLastStyleLoadedUnderItAndZeroFindsNone)
{
    StyleManager& styles = *StyleManager::sm_pInstance;
    for (bv::u32 id : {0u, 7u, 0xFFFFFFFFu})
        EXPECT_EQ(nullptr, styles.GetStyle(id)) << "nothing loaded";

    // Two entries carry id 7, and the one loaded later, index 2, is the one found.
    const AgentStyle batch[] = {{nullptr, 0, 7, {}}, {nullptr, 0, 0, {}}, {nullptr, 0, 7, {}}, {nullptr, 0, 9, {}}};
    styles.Load(batch, 4);
    // Lookups return the address inside the caller's array, so a loaded array has to stay alive
    // while its styles are looked up.
    EXPECT_EQ(&batch[2], styles.GetStyle(7));
    EXPECT_EQ(&batch[3], styles.GetStyle(9));
    EXPECT_EQ(nullptr, styles.GetStyle(0)) << "0 means no style, even when one has that id";
    EXPECT_EQ(nullptr, styles.GetStyle(8));

    // A later load overwrites; a count of 0 loads nothing.
    const AgentStyle later[] = {{nullptr, 0, 9, {}}};
    styles.Load(later, 1);
    styles.Load(nullptr, 0);
    EXPECT_EQ(&later[0], styles.GetStyle(9));
    // An id that the later loads did not mention keeps its earlier style.
    EXPECT_EQ(&batch[2], styles.GetStyle(7));
}

TEST_F(StyleManagerTest, AStyleFoundByIdIsAppliedBeforeTheAttributes)
{
    const KeyValuePair hidden[] = {{bv::HashString("enable"), 0}, {bv::HashString("index"), 2}};
    const AgentStyle loaded[] = {{hidden, 2, bv::HashString("Hidden"), {}}};
    StyleManager::sm_pInstance->Load(loaded, 1);

    bvtest::PoolScene scene;
    bv::AgentEntry entry = {bv::RefPointFactory::kElementTypeId, bv::HashString("Hidden"), 1, bv::Vector3(), &scene,
                            &scene.engine};
    const KeyValuePair own[] = {{bv::HashString("index"), 5}};
    bv::RefPointFactory factory;
    std::unique_ptr<bv::Agent> point(factory.CreateAgent(
        &entry, StyleManager::sm_pInstance->GetStyle(entry.m_styleHash), bv::AttributeList(own, 1)));
    EXPECT_FALSE(point->IsEnabled());
    EXPECT_EQ(5u, point->GetIndex());
}

}  // namespace
