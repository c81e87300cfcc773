// Level texts from arbitrary bytes, fed to a world scene that builds the
// framework's level agents (volumes, volume triggers, widget records, sound
// agents, spawn points) with whatever attributes the text gives them, in a
// physics world whose pools 1 and 3 notify each other. Each live arena is
// updated, stepped through physics, has its action lists run and its spawn
// points asked, and is moved past; the level is unloaded. The sound agents
// bind to resident clips "Splash" and "Drip" (a level's string table names
// them) and play through the sound manager. Whatever the text holds, no
// crash, no leak and no sanitizer report.

#include "device/DeviceControl.h"
#include "engine/foundation/PathRegistry.h"
#include "engine/physics/CollisionPoolMap.h"
#include "engine/physics/PhysicsEngine.h"
#include "engine/sound/SoundGroup.h"
#include "engine/sound/SoundManager.h"
#include "engine/sound/SoundPlayer.h"
#include "framework/Arena.h"
#include "fuzz/FuzzInputFile.h"
#include "tests/support/LevelAgentScene.h"
#include "tools/formats/WavWriter.h"

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

bvfuzz::FuzzInputFile& Input()
{
    static bvfuzz::FuzzInputFile input("level-agent-fuzz", "level.txt");
    return input;
}

// The resident clips, in a group made once after the input file (so deleted
// at exit before its folder goes).
struct Clips {
    Clips() : group(new bv::SoundGroup(1, "Audio/"))
    {
        for (const char* name : {"Splash", "Drip"}) {
            const bvformat::WavWriter::Bytes wav =
                bvformat::WavWriter::Pcm16(1, 16000, std::vector<int16_t>(800, int16_t(1000)));
            Input().WriteSibling((std::string(name) + ".wav").c_str(), wav.data(), wav.size());
            if (group->Load(name) == nullptr)
                std::abort();
        }
    }
    std::unique_ptr<bv::SoundGroup> group;
};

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

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    device::Reset(device::ClockMode::Virtual);
    (void)Input();
    bv::PathRegistry::Create();
    bv::PathRegistry::sm_pInstance->m_audioPaths.assign(1, Input().Folder());
    bv::SoundPlayer::Create(16, false);
    bv::SoundPlayer::m_pSoundPlayer->Initialize("Audio/");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const Clips clips;
    const std::string& path = Input().Write(data, size);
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
    device::ClearAudioCalls();
    return 0;
}
