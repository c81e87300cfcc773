// Level texts from arbitrary bytes, fed to a world scene that builds the
// framework's level agents (volumes, volume triggers, widget records, sound
// agents, spawn points) with whatever attributes the text gives them, in a
// physics world whose pools 1 and 3 notify each other. Each live arena is
// updated, stepped through physics, has its action lists run and its spawn
// points asked, and is moved past; the level is unloaded. Whatever the text
// holds, no crash, no leak and no sanitizer report.

#include "engine/physics/CollisionPoolMap.h"
#include "engine/physics/PhysicsEngine.h"
#include "engine/sound/SoundManager.h"
#include "framework/Arena.h"
#include "fuzz/FuzzInputFile.h"
#include "tests/support/LevelAgentScene.h"

#include <cstdint>
#include <cstdlib>

namespace {

void Play(bvtest::LevelAgentScene& scene)
{
    scene.InitCurrentArenas();
    bv::Camera& camera = scene.view.GetCamera();
    for (int step = 0; step < 6 && scene.GetCurrentArena() != nullptr; ++step) {
        bvfw::Arena* arena = scene.GetCurrentArena();
        scene.agents.Update(33);
        arena->PrePhysics();
        scene.physicsEngine->step(1);
        arena->PostPhysics();
        for (bv::u32 i = 0; i < arena->GetActionListCount(); ++i)
            arena->Execute(arena->GetActionList(i));
        (void)arena->GetSpawnPos(bv::u32(step));
        camera.SnapToPosition(bv::Vector3(bv::Fixed(step * 300), bv::Fixed(), bv::Fixed()));
        if (step % 2 == 1)
            scene.GotoNextArena();
        scene.TransitionArenas(scene.view);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static bvfuzz::FuzzInputFile input("level-agent-fuzz", "level.txt");
    const std::string& path = input.Write(data, size);
    bv::u32 ids[] = {4};
    bv::u32 maxima[] = {2};
    bv::SoundManager::Create(1, ids, maxima);
    {
        bvtest::LevelAgentScene scene(true);
        scene.AddNumberedPools();
        scene.poolMap->SetInteraction(3, 1, bv::InteractionType::eResolveAndNotify);
        scene.poolMap->SetInteraction(1, 3, bv::InteractionType::eNotify);
        if (scene.LoadLevel(path)) {
            Play(scene);
            scene.UnloadLevel();
        } else if (scene.IsLevelLoaded()) {
            std::abort();
        }
    }
    bv::SoundManager::Destroy();
    return 0;
}
