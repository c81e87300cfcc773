// Level texts from arbitrary bytes, fed to a test world scene with physics
// whose "Guard" agents are platformer characters over a fixed animation: the
// level is loaded with its background and foreground tile maps (fixed
// files), its arenas made live and moved through (each loaded, updated and
// stepped, its action lists run and its spawn points asked, the backgrounds
// followed and drawn, then unloaded), the level unloaded, loaded again and
// unloaded. Whatever the text holds, no crash, no leak and no sanitizer
// report.

#include "device/OskilOpenGLConfig.h"
#include "engine/foundation/PathRegistry.h"
#include "engine/graphics/TileAnimData.h"
#include "framework/Arena.h"
#include "fuzz/FuzzInputFile.h"
#include "tests/support/TestWorldScene.h"
#include "tools/formats/AnimFileWriter.h"

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <stdlib.h>
#include <zlib.h>

namespace {

bvfuzz::FuzzInputFile& Input()
{
    static bvfuzz::FuzzInputFile input("world-fuzz", "level.txt");
    return input;
}

// A 16 x 12 map of 32-pixel 5-5-5-1 tiles: mostly all-zero tiles (nothing
// stored), a diagonal of one stored solid tile, and one of a second.
void WriteTileMap(const char* name)
{
    const uint16_t width = 16, height = 12;
    std::vector<uint8_t> data;
    uint32_t offsets[2], sizes[2];
    for (int t = 0; t < 2; ++t) {
        const std::vector<uint16_t> pixels(32 * 32, uint16_t(t == 0 ? 0x7C01 : 0x03E1));
        uLongf packed = compressBound(pixels.size() * 2);
        std::vector<uint8_t> out(packed);
        if (compress(out.data(), &packed, reinterpret_cast<const Bytef*>(pixels.data()), pixels.size() * 2) != Z_OK)
            std::abort();
        offsets[t] = uint32_t(data.size());
        sizes[t] = uint32_t(packed);
        data.insert(data.end(), out.begin(), out.begin() + long(packed));
    }
    std::vector<uint8_t> index(12, 0);
    index[0] = uint8_t(width);
    index[2] = uint8_t(height);
    index[8] = 2;  // 5-5-5-1
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const int t = x == y ? 0 : x == y + 3 ? 1 : -1;
            const uint32_t entry[2] = {t < 0 ? 0xFFFFFFF0u : offsets[t], t < 0 ? 0u : sizes[t]};
            const uint8_t* bytes = reinterpret_cast<const uint8_t*>(entry);
            index.insert(index.end(), bytes, bytes + 8);
        }
    Input().WriteSibling((std::string(name) + ".til").c_str(), index.data(), index.size());
    Input().WriteSibling((std::string(name) + "-tiled.tex").c_str(), data.data(), data.size());
}

// The guards' animation: two frames of 20 x 40 with a collider over the
// whole frame, a sound cue and a state marker.
bv::TileAnimData* GuardData()
{
    bvformat::AnimFileWriter guard;
    auto& idle = guard.AddSequence("Idle");
    idle.AddFrames(2, 20, 40, {255, 0, 0, 255});
    idle.AddRect("Collision", 0, 0, 20, 40);
    idle.AddCallback("SoundFX", {11, 0});
    idle.AddCallback("StateMarkers", {22, 0});
    bvformat::AnimFileWriter::Bytes anim, tex;
    guard.Build(anim, tex);
    Input().WriteSibling("guard.anim", anim.data(), anim.size());
    Input().WriteSibling("guard.tex", tex.data(), tex.size());
    return new bv::TileAnimData((Input().Folder() + "/guard").c_str(), false, false);
}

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
        scene.physicsEngine->step(1);
        arena->PostPhysics();
        scene.UpdateBackgrounds(scene.view);
        scene.DrawBackgrounds(scene.view);
        camera.SnapToPosition(bv::Vector3(bv::Fixed(step * 300), bv::Fixed(), bv::Fixed()));
        if (step % 3 == 2)
            scene.GotoNextArena();
        scene.TransitionArenas(scene.view);
        (void)scene.GetStringById(bv::u32(step));
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    setenv("GALLIUM_DRIVER", "llvmpipe", 1);
    setenv("LP_NUM_THREADS", "1", 1);
    device::Reset(device::ClockMode::Virtual);
    static Quorvale::Oskil::OskilOpenGLConfig* gl = new Quorvale::Oskil::OskilOpenGLConfig(2, 14);
    if (!gl->IsValid())
        std::abort();
    (void)Input();
    bv::PathRegistry::Create();
    bv::PathRegistry::sm_pInstance->m_levelPaths.assign(1, Input().Folder());
    WriteTileMap("level");
    WriteTileMap("level_FG");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Made once, after the input file: deleted at exit before the folder goes.
    static const std::unique_ptr<bv::TileAnimData> guard(GuardData());
    const std::string& path = Input().Write(data, size);
    // With physics, as every world with characters has.
    bvtest::TestWorldScene scene(true);
    scene.guardData = guard.get();
    for (int round = 0; round < 2; ++round) {
        if (scene.LoadLevel(path)) {
            scene.LoadBackgrounds("level");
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
