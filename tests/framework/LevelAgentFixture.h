#pragma once
// Level agents in tests: a world (WorldTest) whose scene builds the
// framework's own level agents (LevelAgentScene), and, on request, sound: a
// sound player over the lock-step audio stand-in, a sound manager with
// category 4 and a sound group holding resident clips written as WAV files.

#include "engine/sound/MemorySound.h"
#include "engine/sound/SoundGroup.h"
#include "engine/sound/SoundManager.h"
#include "engine/sound/SoundPlayer.h"
#include "framework/Arena.h"
#include "tests/framework/WorldFixture.h"
#include "tests/support/LevelAgentScene.h"
#include "tests/support/TempDir.h"
#include "tests/support/WavBuilder.h"

#include <memory>
#include <string>
#include <vector>

namespace bvtest {

class LevelAgentTest : public WorldTest {
protected:
    void TearDown() override
    {
        // The agents go first: unloading stops their sounds.
        world.reset();
        bv::SoundManager::Destroy();
        group.reset();
        if (bv::SoundPlayer::m_pSoundPlayer != nullptr)
            bv::SoundPlayer::m_pSoundPlayer->Shutdown();
        bv::SoundPlayer::Destroy();
        WorldTest::TearDown();
    }

    LevelAgentScene& MakeWorld(bool physics = false)
    {
        world.reset(new LevelAgentScene(physics));
        return *world;
    }

    /// Loads a level of these elements and makes its first arena live.
    bvfw::Arena& LoadArena(const std::vector<std::pair<std::string, std::string>>& elements)
    {
        EXPECT_TRUE(world->LoadLevel(WriteLevel(make_level(elements))));
        world->InitCurrentArenas();
        return *world->GetCurrentArena();
    }

    /// An arena element holding these agents.
    static std::pair<std::string, std::string> Agents(const std::vector<LevelAgent>& agents)
    {
        LevelArena a;
        a.agents = agents;
        return {"Arena", arena_body(a)};
    }

    /// Player, manager (category 4, four voices) and a group holding a
    /// resident clip of each name.
    void StartSound(const std::vector<std::string>& clips)
    {
        bv::SoundPlayer::Create(16, false);
        bv::SoundPlayer::m_pSoundPlayer->Initialize("Audio/");
        bv::u32 ids[] = {4};
        bv::u32 maxima[] = {4};
        bv::SoundManager::Create(1, ids, maxima);
        group.reset(new bv::SoundGroup(1, "Audio/"));
        for (const std::string& clip : clips) {
            TempDir::WriteFile(tree_->Title("Audio/" + clip + ".wav"),
                               WavBuilder::Pcm16(1, 16000, std::vector<int16_t>(16000, 1000)));
            EXPECT_NE(group->Load(clip), nullptr) << clip;
        }
        device::ClearAudioCalls();
    }

    /// The audio calls of one kind since the last ClearAudioCalls.
    static std::vector<device::AudioCall> Calls(device::AudioCall::Kind kind)
    {
        std::vector<device::AudioCall> out;
        for (const device::AudioCall& c : device::AudioCalls())
            if (c.kind == kind)
                out.push_back(c);
        return out;
    }

    std::unique_ptr<LevelAgentScene> world;
    std::unique_ptr<bv::SoundGroup> group;
};

}  // namespace bvtest
