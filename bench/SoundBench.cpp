// Sound costs on this machine, each beside its baseline in the same run.
// Every figure is the best of many rounds: other work on a shared machine
// only ever adds time, so the minimum is the least disturbed measure.
//
// IMA-ADPCM decoding at load against sox decoding the same minute-long file
// as a process of its own. Each round runs our decode, sox on a one-block
// file (its start-up: exec, linking, format setup) and sox on the minute;
// sox's decoding is the minute less the start-up. CPU time: ours this
// thread's, sox's its own (the waited child's).
//
// The audio stand-in's mixer per second of audio for 1 to 16 looping voices
// (16 kHz mono into 16 kHz stereo, each with its own volume and pan). Each
// round mixes one second with the voices playing and one with them paused
// (the hand-over to the mixer thread, a silent second); the difference is
// the voices' cost. Beside it, in the same round, a plain reference loop
// doing the same arithmetic. The common mixing library, SDL2_mixer, mixes the
// same voices through its own callback on SDL's disk driver (writing to
// /dev/null, no pacing), its cost taken the same way: voices playing less
// voices paused, in its audio thread's CPU time per callback.
//
// The targets print at the end as ratios.

#include "device/CAudioMPI.h"
#include "device/DeviceControl.h"
#include "engine/sound/SoundBuffer.h"
#include "tests/support/WavBuilder.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include <dlfcn.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

extern char** environ;

namespace {

constexpr uint32_t kRate = 16000;
constexpr uint32_t kSeconds = 60;
constexpr uint32_t kBlockFrames = 505;  // sox's mono block for this rate

double CpuSeconds(clockid_t clock)
{
    timespec t;
    clock_gettime(clock, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

double ChildrenCpuSeconds()
{
    rusage u;
    getrusage(RUSAGE_CHILDREN, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) * 1e-6;
}

// --- ADPCM decode --------------------------------------------------------------

struct AdpcmFiles {
    std::string folder;
    std::string minute;  ///< kSeconds of sox-encoded mono IMA ADPCM
    std::string block;   ///< one block of the same
};

const AdpcmFiles& Files()
{
    static AdpcmFiles files;
    if (files.folder.empty()) {
        const char* base = std::getenv("TMPDIR");
        files.folder = std::string(base != nullptr && base[0] != '\0' ? base : "/tmp") + "/soundbench-XXXXXX";
        if (::mkdtemp(files.folder.data()) == nullptr)
            std::abort();
        files.minute = files.folder + "/minute.wav";
        files.block = files.folder + "/block.wav";
        for (const auto& f : {std::make_pair(files.minute, std::to_string(kSeconds * kRate) + "s"),
                              std::make_pair(files.block, std::to_string(kBlockFrames) + "s")}) {
            const std::string command = "sox -D -R -r 16000 -c 1 -n -e ima-adpcm '" + f.first + "' synth " +
                                        f.second + " sine 100-7900 synth " + f.second +
                                        " square amod 23 vol 0.9";
            if (std::system(command.c_str()) != 0)
                std::abort();
        }
        std::atexit([] {
            std::remove(Files().minute.c_str());
            std::remove(Files().block.c_str());
            ::rmdir(Files().folder.c_str());
        });
    }
    return files;
}

// Runs sox decoding the file to nothing; false when it failed.
bool SoxDecode(const std::string& path)
{
    const char* argv[] = {"sox", "-D", path.c_str(), "-t", "raw", "-e", "signed-integer", "-b", "16", "/dev/null",
                          nullptr};
    pid_t pid;
    if (posix_spawnp(&pid, "sox", nullptr, nullptr, const_cast<char* const*>(argv), environ) != 0)
        return false;
    int status = 0;
    return waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

double g_decodeVsSox = 0;

void BM_AdpcmDecodeVsSox(benchmark::State& state)
{
    const AdpcmFiles& files = Files();
    double ours = 1e9, soxStart = 1e9, soxMinute = 1e9;
    uint64_t samples = 0;
    for (auto _ : state) {
        double t = CpuSeconds(CLOCK_THREAD_CPUTIME_ID);
        void* block = nullptr;
        uint32_t bytes = 0, rate = 0;
        uint8_t format = 0;
        bv::SoundBuffer::LoadWavBuffer(files.minute, &block, &bytes, &rate, &format);
        benchmark::DoNotOptimize(block);
        bv::SoundBuffer::ReleaseWavBuffer(block);
        ours = std::min(ours, CpuSeconds(CLOCK_THREAD_CPUTIME_ID) - t);
        samples = bytes / 2;

        t = ChildrenCpuSeconds();
        if (!SoxDecode(files.block))
            state.SkipWithError("sox failed");
        const double afterStart = ChildrenCpuSeconds();
        soxStart = std::min(soxStart, afterStart - t);
        if (!SoxDecode(files.minute))
            state.SkipWithError("sox failed");
        soxMinute = std::min(soxMinute, ChildrenCpuSeconds() - afterStart);
    }
    // This reader keeps no sample for a block's header predictor; sox does.
    const double oursNs = ours / double(samples) * 1e9;
    const double soxNs = (soxMinute - soxStart) / double(kSeconds * kRate - kBlockFrames) * 1e9;
    state.counters["ours_Msps"] = 1e3 / oursNs;
    state.counters["sox_Msps"] = 1e3 / soxNs;
    state.counters["sox_start_ms"] = soxStart * 1e3;
    state.counters["vs_sox"] = g_decodeVsSox = soxNs / oursNs;
}
BENCHMARK(BM_AdpcmDecodeVsSox)->Unit(benchmark::kMillisecond)->Iterations(30);

// --- Mixing ---------------------------------------------------------------------

constexpr int kMaxVoices = 16;
constexpr uint32_t kMixBlock = 256;

// The voices every mixer plays: a second of noise each, its own offset into
// one table, volume and pan.
struct Voices {
    std::vector<int16_t> samples = std::vector<int16_t>(kRate + kMaxVoices * 37);
    Voices()
    {
        for (size_t i = 0; i < samples.size(); ++i)
            samples[i] = int16_t((i * 2654435761u) >> 17);
    }
    const int16_t* Source(int v) const { return samples.data() + v * 37; }
    static uint8_t Volume(int v) { return uint8_t(40 + v * 3); }
    static int8_t Pan(int v) { return int8_t(v * 12 - 90); }
    // Q15 gain of one side at full master volume, as the stand-in computes it.
    static int32_t Gain(int v, int side)
    {
        const int32_t attenuation = std::max(0, -side * Pan(v));  // right pans take from the left
        return int32_t(int64_t(Volume(v)) * 100 * (100 - attenuation) * 32768 / 1000000);
    }
};

const Voices& TheVoices()
{
    static Voices voices;
    return voices;
}

// The plain loop: a block at a time, every voice added with its two gains,
// then saturated into interleaved 16-bit frames.
void ReferenceMix(int voices, int16_t* out)
{
    const Voices& all = TheVoices();
    int32_t gl[kMaxVoices], gr[kMaxVoices];
    for (int v = 0; v < voices; ++v) {
        gl[v] = Voices::Gain(v, -1);
        gr[v] = Voices::Gain(v, 1);
    }
    int32_t left[kMixBlock], right[kMixBlock];
    for (uint32_t at = 0; at < kRate; at += kMixBlock) {
        const uint32_t n = std::min(kMixBlock, kRate - at);
        std::fill(left, left + n, 0);
        std::fill(right, right + n, 0);
        for (int v = 0; v < voices; ++v) {
            const int16_t* s = all.Source(v) + at;
            for (uint32_t i = 0; i < n; ++i) {
                left[i] += (s[i] * gl[v]) >> 15;
                right[i] += (s[i] * gr[v]) >> 15;
            }
        }
        for (uint32_t i = 0; i < n; ++i) {
            out[(at + i) * 2] = int16_t(std::min(std::max(left[i], -32768), 32767));
            out[(at + i) * 2 + 1] = int16_t(std::min(std::max(right[i], -32768), 32767));
        }
    }
}

double g_oursUsPerVoice[kMaxVoices + 1];

double WallSeconds()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void BM_Mix(benchmark::State& state)
{
    device::Reset(device::ClockMode::Virtual);
    const int voices = int(state.range(0));
    const Voices& all = TheVoices();
    const Quorvale::Oskil::tAudioHeader header{0, 0, kRate, kRate * 2};
    Quorvale::Oskil::CAudioMPI audio;
    for (int v = 0; v < voices; ++v)
        audio.StartAudio(header, all.Source(v), nullptr, Voices::Volume(v), 1, Voices::Pan(v), nullptr, 0,
                         Quorvale::Oskil::kAudioOptionsLooped);
    std::vector<int16_t> reference(kRate * 2);
    // Wall time: the mix runs on the mixer thread while this one waits.
    double playing = 1e9, paused = 1e9, plain = 1e9, plainSilent = 1e9;
    for (auto _ : state) {
        audio.ResumeAllAudio();
        double t = WallSeconds();
        device::AdvanceAudio(1000);
        playing = std::min(playing, WallSeconds() - t);
        audio.PauseAllAudio();
        t = WallSeconds();
        device::AdvanceAudio(1000);
        paused = std::min(paused, WallSeconds() - t);

        t = WallSeconds();
        ReferenceMix(voices, reference.data());
        benchmark::DoNotOptimize(reference.data());
        plain = std::min(plain, WallSeconds() - t);
        t = WallSeconds();
        ReferenceMix(0, reference.data());
        benchmark::DoNotOptimize(reference.data());
        plainSilent = std::min(plainSilent, WallSeconds() - t);
    }
    const double oursUs = (playing - paused) * 1e6;
    const double plainUs = (plain - plainSilent) * 1e6;
    state.counters["us_per_voice"] = g_oursUsPerVoice[voices] = oursUs / voices;
    state.counters["plain_us_per_voice"] = plainUs / voices;
    state.counters["vs_plain"] = oursUs / plainUs;
    state.counters["paused_us"] = paused * 1e6;
    audio.StopAllAudio();
    device::Reset();
}
BENCHMARK(BM_Mix)->Arg(1)->Arg(2)->Arg(4)->Arg(8)->Arg(16)->Unit(benchmark::kMillisecond)->Iterations(400);

// SDL2_mixer, loaded at run time so the project links nothing of it.
#define BV_MIX_FUNCTIONS(X)                                                                                        \
    X(SDL_RWFromConstMem)                                                                                          \
    X(SDL_GetError)                                                                                                \
    X(SDL_InitSubSystem)                                                                                           \
    X(SDL_QuitSubSystem)                                                                                           \
    X(Mix_OpenAudio)                                                                                               \
    X(Mix_CloseAudio)                                                                                              \
    X(Mix_QuerySpec)                                                                                               \
    X(Mix_AllocateChannels)                                                                                        \
    X(Mix_LoadWAV_RW)                                                                                              \
    X(Mix_FreeChunk)                                                                                               \
    X(Mix_PlayChannel)                                                                                             \
    X(Mix_Volume)                                                                                                  \
    X(Mix_SetPanning)                                                                                              \
    X(Mix_Pause)                                                                                                   \
    X(Mix_Resume)                                                                                                  \
    X(Mix_HaltChannel)                                                                                             \
    X(Mix_SetPostMix)

struct MixerLibrary {
#define BV_MIX_DECLARE(name) decltype(&::name) name = nullptr;
    BV_MIX_FUNCTIONS(BV_MIX_DECLARE)
#undef BV_MIX_DECLARE

    bool Load()
    {
        void* handle = dlopen("libSDL2_mixer-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
        if (handle == nullptr)
            return false;
        bool all = true;
#define BV_MIX_BIND(name)                                                                                          \
    name = reinterpret_cast<decltype(&::name)>(dlsym(handle, #name));                                              \
    all = all && name != nullptr;
        BV_MIX_FUNCTIONS(BV_MIX_BIND)
#undef BV_MIX_BIND
        return all;
    }
};

// Filled on SDL's audio thread after each callback: that thread's CPU time
// from one callback to the next (the driver's write and the mix), the least
// of them kept apart for rounds with the voices playing and paused. The first
// two callbacks of a round may have mixed under the round before.
struct Tally {
    std::atomic<uint32_t> round{0};  ///< odd: playing
    std::atomic<uint32_t> counted{0};
    uint32_t seenRound = 0;
    uint32_t skip = 0;
    double lastCpu = -1;
    double least[2] = {1e9, 1e9};
    int frames = 0;
};
Tally g_tally;

void SDLCALL CountMix(void*, Uint8*, int bytes)
{
    const double now = CpuSeconds(CLOCK_THREAD_CPUTIME_ID);
    const uint32_t round = g_tally.round.load();
    if (round != g_tally.seenRound) {
        g_tally.seenRound = round;
        g_tally.skip = 2;
    }
    if (g_tally.skip > 0) {
        --g_tally.skip;
    } else if (g_tally.lastCpu >= 0) {
        double& least = g_tally.least[round & 1];
        least = std::min(least, now - g_tally.lastCpu);
        g_tally.frames = bytes / 4;
        g_tally.counted.fetch_add(1);
    }
    g_tally.lastCpu = now;
}

double g_libraryUs16[2] = {0, 0};  ///< without, with pan

void BM_MixLibrary(benchmark::State& state)
{
    static MixerLibrary lib;
    static const bool loaded = lib.Load();
    if (!loaded) {
        state.SkipWithError("SDL2_mixer is not installed (libsdl2-mixer-dev)");
        return;
    }
    const int voices = int(state.range(0));
    const bool pan = state.range(1) != 0;
    ::setenv("SDL_AUDIODRIVER", "disk", 1);
    ::setenv("SDL_DISKAUDIOFILE", "/dev/null", 1);
    ::setenv("SDL_DISKAUDIODELAY", "0", 1);
    if (lib.SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 || lib.Mix_OpenAudio(int(kRate), AUDIO_S16SYS, 2, 4096) != 0) {
        state.SkipWithError(lib.SDL_GetError());
        return;
    }
    int rate = 0, channels = 0;
    Uint16 format = 0;
    lib.Mix_QuerySpec(&rate, &format, &channels);
    if (rate != int(kRate) || format != AUDIO_S16SYS || channels != 2)
        state.SkipWithError("SDL2_mixer opened another format");
    lib.Mix_AllocateChannels(kMaxVoices);
    const Voices& all = TheVoices();
    std::vector<Mix_Chunk*> chunks;
    for (int v = 0; v < voices; ++v) {
        // The library converts the mono file to its output format at load.
        const std::vector<int16_t> one(all.Source(v), all.Source(v) + kRate);
        const bvtest::WavBuilder::Bytes wav = bvtest::WavBuilder::Pcm16(1, kRate, one);
        Mix_Chunk* chunk = lib.Mix_LoadWAV_RW(lib.SDL_RWFromConstMem(wav.data(), int(wav.size())), 1);
        if (chunk == nullptr) {
            state.SkipWithError(lib.SDL_GetError());
            break;
        }
        chunks.push_back(chunk);
        lib.Mix_Volume(v, Voices::Volume(v) * MIX_MAX_VOLUME / 100);
        // The same attenuation per side, on the library's 0..255 scale.
        if (pan)
                lib.Mix_SetPanning(v, Uint8(255 * (100 - std::max(0, int(Voices::Pan(v)))) / 100),
                               Uint8(255 * (100 - std::max(0, -int(Voices::Pan(v)))) / 100));
        lib.Mix_PlayChannel(v, chunk, -1);
    }
    g_tally.lastCpu = -1;
    g_tally.least[0] = g_tally.least[1] = 1e9;
    lib.Mix_SetPostMix(CountMix, nullptr);
    auto run = [&](bool playing) {
        g_tally.round.store(((g_tally.round.load() + 2) & ~1u) | (playing ? 1u : 0u));
        if (playing)
            lib.Mix_Resume(-1);
        else
            lib.Mix_Pause(-1);
        // About a second of audio a round.
        const uint32_t until = g_tally.counted.load() + 4;
        while (g_tally.counted.load() < until)
            std::this_thread::sleep_for(std::chrono::microseconds(200));
    };
    for (auto _ : state) {
        run(true);
        run(false);
    }
    // Takes the audio lock: no callback runs after it.
    lib.Mix_SetPostMix(nullptr, nullptr);
    const double playingUs = g_tally.least[1] / double(g_tally.frames) * kRate * 1e6;
    const double pausedUs = g_tally.least[0] / double(g_tally.frames) * kRate * 1e6;
    lib.Mix_HaltChannel(-1);
    for (Mix_Chunk* c : chunks)
        lib.Mix_FreeChunk(c);
    lib.Mix_CloseAudio();
    lib.SDL_QuitSubSystem(SDL_INIT_AUDIO);

    const double us = playingUs - pausedUs;
    state.counters["us_per_voice"] = us / voices;
    state.counters["paused_us"] = pausedUs;
    if (g_oursUsPerVoice[voices] > 0)
        state.counters["ours_vs_library"] = g_oursUsPerVoice[voices] * voices / us;
    if (voices == kMaxVoices)
        g_libraryUs16[pan ? 1 : 0] = us;
}
// Second argument 1: each voice panned through the library's panning effect
// as ours are; 0: volume only, the library's cheapest path.
BENCHMARK(BM_MixLibrary)
    ->ArgsProduct({{1, 4, 16}, {0, 1}})
    ->ArgNames({"voices", "pan"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::printf("\nsound targets (same run):\n");
    if (g_decodeVsSox > 0)
        std::printf("  ADPCM decode rate / sox's rate            %6.2f  (at least 2)\n", g_decodeVsSox);
    if (g_oursUsPerVoice[kMaxVoices] > 0) {
        std::printf("  mixer us per voice per second, 16 voices  %6.2f  (at most 15)\n", g_oursUsPerVoice[kMaxVoices]);
        if (g_libraryUs16[0] > 0)
            std::printf("  mixer cost / SDL2_mixer's, 16 voices      %6.3f  (at most 0.25; volume only there)\n",
                        g_oursUsPerVoice[kMaxVoices] * kMaxVoices / g_libraryUs16[0]);
        if (g_libraryUs16[1] > 0)
            std::printf("  mixer cost / SDL2_mixer's, 16 voices      %6.3f  (with its panning effect)\n",
                        g_oursUsPerVoice[kMaxVoices] * kMaxVoices / g_libraryUs16[1]);
    }
    return 0;
}
