// Level texts from arbitrary bytes, fed to a test world scene: the level is
// loaded, its arenas made live and moved through (each loaded, updated, its
// action lists run and its spawn points asked, then unloaded), the level
// unloaded, loaded again and unloaded. Whatever the text holds, no crash, no
// leak and no sanitizer report.

#include "framework/Arena.h"
#include "fuzz/FuzzInputFile.h"
#include "tests/support/TestWorldScene.h"

#include <cstdint>
#include <cstdlib>

namespace {

void Play(bvtest::TestWorldScene& scene)
{
    scene.InitCurrentArenas();
    bv::Camera& camera = scene.view.GetCamera();
    for (int step = 0; step < 8 && scene.GetCurrentArena() != nullptr; ++step) {
        scene.agents.Update(16);
        bvfw::Arena* arena = scene.GetCurrentArena();
        for (bv::u32 i = 0; i < arena->GetActionListCount(); ++i)
            arena->Execute(arena->GetActionList(i));
        (void)arena->GetSpawnPos(step);
        arena->PrePhysics();
        arena->PostPhysics();
        camera.SnapToPosition(bv::Vector3(bv::Fixed(step * 300), bv::Fixed(), bv::Fixed()));
        if (step % 3 == 2)
            scene.GotoNextArena();
        scene.TransitionArenas(scene.view);
        (void)scene.GetStringById(bv::u32(step));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static bvfuzz::FuzzInputFile input("world-fuzz", "level.txt");
    const std::string& path = input.Write(data, size);
    bvtest::TestWorldScene scene;
    for (int round = 0; round < 2; ++round) {
        if (scene.LoadLevel(path)) {
            if (!scene.IsLevelLoaded())
                std::abort();
            Play(scene);
            scene.UnloadLevel();
        } else if (scene.IsLevelLoaded() || scene.GetArenaCount() != 0) {
            std::abort();
        }
    }
    return 0;
}
