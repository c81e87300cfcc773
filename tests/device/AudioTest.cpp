// The audio stand-in: decoding, mixing (also frame by frame against a plain
// model of the mix), voice limits and its end messages.

#include "device/CAudioMPI.h"
#include "device/DeviceControl.h"
#include "tests/support/DeviceFixture.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>
#include <ogg/ogg.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace Quorvale::Oskil;

// kOnce asks for an end message when the voice plays out. kLoop adds looping, so such a voice
// ends, and is reported, only when it is stopped.
const uint32_t kOnce = kAudioOptionsDoneMsgAfterComplete;
const uint32_t kLoop = kAudioOptionsDoneMsgAfterComplete | kAudioOptionsLooped;

// Fixtures are found under BV_SOURCE_DIR, so the tests can run from any working directory.
std::string Fixture(const char* name)
{
    return std::string(BV_SOURCE_DIR) + "/tests/data/sound/" + name;
}

// Records the ids of end messages and the thread they came on.
class Recorder : public IEventListener {
public:
    // When given the service, Notify also asks whether the reported voice is still playing;
    // without it that check is skipped.
    explicit Recorder(CAudioMPI* audio = nullptr) : audio_(audio) {}
    tEventStatus Notify(const IEventMessage& msg) override
    {
        // A message that is not an audio message has its thread recorded but no id.
        const CAudioEventMessage* m = dynamic_cast<const CAudioEventMessage*>(&msg);
        // The service's lock is free here: calling back must not deadlock.
        const bool stillPlaying = audio_ != nullptr && m != nullptr && audio_->IsAudioPlaying(m->GetAudioID());
        std::lock_guard<std::mutex> g(lock_);
        if (m != nullptr)
            ids_.push_back(m->GetAudioID());
        threads_.push_back(std::this_thread::get_id());
        // Once any message sees its voice still playing, the flag stays set.
        reportedStillPlaying_ = reportedStillPlaying_ || stillPlaying;
        return kEventStatusOK;
    }
    std::vector<tAudioID> Ids()
    {
        std::lock_guard<std::mutex> g(lock_);
        return ids_;
    }
    std::vector<std::thread::id> Threads()
    {
        std::lock_guard<std::mutex> g(lock_);
        return threads_;
    }
    bool ReportedStillPlaying()
    {
        std::lock_guard<std::mutex> g(lock_);
        return reportedStillPlaying_;
    }

private:
    CAudioMPI* audio_;
    std::mutex lock_;
    std::vector<tAudioID> ids_;
    std::vector<std::thread::id> threads_;
    bool reportedStillPlaying_ = false;
};

// A plain model of one voice, which the tests mix by hand and compare with the service's output
// sample for sample.
struct ModelVoice {
    std::vector<int16_t> samples;  ///< interleaved frames
    uint32_t channels;
    uint32_t rate;
    bool loop;
    uint8_t volume;
    int8_t pan;

    // There is one frame per `channels` samples, so 600 stereo samples are 300 frames.
    size_t Frames() const { return samples.size() / channels; }
    // Output frame f plays source frame f * rate / 16000, rounded down, on a
    // 16.16 step; a loop starts over at the end, otherwise the voice stops.
    bool Source(uint64_t f, size_t& frame) const
    {
        // The step is source frames per output frame in 16.16 fixed point, rounded down. At 8000
        // Hz it is (8000 << 16) / 16000 = 32768, half a frame, so output frame 5 reads source
        // frame 2.
        const uint64_t step = (uint64_t(rate) << 16) / device::kAudioRate;
        frame = size_t((f * step) >> 16);
        // Past the end, a voice that does not loop is silent, and a loop wraps with the modulo.
        // With 300 looping frames at 16000 Hz, output frame 305 plays frame 5.
        if (frame >= Frames()) {
            if (!loop)
                return false;
            frame %= Frames();
        }
        return true;
    }
    // Q15: volume, master and the side's pan attenuation, each out of 100; side
    // -1 is left, 1 right.
    int32_t Gain(uint8_t master, int side) const
    {
        // Side -1 gives the pan itself and side 1 gives minus the pan, with negatives clamped to
        // 0. Pan 100 therefore attenuates the left by 100 and the right by 0.
        const int64_t attenuation = std::max(0, -side * int(pan));  // right pans take from the left
        // Volume is capped at 100. The three percentages are multiplied, scaled to 32768 and
        // divided by 1000000: 100 × 100 × 100 gives 32768, unity in Q15, and volume 50 gives
        // 16384.
        return int32_t(int64_t(std::min<int>(volume, 100)) * master * (100 - attenuation) * 32768 / 1000000);
    }
};

// Builds interleaved stereo frames. Each live voice is scaled per side and shifted down by 15
// before the sum, and the sum is clamped to the int16 range.
std::vector<int16_t> ModelMix(const std::vector<ModelVoice>& voices, uint8_t master, size_t frames)
{
    std::vector<int16_t> out(frames * 2);
    for (size_t f = 0; f < frames; ++f) {
        int32_t sum[2] = {0, 0};
        for (const ModelVoice& v : voices) {
            size_t frame;
            if (!v.Source(f, frame))
                continue;
            // Left takes a frame's first channel and right its last, so a mono voice feeds its one
            // sample to both sides.
            const int16_t left = v.samples[frame * v.channels];
            const int16_t right = v.samples[frame * v.channels + v.channels - 1];
            sum[0] += (left * v.Gain(master, -1)) >> 15;
            sum[1] += (right * v.Gain(master, 1)) >> 15;
        }
        for (int side = 0; side < 2; ++side)
            out[f * 2 + side] = int16_t(std::min(std::max(sum[side], -32768), 32767));
    }
    return out;
}

// Counts the voices that still have a source frame at output frame `frames`. A looping voice
// always counts.
size_t StillPlaying(const std::vector<ModelVoice>& voices, size_t frames)
{
    size_t n = 0;
    for (const ModelVoice& v : voices) {
        size_t frame;
        n += v.Source(frames, frame) ? 1 : 0;
    }
    return n;
}

// Odd steps, so the lock-step advances never line up with the mixer's blocks.
void AdvanceInOddSteps(uint32_t totalMs)
{
    // One round of steps is 424 ms, and the last step is cut to what is left. For 700 ms, after
    // 581 ms the 250 ms step shrinks to 119.
    static const uint32_t kSteps[] = {7, 13, 1, 33, 100, 3, 250, 17};
    for (uint32_t done = 0, i = 0; done < totalMs; ++i) {
        const uint32_t ms = std::min(kSteps[i % 8], totalMs - done);
        device::AdvanceAudio(ms);
        done += ms;
    }
}

// One Ogg packet's bytes with its granule position.
struct OggPacket {
    std::string bytes;
    int64_t granule;
};

// The packets of a one-link Ogg stream, in order.
std::vector<OggPacket> OggPackets(const std::string& file)
{
    std::vector<OggPacket> packets;
    ogg_sync_state sync;
    ogg_sync_init(&sync);
    // The whole file goes into the sync layer at once, so pageout sees every page in one pass.
    std::memcpy(ogg_sync_buffer(&sync, long(file.size())), file.data(), file.size());
    ogg_sync_wrote(&sync, long(file.size()));
    ogg_stream_state stream;
    bool started = false;
    ogg_page page;
    while (ogg_sync_pageout(&sync, &page) == 1) {
        // The stream takes the first page's serial number. ogg_stream_pagein refuses pages with
        // another serial, so only the first link's packets are returned.
        if (!started)
            ogg_stream_init(&stream, ogg_page_serialno(&page));
        started = true;
        ogg_stream_pagein(&stream, &page);
        ogg_packet packet;
        while (ogg_stream_packetout(&stream, &packet) == 1)
            packets.push_back({std::string(reinterpret_cast<const char*>(packet.packet), size_t(packet.bytes)),
                               int64_t(packet.granulepos)});
    }
    if (started)
        ogg_stream_clear(&stream);
    ogg_sync_clear(&sync);
    return packets;
}

// A chained Ogg Vorbis file: the packets of one stream as each of `links`
// links, each under a serial number of its own. In link `damaged` (-1: none)
// the first codebook of the setup header has its first code length one off,
// so its lengths no longer make a code: vorbisfile opens the file, and only
// fails when decoding reaches that link. One packet a page: with a link's
// audio on a single page, vorbisfile starts the chain at the next link.
std::string OggChain(const std::vector<OggPacket>& packets, int links, int damaged)
{
    std::string out;
    for (int link = 0; link < links; ++link) {
        ogg_stream_state stream;
        // Serial numbers 100, 101 and so on make each link a logical stream of its own.
        ogg_stream_init(&stream, 100 + link);
        for (size_t i = 0; i < packets.size(); ++i) {
            std::string bytes = packets[i].bytes;
            // Only the damaged link's setup header, packet 2, is altered; every other link carries
            // the packets unchanged.
            if (link == damaged && i == 2)
                bytes[16] = char(bytes[16] ^ 0x04);  // after the ordered and sparse flags
            ogg_packet packet{};
            packet.packet = reinterpret_cast<unsigned char*>(&bytes[0]);
            packet.bytes = long(bytes.size());
            // The first packet begins and the last ends each logical stream, which chaining one
            // stream after another needs.
            packet.b_o_s = i == 0;
            packet.e_o_s = i + 1 == packets.size();
            packet.granulepos = packets[i].granule;
            packet.packetno = int64_t(i);
            ogg_stream_packetin(&stream, &packet);
            ogg_page page;
            // The comment header shares the setup header's page.
            while (i != 1 && ogg_stream_flush(&stream, &page) != 0) {
                out.append(reinterpret_cast<const char*>(page.header), size_t(page.header_len));
                out.append(reinterpret_cast<const char*>(page.body), size_t(page.body_len));
            }
        }
        ogg_stream_clear(&stream);
    }
    return out;
}

// Stops at the first differing sample and names its frame and side, instead of reporting every
// difference after it.
void ExpectSameMix(const std::vector<int16_t>& mix, const std::vector<int16_t>& model)
{
    ASSERT_EQ(mix.size(), model.size());
    for (size_t i = 0; i < mix.size(); ++i)
        ASSERT_EQ(mix[i], model[i]) << "frame " << i / 2 << (i % 2 == 0 ? " left" : " right");
}

class AudioTest : public bvtest::DeviceTest {
protected:
    void SetUp() override
    {
        bvtest::DeviceTest::SetUp();
        // Every test here relies on the lock-step clock, where the mixer runs only inside
        // AdvanceAudio. KeepAudioOutput keeps the mix so that TakeAudioOutput can return it.
        ASSERT_EQ(device::GetAudioClock(), device::AudioClock::LockStep);
        device::KeepAudioOutput(true);
    }

    static tAudioHeader Header(const std::vector<int16_t>& samples)
    {
        // A 16000 Hz header whose size is in bytes, two per sample: 16 samples give 32.
        return tAudioHeader{0, 0, 16000, uint32_t(samples.size() * 2)};
    }

    // Interleaved frames of libvorbisfile's own decoding.
    static std::vector<int16_t> VorbisDecode(const std::string& path, int& channels)
    {
        OggVorbis_File f;
        std::vector<int16_t> out;
        // On a failed open the result is empty and `channels` is left as it was.
        if (ov_fopen(path.c_str(), &f) != 0)
            return out;
        channels = ov_info(&f, -1)->channels;
        char buffer[4096];
        int stream = 0;
        long n;
        // The arguments ask for little-endian, 16-bit, signed samples. A negative return marks a
        // hole and is skipped; zero ends the stream.
        while ((n = ov_read(&f, buffer, sizeof buffer, 0, 2, 1, &stream)) != 0) {
            if (n < 0)
                continue;
            const size_t at = out.size();
            // `n` bytes become n / 2 samples appended after what is already there.
            out.resize(at + size_t(n) / 2);
            std::memcpy(out.data() + at, buffer, size_t(n));
        }
        ov_clear(&f);
        return out;
    }

    CAudioMPI audio_;
};

TEST_F(AudioTest, OggVoiceAtFullVolumeMixesToVorbisfilesOwnDecoding)
{
    for (const char* name : {"tone_stereo.ogg", "tone_mono.ogg"}) {
        SCOPED_TRACE(name);
        int channels = 0;
        const std::vector<int16_t> decoded = VorbisDecode(Fixture(name), channels);
        ASSERT_FALSE(decoded.empty());
        const size_t frames = decoded.size() / channels;

        Recorder done;
        // Taking the output first drops what earlier iterations mixed, so sample 0 is this voice's
        // first frame.
        device::TakeAudioOutput();
        const tAudioID id = audio_.StartAudio(Fixture(name), 100, 1, 0, &done, 0, kOnce);
        ASSERT_NE(id, kNoAudioID);
        // The clip's length in milliseconds plus 20 ms lets the voice finish inside the advance.
        device::AdvanceAudio(uint32_t(frames * 1000 / device::kAudioRate) + 20);
        const std::vector<int16_t> mix = device::TakeAudioOutput();
        ASSERT_GE(mix.size(), frames * 2);
        for (size_t f = 0; f < frames; ++f) {
            const int16_t l = decoded[f * channels];
            const int16_t r = decoded[f * channels + channels - 1];
            ASSERT_EQ(mix[f * 2], l) << "frame " << f;
            ASSERT_EQ(mix[f * 2 + 1], r) << "frame " << f;
        }
        // Only silence follows the clip, so no extra frame was mixed.
        for (size_t i = frames * 2; i < mix.size(); ++i)
            ASSERT_EQ(mix[i], 0);
        EXPECT_EQ(done.Ids(), std::vector<tAudioID>{id});
        EXPECT_FALSE(audio_.IsAudioPlaying(id));
    }
}

TEST_F(AudioTest, MemorySamplesAreReadInPlaceNotCopied)
{
    std::vector<int16_t> samples(160, 1000);
    const tAudioID id = audio_.StartAudio(Header(samples), samples.data(), nullptr, 100, 1, 0, nullptr, 0, kOnce);
    ASSERT_NE(id, kNoAudioID);
    // At 16 frames per millisecond, 5 ms plays 80 frames, which are 160 stereo samples.
    device::AdvanceAudio(5);  // 80 frames
    // The buffer is overwritten between the two advances, and the mix shows -7 from sample 160 on.
    // The voice reads the caller's samples as it plays, so the buffer must outlive the voice.
    std::fill(samples.begin(), samples.end(), int16_t(-7));
    device::AdvanceAudio(5);
    const std::vector<int16_t> mix = device::TakeAudioOutput();
    ASSERT_EQ(mix.size(), 320u);
    EXPECT_EQ(mix[0], 1000);
    EXPECT_EQ(mix[159], 1000);
    EXPECT_EQ(mix[160], -7);
    EXPECT_EQ(mix[319], -7);
}

TEST_F(AudioTest, VolumePanAndMasterScaleAndTheSumSaturates)
{
    // Sixteen samples are 1 ms at 16000 Hz, so each case's 1 ms advance plays the voice out and
    // none is left playing.
    std::vector<int16_t> loud(16, 30000);
    struct Case {
        const char* what;
        uint8_t volume;
        int8_t pan;
        uint8_t master;
        int voices;
        int16_t left, right;
    } cases[] = {
        {"unity", 100, 0, 100, 1, 30000, 30000},
        {"hard right", 100, 100, 100, 1, 0, 30000},
        {"hard left", 100, -100, 100, 1, 30000, 0},
        {"half volume", 50, 0, 100, 1, 15000, 15000},
        {"half master", 100, 0, 50, 1, 15000, 15000},
        {"silent", 0, 0, 100, 1, 0, 0},
        {"above 100 plays as 100", 200, 0, 100, 1, 30000, 30000},
        {"two voices saturate", 100, 0, 100, 2, 32767, 32767},
    };
    // Half volume gives a gain of 16384, and 30000 × 16384 >> 15 = 15000. Two unity voices sum to
    // 60000, which clamps to 32767.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        audio_.SetMasterVolume(c.master);
        for (int i = 0; i < c.voices; ++i)
            audio_.StartAudio(Header(loud), loud.data(), nullptr, c.volume, 1, c.pan, nullptr, 0, 0);
        device::AdvanceAudio(1);
        const std::vector<int16_t> mix = device::TakeAudioOutput();
        ASSERT_EQ(mix.size(), 32u);
        EXPECT_EQ(mix[0], c.left);
        EXPECT_EQ(mix[1], c.right);
        EXPECT_EQ(device::PlayingVoiceCount(), 0u);
    }
    std::vector<int16_t> negative(16, -30000);
    audio_.SetMasterVolume(100);
    audio_.StartAudio(Header(negative), negative.data(), nullptr, 100, 1, 0, nullptr, 0, 0);
    audio_.StartAudio(Header(negative), negative.data(), nullptr, 100, 1, 0, nullptr, 0, 0);
    device::AdvanceAudio(1);
    // Two voices at -30000 sum to -60000, which clamps to -32768.
    EXPECT_EQ(device::TakeAudioOutput()[0], -32768);
}

TEST_F(AudioTest, EndMessagesComeOnTheMixerThreadWithTheLockReleased)
{
    Recorder done(&audio_);
    std::vector<int16_t> samples(32, 1);
    const tAudioID a = audio_.StartAudio(Header(samples), samples.data(), nullptr, 100, 1, 0, &done, 0, kOnce);
    // Each voice is 32 frames, 2 ms. `a` is reported after the second millisecond, while the
    // looping `b` is reported only through StopAudio.
    const tAudioID b = audio_.StartAudio(Header(samples), samples.data(), nullptr, 100, 1, 0, &done, 0, kLoop);
    device::AdvanceAudio(1);
    EXPECT_TRUE(done.Ids().empty());
    device::AdvanceAudio(1);  // a has played its 32 frames
    EXPECT_EQ(done.Ids(), std::vector<tAudioID>{a});
    audio_.StopAudio(b, false);  // posted before StopAudio returns
    EXPECT_EQ(done.Ids(), (std::vector<tAudioID>{a, b}));
    // Every message, StopAudio's included, comes on a thread other than the test's.
    for (std::thread::id t : done.Threads())
        EXPECT_NE(t, std::this_thread::get_id());
    // Every listener call found its voice no longer playing.
    EXPECT_FALSE(done.ReportedStillPlaying());
}

TEST_F(AudioTest, MessagesGoToTheDefaultListenerAndStopWhenItIsReplaced)
{
    Recorder fallback;
    Recorder voiceOwn;
    audio_.SetDefaultListener(&fallback);
    std::vector<int16_t> samples(16, 1);
    const tAudioID a = audio_.StartAudio(Header(samples), samples.data(), nullptr, 100, 1, 0, nullptr, 0, kOnce);
    const tAudioID b = audio_.StartAudio(Header(samples), samples.data(), nullptr, 100, 1, 0, &voiceOwn, 0, kOnce);
    const tAudioID quiet = audio_.StartAudio(Header(samples), samples.data(), nullptr, 100, 1, 0, nullptr, 0, 0);
    // `a` is stopped with its message suppressed, and `quiet` asked for none. So the default
    // listener hears nothing, while `b` goes to its own listener.
    audio_.StopAudio(a, true);  // suppressed
    device::AdvanceAudio(2);
    EXPECT_TRUE(fallback.Ids().empty());
    EXPECT_EQ(voiceOwn.Ids(), std::vector<tAudioID>{b});
    EXPECT_NE(quiet, kNoAudioID);

    const tAudioID c = audio_.StartAudio(Header(samples), samples.data(), nullptr, 100, 1, 0, nullptr, 0, kOnce);
    const tAudioID d = audio_.StartAudio(Header(samples), samples.data(), nullptr, 100, 1, 0, &fallback, 0, kOnce);
    // Once the default listener is replaced, fallback hears of neither voice. That covers `c`,
    // which has no listener, and `d`, which named fallback itself.
    audio_.SetDefaultListener(nullptr);
    device::AdvanceAudio(2);
    EXPECT_TRUE(fallback.Ids().empty()) << "told after being replaced";
    EXPECT_FALSE(audio_.IsAudioPlaying(c));
    EXPECT_FALSE(audio_.IsAudioPlaying(d));
}

TEST_F(AudioTest, AtTheVoiceLimitTheLowestPriorityIsTakenOrTheStartRefused)
{
    Recorder done;
    // With room for two voices, a start below both priorities is refused. A start at priority 10,
    // equal to the lowest, takes that voice's place, and the displaced voice gets its end message.
    device::SetAudioVoiceLimit(2);
    std::vector<int16_t> samples(1600, 1);
    const tAudioID low = audio_.StartAudio(Header(samples), samples.data(), nullptr, 100, 10, 0, &done, 0, kOnce);
    const tAudioID high = audio_.StartAudio(Header(samples), samples.data(), nullptr, 100, 50, 0, &done, 0, kOnce);
    const tAudioID refused = audio_.StartAudio(Header(samples), samples.data(), nullptr, 100, 5, 0, &done, 0, kOnce);
    EXPECT_EQ(refused, kNoAudioID);
    const tAudioID equal = audio_.StartAudio(Header(samples), samples.data(), nullptr, 100, 10, 0, &done, 0, kOnce);
    ASSERT_NE(equal, kNoAudioID);
    EXPECT_EQ(done.Ids(), std::vector<tAudioID>{low});
    EXPECT_TRUE(audio_.IsAudioPlaying(high));
    EXPECT_TRUE(audio_.IsAudioPlaying(equal));
    EXPECT_EQ(device::PlayingVoiceCount(), 2u);
    // Ids follow the order of the starts.
    EXPECT_LT(low, high);
    EXPECT_LT(high, equal);
}

TEST_F(AudioTest, IdsGrowAndAreNotReusedAndUnknownFilesAreRefused)
{
    std::vector<int16_t> samples(16, 1);
    tAudioID last = 0;
    // Every id is larger than the one before, even after that voice was stopped.
    for (int i = 0; i < 5; ++i) {
        const tAudioID id = audio_.StartAudio(Header(samples), samples.data(), nullptr, 100, 1, 0, nullptr, 0, 0);
        EXPECT_GT(id, last);
        last = id;
        audio_.StopAudio(id, false);
    }
    // A missing file and a WAV file are both refused, since only Ogg Vorbis opens. A memory start
    // that also passes a callback is refused too.
    EXPECT_EQ(audio_.StartAudio(Fixture("missing.ogg"), 100, 1, 0, nullptr, 0, kOnce), kNoAudioID);
    EXPECT_EQ(audio_.StartAudio(Fixture("adpcm_mono.wav"), 100, 1, 0, nullptr, 0, kOnce), kNoAudioID);
    EXPECT_EQ(audio_.StartAudio(Header(samples), samples.data(), [](uint32_t, int16_t*, void*) { return 0u; }, 100,
                                1, 0, nullptr, 0, 0),
              kNoAudioID);
}

// The title only sees no voice; the debug output says which file and why.
TEST_F(AudioTest, AClipThatCannotBeOpenedSaysSoInOneDebugLineNamingTheFileTried)
{
    // A relative clip path is resolved under this folder, which does not exist.
    audio_.SetAudioResourcePath("/nonexistent/Audio/");
    struct Case {
        std::string path;
        std::string line;
    } cases[] = {
        {Fixture("missing.ogg"), "AUDIO: " + Fixture("missing.ogg") + ": cannot be opened as Ogg Vorbis\n"},
        {Fixture("adpcm_mono.wav"), "AUDIO: " + Fixture("adpcm_mono.wav") + ": cannot be opened as Ogg Vorbis\n"},
        // A relative path is taken as under the resource path: that is the file named.
        {"Dialogue/Gone.ogg", "AUDIO: /nonexistent/Audio/Dialogue/Gone.ogg: cannot be opened as Ogg Vorbis\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        device::ClearDebugLines();
        EXPECT_EQ(audio_.StartAudio(c.path, 100, 1, 0, nullptr, 0, kOnce), kNoAudioID);
        // Exactly one line, with the exact path that was tried.
        EXPECT_EQ(device::DebugLines(), std::vector<std::string>{c.line});
    }
    device::ClearDebugLines();
    const tAudioID id = audio_.StartAudio(Fixture("tone_mono.ogg"), 100, 1, 0, nullptr, 0, kOnce);
    EXPECT_NE(id, kNoAudioID);
    // A clip that opens writes no debug line.
    EXPECT_TRUE(device::DebugLines().empty());
    audio_.StopAudio(id, true);
}

// Whatever is wrong with a clip, one debug line names it and the fault, however
// often it is started; a clip cut short still plays what it holds.
TEST_F(AudioTest, AClipThatCannotBePlayedIsNamedOnceHoweverOftenItIsStarted)
{
    // The size and the capture pattern at 3693 pin the layout, so each cut below falls where its
    // case says.
    const std::string whole = bvtest::TempDir::ReadFile(Fixture("tone_stereo.ogg"));
    // Pages of tone_stereo.ogg: headers at 0 and 58, the audio page (the
    // stream's last) at 3693, 640 bytes.
    ASSERT_EQ(whole.size(), 4333u);
    ASSERT_EQ(whole.compare(3693, 4, "OggS"), 0);
    std::string garbage(3000, '\0');
    // A seeded generator gives the same garbage on every run.
    std::mt19937 random(7);
    for (char& c : garbage)
        c = char(random());
    const std::string cannotOpen = "cannot be opened as Ogg Vorbis";
    const std::string truncated = "truncated: its Ogg stream does not end";
    const struct {
        const char* what;
        std::string bytes;
        const std::string& fault;
        bool plays;
    } cases[] = {
        {"empty", "", cannotOpen, false},
        {"garbage", garbage, cannotOpen, false},
        {"cut inside the headers", whole.substr(0, 1000), cannotOpen, false},
        {"cut inside the last page", whole.substr(0, 4000), truncated, true},
        {"cut before the last page", whole.substr(0, 3693), truncated, true},
    };
    bvtest::TempDir dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = dir / (std::string(c.what) + ".ogg");
        bvtest::TempDir::WriteFile(path, c.bytes);
        device::ClearDebugLines();
        // Three starts of the same broken clip leave one line.
        for (int attempt = 0; attempt < 3; ++attempt) {
            const tAudioID id = audio_.StartAudio(path, 100, 1, 0, nullptr, 0, kOnce);
            EXPECT_EQ(id != kNoAudioID, c.plays);
            audio_.StopAudio(id, true);
        }
        EXPECT_EQ(device::DebugLines(), std::vector<std::string>{"AUDIO: " + path + ": " + c.fault + "\n"});

        // Mended, it plays without a word; broken again, it is named again.
        bvtest::TempDir::WriteFile(path, whole);
        device::ClearDebugLines();
        const tAudioID id = audio_.StartAudio(path, 100, 1, 0, nullptr, 0, kOnce);
        EXPECT_NE(id, kNoAudioID);
        audio_.StopAudio(id, true);
        EXPECT_TRUE(device::DebugLines().empty());
        bvtest::TempDir::WriteFile(path, c.bytes);
        audio_.StopAudio(audio_.StartAudio(path, 100, 1, 0, nullptr, 0, kOnce), true);
        // After one clean start the broken file is reported again, with a single line.
        EXPECT_EQ(device::DebugLines().size(), 1u);
    }
}

// A clip that opens cleanly but stops decoding partway ends its voice there,
// with its end message, and one debug line names it in the form of the
// refusals at a start: once however often it is started, until a voice plays
// it through.
TEST_F(AudioTest, AClipThatFailsWhileDecodingEndsItsVoiceAndIsNamedOnce)
{
    const std::vector<OggPacket> packets = OggPackets(bvtest::TempDir::ReadFile(Fixture("tone_stereo.ogg")));
    ASSERT_EQ(packets.size(), 15u);
    const std::string& setup = packets[2].bytes;
    // These checks make sure packet 2 is the setup header, with its first codebook where
    // OggChain's edit expects it.
    ASSERT_EQ(setup.compare(1, 6, "vorbis"), 0);
    ASSERT_EQ(setup.compare(8, 3, "BCV"), 0);
    ASSERT_EQ(setup[16] & 3, 0) << "the first codebook is neither ordered nor sparse";
    const struct {
        const char* what;
        int links;
        int damaged;
        size_t framesBefore;  ///< frames played before the failure
    } cases[] = {
        {"at its second link", 2, 1, 4800},
        {"at its start", 1, 0, 0},
    };
    // 500 ms at 16000 Hz is 8000 frames.
    const size_t kFrames = 500 * device::kAudioRate / 1000;
    bvtest::TempDir dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = dir / (std::string(c.what) + ".ogg");
        const std::string damaged = OggChain(packets, c.links, c.damaged);
        const std::string whole = OggChain(packets, c.links, -1);
        bvtest::TempDir::WriteFile(path, whole);
        int channels = 0;
        std::vector<int16_t> model = VorbisDecode(path, channels);
        // Each link decodes to 4800 frames, 300 ms at 16000 Hz.
        ASSERT_EQ(model.size(), size_t(c.links) * 4800 * 2);
        // The expected mix keeps only the frames before the failure and pads with silence to 8000
        // frames.
        model.resize(c.framesBefore * 2);
        model.resize(kFrames * 2, 0);

        bvtest::TempDir::WriteFile(path, damaged);
        device::ClearDebugLines();
        device::TakeAudioOutput();
        Recorder done;
        const tAudioID id = audio_.StartAudio(path, 100, 1, 0, &done, 0, kOnce);
        ASSERT_NE(id, kNoAudioID);
        EXPECT_TRUE(device::DebugLines().empty()) << "it opens cleanly";
        device::AdvanceAudio(100);
        // After 100 ms, 1600 frames have played. The voice is still playing only when more frames
        // than that precede the failure: 4800 for the second link, none for a damaged start.
        EXPECT_EQ(audio_.IsAudioPlaying(id), c.framesBefore > 1600);
        // Together with the first advance this makes the 500 ms of kFrames.
        AdvanceInOddSteps(400);
        EXPECT_FALSE(audio_.IsAudioPlaying(id));
        EXPECT_EQ(done.Ids(), std::vector<tAudioID>{id});
        const std::string line = "AUDIO: " + path + ": cannot be decoded to its end\n";
        EXPECT_EQ(device::DebugLines(), std::vector<std::string>{line});
        ExpectSameMix(device::TakeAudioOutput(), model);

        // Two more failing plays, each run past the failure, must not add a line.
        for (int again = 0; again < 2; ++again) {
            audio_.StartAudio(path, 100, 1, 0, nullptr, 0, kOnce);
            device::AdvanceAudio(500);
        }
        EXPECT_EQ(device::DebugLines().size(), 1u) << "named again";

        // Mended, it plays through without a word; damaged again, it is named again.
        bvtest::TempDir::WriteFile(path, whole);
        device::ClearDebugLines();
        const tAudioID mended = audio_.StartAudio(path, 100, 1, 0, nullptr, 0, kOnce);
        // 700 ms outlasts even two links' 600 ms, so the mended voice has ended.
        device::AdvanceAudio(700);
        EXPECT_FALSE(audio_.IsAudioPlaying(mended));
        EXPECT_TRUE(device::DebugLines().empty());
        bvtest::TempDir::WriteFile(path, damaged);
        audio_.StartAudio(path, 100, 1, 0, nullptr, 0, kOnce);
        device::AdvanceAudio(500);
        EXPECT_EQ(device::DebugLines(), std::vector<std::string>{line});
    }
}

TEST_F(AudioTest, PausedVoicesHoldTheirPlaceAndTheCallLogKeepsEveryCall)
{
    std::vector<int16_t> ramp(64);
    for (size_t i = 0; i < ramp.size(); ++i)
        ramp[i] = int16_t(i + 1);
    // A 64-frame ramp, looped, at volume 80 and pan -20.
    const tAudioID id = audio_.StartAudio(Header(ramp), ramp.data(), nullptr, 80, 7, -20, nullptr, 0x40000000u, kLoop);
    device::AdvanceAudio(1);
    audio_.PauseAudio(id);
    device::AdvanceAudio(1);
    audio_.ResumeAudio(id);
    audio_.SetAudioVolume(id, 100);
    audio_.SetAudioPan(id, 0);
    device::AdvanceAudio(1);
    const std::vector<int16_t> mix = device::TakeAudioOutput();
    ASSERT_EQ(mix.size(), 96u);
    // Each millisecond is 16 frames, 32 samples. The first plays ramp values 1 to 16, and the
    // paused second is silent.
    EXPECT_EQ(mix[32], 0);   // paused
    // The voice resumes at frame 16, value 17, unscaled at volume 100 and pan 0.
    EXPECT_EQ(mix[64], 17);  // resumed where it stopped, at full volume
    // Only two of the three milliseconds played; the paused one does not count.
    EXPECT_EQ(audio_.GetAudioTime(id), 2u);
    EXPECT_EQ(audio_.GetAudioVolume(id), 100);
    audio_.StopAllAudio();

    const std::vector<device::AudioCall> calls = device::AudioCalls();
    // Six calls are recorded: start, pause, resume, set volume, set pan and stop all. The time and
    // volume queries are not among them.
    ASSERT_EQ(calls.size(), 6u);
    EXPECT_EQ(calls[0].kind, device::AudioCall::StartMemory);
    EXPECT_EQ(calls[0].id, id);
    EXPECT_EQ(calls[0].samples, ramp.data());
    // 64 samples at two bytes each.
    EXPECT_EQ(calls[0].byteCount, 128u);
    EXPECT_EQ(calls[0].volume, 80);
    EXPECT_EQ(calls[0].priority, 7);
    EXPECT_EQ(calls[0].pan, -20);
    EXPECT_EQ(calls[0].payload, 0x40000000u);
    EXPECT_EQ(calls[0].flags, kLoop);
    EXPECT_EQ(calls[1].kind, device::AudioCall::Pause);
    EXPECT_EQ(calls[2].kind, device::AudioCall::Resume);
    EXPECT_EQ(calls[3].kind, device::AudioCall::SetVolume);
    EXPECT_EQ(calls[3].volume, 100);
    EXPECT_EQ(calls[4].kind, device::AudioCall::SetPan);
    EXPECT_EQ(calls[5].kind, device::AudioCall::StopAll);
}

// One scripted scene: music, effects, a stop, a pause; its mix and capture.
std::vector<int16_t> ScriptedScene(const std::string& capture)
{
    // A service of its own, so each run starts with no voices and the same ids.
    CAudioMPI audio;
    device::KeepAudioOutput(true);
    device::TakeAudioOutput();
    if (!capture.empty()) {
        EXPECT_TRUE(device::StartAudioCapture(capture));
    }
    std::vector<int16_t> blip(400);
    // A fixed pattern computed from the index, the same on every run.
    for (size_t i = 0; i < blip.size(); ++i)
        blip[i] = int16_t((i * 977) % 20000 - 10000);
    const tAudioHeader header{0, 0, 16000, uint32_t(blip.size() * 2)};
    const tAudioID music = audio.StartAudio(Fixture("tone_stereo.ogg"), 60, 1, 0, nullptr, 0, kLoop);
    for (int frame = 0; frame < 40; ++frame) {
        // A blip starts every seventh frame, six in all, panned from -20 to 15.
        if (frame % 7 == 0)
            audio.StartAudio(header, blip.data(), nullptr, 90, 5, int8_t(frame - 20), nullptr, 0, kOnce);
        if (frame == 15)
            audio.PauseAudio(music);
        if (frame == 22)
            audio.ResumeAudio(music);
        // Alternating 33 and 34 ms makes 40 steps of 1340 ms.
        device::AdvanceAudio(frame % 2 == 0 ? 33 : 34);
    }
    audio.StopAllAudio();
    device::StopAudioCapture();
    return device::TakeAudioOutput();
}

TEST_F(AudioTest, LockStepMixIsByteIdenticalRunToRunAndCaptured)
{
    bvtest::TempDir dir;
    const std::vector<int16_t> first = ScriptedScene(dir / "mix.wav");
    // The allocations change the heap between runs, so identical output shows the mix does not
    // depend on where buffers lie.
    std::vector<std::vector<char>> churn;  // a different heap for the second run
    for (int i = 0; i < 100; ++i)
        churn.emplace_back(size_t(i * 37 + 1));
    const std::vector<int16_t> second = ScriptedScene("");
    // 1340 ms × 16 frames × 2 sides is 42880 samples.
    ASSERT_EQ(first.size(), 40u / 2 * (33 + 34) * 16 * 2);
    EXPECT_EQ(first, second);

    const std::string wav = bvtest::TempDir::ReadFile(dir / "mix.wav");
    // The WAV file holds its 44-byte header and then the mix's samples byte for byte.
    ASSERT_EQ(wav.size(), 44 + first.size() * 2);
    EXPECT_EQ(wav.substr(0, 4), "RIFF");
    EXPECT_EQ(0, std::memcmp(wav.data() + 44, first.data(), first.size() * 2));
}

TEST_F(AudioTest, RealTimeMixGoesToTheHostsReadsNotToLockStepAdvances)
{
    // In real time a mixer thread keeps pace with the steady clock, and the host pulls samples
    // with ReadAudioOutput.
    device::SetAudioClock(device::AudioClock::RealTime);
    std::vector<int16_t> loud(16000, 1234);
    const tAudioID id = audio_.StartAudio(Header(loud), loud.data(), nullptr, 100, 1, 0, nullptr, 0, kLoop);
    device::AdvanceAudio(1000);  // ignored in real time: the mixer keeps its own pace
    EXPECT_TRUE(audio_.IsAudioPlaying(id));
    // The mixer thread catches up with the steady clock; the host reads what
    // it has mixed, silence before that. Only liveness is checked, not pace.
    int16_t frames[2 * 160];
    bool heard = false;
    // Up to 500 reads 10 ms apart give the thread about five seconds to produce the voice's
    // samples.
    for (int attempt = 0; attempt < 500 && !heard; ++attempt) {
        // Each read returns all 160 frames, as silence before the mixer has caught up.
        EXPECT_EQ(device::ReadAudioOutput(frames, 160), 160u);
        for (int16_t s : frames)
            heard = heard || s == 1234;
        if (!heard)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_TRUE(heard);
    audio_.StopAudio(id, false);
}

TEST_F(AudioTest, MemoryVoicesAtAnyRateFollowThePlainModel)
{
    struct Shape {
        uint32_t frames, rate;
        bool loop;
    } shapes[] = {
        {1, 16000, true},    {300, 8000, true},    {1001, 11025, true},  {4099, 16000, true},
        {777, 22050, true},  {2500, 44100, true},  {640, 48000, true},   {333, 65535, true},
        {1, 100, false},     {300, 16000, false},  {1001, 22050, false}, {2048, 8000, false},
        {5000, 44100, false}, {4096, 16000, false}, {97, 12345, false},  {6000, 7999, false},
    };
    // The seed fixes the voices. Volumes run from 20 to 119, so some exceed 100, and pans run from
    // -100 to 100.
    std::mt19937 gen(12);
    std::vector<ModelVoice> voices;
    for (const Shape& s : shapes) {
        ModelVoice v{std::vector<int16_t>(s.frames), 1, s.rate, s.loop, uint8_t(20 + gen() % 100),
                     int8_t(int(gen() % 201) - 100)};
        for (int16_t& x : v.samples)
            x = int16_t(gen());
        voices.push_back(v);
    }
    const uint8_t master = 87;
    audio_.SetMasterVolume(master);
    for (const ModelVoice& v : voices) {
        // The header's rate field is 16 bits, and every rate in the table fits, 65535 included.
        const tAudioHeader header{0, 0, uint16_t(v.rate), uint32_t(v.samples.size() * 2)};
        ASSERT_NE(audio_.StartAudio(header, v.samples.data(), nullptr, v.volume, 1, v.pan, nullptr, 0,
                                    v.loop ? kLoop : kOnce),
                  kNoAudioID);
    }
    AdvanceInOddSteps(700);
    const size_t frames = 700 * device::kAudioRate / 1000;
    ExpectSameMix(device::TakeAudioOutput(), ModelMix(voices, master, frames));
    // After 700 ms, 11200 frames, the count of playing voices must match the model's.
    EXPECT_EQ(device::PlayingVoiceCount(), StillPlaying(voices, frames));
}

TEST_F(AudioTest, OggVoicesAtOtherRatesFollowThePlainModel)
{
    bvtest::TempDir dir;
    struct Clip {
        const char* name;
        uint32_t rate, channels;
        const char* synth;
        bool loop;
        uint8_t volume;
        int8_t pan;
    } clips[] = {
        {"stereo44.ogg", 44100, 2, "synth 0.3 sine 440 sine 660 vol 0.6", false, 90, -30},
        {"mono8.ogg", 8000, 1, "synth 0.35 sine 300-2000 vol 0.7", false, 100, 0},
        // Short loops, so the 500 ms below start each over several times.
        {"stereo22.ogg", 22050, 2, "synth 0.11 sine 200 sine 3000 vol 0.5", true, 70, 45},
        {"mono11.ogg", 11025, 1, "synth 0.07 square 300 vol 0.4", true, 60, -80},
    };
    std::vector<ModelVoice> voices;
    for (const Clip& c : clips) {
        const std::string path = dir / c.name;
        // sox builds each clip from a synth description with no input file. -D turns off dither
        // and -R asks for repeatable output, so the clips come out the same on every run.
        const std::string command = "sox -D -R -n -r " + std::to_string(c.rate) + " -c " +
                                    std::to_string(c.channels) + " '" + path + "' " + c.synth;
        ASSERT_EQ(std::system(command.c_str()), 0) << "sox cannot write " << path;
        int channels = 0;
        // The model holds vorbisfile's decoding of the very file the service plays, so only the
        // resampling and the mix are compared.
        voices.push_back({VorbisDecode(path, channels), c.channels, c.rate, c.loop, c.volume, c.pan});
        ASSERT_EQ(uint32_t(channels), c.channels) << path;
        ASSERT_FALSE(voices.back().samples.empty()) << path;
        ASSERT_NE(audio_.StartAudio(path, c.volume, 1, c.pan, nullptr, 0, c.loop ? kLoop : kOnce), kNoAudioID);
    }
    AdvanceInOddSteps(500);
    // 500 ms at 16000 Hz is 8000 frames.
    const size_t frames = 500 * device::kAudioRate / 1000;
    ExpectSameMix(device::TakeAudioOutput(), ModelMix(voices, 100, frames));
    EXPECT_EQ(device::PlayingVoiceCount(), StillPlaying(voices, frames));
}

}  // namespace
