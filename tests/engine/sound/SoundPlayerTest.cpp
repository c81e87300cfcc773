// The sound player over the audio stand-in: completions cross from the mixer
// thread to the game thread, listeners, start flags and buffer lifetimes.

#include "engine/foundation/PathRegistry.h"
#include "engine/sound/MemorySound.h"
#include "engine/sound/SoundBuffer.h"
#include "engine/sound/SoundPlayer.h"
#include "engine/sound/StreamingSound.h"
#include "tests/support/SoundFixture.h"
#include "tests/support/TempDir.h"
#include "tests/support/WavBuilder.h"

#include "device/CAudioEventMessage.h"
#include "device/DeviceControl.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>
#include <vector>

namespace {

using bv::SoundPlayer;

// Counts completions and notes the thread they arrive on.
struct Listener : bv::EventListener<SoundPlayer> {
    void OnEventOccurred(SoundPlayer*, const bv::EventData* data) override
    {
        ++calls;
        lastType = data->type;
        thread = std::this_thread::get_id();
        if (then)
            then();
    }
    int calls = 0;
    uint32_t lastType = 99;
    std::thread::id thread;
    std::function<void()> then;
};

class SoundPlayerTest : public bvtest::SoundTest {
protected:
    SoundPlayer& Player() { return *SoundPlayer::m_pSoundPlayer; }

    std::vector<int16_t> samples_ = std::vector<int16_t>(160, 500);  // 10 ms
};

TEST_F(SoundPlayerTest, CompletionsFromTheMixerThreadReachTheListenerAtTheNextUpdate)
{
    Listener l;
    const uint32_t id = Player().PlayMemory(samples_.data(), 320, &l, 100, 1, 0, false);
    ASSERT_NE(id, 0u);
    device::AdvanceAudio(20);  // the voice ends on the mixer thread
    EXPECT_EQ(l.calls, 0);
    Player().Update(0);
    EXPECT_EQ(l.calls, 1);
    EXPECT_EQ(l.lastType, 0u);
    EXPECT_EQ(l.thread, std::this_thread::get_id());
    Player().Update(0);
    EXPECT_EQ(l.calls, 1);
}

TEST_F(SoundPlayerTest, ASecondCompletionForTheSameIdIsDropped)
{
    Listener l;
    const uint32_t id = Player().PlayMemory(samples_.data(), 320, &l, 100, 1, 0, true);
    Player().Notify(Quorvale::Oskil::CAudioEventMessage(id, 0));
    Player().Notify(Quorvale::Oskil::CAudioEventMessage(id, 0));
    Player().Notify(Quorvale::Oskil::IEventMessage(0x0301));  // not an audio message
    Player().Update(0);
    EXPECT_EQ(l.calls, 1);
}

TEST_F(SoundPlayerTest, StoppedOrUnlistenedVoicesAreNotReported)
{
    Listener l;
    const uint32_t stopped = Player().PlayMemory(samples_.data(), 320, &l, 100, 1, 0, true);
    Player().Stop(stopped);
    EXPECT_FALSE(Player().IsPlaying(stopped));
    const uint32_t unlistened = Player().PlayMemory(samples_.data(), 320, nullptr, 100, 1, 0, false);
    EXPECT_NE(unlistened, 0u);
    Frame(30);
    EXPECT_EQ(l.calls, 0);
}

TEST_F(SoundPlayerTest, ShutdownDeliversWhatIsQueued)
{
    Listener a, b;
    Player().PlayMemory(samples_.data(), 320, &a, 100, 1, 0, false);
    Player().PlayMemory(samples_.data(), 320, &b, 100, 1, 0, true);
    device::AdvanceAudio(20);  // a's end is queued
    Player().Shutdown();       // b is stopped; both delivered
    EXPECT_EQ(a.calls, 1);
    EXPECT_EQ(b.calls, 1);
    EXPECT_FALSE(Player().IsPlaying());
}

TEST_F(SoundPlayerTest, StreamingLooksInTheAudioFoldersThenTheSystemSounds)
{
    const std::string tone = std::string(BV_SOURCE_DIR) + "/tests/data/sound/tone_mono.ogg";
    CopyClip(tone, "Theme.ogg");
    bvtest::TempDir::WriteFile(tree_->Folders().systemAudio + "/Chime.ogg", bvtest::TempDir::ReadFile(tone));

    struct Case {
        const char* name;
        bool loop;
        std::string path;
    } cases[] = {
        {"Theme", true, Title("Audio/Theme.ogg")},
        {"Theme.ogg", false, Title("Audio/Theme.ogg")},  // not extended again
        {"Chime", false, tree_->Folders().systemAudio + "/Chime.ogg"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        device::ClearAudioCalls();
        const uint32_t id = Player().PlayStreaming(c.name, nullptr, 70, 200, -30, c.loop);
        ASSERT_NE(id, 0u);
        const std::vector<device::AudioCall> calls = device::AudioCalls();
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].kind, device::AudioCall::StartFile);
        EXPECT_EQ(calls[0].path, c.path);
        EXPECT_EQ(calls[0].volume, 70);
        EXPECT_EQ(calls[0].priority, 200);
        EXPECT_EQ(calls[0].pan, -30);
        EXPECT_EQ(calls[0].payload, c.loop ? 0x40000000u : 0u);
        EXPECT_EQ(calls[0].flags, c.loop ? 3u : 1u);
        Player().Stop(id);
    }
    EXPECT_EQ(Player().PlayStreaming("Nowhere", nullptr, 70, 1, 0, false), 0u);
}

// A title folder given relative to the working folder (as a command line
// may give it): the clip the registry finds there reaches the service as a
// whole path, which the service does not take as under its resource path.
TEST_F(SoundPlayerTest, AClipUnderARelativeTitleFolderReachesTheServiceWholeAndPlays)
{
    CopyClip(std::string(BV_SOURCE_DIR) + "/tests/data/sound/tone_mono.ogg", "Dialogue/Line.ogg");
    device::DeviceFolders folders = tree_->Folders();
    folders.title = "../Cart/Title";  // from the tree's work folder
    ASSERT_TRUE(std::filesystem::is_directory(folders.title));
    device::SetFolders(folders);
    bv::PathRegistry::Destroy();
    bv::PathRegistry::Create();
    Player().Initialize("Audio/");

    device::ClearAudioCalls();
    const uint32_t id = Player().PlayStreaming("Line", nullptr, 100, 1, 0, false);
    const std::vector<device::AudioCall> calls = device::AudioCalls();
    ASSERT_EQ(calls.size(), 1u);
    ASSERT_FALSE(calls[0].path.empty());
    EXPECT_EQ(calls[0].path[0], '/') << calls[0].path;
    EXPECT_TRUE(std::filesystem::equivalent(calls[0].path, Title("Audio/Dialogue/Line.ogg"))) << calls[0].path;
    ASSERT_NE(id, 0u);
    EXPECT_TRUE(Player().IsPlaying(id));
    EXPECT_TRUE(device::DebugLines().empty());
    Player().Stop(id);
}

// The mixer thread posts a voice's end to the player that started it while
// the game thread may be replacing that player: the old one must be cut off
// from the service before it is taken apart. Real time, so voices end on the
// mixer's own ticks, not when the test advances it; ThreadSanitizer (make
// tsan) sees the mixer's call into a player being destroyed.
TEST_F(SoundPlayerTest, ReplacingThePlayerWhileItsVoicesPlayAndFinishIsSafe)
{
    device::SetAudioClock(device::AudioClock::RealTime);
    std::vector<int16_t> clip(16 * 80, 300);  // 80 ms
    const uint32_t kVoices = 8;
    for (int round = 0; round < 12; ++round) {
        SCOPED_TRACE(round);
        Listener l;
        for (uint32_t v = 0; v < kVoices; ++v) {
            // 2 to 72 ms: some end before the replacement, some after.
            const uint32_t ms = 2 + v * 10;
            ASSERT_NE(Player().PlayMemory(clip.data(), ms * 32, v % 2 == 0 ? &l : nullptr, 100, 1, 0, false), 0u);
        }
        // Meanwhile the first voices end and the mixer thread posts their
        // ends to the player; nothing here waits on the mixer, as nothing in
        // a game frame does. Then the player is replaced with voices playing.
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
        SoundPlayer::Create(16, false);
        Player().Initialize("Audio/");
        EXPECT_EQ(l.calls, 0);  // the old player's listeners are not told
    }
    // The last player still hears its own voices end.
    Listener l;
    ASSERT_NE(Player().PlayMemory(clip.data(), 64, &l, 100, 1, 0, false), 0u);
    for (int wait = 0; wait < 2000 && l.calls == 0; ++wait) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        Player().Update(0);
    }
    EXPECT_EQ(l.calls, 1);
}

// Every clip of the folder emptied: each clip played is named in one line of
// its own, however often it is played.
TEST_F(SoundPlayerTest, EveryEmptiedClipIsNamedOnceInALineOfItsOwn)
{
    const char* const clips[] = {"Theme", "Dialogue/Hello", "SFX_Splash"};
    for (const char* clip : clips)
        bvtest::TempDir::WriteFile(Title(std::string("Audio/") + clip + ".ogg"), std::string());
    device::ClearDebugLines();
    for (int round = 0; round < 2; ++round)
        for (const char* clip : clips)
            EXPECT_EQ(Player().PlayStreaming(clip, nullptr, 100, 1, 0, false), 0u) << clip;
    std::vector<std::string> expected;
    for (const char* clip : clips)
        expected.push_back("AUDIO: " + Title(std::string("Audio/") + clip + ".ogg") +
                           ": cannot be opened as Ogg Vorbis\n");
    EXPECT_EQ(device::DebugLines(), expected);
}

TEST_F(SoundPlayerTest, VoiceControlsReadTheirValueBack)
{
    const uint32_t id = Player().PlayMemory(samples_.data(), 320, nullptr, 100, 1, 0, true);
    EXPECT_EQ(Player().Volume(id, uint8_t(40)), 40u);
    EXPECT_EQ(Player().Volume(id), 40u);
    EXPECT_EQ(Player().Pan(id, int8_t(-12)), -12);
    EXPECT_EQ(Player().Priority(id, int8_t(-56)), 200u);  // passed as an unsigned byte
    EXPECT_EQ(Player().Volume(uint8_t(77)), 77u);
    Frame(20);
    EXPECT_EQ(Player().GetTime(id), 20u);
    Player().Pause(id);
    Frame(20);
    EXPECT_EQ(Player().GetTime(id), 20u);
}

TEST_F(SoundPlayerTest, AListenerMayDeleteASoundThatFinishesInTheSameUpdate)
{
    WriteWav("Blip", 160);
    bv::MemorySound* first = new bv::MemorySound("Blip", true);
    bv::MemorySound* second = new bv::MemorySound("Blip", true);
    struct Deleter : bv::EventListener<bv::Sound> {
        void OnEventOccurred(bv::Sound*, const bv::EventData* data) override
        {
            if (data->type == bv::Sound::kFinished) {
                delete victim;
                victim = nullptr;
            }
        }
        bv::Sound* victim = nullptr;
    } deleter;
    deleter.victim = second;
    first->AddListener(&deleter);
    ASSERT_TRUE(first->Play());
    ASSERT_TRUE(second->Play());
    Frame(20);  // both end in this frame; the first's listener deletes the second
    EXPECT_EQ(deleter.victim, nullptr);
    EXPECT_FALSE(first->IsPlaying());
    delete first;
}

TEST_F(SoundPlayerTest, AnUnboundMemorySoundDestroyedMidVoiceKeepsItsSamplesAlive)
{
    std::vector<int16_t> ramp(1600);
    for (size_t i = 0; i < ramp.size(); ++i)
        ramp[i] = int16_t(i);
    WriteWav("Ramp", ramp);
    device::KeepAudioOutput(true);
    bv::MemorySound* sound = new bv::MemorySound("Ramp", false);
    ASSERT_TRUE(sound->Play());
    Frame(50);
    delete sound;  // the voice plays on, reading the buffer it was given
    Frame(100);
    EXPECT_FALSE(Player().IsPlaying());
    const std::vector<int16_t> mix = device::TakeAudioOutput();
    ASSERT_GE(mix.size(), ramp.size() * 2);
    for (size_t f = 0; f < ramp.size(); ++f)
        ASSERT_EQ(mix[f * 2], ramp[f]) << "frame " << f;
}

}  // namespace
