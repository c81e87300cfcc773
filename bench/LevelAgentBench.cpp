// One frame of a world's level agents: an arena of 60 volumes (pool 3) over
// 4 widgets (pool 1, notified of every touch) and 20 repeating timer agents,
// updated through the agent engine and stepped through physics. Baseline in
// the same run: the same particles and hulls added to an engine directly,
// with a plain notifier function, and 20 bare bv::Timers. The ratio is the
// cost the agents add to the frame.

#include "bench/BenchRatio.h"
#include "engine/foundation/Timer.h"
#include "engine/physics/CollisionInfo.h"
#include "engine/physics/CollisionNotifier.h"
#include "engine/physics/CollisionPool.h"
#include "engine/physics/CollisionPoolMap.h"
#include "engine/physics/PhysicsEngine.h"
#include "engine/physics/RectangleHull.h"
#include "framework/Arena.h"
#include "framework/TimerAgent.h"
#include "framework/Widget.h"
#include "tests/support/LevelAgentScene.h"
#include "tests/support/LevelBuilder.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

constexpr int kVolumes = 60;
constexpr int kWidgets = 4;
constexpr int kTimers = 20;
constexpr bv::u32 kFrameMs = 33;

// Counts timer fires, touch notifications and listener events in both frame benchmarks. It is
// zeroed after setup, so only timed frames count.
int g_calls = 0;

void Count(void*, bv::u32)
{
    ++g_calls;
}

void CountTouch(void*, const bv::CollisionInfo&)
{
    ++g_calls;
}

// Counts the events the widgets send to their listeners, standing in for the raw frame's notifier
// function.
class Touches : public bv::EventListener<bvfw::Widget> {
public:
    void OnEventOccurred(bvfw::Widget*, const bv::EventData*) override { ++g_calls; }
};

bv::Vector3 VolumeAt(int i)
{
    // Volumes 10 apart along x, with y cycling through 50, 54 and 58. For example i = 4 gives (40,
    // 54, 0), the same spot WriteLevel gives volume 4.
    return bv::Vector3(bv::Fixed(10 * i), bv::Fixed(50 + (i % 3) * 4), bv::Fixed());
}

bv::Vector3 WidgetAt(int i)
{
    // Widgets 150 apart from x = 60, giving 60, 210, 360 and 510 for the four.
    return bv::Vector3(bv::Fixed(150 * i + 60), bv::Fixed(50), bv::Fixed());
}

std::string WriteLevel()
{
    // The arena's right edge at 640 takes in the volumes up to x = 590 and the widgets up to 510.
    bvtest::LevelArena a;
    a.right = 640;
    for (int i = 0; i < kVolumes; ++i) {
        bvtest::LevelAgent volume("Volume", 10 * i, 50 + (i % 3) * 4);
        volume.attributes = {{"width", 8}, {"height", 8}, {"pool", 3}, {"fixed", 1}};
        a.agents.push_back(volume);
    }
    // The process id in the name keeps concurrent runs from writing the same file. The caller
    // deletes it once the level is loaded.
    const std::string path = "/tmp/level-agent-bench-" + std::to_string(::getpid()) + ".txt";
    FILE* f = std::fopen(path.c_str(), "wb");
    const std::string text = bvtest::make_level({{"Arena", bvtest::arena_body(a)}});
    std::fwrite(text.data(), 1, text.size(), f);
    std::fclose(f);
    return path;
}

void Pools(bv::CollisionPoolMap& map)
{
    map.AddDefinition(bvtest::LevelAgentScene::kPoolOne, 0xFF0000FFu, false);
    map.AddDefinition(bvtest::LevelAgentScene::kPoolThree, 0x00FF00FFu, false);
    // Pool 3 (volumes) meeting pool 1 (widgets) notifies, which is where the touch calls come
    // from.
    map.SetInteraction(3, 1, bv::InteractionType::eNotify);
}

void BM_AgentFrame(benchmark::State& state)
{
    const std::string path = WriteLevel();
    bvtest::LevelAgentScene scene(true);
    Pools(*scene.poolMap);
    if (!scene.LoadLevel(path))
        state.SkipWithError("level did not load");
    std::remove(path.c_str());
    scene.InitCurrentArenas();
    bvfw::Arena& arena = *scene.GetCurrentArena();
    Touches touches;
    for (int i = 0; i < kWidgets; ++i) {
        // Widgets are built in code rather than read from the level. Each is added to the arena
        // before Init is called on it.
        auto* widget = new bvfw::Widget(*scene.GetContextPool());
        widget->HandleAction(bvfw::Volume::kActionPool, 1);
        widget->HandleAction(bvfw::Volume::kActionWidth, 40);
        widget->HandleAction(bvfw::Volume::kActionHeight, 20);
        widget->HandleAction(bvfw::Volume::kActionFixed, 1);
        widget->SetPosition(WidgetAt(i));
        widget->AddListener(&touches);
        arena.AddExternalAgent(widget);
        widget->Init();
    }
    for (int i = 0; i < kTimers; ++i) {
        // Periods rise from 0.10 by 0.01 per timer. The true argument makes each repeat, and Count
        // is its callback.
        auto* timer = new bvfw::TimerAgent(*scene.GetContextPool(), bv::Fixed(0.1f + 0.01f * i), true, Count, nullptr);
        arena.AddExternalAgent(timer);
        timer->Init();
    }
    g_calls = 0;
    for (auto _ : state) {
        // The frame order: agents update, then the arena's pre-physics step, one physics step, and
        // the post-physics step.
        scene.agents.Update(kFrameMs);
        arena.PrePhysics();
        scene.physicsEngine->step(1);
        arena.PostPhysics();
    }
    state.counters["calls_per_frame"] = double(g_calls) / double(state.iterations());
    scene.UnloadLevel();
}
BENCHMARK(BM_AgentFrame);

void BM_RawFrame(benchmark::State& state)
{
    bv::PhysicsEngine engine(bv::Fixed(1), 2000);
    bv::CollisionPoolMap map(engine);
    Pools(map);
    std::vector<bv::Particle> particles(kVolumes + kWidgets);
    std::vector<std::unique_ptr<bv::RectangleHull>> hulls;
    // One owner each, as the agents are: hulls of one owner never meet.
    std::vector<bv::RTTIBase> owners(kVolumes + kWidgets);
    // Only the widget hulls get this notifier, to match the agent side where only widgets report
    // touches.
    bv::CollisionNotifier notifier = {&engine, CountTouch, nullptr};
    for (int i = 0; i < kVolumes + kWidgets; ++i) {
        const bool widget = i >= kVolumes;
        bv::Particle& p = particles[size_t(i)];
        p.Reset();
        p.m_vPosition = p.m_vPrevious = widget ? WidgetAt(i - kVolumes) : VolumeAt(i);
        p.m_bFixed = true;
        engine.AddParticle(&p);
        hulls.emplace_back(new bv::RectangleHull(&p, bv::Fixed(widget ? 40 : 8), bv::Fixed(widget ? 20 : 8),
                                                 bv::Fixed(1), bv::Fixed(), widget ? &notifier : nullptr, &owners[size_t(i)],
                                                 bv::Fixed(1000)));
        // Each hull joins the pool matching its kind, as Pools defines them.
        map.GetPool(widget ? 1 : 3)->addHull(hulls.back().get());
    }
    std::vector<bv::Timer> timers;
    for (int i = 0; i < kTimers; ++i)
        timers.emplace_back(bv::Fixed(0.1f + 0.01f * i), true, Count, nullptr, 0, true);
    g_calls = 0;
    for (auto _ : state) {
        for (bv::Timer& t : timers)
            t.Update(kFrameMs);
        engine.step(1);
    }
    state.counters["calls_per_frame"] = double(g_calls) / double(state.iterations());
    // Hulls leave their pools before the map is destroyed.
    for (size_t i = 0; i < hulls.size(); ++i)
        map.GetPool(int(i) >= kVolumes ? 1 : 3)->removeHull(hulls[i].get());
    map.Destroy();
    // The engine is declared first, so it outlives the particle vector. The particles are removed
    // here so the engine keeps no pointers into freed storage.
    for (bv::Particle& p : particles)
        engine.RemoveParticle(&p);
}
BENCHMARK(BM_RawFrame);

}  // namespace

int main(int argc, char** argv)
{
    // Times are CPU time. Time() returns nanoseconds per iteration, the default unit, so dividing
    // by 1e3 prints microseconds.
    bvbench::TimeReporter reporter(true);
    return bvbench::RunWith(argc, argv, reporter, [&reporter] {
        const double agents = reporter.Time("BM_AgentFrame");
        const double raw = reporter.Time("BM_RawFrame");
        if (raw > 0)
            std::printf("\nsame run: agent frame / raw particles, hulls and timers  %.2f  (agent frame %.1f us)\n",
                        agents / raw, agents / 1e3);
    });
}
