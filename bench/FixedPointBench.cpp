// What 16.16 arithmetic costs on this machine: each fixed-point operation
// timed in the same loop as its single-precision counterpart, over arrays of
// varied inputs so nothing folds. The reported time is the fixed-point
// loop's; "ns" is one fixed-point operation, "float_ns" one float operation,
// and "ratio" the fixed-point time over the float time.

#include "engine/foundation/FixedPoint.h"
#include "engine/foundation/Trigonometry.h"
#include "engine/foundation/Vector2.h"
#include "engine/foundation/Vector3.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <random>
#include <vector>

namespace {

using bv::Fixed;

// Number of inputs in each array and of operations in one timed loop; every counter divides its
// total by iterations × kCount.
constexpr size_t kCount = 4096;

// Parallel fixed-point and float arrays. Each float element is the converted fixed element at the
// same index, so both loops of a pair work on the same values.
struct Inputs {
    std::vector<Fixed> a, b, angles, positives, smallX, smallY, smallZ, largeX, largeY;
    std::vector<float> fa, fb, fAngles, fPositives, fSmallX, fSmallY, fSmallZ, fLargeX, fLargeY;

    Inputs()
    {
        // A fixed seed makes every run draw the same inputs, so the ratios of separate runs
        // compare.
        std::mt19937 rng(20240601);
        std::uniform_int_distribution<int32_t> value(-0x7FFFFF, 0x7FFFFF);      // ±128.0
        // In 16.16, raw 0x100 is 1/256, so the largest quotient is about 0x7FFFFF / 0x100 ≈
        // 32767.99. That stays inside the fixed range.
        std::uniform_int_distribution<int32_t> divisor(0x100, 0x7FFFFF);        // never 0
        std::uniform_int_distribution<int32_t> angle(-0x5A00000, 0x5A00000);    // ±1440 degrees
        std::uniform_int_distribution<int32_t> positive(0, INT32_MAX);
        std::uniform_int_distribution<int32_t> small(-0x27FFFF, 0x27FFFF);      // fixed-path lengths
        std::uniform_int_distribution<int32_t> large(-0x3FFF0000, 0x3FFF0000);  // integer-path lengths
        // Appends kCount draws to both arrays. The lambda is generic so it takes each distribution
        // type. The float value is converted from the fixed one rather than drawn on its own, so
        // both sides round alike.
        auto fill = [&](std::vector<Fixed>& out, std::vector<float>& fout, auto& dist) {
            for (size_t i = 0; i < kCount; ++i) {
                out.push_back(Fixed::FromRaw(dist(rng)));
                fout.push_back(out.back().ToFloat());
            }
        };
        fill(a, fa, value);
        fill(b, fb, divisor);
        // Divisors are drawn positive. A coin flip from the same generator then negates about half
        // of them, so the divide sees both signs. Both arrays are flipped together so the pairs
        // stay equal.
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
        fill(smallZ, fSmallZ, small);
        fill(largeX, fLargeX, large);
        fill(largeY, fLargeY, large);
    }
};

// Built on the first call, which comes before any timed loop, and then shared by every benchmark
// in the file.
const Inputs& Data()
{
    static const Inputs inputs;
    return inputs;
}

// out[i] = op(x[i], y[i]) over the arrays, kept from being folded away.
template <typename T, typename R, typename Op>
void Loop(const std::vector<T>& x, const std::vector<T>& y, std::vector<R>& out, Op op)
{
    const T* xs = x.data();
    const T* ys = y.data();
    // Hiding where the pointers come from keeps the compiler from computing the results ahead of
    // the loop.
    benchmark::DoNotOptimize(xs);
    benchmark::DoNotOptimize(ys);
    for (size_t i = 0; i < kCount; ++i)
        out[i] = op(xs[i], ys[i]);
    // Marks the output as used and forces its writes out, so the loop body cannot be dropped.
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
}

// The fixed-point loop and the float loop in turn, each timed on its own, the
// order alternating so neither always runs second.
template <typename FixedLoop, typename FloatLoop>
void Paired(benchmark::State& state, FixedLoop fixedLoop, FloatLoop floatLoop)
{
    typedef std::chrono::steady_clock Clock;
    double fixedSeconds = 0;
    double floatSeconds = 0;
    bool fixedFirst = true;
    for (auto _ : state) {
        const Clock::time_point t0 = Clock::now();
        if (fixedFirst)
            fixedLoop();
        else
            floatLoop();
        // One clock read between the two loops splits the iteration into first and second spans.
        const Clock::time_point t1 = Clock::now();
        if (fixedFirst)
            floatLoop();
        else
            fixedLoop();
        const Clock::time_point t2 = Clock::now();
        const double first = std::chrono::duration<double>(t1 - t0).count();
        const double second = std::chrono::duration<double>(t2 - t1).count();
        // The fixed-point loop's span is `first` on iterations where it ran first, and `second`
        // otherwise.
        const double fixedTime = fixedFirst ? first : second;
        fixedSeconds += fixedTime;
        floatSeconds += fixedFirst ? second : first;
        // Under UseManualTime this is the time the benchmark reports, so the float loop is timed
        // but left out of it.
        state.SetIterationTime(fixedTime);
        fixedFirst = !fixedFirst;
    }
    const double calls = double(state.iterations()) * double(kCount);
    state.counters["ns"] = fixedSeconds * 1e9 / calls;
    state.counters["float_ns"] = floatSeconds * 1e9 / calls;
    // Guarded so a zero float total yields 0 rather than a division by zero.
    state.counters["ratio"] = floatSeconds > 0 ? fixedSeconds / floatSeconds : 0;
}

// The output element type is whatever fixedOp returns. Both outputs are allocated here, outside
// the timed loops.
template <typename FixedOp, typename FloatOp>
void PairedBinary(benchmark::State& state, const std::vector<Fixed>& x, const std::vector<Fixed>& y,
                  const std::vector<float>& fx, const std::vector<float>& fy, FixedOp fixedOp, FloatOp floatOp)
{
    std::vector<decltype(fixedOp(x[0], y[0]))> out(kCount);
    std::vector<float> fout(kCount);
    Paired(state, [&] { Loop(x, y, out, fixedOp); }, [&] { Loop(fx, fy, fout, floatOp); });
}

// Feeds the same array as both operands and ignores the second, so unary operations reuse the
// binary loop. The extra load falls on both sides.
template <typename FixedOp, typename FloatOp>
void PairedUnary(benchmark::State& state, const std::vector<Fixed>& x, const std::vector<float>& fx, FixedOp fixedOp,
                 FloatOp floatOp)
{
    PairedBinary(
        state, x, x, fx, fx, [&](Fixed p, Fixed) { return fixedOp(p); }, [&](float p, float) { return floatOp(p); });
}

void BM_Multiply(benchmark::State& state)
{
    PairedBinary(
        state, Data().a, Data().b, Data().fa, Data().fb, [](Fixed p, Fixed q) { return p * q; },
        [](float p, float q) { return p * q; });
}

void BM_Divide(benchmark::State& state)
{
    // The divisor arrays hold no zero, so neither side divides by zero.
    PairedBinary(
        state, Data().a, Data().b, Data().fa, Data().fb, [](Fixed p, Fixed q) { return p / q; },
        [](float p, float q) { return p / q; });
}

void BM_SinVsSinf(benchmark::State& state)
{
    // The float side converts degrees to radians inside its lambda, so that multiply counts in the
    // float time.
    PairedUnary(
        state, Data().angles, Data().fAngles, [](Fixed d) { return bv::sin(d); },
        [](float d) { return std::sin(d * (3.14159265f / 180.0f)); });
}

void BM_SqrtVsSqrtf(benchmark::State& state)
{
    PairedUnary(
        state, Data().positives, Data().fPositives, [](Fixed v) { return bv::sqrt(v); },
        [](float v) { return std::sqrt(v); });
}

// The integer root of a sum of squared integer parts, as the integer path of
// the magnitudes takes it, against sqrtf of the same sum.
void BM_IntegerSqrt64VsSqrtf(benchmark::State& state)
{
    // Uses the large inputs. For example 300.7 and −40.2 truncate to 300 and −40, so the root is
    // taken of 90000 + 1600.
    PairedBinary(
        state, Data().largeX, Data().largeY, Data().fLargeX, Data().fLargeY,
        [](Fixed p, Fixed q) {
            // Squares are formed in 64 bits. The float side floors instead, so for negative
            // non-integers the two sides may square different integers.
            const bv::s64 xi = p.ToInt(), yi = q.ToInt();
            return bv::u64_sqrt(bv::u64(xi * xi + yi * yi));
        },
        [](float p, float q) { return std::sqrt(std::floor(p) * std::floor(p) + std::floor(q) * std::floor(q)); });
}

void BM_Vector2MagnitudeFixedPath(benchmark::State& state)
{
    // The small inputs select the fixed-point path, as the range comment on `small` says.
    PairedBinary(
        state, Data().smallX, Data().smallY, Data().fSmallX, Data().fSmallY,
        [](Fixed p, Fixed q) { return bv::Vector2(p, q).magnitude(); },
        [](float p, float q) { return std::sqrt(p * p + q * q); });
}

void BM_Vector2MagnitudeIntegerPath(benchmark::State& state)
{
    // The same operation on the large inputs, which select the integer path.
    PairedBinary(
        state, Data().largeX, Data().largeY, Data().fLargeX, Data().fLargeY,
        [](Fixed p, Fixed q) { return bv::Vector2(p, q).magnitude(); },
        [](float p, float q) { return std::sqrt(p * p + q * q); });
}

void BM_Vector3MagnitudeFixedPath(benchmark::State& state)
{
    const std::vector<Fixed>& z = Data().smallZ;
    const std::vector<float>& fz = Data().fSmallZ;
    std::vector<Fixed> out(kCount);
    std::vector<float> fout(kCount);
    // i indexes the third component, since Loop passes only two arrays. Each loop resets it before
    // starting, so both sides read z in step with x and y.
    size_t i = 0;
    Paired(
        state,
        [&] {
            i = 0;
            Loop(Data().smallX, Data().smallY, out, [&](Fixed p, Fixed q) { return bv::Vector3(p, q, z[i++]).magnitude(); });
        },
        [&] {
            i = 0;
            Loop(Data().fSmallX, Data().fSmallY, fout, [&](float p, float q) {
                const float r = fz[i++];
                return std::sqrt(p * p + q * q + r * r);
            });
        });
}

// Each case reports the fixed-point time that Paired hands to SetIterationTime.
BENCHMARK(BM_Multiply)->UseManualTime();
BENCHMARK(BM_Divide)->UseManualTime();
BENCHMARK(BM_SinVsSinf)->UseManualTime();
BENCHMARK(BM_SqrtVsSqrtf)->UseManualTime();
BENCHMARK(BM_IntegerSqrt64VsSqrtf)->UseManualTime();
BENCHMARK(BM_Vector2MagnitudeFixedPath)->UseManualTime();
BENCHMARK(BM_Vector2MagnitudeIntegerPath)->UseManualTime();
BENCHMARK(BM_Vector3MagnitudeFixedPath)->UseManualTime();

}  // namespace
