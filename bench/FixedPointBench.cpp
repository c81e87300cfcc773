// What 16.16 arithmetic costs on this machine: each fixed-point operation
// beside its single-precision counterpart, over arrays of varied inputs so
// nothing folds. The "per_call" counter is the time of one operation.

#include "bench/BenchRatio.h"
#include "engine/foundation/FixedPoint.h"
#include "engine/foundation/Trigonometry.h"
#include "engine/foundation/Vector2.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

namespace {

using bv::Fixed;

constexpr size_t kCount = 4096;

struct Inputs {
    std::vector<Fixed> a, b, angles, positives, smallX, smallY, largeX, largeY;
    std::vector<float> fa, fb, fAngles, fPositives, fSmallX, fSmallY, fLargeX, fLargeY;

    Inputs()
    {
        std::mt19937 rng(20240601);
        std::uniform_int_distribution<int32_t> value(-0x7FFFFF, 0x7FFFFF);      // ±128.0
        std::uniform_int_distribution<int32_t> divisor(0x100, 0x7FFFFF);        // never 0
        std::uniform_int_distribution<int32_t> angle(-0x5A00000, 0x5A00000);    // ±1440 degrees
        std::uniform_int_distribution<int32_t> positive(0, INT32_MAX);
        std::uniform_int_distribution<int32_t> small(-0x7EFFFF, 0x7EFFFF);      // fixed-path lengths
        std::uniform_int_distribution<int32_t> large(-0x3FFF0000, 0x3FFF0000);  // integer-path lengths
        auto fill = [&](std::vector<Fixed>& out, std::vector<float>& fout, auto& dist) {
            for (size_t i = 0; i < kCount; ++i) {
                out.push_back(Fixed::FromRaw(dist(rng)));
                fout.push_back(out.back().ToFloat());
            }
        };
        fill(a, fa, value);
        fill(b, fb, divisor);
        for (size_t i = 0; i < kCount; ++i) {
            if (rng() & 1) {
                b[i] = -b[i];
                fb[i] = -fb[i];
            }
        }
        fill(angles, fAngles, angle);
        fill(positives, fPositives, positive);
        fill(smallX, fSmallX, small);
        fill(smallY, fSmallY, small);
        fill(largeX, fLargeX, large);
        fill(largeY, fLargeY, large);
    }
};

const Inputs& Data()
{
    static const Inputs inputs;
    return inputs;
}

void PerCall(benchmark::State& state)
{
    bvbench::PerCall(state, kCount);
}

template <typename T, typename Op>
void RunUnary(benchmark::State& state, const std::vector<T>& in, Op op)
{
    std::vector<T> out(kCount);
    const T* src = in.data();
    benchmark::DoNotOptimize(src);
    for (auto _ : state) {
        for (size_t i = 0; i < kCount; ++i)
            out[i] = op(src[i]);
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    PerCall(state);
}

template <typename T, typename R, typename Op>
void RunBinary(benchmark::State& state, const std::vector<T>& x, const std::vector<T>& y, Op op)
{
    std::vector<R> out(kCount);
    const T* xs = x.data();
    const T* ys = y.data();
    benchmark::DoNotOptimize(xs);
    benchmark::DoNotOptimize(ys);
    for (auto _ : state) {
        for (size_t i = 0; i < kCount; ++i)
            out[i] = op(xs[i], ys[i]);
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    PerCall(state);
}

void BM_FixedMultiply(benchmark::State& state)
{
    RunBinary<Fixed, Fixed>(state, Data().a, Data().b, [](Fixed p, Fixed q) { return p * q; });
}
void BM_FloatMultiply(benchmark::State& state)
{
    RunBinary<float, float>(state, Data().fa, Data().fb, [](float p, float q) { return p * q; });
}

void BM_FixedDivide(benchmark::State& state)
{
    RunBinary<Fixed, Fixed>(state, Data().a, Data().b, [](Fixed p, Fixed q) { return p / q; });
}
void BM_FloatDivide(benchmark::State& state)
{
    RunBinary<float, float>(state, Data().fa, Data().fb, [](float p, float q) { return p / q; });
}

void BM_FixedSin(benchmark::State& state)
{
    RunUnary(state, Data().angles, [](Fixed d) { return bv::sin(d); });
}
void BM_FloatSinf(benchmark::State& state)
{
    RunUnary(state, Data().fAngles, [](float d) { return std::sin(d * (3.14159265f / 180.0f)); });
}

void BM_FixedSqrt(benchmark::State& state)
{
    RunUnary(state, Data().positives, [](Fixed v) { return bv::sqrt(v); });
}
void BM_FloatSqrtf(benchmark::State& state)
{
    RunUnary(state, Data().fPositives, [](float v) { return std::sqrt(v); });
}

void BM_IntegerSqrt64(benchmark::State& state)
{
    RunBinary<Fixed, bv::u32>(state, Data().largeX, Data().largeY, [](Fixed p, Fixed q) {
        const bv::s64 xi = p.ToInt(), yi = q.ToInt();
        return bv::u64_sqrt(bv::u64(xi * xi + yi * yi));
    });
}

void BM_Vector2MagnitudeFixedPath(benchmark::State& state)
{
    RunBinary<Fixed, Fixed>(state, Data().smallX, Data().smallY,
                            [](Fixed p, Fixed q) { return bv::Vector2(p, q).magnitude(); });
}
void BM_Vector2MagnitudeIntegerPath(benchmark::State& state)
{
    RunBinary<Fixed, Fixed>(state, Data().largeX, Data().largeY,
                            [](Fixed p, Fixed q) { return bv::Vector2(p, q).magnitude(); });
}
void BM_FloatMagnitude(benchmark::State& state)
{
    RunBinary<float, float>(state, Data().fSmallX, Data().fSmallY,
                            [](float p, float q) { return std::sqrt(p * p + q * q); });
}
void BM_FloatHypotf(benchmark::State& state)
{
    RunBinary<float, float>(state, Data().fSmallX, Data().fSmallY, [](float p, float q) { return std::hypot(p, q); });
}

BENCHMARK(BM_FixedMultiply);
BENCHMARK(BM_FloatMultiply);
BENCHMARK(BM_FixedDivide);
BENCHMARK(BM_FloatDivide);
BENCHMARK(BM_FixedSin);
BENCHMARK(BM_FloatSinf);
BENCHMARK(BM_FixedSqrt);
BENCHMARK(BM_FloatSqrtf);
BENCHMARK(BM_IntegerSqrt64);
BENCHMARK(BM_Vector2MagnitudeFixedPath);
BENCHMARK(BM_Vector2MagnitudeIntegerPath);
BENCHMARK(BM_FloatMagnitude);
BENCHMARK(BM_FloatHypotf);

}  // namespace
