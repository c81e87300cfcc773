// Level loading and arena transitions of a world scene. LoadLevel of a level
// of 1,000 agents (13 arenas of 75 and a global arena of 25, whose agents are
// built at load) beside an fread of the same file; TransitionArenas, which
// loads an arena of 75 agents and unloads another, beside building and
// destroying 75 such agents directly. Ratios are printed after the run.

#include "bench/BenchRatio.h"
#include "tests/support/LevelBuilder.h"
#include "tests/support/TestWorldScene.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

// Arena index spans 320 units from index * 320, with agent i at x left + i. For example, index 2
// with 75 agents covers 640 to 960 and places agents from 640 to 714.
bvtest::LevelArena ArenaOf(int index, int agents)
{
    bvtest::LevelArena a;
    a.left = index * 320;
    a.right = a.left + 320;
    for (int i = 0; i < agents; ++i) {
        bvtest::LevelAgent agent("Probe", a.left + i, 100);
        agent.attributes = {{"id", i}, {"enable", 1}};
        a.agents.push_back(agent);
    }
    a.lists = {{{0, "enable", 1}, {1, "id", 7}}};
    return a;
}

// Writes the arenas in order, then a "Global" element only when global is positive. The pid in the
// /tmp name keeps concurrent runs from sharing a file.
std::string WriteLevel(const char* name, int arenas, int perArena, int global)
{
    std::vector<std::pair<std::string, std::string>> elements;
    for (int i = 0; i < arenas; ++i)
        elements.push_back({"Arena", bvtest::arena_body(ArenaOf(i, perArena))});
    if (global > 0)
        elements.push_back({"Global", bvtest::arena_body(ArenaOf(0, global))});
    const std::string text = bvtest::make_level(elements);
    const std::string path = std::string("/tmp/") + name + "-" + std::to_string(::getpid()) + ".txt";
    FILE* f = std::fopen(path.c_str(), "wb");
    std::fwrite(text.data(), 1, text.size(), f);
    std::fclose(f);
    return path;
}

const std::string& ThousandAgentLevel()
{
    // 13 arenas of 75 plus a global arena of 25 make 1,000 agents.
    static const std::string path = WriteLevel("world-bench-1000", 13, 75, 25);
    return path;
}

const std::string& LongLevel()
{
    // 40 arenas of 75 with no global arena, so many transitions run before the level must be
    // reloaded.
    static const std::string path = WriteLevel("world-bench-long", 40, 75, 0);
    return path;
}

void BM_FreadLevel(benchmark::State& state)
{
    // A 4 MiB buffer; fread reads at most that many bytes of the file.
    std::vector<char> buffer(1 << 22);
    for (auto _ : state) {
        FILE* f = std::fopen(ThousandAgentLevel().c_str(), "rb");
        const size_t n = std::fread(buffer.data(), 1, buffer.size(), f);
        std::fclose(f);
        benchmark::DoNotOptimize(n);
    }
}
BENCHMARK(BM_FreadLevel);

// Each iteration builds a fresh scene. Only LoadLevel is timed, since the unload runs with timing
// paused.
void BM_LoadLevel(benchmark::State& state)
{
    for (auto _ : state) {
        bvtest::TestWorldScene scene;
        if (!scene.LoadLevel(ThousandAgentLevel()))
            state.SkipWithError("level did not load");
        benchmark::DoNotOptimize(scene.GetArenaCount());
        state.PauseTiming();
        scene.UnloadLevel();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LoadLevel);

// Loads once outside the loop. When the last arena has no successor, the level is reloaded from
// arena 0 with timing paused, so each timed iteration is one step forward and one transition.
void BM_TransitionArenas(benchmark::State& state)
{
    bvtest::TestWorldScene scene;
    if (!scene.LoadLevel(LongLevel()))
        state.SkipWithError("level did not load");
    scene.InitCurrentArenas();
    for (auto _ : state) {
        if (scene.GetNextArena() == nullptr) {
            state.PauseTiming();
            scene.UnloadLevel();
            scene.SetCurrentArenaIndex(0);
            (void)scene.LoadLevel(LongLevel());
            scene.InitCurrentArenas();
            state.ResumeTiming();
        }
        scene.GotoNextArena();
        scene.TransitionArenas(scene.view);
    }
    scene.UnloadLevel();
}
BENCHMARK(BM_TransitionArenas);

// The baseline builds 75 agents with the same "id" and "enable" attributes as the level's agents,
// then deinits and deletes them, all inside the timed loop.
void BM_DirectAgents(benchmark::State& state)
{
    bvtest::TestWorldScene scene;
    std::vector<bvtest::ProbeAgent*> agents(75);
    for (auto _ : state) {
        for (int i = 0; i < 75; ++i) {
            agents[i] = new bvtest::ProbeAgent(*scene.GetContextPool());
            agents[i]->HandleAction(bv::HashString("id"), bv::u32(i));
            agents[i]->HandleAction(bv::HashString("enable"), 1);
            agents[i]->Init();
        }
        for (bvtest::ProbeAgent* a : agents) {
            a->Deinit();
            delete a;
        }
    }
}
BENCHMARK(BM_DirectAgents);

}  // namespace

// The callback runs after the benchmarks with the reporter's collected times. Dividing by 1e6
// labels the result in ms, so the times are read as nanoseconds.
int main(int argc, char** argv)
{
    bvbench::TimeReporter reporter;
    return bvbench::RunWith(argc, argv, reporter, [&reporter] {
        const double load = reporter.Time("BM_LoadLevel");
        const double fread = reporter.Time("BM_FreadLevel");
        const double transition = reporter.Time("BM_TransitionArenas");
        const double direct = reporter.Time("BM_DirectAgents");
        std::printf("\nsame run:\n");
        // Each ratio line is printed only when its denominator is positive, which avoids dividing
        // by zero.
        if (fread > 0)
            std::printf("  LoadLevel (1,000 agents) / fread of the file   %8.1f  (LoadLevel %.2f ms, target < 50 ms)\n",
                        load / fread, load / 1e6);
        if (direct > 0)
            std::printf("  TransitionArenas (75 agents) / 75 agents direct %8.2f\n", transition / direct);
        // Calling the accessors here writes a level file that no benchmark has touched yet, and
        // then removes it.
        std::remove(ThousandAgentLevel().c_str());
        std::remove(LongLevel().c_str());
    });
}
