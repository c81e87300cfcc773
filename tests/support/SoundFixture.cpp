/*
 * Sets up a sound stack on the device fixture: a device tree, the path registry, settings with the
 * ducking and music-level values, and a 16-channel player reading Audio/. TearDown removes them in
 * reverse. WriteWav and CopyClip put clips under the tree's Audio/, and Frame advances device
 * audio, then ticks the player and manager.
 */
#include "tests/support/SoundFixture.h"

#include "engine/foundation/PathRegistry.h"
#include "engine/foundation/Settings.h"
#include "engine/sound/SoundManager.h"
#include "engine/sound/SoundPlayer.h"
#include "tests/support/TempDir.h"
#include "tests/support/WavBuilder.h"

namespace bvtest {

void SoundTest::SetUp()
{
    DeviceTest::SetUp();
    tree_.reset(new DeviceTree);
    bv::PathRegistry::Create();
    bv::Settings::Create();
    bv::Settings* s = bv::Settings::s_pSettings;
    s->RegisterU32("Sound Duck Amount", 10, 0, 100, 5, "1.Global");
    s->RegisterU32("Sound Duck Step", 4, 1, 10, 1, "1.Global");
    s->RegisterU32("Background Music Level", 60, 0, 100, 5, "1.Global");
    // Registered defaults are overridden, so tests see a duck amount of 15 and a step of 5.
    s->SetU32Value("Sound Duck Amount", 15);
    s->SetU32Value("Sound Duck Step", 5);
    s->SetU32Value("Background Music Level", 60);
    bv::SoundPlayer::Create(16, false);
    bv::SoundPlayer::m_pSoundPlayer->Initialize("Audio/");
}

void SoundTest::TearDown()
{
    // Reverse of SetUp: manager, then player (shut down first), settings, registry, tree, device.
    bv::SoundManager::Destroy();
    if (bv::SoundPlayer::m_pSoundPlayer != nullptr)
        bv::SoundPlayer::m_pSoundPlayer->Shutdown();
    bv::SoundPlayer::Destroy();
    bv::Settings::Destroy();
    bv::PathRegistry::Destroy();
    tree_.reset();
    DeviceTest::TearDown();
}

void SoundTest::WriteWav(const std::string& name, const std::vector<int16_t>& samples)
{
    // Mono 16-bit PCM at 16000 Hz, so 16000 samples play for one second.
    TempDir::WriteFile(tree_->Title("Audio/" + name + ".wav"), WavBuilder::Pcm16(1, 16000, samples));
}

void SoundTest::WriteWav(const std::string& name, uint32_t samples, int16_t value)
{
    WriteWav(name, std::vector<int16_t>(samples, value));
}

void SoundTest::CopyClip(const std::string& path, const std::string& as)
{
    TempDir::WriteFile(tree_->Title("Audio/" + as), TempDir::ReadFile(path));
}

void SoundTest::Frame(uint32_t ms)
{
    device::AdvanceAudio(ms);
    if (bv::SoundPlayer::m_pSoundPlayer != nullptr)
        bv::SoundPlayer::m_pSoundPlayer->Update(ms);
    if (bv::SoundManager::sm_pInstance != nullptr)
        bv::SoundManager::sm_pInstance->Update(ms);
}

}  // namespace bvtest
