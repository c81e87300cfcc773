#pragma once
// The title's windows and cut-scenes driven as the title drives them: the
// scene-frame fixture (animations by name, one player's input, the window
// manager, a scene manager that notes scene ends) plus the title's sound
// manager over a lock-step audio stand-in. Step() is one title frame: the
// mix and the sound manager, the clock and input with the windows' input
// pass, then the windows' update. Clips named with Clip() exist as 200 ms
// Ogg files; StartedClips() lists what the audio service was asked to play.

#include "common/GameSoundManager.h"
#include "device/DeviceControl.h"
#include "engine/foundation/Settings.h"
#include "engine/graphics/WindowManager.h"
#include "engine/sound/SoundManager.h"
#include "engine/sound/SoundPlayer.h"
#include "tests/framework/SceneFrameFixture.h"
#include "tests/support/TempDir.h"

#include <string>
#include <vector>

namespace bvtest {

class TitleSceneTest : public SceneFrameTest {
protected:
    void SetUp() override
    {
        SceneFrameTest::SetUp();
        bv::Settings::Create();
        bv::Settings* s = bv::Settings::s_pSettings;
        s->RegisterU32("Sound Duck Amount", 15, 0, 100, 5, "1.Global");
        s->RegisterU32("Sound Duck Step", 5, 1, 10, 1, "1.Global");
        s->RegisterU32("Background Music Level", 60, 0, 100, 5, "1.Global");
        bv::SoundPlayer::Create(16, false);
        bv::SoundPlayer::m_pSoundPlayer->Initialize("Audio/");
        game::GameSoundManager::Create();
        // Remade now the sound manager exists: a scene manager brings the
        // background music's sound.
        scenes_.reset();
        scenes_.reset(new SceneDoneRecorder());
    }
    void TearDown() override
    {
        bv::SoundManager::Destroy();
        bv::SoundPlayer::m_pSoundPlayer->Shutdown();
        bv::SoundPlayer::Destroy();
        bv::Settings::Destroy();
        SceneFrameTest::TearDown();
    }

    /// A 200 ms clip of that name in the title's audio folder.
    void Clip(const std::string& name)
    {
        TempDir::WriteFile(tree_->Title("Audio/" + name + ".ogg"),
                           TempDir::ReadFile(std::string(BV_SOURCE_DIR) + "/tests/data/sound/tone_mono.ogg"));
    }
    void Clips(const std::vector<std::string>& names)
    {
        for (const std::string& n : names)
            Clip(n);
    }

    static void Step(bv::u32 ms = 33)
    {
        device::AdvanceAudio(ms);
        bv::SoundPlayer::m_pSoundPlayer->Update(ms);
        bv::SoundManager::sm_pInstance->Update(ms);
        Frame(ms);
        bv::WindowManager::sm_pInstance->Update(ms);
    }

    /// The clips started since the last call, by file name without its folder
    /// and extension, oldest first.
    static std::vector<std::string> StartedClips()
    {
        std::vector<std::string> names;
        for (const device::AudioCall& c : device::AudioCalls()) {
            if (c.kind != device::AudioCall::StartFile)
                continue;
            std::string name = c.path.substr(c.path.find_last_of('/') + 1);
            names.push_back(name.substr(0, name.rfind('.')));
        }
        device::ClearAudioCalls();
        return names;
    }
    static int Count(device::AudioCall::Kind kind)
    {
        int n = 0;
        for (const device::AudioCall& c : device::AudioCalls())
            n += c.kind == kind;
        return n;
    }
};

}  // namespace bvtest
