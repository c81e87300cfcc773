// Sound costs on this machine. IMA-ADPCM decoding at load beside sox decoding
// the same file in the same run ("vs_sox" > 1: faster than sox; sox's process
// start is included, so the file is long). The audio stand-in's mixer per
// second of audio for 1 to 16 looping voices, beside the same second with no
// voice ("core_pct": percent of one core the mix takes in real time).

#include "device/CAudioMPI.h"
#include "device/DeviceControl.h"
#include "engine/sound/SoundBuffer.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <stdlib.h>
#include <unistd.h>

namespace {

constexpr uint32_t kSeconds = 60;
constexpr uint32_t kSamples = kSeconds * 16000;

// A minute of sox-encoded mono IMA ADPCM, made once.
const std::string& AdpcmFile()
{
    static std::string path;
    if (path.empty()) {
        const char* base = std::getenv("TMPDIR");
        std::string folder = std::string(base != nullptr && base[0] != '\0' ? base : "/tmp") + "/soundbench-XXXXXX";
        if (::mkdtemp(folder.data()) == nullptr)
            std::abort();
        path = folder + "/minute.wav";
        const std::string command = "sox -D -R -r 16000 -c 1 -n -e ima-adpcm '" + path + "' synth " +
                                    std::to_string(kSeconds) + " sine 100-7900 synth square amod 23 vol 0.9";
        if (std::system(command.c_str()) != 0)
            std::abort();
    }
    return path;
}

double g_oursNsPerSample = 0;

void BM_AdpcmDecode(benchmark::State& state)
{
    const std::string& path = AdpcmFile();
    uint64_t samples = 0;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        void* block = nullptr;
        uint32_t bytes = 0, rate = 0;
        uint8_t format = 0;
        bv::SoundBuffer::LoadWavBuffer(path, &block, &bytes, &rate, &format);
        benchmark::DoNotOptimize(block);
        samples += bytes / 2;
        bv::SoundBuffer::ReleaseWavBuffer(block);
    }
    const double ns = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
    g_oursNsPerSample = ns / double(samples);
    state.SetItemsProcessed(int64_t(samples));
}
BENCHMARK(BM_AdpcmDecode)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_AdpcmDecodeSox(benchmark::State& state)
{
    const std::string command = "sox -D '" + AdpcmFile() + "' -t raw -e signed-integer -b 16 /dev/null";
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state)
        if (std::system(command.c_str()) != 0)
            state.SkipWithError("sox failed");
    const double ns = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
    const double soxNsPerSample = ns / double(kSamples) / double(state.iterations());
    state.SetItemsProcessed(int64_t(state.iterations()) * kSamples);
    if (g_oursNsPerSample > 0)
        state.counters["vs_sox"] = soxNsPerSample / g_oursNsPerSample;
}
BENCHMARK(BM_AdpcmDecodeSox)->Unit(benchmark::kMillisecond)->UseRealTime();

double g_emptyMixUs = 0;

// One second of lock-step mix with n looping memory voices (0: the baseline,
// the thread hand-over and a silent second).
void BM_MixOneSecond(benchmark::State& state)
{
    device::Reset(device::ClockMode::Virtual);
    const int voices = int(state.range(0));
    std::vector<int16_t> samples(16000 + 16 * 37);
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = int16_t((i * 2654435761u) >> 17);
    const Quorvale::Oskil::tAudioHeader header{0, 0, 16000, 16000 * 2};
    Quorvale::Oskil::CAudioMPI audio;
    for (int v = 0; v < voices; ++v)
        audio.StartAudio(header, samples.data() + v * 37, nullptr, uint8_t(40 + v * 3), 1, int8_t(v * 12 - 90),
                         nullptr, 0, Quorvale::Oskil::kAudioOptionsLooped);
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state)
        device::AdvanceAudio(1000);
    const double usPerSecond =
        std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count() /
        double(state.iterations());
    // One second of audio mixed in usPerSecond microseconds.
    state.counters["core_pct"] = usPerSecond / 1e4;
    if (voices == 0)
        g_emptyMixUs = usPerSecond;
    else
        state.counters["us_per_voice"] = (usPerSecond - g_emptyMixUs) / voices;
    audio.StopAllAudio();
    device::Reset();
}
BENCHMARK(BM_MixOneSecond)->Arg(0)->Arg(1)->Arg(2)->Arg(4)->Arg(8)->Arg(16)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
