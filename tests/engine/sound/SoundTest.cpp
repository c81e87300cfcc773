// Sounds: announcements, nested pause, the ducking ramp, copies and loading.

#include "engine/sound/MemorySound.h"
#include "engine/sound/SoundBuffer.h"
#include "engine/sound/SoundGroup.h"
#include "engine/sound/SoundPlayer.h"
#include "engine/sound/StreamingSound.h"
#include "tests/support/SoundFixture.h"
#include "tests/support/TempDir.h"
#include "tests/support/WavBuilder.h"

#include "device/DeviceControl.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

using bv::MemorySound;
using bv::Sound;

// Records the announcements; may delete the sound on a chosen one.
struct Recorder : bv::EventListener<Sound> {
    // After a matching delete nothing touches the sound again; the type is already recorded.
    void OnEventOccurred(Sound* sound, const bv::EventData* data) override
    {
        types.push_back(data->type);
        if (data->type == deleteOn)
            delete sound;
    }
    std::vector<uint32_t> types;
    uint32_t deleteOn = 0;
};

class SoundTest : public bvtest::SoundTest {
protected:
    // Reads the voice's live volume from the player. The duck ramp changes this value, while the
    // sound's GetVolume keeps its set value.
    uint32_t VoiceVolume(Sound& s) { return bv::SoundPlayer::m_pSoundPlayer->Volume(s.GetId()); }
};

TEST_F(SoundTest, PlayAnnouncesStartedAndAPlayingSoundIsStoppedFirst)
{
    WriteWav("Clip", 1600);
    MemorySound sound("Clip", true);
    Recorder r;
    sound.AddListener(&r);
    EXPECT_TRUE(sound.Play());
    const uint32_t first = sound.GetId();
    // Playing again stops the current voice first, which gives kStopped between two kStarted, and
    // takes a new, larger id.
    EXPECT_TRUE(sound.Play());
    EXPECT_GT(sound.GetId(), first);
    EXPECT_EQ(r.types, (std::vector<uint32_t>{Sound::kStarted, Sound::kStopped, Sound::kStarted}));
    // The 1600-sample clip lasts 100 ms, so 200 ms of frames ends it; the finished sound's id
    // returns to 0.
    Frame(200);
    EXPECT_EQ(r.types.back(), Sound::kFinished);
    EXPECT_FALSE(sound.IsPlaying());
    EXPECT_EQ(sound.GetId(), 0u);
}

TEST_F(SoundTest, PauseNestsAndResumeReportsOnlyTheLastOne)
{
    WriteWav("Clip", 16000);
    MemorySound sound("Clip", true);
    EXPECT_FALSE(sound.Resume());  // not paused
    ASSERT_TRUE(sound.Play());
    // A playing sound that is not paused also gives false.
    EXPECT_FALSE(sound.Resume());
    sound.Pause();
    sound.Pause();
    // Two pauses need two resumes; only the last resume returns true.
    EXPECT_FALSE(sound.Resume());
    EXPECT_TRUE(sound.IsPaused());
    Frame(100);
    // Elapsed time does not advance while the sound is paused.
    EXPECT_EQ(sound.GetElapsedTime(), 0u);
    EXPECT_TRUE(sound.Resume());
    EXPECT_FALSE(sound.IsPaused());
    Frame(100);
    EXPECT_EQ(sound.GetElapsedTime(), 100u);
}

TEST_F(SoundTest, SettersStoreAndReachTheVoice)
{
    WriteWav("Clip", 16000);
    MemorySound sound("Clip", true);
    sound.SetVolume(356);
    // The volume is clamped to 100.
    EXPECT_EQ(sound.GetVolume(), 100u);
    ASSERT_TRUE(sound.Play());
    // Setters applied while playing reach the live voice.
    sound.SetVolume(30);
    sound.SetPan(-40);
    sound.SetPriority(7);
    bv::SoundPlayer& p = *bv::SoundPlayer::m_pSoundPlayer;
    EXPECT_EQ(p.Volume(sound.GetId()), 30u);
    EXPECT_EQ(p.Pan(sound.GetId()), -40);
    EXPECT_EQ(p.Priority(sound.GetId()), 7u);
}

TEST_F(SoundTest, DuckingRampFollowsTheStepAndCapsAtTheMusicLevel)
{
    WriteWav("Loop", 16000);
    struct Case {
        const char* what;
        uint32_t volume;
        uint32_t start;
        bool ducked;
        std::vector<uint32_t> levels;
    } cases[] = {
        {"ducked from 60", 60, 60, true, {55, 50, 45, 45, 45}},
        {"un-ducked from 45", 60, 45, false, {50, 55, 60, 60}},
        {"volume above the music level", 100, 40, false, {45, 50, 55, 60, 60, 60}},
        {"volume below it ends a step above", 52, 40, false, {45, 50, 55, 55}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MemorySound sound("Loop", true);
        sound.SetLoop(true);
        sound.SetVolume(c.volume);
        ASSERT_TRUE(sound.Play());
        // Only the voice's volume is set to the start level; the sound's own volume is left as it
        // was.
        bv::SoundPlayer::m_pSoundPlayer->Volume(sound.GetId(), uint8_t(c.start));
        sound.SetIsDucked(c.ducked);
        for (uint32_t expected : c.levels) {
            sound.Update(33);
            EXPECT_EQ(VoiceVolume(sound), expected);
        }
        // The ramp never changes the stored volume.
        EXPECT_EQ(sound.GetVolume(), c.volume);
    }
}

TEST_F(SoundTest, ACopyIsIdleWithTheSameSettings)
{
    WriteWav("Clip", 16000);
    MemorySound sound("Clip", false);
    sound.SetVolume(70);
    sound.SetPriority(9);
    sound.SetPan(25);
    sound.SetLoop(true);
    sound.SetType(4);
    sound.SetIsDucked(true);
    Recorder r;
    sound.AddListener(&r);
    ASSERT_TRUE(sound.Play());
    // The copy is idle with the same settings and shares the buffer.
    Sound* copy = sound.Copy();
    EXPECT_FALSE(copy->IsPlaying());
    EXPECT_EQ(copy->GetId(), 0u);
    EXPECT_EQ(copy->GetName(), "Clip");
    EXPECT_EQ(copy->GetVolume(), 70u);
    EXPECT_EQ(copy->GetPriority(), 9u);
    EXPECT_EQ(copy->GetPan(), 25);
    EXPECT_TRUE(copy->GetLoop());
    EXPECT_EQ(copy->GetType(), 4u);
    EXPECT_FALSE(copy->GetBind());
    EXPECT_TRUE(copy->GetIsDucked());
    EXPECT_EQ(static_cast<MemorySound*>(copy)->GetBuffer(), sound.GetBuffer());
    EXPECT_EQ(sound.GetBuffer()->GetRefCount(), 3);  // two sounds and the voice
    ASSERT_TRUE(copy->Play());
    EXPECT_EQ(r.types, std::vector<uint32_t>{Sound::kStarted});  // the copy has no listeners
    copy->Stop();
    delete copy;
    sound.Stop();
}

TEST_F(SoundTest, AnUnknownClipGivesNoSamplesAndStartFailed)
{
    MemorySound sound("Nothing", true);
    Recorder r;
    sound.AddListener(&r);
    // No file means no buffer; Play fails and only kStartFailed is announced.
    EXPECT_EQ(sound.GetBuffer(), nullptr);
    EXPECT_FALSE(sound.Play());
    EXPECT_EQ(r.types, std::vector<uint32_t>{Sound::kStartFailed});

    device::ClearDebugLines();
    // A streaming sound logs the missing clip when it is constructed.
    bv::StreamingSound stream("Nothing", true);
    ASSERT_EQ(device::DebugLines().size(), 1u);
    EXPECT_EQ(device::DebugLines()[0], "Failed to find audio: Nothing\n");
    EXPECT_FALSE(stream.Play());
    EXPECT_EQ(stream.GetName(), "Nothing");
}

TEST_F(SoundTest, AStreamingSoundPlaysItsOggAndSaysSo)
{
    CopyClip(std::string(BV_SOURCE_DIR) + "/tests/data/sound/tone_mono.ogg", "Theme.ogg");
    bv::StreamingSound stream("Theme", true);
    device::ClearDebugLines();
    ASSERT_TRUE(stream.Play());
    // Starting the stream logs the clip's name.
    EXPECT_EQ(device::DebugLines(), std::vector<std::string>{"Playing audio file: Theme\n"});
    Frame(400);
    EXPECT_FALSE(stream.IsPlaying());
}

TEST_F(SoundTest, AListenerMayDeleteTheSoundInsideItsAnnouncement)
{
    WriteWav("Clip", 160);
    for (uint32_t type : {Sound::kStopped, Sound::kFinished, Sound::kStartFailed}) {
        SCOPED_TRACE(type);
        Recorder r;
        r.deleteOn = type;
        // "Nothing" has no file, so Play itself raises kStartFailed.
        MemorySound* sound = new MemorySound(type == Sound::kStartFailed ? "Nothing" : "Clip", true);
        sound->AddListener(&r);
        sound->Play();
        if (type == Sound::kStopped)
            sound->Stop();
        else if (type == Sound::kFinished)
            Frame(33);
        EXPECT_EQ(r.types.back(), type);  // deleted by now: AddressSanitizer watches
    }
}

TEST_F(SoundTest, AResidentSoundSharesItsBufferWithEveryLoadOfItsName)
{
    WriteWav("Splash", 100);
    bv::SoundGroup group(1, "");
    MemorySound* resident = group.Load("Splash");
    ASSERT_NE(resident, nullptr);
    MemorySound sound("Splash", true);
    EXPECT_EQ(sound.GetBuffer(), resident->GetBuffer());
    // The resident sound and the new load share one buffer, so its count is 2.
    EXPECT_EQ(resident->GetBuffer()->GetRefCount(), 2);
}

TEST_F(SoundTest, AClipAtAnotherRateIsNamedInTheLog)
{
    // A one-channel clip at 22050 Hz holding three samples; the log line names that rate.
    bvtest::TempDir::WriteFile(Title("Audio/Fast.wav"), bvtest::WavBuilder::Pcm16(1, 22050, {1, 2, 3}));
    device::ClearDebugLines();
    MemorySound sound("Fast", true);
    ASSERT_EQ(device::DebugLines().size(), 1u);
    EXPECT_NE(device::DebugLines()[0].find("22050 Hz"), std::string::npos);
}

// A clip whose .wav was deleted is named once in the log, where the sound
// looks for it and where a resident group does; both then stay without samples.
TEST_F(SoundTest, ADeletedWavIsNamedInOneLine)
{
    WriteWav("Gone", 100);
    // The file is removed right after it is written.
    std::remove(Title("Audio/Gone.wav").c_str());
    const std::vector<std::string> line = {"SOUND: [Gone.wav] not found in the audio folders\n"};

    device::ClearDebugLines();
    MemorySound sound("Gone", true);
    EXPECT_EQ(sound.GetBuffer(), nullptr);
    EXPECT_FALSE(sound.Play());
    EXPECT_EQ(device::DebugLines(), line);

    device::ClearDebugLines();
    bv::SoundGroup group(1, "");
    // The group's load also fails and logs the same single line.
    EXPECT_EQ(group.Load("Gone"), nullptr);
    EXPECT_EQ(device::DebugLines(), line);
}

}  // namespace
