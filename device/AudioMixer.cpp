#include "device/AudioMixer.h"

#include "device/CDebugMPI.h"

#include <ogg/ogg.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <memory>
#include <mutex>
#include <set>
#include <sys/types.h>
#include <thread>
#include <vector>

using Quorvale::Oskil::CAudioEventMessage;
using Quorvale::Oskil::IEventListener;
using Quorvale::Oskil::kAudioCompletedEvent;
using Quorvale::Oskil::kAudioOptionsDoneMsgAfterComplete;
using Quorvale::Oskil::kAudioOptionsLooped;
using Quorvale::Oskil::kNoAudioID;
using Quorvale::Oskil::tAudioHeader;

namespace device {

namespace {

constexpr uint32_t kBlockFrames = 256;
constexpr uint32_t kDecodeFrames = 1024;
constexpr uint32_t kRingFrames = kAudioRate;  // one second kept for the host
constexpr uint32_t kDefaultVoiceLimit = 16;
constexpr size_t kCallLogLimit = 4096;
constexpr auto kRealTimeTick = std::chrono::milliseconds(10);
constexpr uint16_t kAudioDebugModule = 0x0300;

struct OggCloser {
    void operator()(OggVorbis_File* f) const
    {
        ov_clear(f);
        delete f;
    }
};

// One playing voice. Its source is either the caller's samples (read in
// place) or an Ogg file decoded a window at a time into its own buffer.
struct Voice {
    uint32_t id = 0;
    const void* owner = nullptr;
    const IEventListener* listener = nullptr;
    uint32_t payload = 0;
    uint8_t volume = 0;
    uint8_t priority = 0;
    int8_t pan = 0;
    bool loop = false;
    bool doneMessage = false;
    bool paused = false;
    uint64_t mixedFrames = 0;

    const int16_t* window = nullptr;  ///< current source frames
    uint32_t windowFrames = 0;
    uint32_t channels = 1;
    uint32_t step = 1u << 16;  ///< source frames per output frame, 16.16
    uint64_t position = 0;     ///< into the window, 16.16

    std::unique_ptr<OggVorbis_File, OggCloser> ogg;
    std::unique_ptr<int16_t[]> decoded;
    std::string path;            ///< an Ogg voice's file, as its debug line names it
    bool failed = false;         ///< decoding failed: the voice ends
    bool playedThrough = false;  ///< decoding reached the stream's end

    // Moves to the next window; false when the source has ended.
    bool Refill()
    {
        position -= uint64_t(windowFrames) << 16;
        if (!ogg) {
            if (!loop || windowFrames == 0)
                return false;
            return true;  // memory: the same window again from its start
        }
        for (int attempt = 0; attempt < 64; ++attempt) {
            int stream = 0;
            const long bytes = ov_read(ogg.get(), reinterpret_cast<char*>(decoded.get()),
                                       int(kDecodeFrames * channels * 2), 0, 2, 1, &stream);
            if (bytes > 0) {
                windowFrames = uint32_t(bytes) / (2 * channels);
                if (windowFrames != 0)
                    return true;
            } else if (bytes == 0) {
                playedThrough = true;
                if (!loop || ov_pcm_seek(ogg.get(), 0) != 0)
                    return false;
            } else if (bytes != OV_HOLE) {
                // A hole (a damaged page) is played past; any other error ends the voice.
                failed = true;
                return false;
            }
        }
        return false;
    }

    // Moves the position into a window; false when the source has ended.
    bool Ready()
    {
        while ((position >> 16) >= windowFrames) {
            if (!Refill()) {
                windowFrames = 0;
                position = 0;
                return false;
            }
        }
        return true;
    }

    // Adds up to `frames` frames, scaled by the Q15 gains, into the
    // accumulators and steps on; fewer only when the source has ended. Each
    // stretch inside one window is a loop of its own with no per-frame checks.
    uint32_t MixInto(int32_t* __restrict left, int32_t* __restrict right, uint32_t frames, int32_t gl, int32_t gr)
    {
        uint32_t done = 0;
        while (done < frames && Ready()) {
            // Frames whose position still falls inside this window.
            const uint64_t room = (uint64_t(windowFrames) << 16) - position;
            const uint32_t n = uint32_t(std::min<uint64_t>(frames - done, (room + step - 1) / step));
            const int16_t* from = window + (position >> 16) * channels;
            if (step == 1u << 16) {
                if (channels == 1)
                    AddRun<1>(from, left + done, right + done, n, gl, gr);
                else
                    AddRun<2>(from, left + done, right + done, n, gl, gr);
            } else {
                AddStepped(window, position, left + done, right + done, n, gl, gr);
            }
            position += uint64_t(n) * step;
            done += n;
        }
        return done;
    }

    // Consecutive source frames, mono or stereo.
    template <uint32_t kChannels>
    static void AddRun(const int16_t* __restrict from, int32_t* __restrict left, int32_t* __restrict right,
                       uint32_t n, int32_t gl, int32_t gr)
    {
        if (gl < 32768 && gr < 32768) {
            // Gains below 1 fit 16 bits: a 16 x 16-bit product, which vector units do at twice the rate.
            const int16_t l16 = int16_t(gl), r16 = int16_t(gr);
            for (uint32_t i = 0; i < n; ++i) {
                left[i] += (int32_t(from[i * kChannels]) * l16) >> 15;
                right[i] += (int32_t(from[i * kChannels + kChannels - 1]) * r16) >> 15;
            }
            return;
        }
        for (uint32_t i = 0; i < n; ++i) {
            left[i] += (int32_t(from[i * kChannels]) * gl) >> 15;
            right[i] += (int32_t(from[i * kChannels + kChannels - 1]) * gr) >> 15;
        }
    }

    // Another rate: the frame at each 16.16 position, no interpolation.
    void AddStepped(const int16_t* __restrict source, uint64_t at, int32_t* __restrict left,
                    int32_t* __restrict right, uint32_t n, int32_t gl, int32_t gr) const
    {
        const uint32_t last = channels - 1;
        for (uint32_t i = 0; i < n; ++i, at += step) {
            const int16_t* f = source + (at >> 16) * channels;
            left[i] += (int32_t(f[0]) * gl) >> 15;
            right[i] += (int32_t(f[last]) * gr) >> 15;
        }
    }
};

struct Ended {
    uint32_t id;
    const IEventListener* listener;
    uint32_t payload;
};

// Q15 gain of a volume, the master volume and one side's pan attenuation,
// each 0..100; all at 100 (and no attenuation) is exactly 1.
int32_t Gain(uint32_t volume, uint32_t master, int32_t attenuation)
{
    volume = std::min(volume, 100u);
    master = std::min(master, 100u);
    attenuation = std::min(std::max(attenuation, 0), 100);
    return int32_t(int64_t(volume) * master * (100 - attenuation) * 32768 / 1000000);
}

void Put16(FILE* f, uint32_t v)
{
    const uint8_t b[2] = {uint8_t(v), uint8_t(v >> 8)};
    std::fwrite(b, 1, 2, f);
}

void Put32(FILE* f, uint32_t v)
{
    Put16(f, v & 0xFFFF);
    Put16(f, v >> 16);
}

void WriteWavHeader(FILE* f, uint32_t dataBytes)
{
    std::fwrite("RIFF", 1, 4, f);
    Put32(f, 36 + dataBytes);
    std::fwrite("WAVEfmt ", 1, 8, f);
    Put32(f, 16);
    Put16(f, 1);
    Put16(f, 2);
    Put32(f, kAudioRate);
    Put32(f, kAudioRate * 4);
    Put16(f, 4);
    Put16(f, 16);
    std::fwrite("data", 1, 4, f);
    Put32(f, dataBytes);
}

// True when the file's last whole Ogg page ends its stream. vorbisfile opens
// a file cut short without a word and plays what it holds (often nothing), so
// this is the only sign of it. Only the tail is read: a page is at most 65307
// bytes, so the last whole page starts within two of them of the end.
bool EndsItsStream(const std::string& path)
{
    std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "rb"), std::fclose);
    if (!file || fseeko(file.get(), 0, SEEK_END) != 0)
        return false;
    const off_t size = ftello(file.get());
    if (size <= 0)
        return false;
    ogg_sync_state sync;
    ogg_sync_init(&sync);
    bool found = false;
    bool ended = false;
    for (const off_t window : {off_t(16384), off_t(2 * 65536)}) {
        const off_t start = size > window ? size - window : 0;
        const int64_t bytes = size - start;
        char* into = ogg_sync_buffer(&sync, bytes);
        if (into == nullptr || fseeko(file.get(), start, SEEK_SET) != 0 ||
            std::fread(into, 1, size_t(bytes), file.get()) != size_t(bytes))
            break;
        ogg_sync_wrote(&sync, bytes);
        ogg_page page;
        int64_t step;
        // Negative steps skip bytes that start no whole page; 0: the rest is a part page.
        while ((step = ogg_sync_pageseek(&sync, &page)) != 0) {
            if (step > 0) {
                found = true;
                ended = ogg_page_eos(&page) != 0;
            }
        }
        if (found || start == 0)
            break;
        ogg_sync_reset(&sync);
    }
    ogg_sync_clear(&sync);
    return found && ended;
}

std::atomic<AudioMixer*> g_existing{nullptr};

}  // namespace

// Lock order: delivery before lock. The mixer thread holds delivery while it
// posts messages and never holds lock then.
struct AudioMixer::State {
    mutable std::mutex lock;
    std::mutex delivery;
    std::condition_variable wake;
    std::condition_variable serviced;
    std::thread thread;
    std::thread::id threadId;

    // Everything below is guarded by lock.
    bool quit = false;
    AudioClock clock = AudioClock::RealTime;
    std::vector<std::unique_ptr<Voice>> voices;  ///< in start order
    uint32_t voiceLimit = kDefaultVoiceLimit;
    uint32_t nextId = 1;
    uint8_t master = 100;
    bool allPaused = false;
    const IEventListener* defaultListener = nullptr;
    const void* defaultOwner = nullptr;
    std::string resourcePath;
    std::vector<Ended> outbox;
    std::vector<AudioCall> calls;
    /// Clips whose fault was written to the debug output: once each, until
    /// the clip opens cleanly again.
    std::set<std::string> faultsReported;
    /// Clips that failed while decoding, named once each until a voice of
    /// the clip plays it through (it opens cleanly every time).
    std::set<std::string> decodeFaultsReported;
    /// Debug lines from the mixer, written out at the next delivery.
    std::vector<std::string> debugLines;

    uint64_t requested = 0;  ///< service requests made
    uint64_t done = 0;       ///< service requests answered
    uint64_t pendingFrames = 0;
    std::chrono::steady_clock::time_point realStart;
    uint64_t realFramesMixed = 0;

    bool keep = false;
    std::vector<int16_t> kept;
    FILE* capture = nullptr;
    uint32_t captureBytes = 0;
    std::vector<int16_t> ring = std::vector<int16_t>(size_t(kRingFrames) * 2);
    uint32_t ringRead = 0;
    uint32_t ringCount = 0;

    int32_t accLeft[kBlockFrames];
    int32_t accRight[kBlockFrames];
    int16_t block[kBlockFrames * 2];

    // Keeps the newest calls; storage is reserved once, so logging a
    // per-frame volume change allocates nothing.
    void Log(AudioCall& call)
    {
        if (calls.size() == kCallLogLimit)
            calls.erase(calls.begin(), calls.begin() + kCallLogLimit / 2);
        calls.push_back(std::move(call));
    }

    bool OnMixerThread() const { return std::this_thread::get_id() == threadId; }

    Voice* Find(uint32_t id) const
    {
        for (const auto& v : voices)
            if (v->id == id)
                return v.get();
        return nullptr;
    }

    // Removes the voice; its message goes out at the next delivery. Returns
    // the voice after it.
    std::vector<std::unique_ptr<Voice>>::iterator End(std::vector<std::unique_ptr<Voice>>::iterator it, bool message)
    {
        Voice& v = **it;
        if (message && v.doneMessage)
            outbox.push_back({v.id, v.listener, v.payload});
        return voices.erase(it);
    }

    // Asks the mixer thread to deliver what is in the outbox and waits for it
    // (not from the mixer thread itself: it delivers on its next turn).
    void Service(std::unique_lock<std::mutex>& held)
    {
        const uint64_t ticket = ++requested;
        wake.notify_all();
        if (OnMixerThread())
            return;
        serviced.wait(held, [&] { return done >= ticket || quit; });
    }

    // Gives a prepared voice (null: refused before) its slot, id and settings,
    // and logs the start. kNoAudioID when it finds no slot.
    uint32_t Admit(std::unique_ptr<Voice> v, const AudioMixer::Start& start, AudioCall call)
    {
        std::unique_lock<std::mutex> held(lock);
        call.volume = start.volume;
        call.priority = start.priority;
        call.pan = start.pan;
        call.payload = start.payload;
        call.flags = start.flags;
        call.id = kNoAudioID;
        const size_t messagesBefore = outbox.size();
        if (v && MakeRoom(start.priority)) {
            v->id = nextId;
            // Ids grow and skip the two values that mean "no voice".
            nextId = (nextId + 1 >= kNoAudioID) ? 1 : nextId + 1;
            v->owner = start.owner;
            v->listener = start.listener;
            v->payload = start.payload;
            v->volume = start.volume;
            v->priority = start.priority;
            v->pan = start.pan;
            v->loop = (start.flags & kAudioOptionsLooped) != 0;
            v->doneMessage = (start.flags & kAudioOptionsDoneMsgAfterComplete) != 0;
            call.id = v->id;
            voices.push_back(std::move(v));
        }
        const uint32_t id = call.id;
        Log(call);
        if (outbox.size() != messagesBefore)
            Service(held);
        return id;
    }

    // A slot for a new voice: a free one, or the one of the lowest priority
    // (the oldest of equals) when it is not above the new priority.
    bool MakeRoom(uint8_t priority)
    {
        if (voices.size() < voiceLimit)
            return true;
        auto victim = voices.begin();
        for (auto it = voices.begin(); it != voices.end(); ++it)
            if ((*it)->priority < (*victim)->priority)
                victim = it;
        if (victim == voices.end() || (*victim)->priority > priority)
            return false;
        End(victim, true);
        return voices.size() < voiceLimit;
    }

    // At most one block of frames.
    void Sink(const int16_t* frames, uint32_t count)
    {
        if (keep)
            kept.insert(kept.end(), frames, frames + size_t(count) * 2);
        if (capture != nullptr) {
            uint8_t bytes[kBlockFrames * 4];
            for (uint32_t i = 0; i < count * 2; ++i) {
                bytes[i * 2] = uint8_t(uint16_t(frames[i]));
                bytes[i * 2 + 1] = uint8_t(uint16_t(frames[i]) >> 8);
            }
            std::fwrite(bytes, 1, size_t(count) * 4, capture);
            captureBytes += count * 4;
        }
        if (clock == AudioClock::RealTime) {
            // Appended after what is unread; when nobody reads, the oldest go.
            const uint64_t total = uint64_t(ringCount) + count;
            uint32_t at = uint32_t((uint64_t(ringRead) + ringCount) % kRingFrames);
            for (uint32_t done = 0; done < count;) {
                const uint32_t n = std::min(count - done, kRingFrames - at);
                std::memcpy(&ring[size_t(at) * 2], frames + size_t(done) * 2, size_t(n) * 4);
                done += n;
                at = (at + n) % kRingFrames;
            }
            ringCount = uint32_t(std::min<uint64_t>(total, kRingFrames));
            ringRead = (at + kRingFrames - ringCount) % kRingFrames;
        }
    }

    void MixBlock(uint32_t frames)
    {
        std::fill(accLeft, accLeft + frames, 0);
        std::fill(accRight, accRight + frames, 0);
        if (!allPaused) {
            for (auto it = voices.begin(); it != voices.end();) {
                Voice& v = **it;
                if (v.paused) {
                    ++it;
                    continue;
                }
                const int32_t gl = Gain(v.volume, master, v.pan);
                const int32_t gr = Gain(v.volume, master, -int32_t(v.pan));
                const uint32_t f = v.MixInto(accLeft, accRight, frames, gl, gr);
                v.mixedFrames += f;
                // A voice that has just played its last frame ends now, not a block later.
                const bool ended = f < frames || !v.Ready();
                if (v.playedThrough || v.failed)
                    NoteDecoding(v);
                it = ended ? End(it, true) : it + 1;
            }
        }
        for (uint32_t f = 0; f < frames; ++f) {
            block[f * 2] = int16_t(std::min(std::max(accLeft[f], -32768), 32767));
            block[f * 2 + 1] = int16_t(std::min(std::max(accRight[f], -32768), 32767));
        }
        Sink(block, frames);
    }

    // A clip that fails while decoding is named, in the form of the
    // refusals at its start, once until a voice plays it through.
    void NoteDecoding(Voice& v)
    {
        if (v.playedThrough)
            decodeFaultsReported.erase(v.path);
        if (v.failed && decodeFaultsReported.insert(v.path).second)
            debugLines.push_back("AUDIO: " + v.path + ": cannot be decoded to its end\n");
        v.playedThrough = false;
        v.failed = false;
    }

    void Mix(uint64_t frames)
    {
        while (frames > 0) {
            const uint32_t n = uint32_t(std::min<uint64_t>(frames, kBlockFrames));
            MixBlock(n);
            frames -= n;
        }
    }

    // Writes the mixer's lines, then posts the outbox, both with lock
    // released; holds delivery, so a listener being replaced waits.
    void Deliver()
    {
        std::lock_guard<std::mutex> posting(delivery);
        std::vector<Ended> batch;
        std::vector<std::string> written;
        const IEventListener* fallback;
        {
            std::lock_guard<std::mutex> g(lock);
            batch.swap(outbox);
            written.swap(debugLines);
            fallback = defaultListener;
        }
        for (const std::string& line : written)
            Quorvale::Oskil::CDebugMPI(kAudioDebugModule).DebugOut(0, line.c_str());
        for (const Ended& e : batch) {
            const IEventListener* to = e.listener != nullptr ? e.listener : fallback;
            if (to != nullptr && to->HandlesEvent(kAudioCompletedEvent))
                const_cast<IEventListener*>(to)->Notify(CAudioEventMessage(e.id, e.payload));
        }
    }

    void Run()
    {
        std::unique_lock<std::mutex> held(lock);
        while (!quit) {
            auto due = [&] { return quit || pendingFrames > 0 || requested > done; };
            // Lock-step sleeps until asked, or until the clock turns to real time.
            if (clock == AudioClock::LockStep)
                wake.wait(held, [&] { return due() || clock != AudioClock::LockStep; });
            else
                wake.wait_for(held, kRealTimeTick, due);
            if (quit)
                break;
            const uint64_t ticket = requested;
            uint64_t frames = pendingFrames;
            pendingFrames = 0;
            if (clock == AudioClock::RealTime) {
                const auto elapsed = std::chrono::steady_clock::now() - realStart;
                const uint64_t target =
                    uint64_t(std::chrono::duration_cast<std::chrono::microseconds>(elapsed).count()) * kAudioRate /
                    1000000;
                // After a long stall, catch up by at most the ring's length.
                if (target > realFramesMixed + kRingFrames)
                    realFramesMixed = target - kRingFrames;
                frames = target - realFramesMixed;
                realFramesMixed = target;
            }
            Mix(frames);
            held.unlock();
            Deliver();
            held.lock();
            done = std::max(done, ticket);
            serviced.notify_all();
        }
    }

    void CloseCapture()
    {
        if (capture == nullptr)
            return;
        std::fseek(capture, 0, SEEK_SET);
        WriteWavHeader(capture, captureBytes);
        std::fclose(capture);
        capture = nullptr;
        captureBytes = 0;
    }
};

AudioMixer& AudioMixer::Instance()
{
    static AudioMixer mixer;
    return mixer;
}

AudioMixer* AudioMixer::Existing()
{
    return g_existing.load();
}

AudioMixer::AudioMixer() : state_(new State)
{
    State& s = *state_;
    s.clock = GetClockMode() == ClockMode::Virtual ? AudioClock::LockStep : AudioClock::RealTime;
    s.realStart = std::chrono::steady_clock::now();
    s.calls.reserve(kCallLogLimit);
    s.thread = std::thread([this] { state_->Run(); });
    {
        std::lock_guard<std::mutex> g(s.lock);
        s.threadId = s.thread.get_id();
    }
    g_existing.store(this);
}

AudioMixer::~AudioMixer()
{
    g_existing.store(nullptr);
    {
        std::lock_guard<std::mutex> g(state_->lock);
        state_->quit = true;
        state_->CloseCapture();
    }
    state_->wake.notify_all();
    state_->serviced.notify_all();
    state_->thread.join();
    delete state_;
}

uint32_t AudioMixer::StartFile(const std::string& path, const Start& start)
{
    State& s = *state_;
    std::string full = path;
    {
        std::lock_guard<std::mutex> g(s.lock);
        if (!path.empty() && path[0] != '/' && !s.resourcePath.empty())
            full = s.resourcePath + (s.resourcePath.back() == '/' ? "" : "/") + path;
    }
    // Opened and checked here, on the caller's thread, so a bad file is refused at once.
    std::unique_ptr<Voice> v(new Voice);
    std::unique_ptr<OggVorbis_File, OggCloser> ogg(new OggVorbis_File);
    // A refused clip is otherwise silent: the caller only sees no voice. A clip
    // cut short still plays what it holds, but is named too.
    const char* fault = nullptr;
    if (ov_fopen(full.c_str(), ogg.get()) != 0) {
        delete ogg.release();  // ov_fopen cleared it already
        fault = "cannot be opened as Ogg Vorbis";
    } else {
        v->ogg = std::move(ogg);
        const vorbis_info* info = ov_info(v->ogg.get(), -1);
        if (info == nullptr || (info->channels != 1 && info->channels != 2) || info->rate <= 0 ||
            info->rate > 192000) {
            v->ogg.reset();
            fault = "neither mono nor stereo, or at an unusable rate";
        } else {
            v->channels = uint32_t(info->channels);
            v->step = uint32_t((uint64_t(info->rate) << 16) / kAudioRate);
            v->decoded.reset(new int16_t[size_t(kDecodeFrames) * v->channels]);
            v->window = v->decoded.get();
            v->path = full;
            if (!EndsItsStream(full))
                fault = "truncated: its Ogg stream does not end";
        }
    }

    // A clip played again and again is named once, not at every start.
    bool report = false;
    {
        std::lock_guard<std::mutex> g(s.lock);
        if (fault == nullptr)
            s.faultsReported.erase(full);
        else
            report = s.faultsReported.insert(full).second;
    }
    if (report) {
        const std::string line = "AUDIO: " + full + ": " + fault + "\n";
        Quorvale::Oskil::CDebugMPI(kAudioDebugModule).DebugOut(0, line.c_str());
    }

    AudioCall call;
    call.kind = AudioCall::StartFile;
    call.path = path;
    if (!v->ogg)
        v.reset();
    return s.Admit(std::move(v), start, call);
}

uint32_t AudioMixer::StartMemory(const tAudioHeader& header, const void* samples, bool hasFill, const Start& start)
{
    AudioCall call;
    call.kind = AudioCall::StartMemory;
    call.samples = samples;
    call.byteCount = header.dataSize;
    std::unique_ptr<Voice> v;
    if (samples != nullptr && !hasFill && header.type == 0 && header.sampleRate != 0 &&
        (reinterpret_cast<uintptr_t>(samples) & 1) == 0) {
        v.reset(new Voice);
        v->window = static_cast<const int16_t*>(samples);
        v->windowFrames = header.dataSize / 2;
        v->step = uint32_t((uint64_t(header.sampleRate) << 16) / kAudioRate);
    }
    return state_->Admit(std::move(v), start, call);
}

void AudioMixer::Stop(uint32_t id, bool suppressMessage)
{
    State& s = *state_;
    std::unique_lock<std::mutex> held(s.lock);
    AudioCall call;
    call.kind = AudioCall::Stop;
    call.id = id;
    call.flags = suppressMessage ? 1 : 0;
    s.Log(call);
    for (auto it = s.voices.begin(); it != s.voices.end(); ++it) {
        if ((*it)->id == id) {
            s.End(it, !suppressMessage);
            s.Service(held);
            return;
        }
    }
}

void AudioMixer::StopAll()
{
    State& s = *state_;
    std::unique_lock<std::mutex> held(s.lock);
    AudioCall call;
    call.kind = AudioCall::StopAll;
    s.Log(call);
    while (!s.voices.empty())
        s.End(s.voices.begin(), true);
    s.Service(held);
}

void AudioMixer::Pause(uint32_t id, bool pause)
{
    State& s = *state_;
    std::lock_guard<std::mutex> g(s.lock);
    AudioCall call;
    call.kind = pause ? AudioCall::Pause : AudioCall::Resume;
    call.id = id;
    s.Log(call);
    if (Voice* v = s.Find(id))
        v->paused = pause;
}

void AudioMixer::PauseAll(bool pause)
{
    State& s = *state_;
    std::lock_guard<std::mutex> g(s.lock);
    AudioCall call;
    call.kind = pause ? AudioCall::PauseAll : AudioCall::ResumeAll;
    s.Log(call);
    s.allPaused = pause;
}

int32_t AudioMixer::Get(uint32_t id, Field field) const
{
    State& s = *state_;
    std::lock_guard<std::mutex> g(s.lock);
    const Voice* v = s.Find(id);
    if (v == nullptr)
        return 0;
    switch (field) {
    case Field::Volume:
        return v->volume;
    case Field::Pan:
        return v->pan;
    case Field::Priority:
        return v->priority;
    }
    return 0;
}

void AudioMixer::Set(uint32_t id, Field field, int32_t value)
{
    State& s = *state_;
    std::lock_guard<std::mutex> g(s.lock);
    AudioCall call;
    call.id = id;
    call.kind = field == Field::Volume ? AudioCall::SetVolume
                                       : field == Field::Pan ? AudioCall::SetPan : AudioCall::SetPriority;
    call.volume = field == Field::Volume ? uint8_t(value) : 0;
    call.pan = field == Field::Pan ? int8_t(value) : 0;
    call.priority = field == Field::Priority ? uint8_t(value) : 0;
    s.Log(call);
    Voice* v = s.Find(id);
    if (v == nullptr)
        return;
    if (field == Field::Volume)
        v->volume = uint8_t(value);
    else if (field == Field::Pan)
        v->pan = int8_t(value);
    else
        v->priority = uint8_t(value);
}

bool AudioMixer::IsPlaying(uint32_t id) const
{
    std::lock_guard<std::mutex> g(state_->lock);
    return state_->Find(id) != nullptr;
}

bool AudioMixer::IsAnyPlaying() const
{
    std::lock_guard<std::mutex> g(state_->lock);
    return !state_->voices.empty();
}

uint32_t AudioMixer::TimeMs(uint32_t id) const
{
    std::lock_guard<std::mutex> g(state_->lock);
    const Voice* v = state_->Find(id);
    return v == nullptr ? 0 : uint32_t(v->mixedFrames * 1000 / kAudioRate);
}

uint8_t AudioMixer::MasterVolume() const
{
    std::lock_guard<std::mutex> g(state_->lock);
    return state_->master;
}

void AudioMixer::SetMasterVolume(uint8_t volume)
{
    std::lock_guard<std::mutex> g(state_->lock);
    AudioCall call;
    call.kind = AudioCall::SetMasterVolume;
    call.volume = volume;
    state_->Log(call);
    state_->master = volume;
}

void AudioMixer::SetDefaultListener(const IEventListener* listener, const void* owner)
{
    State& s = *state_;
    // The mixer thread already holds delivery while it posts.
    std::unique_lock<std::mutex> posting(s.delivery, std::defer_lock);
    if (!s.OnMixerThread())
        posting.lock();
    std::lock_guard<std::mutex> g(s.lock);
    const IEventListener* old = s.defaultListener;
    s.defaultListener = listener;
    s.defaultOwner = listener != nullptr ? owner : nullptr;
    if (old == nullptr || old == listener)
        return;
    // Nothing more reaches the listener being replaced.
    for (auto& v : s.voices)
        if (v->listener == old)
            v->listener = nullptr;
    for (Ended& e : s.outbox)
        if (e.listener == old)
            e.listener = nullptr;
}

void AudioMixer::ForgetOwner(const void* owner)
{
    State& s = *state_;
    std::unique_lock<std::mutex> posting(s.delivery, std::defer_lock);
    if (!s.OnMixerThread())
        posting.lock();
    std::lock_guard<std::mutex> g(s.lock);
    std::vector<const IEventListener*> gone;
    if (s.defaultOwner == owner && s.defaultListener != nullptr) {
        gone.push_back(s.defaultListener);
        s.defaultListener = nullptr;
        s.defaultOwner = nullptr;
    }
    for (auto& v : s.voices) {
        if (v->owner == owner && v->listener != nullptr) {
            gone.push_back(v->listener);
            v->listener = nullptr;
        }
    }
    for (auto& v : s.voices)
        if (std::find(gone.begin(), gone.end(), v->listener) != gone.end())
            v->listener = nullptr;
    for (Ended& e : s.outbox)
        if (std::find(gone.begin(), gone.end(), e.listener) != gone.end())
            e.listener = nullptr;
}

const IEventListener* AudioMixer::DefaultListener() const
{
    std::lock_guard<std::mutex> g(state_->lock);
    return state_->defaultListener;
}

void AudioMixer::SetResourcePath(const std::string& path)
{
    std::lock_guard<std::mutex> g(state_->lock);
    state_->resourcePath = path;
}

std::string AudioMixer::ResourcePath() const
{
    std::lock_guard<std::mutex> g(state_->lock);
    return state_->resourcePath;
}

void AudioMixer::Reset(AudioClock clock)
{
    State& s = *state_;
    std::unique_lock<std::mutex> posting(s.delivery, std::defer_lock);
    if (!s.OnMixerThread())
        posting.lock();
    std::lock_guard<std::mutex> g(s.lock);
    s.voices.clear();
    s.outbox.clear();
    s.calls.clear();
    s.faultsReported.clear();
    s.decodeFaultsReported.clear();
    s.debugLines.clear();
    s.voiceLimit = kDefaultVoiceLimit;
    s.master = 100;
    s.allPaused = false;
    s.defaultListener = nullptr;
    s.defaultOwner = nullptr;
    s.resourcePath.clear();
    s.pendingFrames = 0;
    s.keep = false;
    s.kept.clear();
    s.CloseCapture();
    s.ringRead = 0;
    s.ringCount = 0;
    s.clock = clock;
    s.realStart = std::chrono::steady_clock::now();
    s.realFramesMixed = 0;
    s.wake.notify_all();
}

void AudioMixer::SetClock(AudioClock clock)
{
    std::lock_guard<std::mutex> g(state_->lock);
    if (state_->clock == clock)
        return;
    state_->clock = clock;
    state_->realStart = std::chrono::steady_clock::now();
    state_->realFramesMixed = 0;
    state_->wake.notify_all();
}

AudioClock AudioMixer::Clock() const
{
    std::lock_guard<std::mutex> g(state_->lock);
    return state_->clock;
}

void AudioMixer::Advance(uint32_t ms)
{
    State& s = *state_;
    std::unique_lock<std::mutex> held(s.lock);
    if (s.clock != AudioClock::LockStep)
        return;
    s.pendingFrames += uint64_t(ms) * kAudioRate / 1000;
    s.Service(held);
}

uint32_t AudioMixer::ReadOutput(int16_t* out, uint32_t frames)
{
    State& s = *state_;
    std::lock_guard<std::mutex> g(s.lock);
    uint32_t i = 0;
    while (i < frames && s.ringCount > 0) {
        const uint32_t n = std::min({frames - i, s.ringCount, kRingFrames - s.ringRead});
        std::memcpy(out + size_t(i) * 2, &s.ring[size_t(s.ringRead) * 2], size_t(n) * 4);
        s.ringRead = (s.ringRead + n) % kRingFrames;
        s.ringCount -= n;
        i += n;
    }
    std::fill(out + size_t(i) * 2, out + size_t(frames) * 2, int16_t(0));
    return frames;
}

void AudioMixer::SetVoiceLimit(uint32_t voices)
{
    std::lock_guard<std::mutex> g(state_->lock);
    state_->voiceLimit = std::max(voices, 1u);
}

uint32_t AudioMixer::VoiceCount() const
{
    std::lock_guard<std::mutex> g(state_->lock);
    return uint32_t(state_->voices.size());
}

void AudioMixer::KeepOutput(bool keep)
{
    std::lock_guard<std::mutex> g(state_->lock);
    state_->keep = keep;
}

std::vector<int16_t> AudioMixer::TakeOutput()
{
    std::lock_guard<std::mutex> g(state_->lock);
    std::vector<int16_t> out;
    out.swap(state_->kept);
    return out;
}

bool AudioMixer::StartCapture(const std::string& path)
{
    std::lock_guard<std::mutex> g(state_->lock);
    state_->CloseCapture();
    state_->capture = std::fopen(path.c_str(), "wb");
    if (state_->capture == nullptr) {
        std::fprintf(stderr, "AUDIO: cannot write the capture %s\n", path.c_str());
        return false;
    }
    WriteWavHeader(state_->capture, 0);
    return true;
}

void AudioMixer::StopCapture()
{
    std::lock_guard<std::mutex> g(state_->lock);
    state_->CloseCapture();
}

std::vector<AudioCall> AudioMixer::Calls() const
{
    std::lock_guard<std::mutex> g(state_->lock);
    return state_->calls;
}

void AudioMixer::ClearCalls()
{
    std::lock_guard<std::mutex> g(state_->lock);
    state_->calls.clear();
}

// --- DeviceControl.h ----------------------------------------------------------

// A process that never used audio gets no mixer thread from a reset (a forked
// child, for one, must not wait for a thread it does not have).
void ResetAudio(ClockMode clock)
{
    if (AudioMixer* mixer = AudioMixer::Existing())
        mixer->Reset(clock == ClockMode::Virtual ? AudioClock::LockStep : AudioClock::RealTime);
}

void SetAudioClock(AudioClock clock) { AudioMixer::Instance().SetClock(clock); }
AudioClock GetAudioClock() { return AudioMixer::Instance().Clock(); }
void AdvanceAudio(uint32_t ms) { AudioMixer::Instance().Advance(ms); }
uint32_t ReadAudioOutput(int16_t* out, uint32_t frames) { return AudioMixer::Instance().ReadOutput(out, frames); }
void SetAudioVoiceLimit(uint32_t voices) { AudioMixer::Instance().SetVoiceLimit(voices); }
uint32_t PlayingVoiceCount() { return AudioMixer::Instance().VoiceCount(); }
void KeepAudioOutput(bool keep) { AudioMixer::Instance().KeepOutput(keep); }
std::vector<int16_t> TakeAudioOutput() { return AudioMixer::Instance().TakeOutput(); }
bool StartAudioCapture(const std::string& path) { return AudioMixer::Instance().StartCapture(path); }
void StopAudioCapture() { AudioMixer::Instance().StopCapture(); }
std::vector<AudioCall> AudioCalls() { return AudioMixer::Instance().Calls(); }
void ClearAudioCalls() { AudioMixer::Instance().ClearCalls(); }

}  // namespace device
