// One physics step over N particles, each with a rectangle hull (no pools,
// as the activity scenes run it), for N = 100, 1,000 and 10,000, beside the
// same Verlet integration written over plain float arrays as the baseline.
// Counters: ns per particle for each, the fixed / float ratio per size,
// and, after the run, the per-particle time at 10,000 over that at 100
// (1.0 means linear growth).

#include "bench/BenchRatio.h"
#include "engine/physics/Particle.h"
#include "engine/physics/PhysicsEngine.h"
#include "engine/physics/RectangleHull.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <vector>

namespace {

struct Scene {
    explicit Scene(size_t n) : engine(bv::Fixed(1), 825), particles(n), hulls()
    {
        hulls.reserve(n);
        for (size_t i = 0; i < n; ++i) {
            bv::Particle& p = particles[i];
            p.Reset();
            p.m_vPosition = bv::Vector3(bv::Fixed(int(i % 320)), bv::Fixed(int(i % 240)), bv::Fixed(int(i % 7)));
            p.m_vPrevious = p.m_vPosition - bv::Vector3(bv::Fixed::FromRaw(int32_t(i % 97)), bv::Fixed(), bv::Fixed());
            hulls.emplace_back(new bv::RectangleHull(&p, bv::Fixed(16), bv::Fixed(24), bv::Fixed(1), bv::Fixed(),
                                                     nullptr, nullptr, bv::Fixed(1000)));
            engine.AddParticle(&p);
        }
    }
    bv::PhysicsEngine engine;
    std::vector<bv::Particle> particles;
    std::vector<std::unique_ptr<bv::RectangleHull>> hulls;
};

void BM_FixedStep(benchmark::State& state)
{
    const size_t n = size_t(state.range(0));
    Scene scene(n);
    const bv::Vector3 gravity(bv::Fixed(), bv::Fixed::FromRaw(100), bv::Fixed());
    for (auto _ : state) {
        scene.engine.SetGlobalAcceleration(gravity);
        scene.engine.step(1);
        benchmark::DoNotOptimize(scene.particles[n - 1].m_vPosition);
    }
    bvbench::PerCall(state, n);
}

// The same work in float: global acceleration, Verlet with damping, moved flags.
void BM_FloatStep(benchmark::State& state)
{
    const size_t n = size_t(state.range(0));
    struct P {
        float pos[3], prev[3], acc[3];
        bool fixed, moved;
    };
    std::vector<P> ps(n);
    for (size_t i = 0; i < n; ++i) {
        P& p = ps[i];
        p.pos[0] = float(i % 320);
        p.pos[1] = float(i % 240);
        p.pos[2] = float(i % 7);
        p.prev[0] = p.pos[0] - float(i % 97) / 65536.0f;
        p.prev[1] = p.pos[1];
        p.prev[2] = p.pos[2];
        p.acc[0] = p.acc[1] = p.acc[2] = 0.0f;
        p.fixed = false;
        p.moved = true;
    }
    const float damping = 1.0f, t2 = 1.0f, gravity = 100.0f / 65536.0f;
    for (auto _ : state) {
        for (P& p : ps)
            p.acc[1] += gravity;
        for (P& p : ps) {
            if (p.fixed) {
                p.acc[0] = p.acc[1] = p.acc[2] = 0.0f;
                continue;
            }
            const float old[3] = {p.pos[0], p.pos[1], p.pos[2]};
            for (int k = 0; k < 3; ++k) {
                p.pos[k] += damping * (p.pos[k] - p.prev[k] + p.acc[k] * t2);
                p.prev[k] = old[k];
                p.acc[k] = 0.0f;
            }
            if (p.pos[0] != old[0] || p.pos[1] != old[1])
                p.moved = true;
        }
        benchmark::DoNotOptimize(ps[n - 1].pos);
    }
    bvbench::PerCall(state, n);
}

BENCHMARK(BM_FixedStep)->Arg(100)->Arg(1000)->Arg(10000);
BENCHMARK(BM_FloatStep)->Arg(100)->Arg(1000)->Arg(10000);

// Time per particle at 10,000 over that at 100: 1.0 is linear growth.
void PrintGrowth(const bvbench::TimeReporter& reporter)
{
    const double small = reporter.Time("BM_FixedStep/100") / 100.0;
    const double large = reporter.Time("BM_FixedStep/10000") / 10000.0;
    if (small <= 0 || large <= 0)
        return;
    std::printf("per-particle time, 10,000 over 100 particles: %.2f (1.0 = linear)\n", large / small);
}

}  // namespace

int main(int argc, char** argv)
{
    bvbench::RatioReporter reporter;
    return bvbench::RunWith(argc, argv, reporter, [&reporter] {
        reporter.PrintRatios();
        PrintGrowth(reporter);
    });
}
