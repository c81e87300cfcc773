// Sweep and prune: one physics step over N boxes in a self-colliding pool
// (N = 100, 1,000, 10,000 fixed boxes, spread along a level of fixed height
// so the density stays the same, so that every step sees the same field),
// beside the brute-force baseline that checks every pair's X and Y
// intervals and runs the same contact test on the overlapping ones, in the
// same run. Counters: pairs tested per step (X overlaps the sweep hands to
// the detector) and contacts. After the run: the growth exponent k of the
// step time, t(N) ~ N^k, between 100 and 10,000 boxes, for each method.

#include "bench/BenchRatio.h"
#include "engine/foundation/RTTIBase.h"
#include "engine/physics/CollisionDetector.h"
#include "engine/physics/CollisionPool.h"
#include "engine/physics/Particle.h"
#include "engine/physics/PhysicsEngine.h"
#include "engine/physics/RectangleHull.h"
#include "engine/physics/ResolveHandler.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

using bv::Fixed;

struct Field {
    explicit Field(size_t n)
        : engine(Fixed(1), unsigned(n)), pool(engine, 0, false), particles(n), owners(new bv::RTTIBase[n])
    {
        std::srand(1);
        // A level 240 high that grows in x, about 0.3 boxes per 8 x 8 cell
        // whatever N: the layout the X sweep is made for.
        const double height = 240;
        const double width = double(n) / 0.3 * 64 / height;
        hulls.reserve(n);
        for (size_t i = 0; i < n; ++i) {
            bv::Particle& p = particles[i];
            p.Reset();
            p.m_vPosition = bv::Vector3(Fixed(width * std::rand() / RAND_MAX), Fixed(height * std::rand() / RAND_MAX),
                                        Fixed());
            p.m_vPrevious = p.m_vPosition;
            // Held in place so every step sees the same field: the contacts
            // are found and tested, and the response leaves both ends alone.
            p.m_bFixed = true;
            hulls.emplace_back(new bv::RectangleHull(&p, Fixed(8), Fixed(8), Fixed(0.5), Fixed(), nullptr,
                                                     &owners[i], Fixed(10)));
            hulls.back()->SetResolveHandler(&counter);
            pool.addHull(hulls.back().get());
            engine.AddParticle(&p);
        }
        pool.interactsWith(pool, bv::InteractionType::eResolve);
        engine.AddPool(&pool);
        // The first pass sorts from random order; steady steps start sorted.
        engine.step(1);
        vetoCalls = 0;
    }
    ~Field() { engine.RemovePool(&pool); }

    static bool Count(void* ctx, const bv::CollisionInfo&)
    {
        ++*static_cast<long*>(ctx);
        return true;
    }
    // Candidate pairs: nodes whose X intervals overlap, as the sweep sees them.
    long XOverlaps() const
    {
        long pairs = 0;
        for (const bv::ProjectedHull* a = pool.GetFirst(); a != nullptr; a = a->m_pNext)
            for (const bv::ProjectedHull* b = a->m_pNext; b != nullptr && b->m_xInterval.min <= a->m_xInterval.max;
                 b = b->m_pNext)
                ++pairs;
        return pairs;
    }

    bv::PhysicsEngine engine;
    bv::CollisionPool pool;
    std::vector<bv::Particle> particles;
    std::unique_ptr<bv::RTTIBase[]> owners;
    std::vector<std::unique_ptr<bv::RectangleHull>> hulls;
    long vetoCalls = 0;
    bv::ResolveHandler counter{&vetoCalls, &Field::Count};
};

void BM_SweepStep(benchmark::State& state)
{
    Field f(size_t(state.range(0)));
    long tested = 0;
    for (auto _ : state) {
        f.engine.step(1);
        state.PauseTiming();
        tested += f.XOverlaps();
        state.ResumeTiming();
    }
    state.counters["pairs_tested"] = double(tested) / double(state.iterations());
    state.counters["contacts"] = double(f.vetoCalls) / 2.0 / double(state.iterations());
}

// The same step with every pair's intervals compared in place of the sweep.
void BM_BruteStep(benchmark::State& state)
{
    Field f(size_t(state.range(0)));
    const size_t n = f.hulls.size();
    std::vector<bv::Interval> xs(n), ys(n);
    for (auto _ : state) {
        f.engine.integrate();
        for (size_t i = 0; i < n; ++i) {
            xs[i] = f.hulls[i]->GetProjectionX();
            ys[i] = f.hulls[i]->GetProjectionY();
        }
        for (size_t i = 0; i < n; ++i)
            for (size_t j = i + 1; j < n; ++j)
                if (xs[i].min <= xs[j].max && xs[j].min <= xs[i].max && ys[i].min <= ys[j].max &&
                    ys[j].min <= ys[i].max)
                    bv::CollisionDetector::test(*f.hulls[i], *f.hulls[j], &f.pool, &f.pool,
                                                bv::InteractionType::eResolve);
        benchmark::ClobberMemory();
    }
    state.counters["contacts"] = double(f.vetoCalls) / 2.0 / double(state.iterations());
}

BENCHMARK(BM_SweepStep)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BruteStep)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Growth exponents from 100 to 10,000 boxes, and the sweep against all pairs.
void PrintGrowth(const bvbench::TimeReporter& reporter)
{
    for (const char* name : {"BM_SweepStep", "BM_BruteStep"}) {
        const double small = reporter.Time(std::string(name) + "/100");
        const double large = reporter.Time(std::string(name) + "/10000");
        if (small <= 0 || large <= 0)
            continue;
        std::printf("%s: step time grows as N^%.2f (100 -> 10,000 boxes)\n", name,
                    std::log(large / small) / std::log(100.0));
    }
    for (const char* n : {"100", "1000", "10000"}) {
        const double sweep = reporter.Time(std::string("BM_SweepStep/") + n);
        const double brute = reporter.Time(std::string("BM_BruteStep/") + n);
        if (sweep > 0 && brute > 0)
            std::printf("sweep / brute force at %s boxes: %.4f\n", n, sweep / brute);
    }
}

}  // namespace

int main(int argc, char** argv)
{
    bvbench::TimeReporter reporter(true);
    return bvbench::RunWith(argc, argv, reporter, [&reporter] { PrintGrowth(reporter); });
}
