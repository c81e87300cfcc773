// The scene base: its two flags, its null contexts, its type record and its
// listener list.

#include "engine/agent/Scene.h"
#include "engine/foundation/EventListener.h"
#include "engine/foundation/HashString.h"

#include <gtest/gtest.h>

namespace {

// Fills in the two pure methods with a scene that has no views.
class PlainScene : public bv::Scene {
public:
    bv::u32 GetNumViews() override { return 0; }
    bv::Window* GetView(bv::u32) override { return nullptr; }
};

class Watcher : public bv::EventListener<bv::Scene> {
public:
    // Counts notifications so a test can tell whether any were sent.
    void OnEventOccurred(bv::Scene*, const bv::EventData*) override { ++calls; }
    int calls = 0;
};

TEST(Scene, StartsUnpausedUnlockedAndOffersNoContexts)
{
    PlainScene scene;
    EXPECT_FALSE(scene.IsPaused());
    EXPECT_FALSE(scene.IsInputLocked());
    EXPECT_EQ(nullptr, scene.GetAgentContext());
    EXPECT_EQ(nullptr, scene.GetAnimationContext());
    EXPECT_EQ(nullptr, scene.GetPhysicsContext());
    EXPECT_EQ(nullptr, scene.GetContextPool());
}

TEST(Scene, FlagsDoNotCount)
{
    PlainScene scene;
    // Two pauses are undone by one resume: the flag is a bool, not a count.
    scene.Pause();
    scene.Pause();
    scene.Resume();
    EXPECT_FALSE(scene.IsPaused());
    scene.LockInput();
    scene.LockInput();
    EXPECT_TRUE(scene.IsInputLocked());
    scene.UnlockInput();
    EXPECT_FALSE(scene.IsInputLocked());
    // The base tests neither flag: its operations still run.
    scene.Pause();
    // Update, Enter, Play and Leave run while paused and leave the flag set.
    scene.Update(33);
    scene.Enter();
    scene.Play();
    scene.Leave();
    EXPECT_TRUE(scene.IsPaused());
}

TEST(Scene, ASceneWithoutItsOwnRecordAnswersTheSceneRecord)
{
    PlainScene scene;
    // PlainScene declares no type record of its own, so it reports Scene's, whose parent is
    // RTTIBase's.
    const bv::TypeInfo* info = scene.GetTypeInfo();
    EXPECT_EQ(&bv::Scene::typeInfo, info);
    EXPECT_EQ(bv::HashString("Scene"), info->hash);
    EXPECT_STREQ("Scene", info->name);
    EXPECT_EQ(&bv::RTTIBase::typeInfo, info->parent);
    EXPECT_TRUE(scene.IsA(bv::Scene::typeInfo));
}

TEST(Scene, DestructionDoesNotTellTheListeners)
{
    Watcher watcher;
    PlainScene* scene = new PlainScene;
    scene->AddListener(&watcher);
    // The listener is still filed when the scene is deleted, yet no event reaches it.
    delete scene;
    EXPECT_EQ(0, watcher.calls);
}

}  // namespace
