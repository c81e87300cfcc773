// Loading a 2 MB resident mesh model (open, one read, the check of every
// record) beside a plain fread of the same file in the same iterations. The
// counters give both rates in MB/s and model ÷ fread (the target is at least
// 0.5). Both read through the page cache: the file is read once before timing.

#include "device/DeviceControl.h"
#include "engine/3d/ModelFile.h"
#include "tests/support/MeshModelBuilder.h"
#include "tests/support/TempDir.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <vector>

namespace {

typedef std::chrono::steady_clock Clock;

void BM_LoadResidentModelBesideFread(benchmark::State& state)
{
    device::TeeDebugOutput(false);
    bvtest::TempDir dir;
    const std::string path = dir / "Big.mmd";
    // 4000 vertices in 120 key frames: 1.9 MB of vertex data plus the records.
    const bvtest::MeshModelBuilder::Bytes bytes = bvtest::MeshModelBuilder::Simple(4000, 120).Build();
    bvtest::TempDir::WriteFile(path, bytes);
    std::vector<unsigned char> buffer(bytes.size());

    double modelSeconds = 0, freadSeconds = 0;
    for (auto _ : state) {
        const Clock::time_point t0 = Clock::now();
        FILE* f = std::fopen(path.c_str(), "rb");
        const size_t got = std::fread(buffer.data(), 1, buffer.size(), f);
        std::fclose(f);
        benchmark::DoNotOptimize(got);
        benchmark::DoNotOptimize(buffer.data());
        const Clock::time_point t1 = Clock::now();
        bv::ModelFile model(path, 0);
        benchmark::DoNotOptimize(model.IsLoaded());
        const Clock::time_point t2 = Clock::now();
        if (!model.IsLoaded() || got != bytes.size())
            state.SkipWithError("the model did not load");
        freadSeconds += std::chrono::duration<double>(t1 - t0).count();
        modelSeconds += std::chrono::duration<double>(t2 - t1).count();
    }
    const double mb = double(bytes.size()) * double(state.iterations()) / 1e6;
    state.counters["model_MBps"] = mb / modelSeconds;
    state.counters["fread_MBps"] = mb / freadSeconds;
    state.counters["model_vs_fread"] = freadSeconds / modelSeconds;
    state.counters["file_MB"] = double(bytes.size()) / 1e6;
}
BENCHMARK(BM_LoadResidentModelBesideFread)->Unit(benchmark::kMicrosecond);

}  // namespace
