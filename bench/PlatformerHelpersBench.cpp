// Per-frame work of the platformer helpers, each beside a baseline measured
// in the same run: a flyer's update (five rays through a pool of 64 hulls,
// then its checks) beside the same five pool traces alone; the closest-target
// search over an arena of 75 characters beside the same selection written as
// a float loop over plain arrays; the animation rate from speed beside one
// float division. Allocations made during the timed loops are counted
// (steady frames must make none). Ratios and counts are printed after the run.

#include "bench/BenchRatio.h"
#include "bench/CountingNew.h"
#include "engine/agent/ContextPool.h"
#include "engine/graphics/TileAnimData.h"
#include "engine/physics/CollisionPool.h"
#include "engine/physics/CollisionPoolMap.h"
#include "framework/AnimationHelper.h"
#include "framework/Arena.h"
#include "framework/SightHelper.h"
#include "framework/TargetDetector.h"
#include "framework/WanderFlightHelper.h"
#include "tests/support/AnimFileBuilder.h"
#include "tests/support/GLFixture.h"
#include "tests/support/LevelBuilder.h"
#include "tests/support/PlatformerTestWorld.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestWorldScene.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

using bv::Fixed;
using bv::Vector3;

// The same 75 positions, (i * 97) % 600 by (i * 61) % 200, are used by CastLevelFile and by the
// float loop's arrays, so both closest-target cases search the same layout.
constexpr int kCast = 75;

/// Allocations per timed iteration, by case (the last run of each).
std::map<std::string, double> g_allocations;

/// Counts the allocations of the timed loop it wraps.
struct CountAllocations {
    // Zeroes the shared count and turns counting on, so only allocations made after construction
    // are counted: build it after all setup and warm-up.
    explicit CountAllocations(const char* name) : m_name(name)
    {
        g_news = 0;
        g_counting = true;
    }
    void Done(benchmark::State& state)
    {
        // Counting stops before the map is written, so the map's own node allocation is not
        // charged to the case.
        g_counting = false;
        // Per-iteration average; zero iterations give 0 instead of dividing by zero, and a later
        // run of the same case overwrites the entry.
        g_allocations[m_name] = state.iterations() > 0 ? double(g_news) / double(state.iterations()) : 0.0;
    }
    const char* m_name;
};

/// The display, an animation file and the data of a 20 x 40 character.
struct Stage {
    // One "Idle" sequence of a single 20 x 40 frame with a matching "Collision" rectangle, written
    // as "Hero" in the temporary directory and loaded from there.
    Stage()
    {
        bvtest::AnimFileBuilder b;
        auto& idle = b.AddSequence("Idle");
        idle.AddFrames(1, 20, 40, {255, 0, 0, 255});
        idle.AddRect("Collision", 0, 0, 20, 40);
        b.WriteTo(dir.Path(), "Hero");
        data.reset(new bv::TileAnimData((dir.Path() + "/Hero").c_str(), false, false));
    }
    // Members are destroyed in reverse order, so the loaded data goes before the directory is
    // removed and before the GL context.
    bvtest::GLContext gl;
    bvtest::TempDir dir;
    std::unique_ptr<bv::TileAnimData> data;
};

/// A flyer in the test world with 64 blocks in its "Platform" pool.
struct FlightScene {
    // The initialisers rely on declaration order: world needs scene, and sight and flyer need
    // world.hero.
    explicit FlightScene(Stage& stage) : scene(true), world(scene, stage.data.get()), sight(*world.hero, Fixed(100)),
                                         flyer(*world.hero, nullptr)
    {
        for (int i = 0; i < 64; ++i) {
            // A 16 x 4 grid at a pitch of 22: x runs from 24 to 24 + 15 * 22 = 354 and y from 20
            // to 86, so the hero placed at (190, 60) sits among the blocks.
            const int x = 24 + (i % 16) * 22, y = 20 + (i / 16) * 22;
            world.AddSolid(x, y, x + 4, y + 4);
        }
        world.hero->SetPosition(bv::Vector2(Fixed(190), Fixed(60)));
        // The range of 30 matches the r used for the rays in BM_FlyerRaysAlone.
        flyer.SetupSightDetecting(&sight, Fixed(30));
        flyer.SetBounds(Fixed(0), Fixed(0), Fixed(400), Fixed(240));
    }
    bvtest::TestWorldScene scene;
    bvtest::PlatformerTestWorld world;
    bvfw::SightHelper sight;
    bvfw::WanderFlightHelper flyer;
};

void BM_FlyerUpdate(benchmark::State& state)
{
    Stage stage;
    FlightScene f(stage);
    // Eight updates before counting, so allocations of the first frames are not counted as
    // steady-frame ones.
    for (int i = 0; i < 8; ++i)
        f.flyer.Update(16);
    CountAllocations count("FlyerUpdate");
    for (auto _ : state) {
        f.flyer.Update(16);
        benchmark::DoNotOptimize(f.flyer.GetMoveDirection());
    }
    count.Done(state);
}
BENCHMARK(BM_FlyerUpdate);

void BM_FlyerRaysAlone(benchmark::State& state)
{
    Stage stage;
    FlightScene f(stage);
    const Vector3 at = f.world.hero->GetPosition();
    const Fixed r(30);
    // From the hero's position: 40 along +y, then 30 along -x, +x, -y and +y.
    const Vector3 ends[5] = {at + Vector3(Fixed(), Fixed(40), Fixed()), at - Vector3(r, Fixed(), Fixed()),
                             at + Vector3(r, Fixed(), Fixed()), at - Vector3(Fixed(), r, Fixed()),
                             at + Vector3(Fixed(), r, Fixed())};
    bv::CollisionPool& pool = *f.world.platform;
    for (auto _ : state) {
        Vector3 hit;
        int hits = 0;
        for (const Vector3& end : ends)
            hits += pool.Trace(at, end, hit) != nullptr;
        benchmark::DoNotOptimize(hits);
    }
}
BENCHMARK(BM_FlyerRaysAlone);

std::string CastLevelFile()
{
    bvtest::LevelArena a;
    a.right = 640;
    for (int i = 0; i < kCast; ++i)
        a.agents.push_back(bvtest::LevelAgent("Guard", (i * 97) % 600, (i * 61) % 200));
    // The process id in the name keeps concurrent runs from sharing one file.
    const std::string path = "/tmp/platformer-bench-" + std::to_string(::getpid()) + ".txt";
    FILE* file = std::fopen(path.c_str(), "wb");
    const std::string text = bvtest::make_level({{"Arena", bvtest::arena_body(a)}});
    std::fwrite(text.data(), 1, text.size(), file);
    std::fclose(file);
    return path;
}

void BM_ClosestTarget(benchmark::State& state)
{
    Stage stage;
    bvtest::TestWorldScene scene(true);
    scene.guardData = stage.data.get();
    const std::string file = CastLevelFile();
    if (!scene.LoadLevel(file)) {
        state.SkipWithError("level did not load");
        return;
    }
    // The level file is only needed for loading, so it is removed before timing.
    std::remove(file.c_str());
    scene.InitCurrentArenas();
    // Agent id 0 is the seeker; the float baseline likewise treats index 0 as self.
    auto* seeker = static_cast<bvfw::PlatformerCharacter*>(scene.GetCurrentArena()->GetAgentById(0));
    bvfw::TargetDetector detector(*seeker, Fixed(300), false);
    detector.AddTargetType(bvfw::PlatformerCharacter::typeInfo);
    CountAllocations count("ClosestTarget");
    for (auto _ : state)
        benchmark::DoNotOptimize(detector.GetClosestTarget());
    count.Done(state);
}
BENCHMARK(BM_ClosestTarget);

// The same selection over plain arrays in float: enabled, alive, not self,
// within range, strictly closer.
void BM_ClosestTargetFloat(benchmark::State& state)
{
    std::vector<float> xs(kCast), ys(kCast);
    std::vector<int> health(kCast, 10);
    std::vector<char> enabled(kCast, 1);
    for (int i = 0; i < kCast; ++i) {
        xs[i] = float((i * 97) % 600);
        ys[i] = float((i * 61) % 200);
    }
    for (auto _ : state) {
        int best = -1;
        // Starting above any reachable distance; with the strict comparison a tie keeps the
        // earlier index.
        float bestDistance = 32768.0f;
        for (int i = 0; i < kCast; ++i) {
            if (!enabled[i] || i == 0 || health[i] <= 0)
                continue;
            const float dx = xs[i] - xs[0], dy = ys[i] - ys[0];
            const float d = std::sqrt(dx * dx + dy * dy);
            // Example: agent 1 at (97, 61) against agent 0 at (0, 0) is about 114.8 away, within
            // the range of 300, so it becomes the first best.
            if (d <= 300.0f && d < bestDistance) {
                best = i;
                bestDistance = d;
            }
        }
        benchmark::DoNotOptimize(best);
    }
}
BENCHMARK(BM_ClosestTargetFloat);

void BM_AnimSpeed(benchmark::State& state)
{
    Stage stage;
    bvtest::TestWorldScene scene(true);
    bvtest::TestPlatformer hero(*scene.GetContextPool(), stage.data.get());
    hero.Init();
    // With a speed of 2.5 and a first value of 3 the rate is about 0.833; the float case uses -2.5
    // with fabs to get the same value.
    hero.SetVelocity(bv::Vector2(Fixed(2.5), Fixed()));
    bvfw::AnimationHelper helper(hero);
    for (auto _ : state)
        benchmark::DoNotOptimize(helper.CalculateAnimSpeed(Fixed(3), Fixed(0.5), Fixed()));
}
BENCHMARK(BM_AnimSpeed);

void BM_AnimSpeedFloat(benchmark::State& state)
{
    float v = -2.5f, first = 3.0f, second = 0.5f;
    for (auto _ : state) {
        // Marking v each iteration stops the division from being hoisted out of the loop.
        benchmark::DoNotOptimize(v);
        const float s = std::fabs(v) / first;
        // The fallback to the second value applies only when the rate is 0, which the speed of 2.5
        // never gives.
        benchmark::DoNotOptimize(s > 0.0f ? s : second);
    }
}
BENCHMARK(BM_AnimSpeedFloat);

}  // namespace

int main(int argc, char** argv)
{
    bvbench::TimeReporter reporter(true);
    // The callback runs after all benchmarks, when every case's time is known.
    return bvbench::RunWith(argc, argv, reporter, [&reporter] {
        const struct {
            const char* what;
            const char* work;
            const char* baseline;
        } ratios[] = {{"flyer update / its five rays alone", "BM_FlyerUpdate", "BM_FlyerRaysAlone"},
                      {"closest of 75 / float loop", "BM_ClosestTarget", "BM_ClosestTargetFloat"},
                      {"rate from speed / float division", "BM_AnimSpeed", "BM_AnimSpeedFloat"}};
        std::printf("\nCPU time ratios (same run):\n");
        for (const auto& r : ratios) {
            const double base = reporter.Time(r.baseline);
            // A missing or zero baseline time skips its line rather than printing a division by
            // zero.
            if (base > 0)
                std::printf("  %-36s %7.2f\n", r.what, reporter.Time(r.work) / base);
        }
        std::printf("allocations per steady frame:\n");
        // The map is ordered by name, so ClosestTarget prints before FlyerUpdate.
        for (const auto& a : g_allocations)
            std::printf("  %-36s %7.3f\n", a.first.c_str(), a.second);
    });
}
