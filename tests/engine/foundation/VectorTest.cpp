/*
 * Checks the fixed-point Vector2 and Vector3 types against reference results worked out in 128-bit
 * integers and long double. FixedPathLength, IntegerPathLengths and TrueLength rebuild the two
 * ways a magnitude may be reached and the exact length. Each magnitude test chooses its reference
 * from the component sizes: every absolute raw value at most 0x7EFFFF for Vector2, or 0x27FFFF for
 * Vector3, selects the fixed path. The arithmetic tests walk pairs taken from EdgeRaws and compare
 * each operator with Wrap32, OracleMul and OracleDiv. The random sweeps use fixed seeds, so a
 * failure repeats on every run.
 */
#include "engine/foundation/Vector2.h"
#include "engine/foundation/Vector3.h"

#include "tests/engine/foundation/FixedOracle.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace {

using bv::Fixed;
using bv::Vector2;
using bv::Vector3;
using bvtest::EdgeRaws;
using bvtest::FloorDiv;
using bvtest::FloorSqrt;
using bvtest::i128;
using bvtest::OracleMul;
using bvtest::Wrap32;

// Wraps a raw 16.16 integer without scaling it, so R(65536) is 1.0 and R(1) is the smallest step.
Fixed R(int32_t raw)
{
    return Fixed::FromRaw(raw);
}

/// Length as the fixed path computes it: the floored squares summed and wrapped,
/// then floor(sqrt(sum × 65536)) of the sum read unsigned.
int32_t FixedPathLength(std::initializer_list<int32_t> c)
{
    // The sum is kept in i128, so squares as large as INT32_MIN squared cannot overflow before
    // Wrap32 reproduces the 32-bit wrap.
    i128 sum = 0;
    // A square is never negative, so the floor only drops fraction bits. For example, raw 0x8000
    // (0.5) squared is 2^30, and dividing by 65536 gives 16384, which is 0.25.
    for (int32_t v : c)
        sum += FloorDiv(i128(v) * v, 65536);
    // The sum is read as unsigned, so a sum that wrapped past INT32_MAX still counts as a large
    // length.
    const uint32_t u = uint32_t(Wrap32(sum));
    // sqrt(u × 65536) is the raw length directly. For 3,4 the sum is 25 << 16, shifting gives 25
    // << 32, and its square root is 5 << 16.
    return int32_t(FloorSqrt(i128(u) << 16));
}

/// The integer path: floor(sqrt) of the sum of the squared integer parts,
/// possibly one more, as whole numbers.
std::pair<int32_t, int32_t> IntegerPathLengths(std::initializer_list<int32_t> c)
{
    i128 n = 0;
    for (int32_t v : c) {
        // FloorDiv rounds toward minus infinity, so -127.5 gives a whole part of -128, as the
        // known-values case expects.
        const i128 whole = FloorDiv(v, 65536);
        n += whole * whole;
    }
    // For 300,400, n is 250000 and s is 500, so the pair is 500 << 16 and 501 << 16. A length of
    // 32768 wraps to INT32_MIN.
    const i128 s = FloorSqrt(n);
    return {Wrap32(s * 65536), Wrap32((s + 1) * 65536)};
}

// Gives the exact Euclidean length in raw units, used only as a tolerance reference.
long double TrueLength(std::initializer_list<int32_t> c)
{
    long double sum = 0;
    for (int32_t v : c)
        sum += static_cast<long double>(v) * v;
    return std::sqrt(sum);  // raw units
}

// --- Vector2 ----------------------------------------------------------------

TEST(Vector2, ArithmeticIsTheFixedPointArithmeticPerComponent)
{
    const auto raws = EdgeRaws();
    // Both loops stop one short so that raws[i + 1] exists. by is read from the mirrored end of
    // the list, which pairs large values with small ones.
    for (size_t i = 0; i + 1 < raws.size(); ++i) {
        for (size_t j = 0; j + 1 < raws.size(); ++j) {
            const int32_t ax = raws[i], ay = raws[i + 1], bx = raws[j], by = raws[raws.size() - 1 - j];
            SCOPED_TRACE(std::to_string(ax) + "," + std::to_string(ay) + " / " + std::to_string(bx) + "," +
                         std::to_string(by));
            const Vector2 a(R(ax), R(ay));
            const Vector2 b(R(bx), R(by));
            // Sums and differences are expected to wrap modulo 2^32, not to saturate.
            EXPECT_EQ(a + b, Vector2(R(Wrap32(i128(ax) + bx)), R(Wrap32(i128(ay) + by))));
            EXPECT_EQ(a - b, Vector2(R(Wrap32(i128(ax) - bx)), R(Wrap32(i128(ay) - by))));
            EXPECT_EQ(-a, Vector2(R(Wrap32(-i128(ax))), R(Wrap32(-i128(ay)))));
            EXPECT_EQ(a * R(bx), Vector2(R(OracleMul(ax, bx)), R(OracleMul(ay, bx))));
            // Multiplying by a scalar must give the same result from either side.
            EXPECT_EQ(R(bx) * a, a * R(bx));
            Vector2 c = a;
            // *= with a vector multiplies component by component; it is not a dot product.
            c *= b;
            EXPECT_EQ(c, Vector2(R(OracleMul(ax, bx)), R(OracleMul(ay, by))));
            EXPECT_EQ(a / R(bx), Vector2(R(bvtest::OracleDiv(ax, bx)), R(bvtest::OracleDiv(ay, bx))));
            EXPECT_EQ(a.dot(b), R(Wrap32(i128(OracleMul(ax, bx)) + OracleMul(ay, by))));
            // The 2D cross product is a scalar. Each product is rounded on its own before the
            // wrapped difference.
            EXPECT_EQ(a.cross(b), R(Wrap32(i128(OracleMul(ax, by)) - OracleMul(bx, ay))));
        }
    }
}

TEST(Vector2, EqualityComparesEveryComponent)
{
    EXPECT_TRUE(Vector2(1, 2) == Vector2(1, 2));
    EXPECT_FALSE(Vector2(1, 2) != Vector2(1, 2));
    EXPECT_TRUE(Vector2(1, 2) != Vector2(1, 3));
    EXPECT_TRUE(Vector2(1, 2) != Vector2(0, 2));
    EXPECT_EQ(Vector2(), Vector2(0, 0));
}

TEST(Vector2, DivisionByZeroDividesByTheSmallestStep)
{
    Vector2 v(R(3), R(-5));
    // Dividing by Fixed(0) gives the same result as dividing by raw 1, so raw 3 becomes 3 << 16,
    // which is 3.0.
    v /= Fixed(0);
    EXPECT_EQ(v, Vector2(3, -5));
    // 1.5 × 65536 wraps to the most negative value.
    Vector2 w(1.5, 1.0);
    w /= Fixed(0);
    // y is 1.0, and 65536 × 65536 = 2^32 wraps to 0.
    EXPECT_EQ(w, Vector2(R(INT32_MIN), R(0)));
    EXPECT_EQ(Vector2(R(7), R(1)) / Fixed(0), Vector2(7, 1));
}

TEST(Vector2, PerpendicularCrossAndDot)
{
    // (x, y) maps to (y, -x), so a vector and its perpendicular have a dot product of 0.
    EXPECT_EQ(Vector2(2, 3).perpendicular(), Vector2(3, -2));
    EXPECT_EQ(Vector2(1, 0).cross(Vector2(0, 1)), Fixed(1));
    EXPECT_EQ(Vector2(0, 1).cross(Vector2(1, 0)), Fixed(-1));
    EXPECT_EQ(Vector2(2, 3).dot(Vector2(4, -5)), Fixed(-7));
    EXPECT_EQ(Vector2(2, 3).dot(Vector2(2, 3).perpendicular()), Fixed(0));
}

TEST(Vector2, ProjectDoesNotDivideByTheLengthOfOnto)
{
    EXPECT_EQ(Vector2(2, 3).project(Vector2(1, 0)), Vector2(2, 0));
    // The result is onto scaled by the dot product: (2,3)·(2,0) = 4, and 4 × (2,0) = (8,0).
    EXPECT_EQ(Vector2(2, 3).project(Vector2(2, 0)), Vector2(8, 0));
    EXPECT_EQ(Vector2(2, 3).project(Vector2(0, -1)), Vector2(0, 3));
}

TEST(Vector2, MagnitudeKnownValues)
{
    struct Case {
        const char* what;
        Vector2 v;
        int32_t raw;
    };
    // 127.0 is raw 0x7F0000, one step above the 0x7EFFFF limit, so it takes the integer path.
    const Case cases[] = {
        {"3-4-5 on the fixed path", Vector2(3, 4), 5 << 16},
        {"300-400-500 on the integer path", Vector2(300, 400), 500 << 16},
        {"127 takes the integer path", Vector2(127, 0), 127 << 16},
        {"127.9 drops its fraction", Vector2(127.9f, 0), 127 << 16},
        {"-127.5 has integer part -128", Vector2(-127.5f, 0), 128 << 16},
        {"126.9 keeps its fraction", Vector2(126.9f, 0), FixedPathLength({Fixed(126.9f).raw, 0})},
        {"just below 127 is still fixed", Vector2(R(0x7EFFFF), 0.5), FixedPathLength({0x7EFFFF, 0x8000})},
        {"zero", Vector2(), 0},
        {"unit diagonal", Vector2(1, 1), 92681},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.v.magnitude().raw, c.raw);
    }
    // This check confirms that 126.9f really carries fraction bits, so the 126.9 case does test
    // the fixed path.
    EXPECT_NE(Fixed(126.9f).raw & 0xFFFF, 0);
    EXPECT_EQ(Vector2(126.9f, 0).magnitude().raw >> 16, 126);
}

TEST(Vector2, MagnitudeMatchesTheOracleOfItsPath)
{
    std::mt19937 rng(3);
    // This range keeps both components on the fixed path.
    std::uniform_int_distribution<int32_t> small(-0x7EFFFF, 0x7EFFFF);
    std::uniform_int_distribution<int32_t> any(INT32_MIN, INT32_MAX);
    for (int i = 0; i < 20000; ++i) {
        const int32_t x = small(rng), y = small(rng);
        ASSERT_EQ(Vector2(R(x), R(y)).magnitude().raw, FixedPathLength({x, y})) << x << "," << y;
        // From 1.0 on, the floored squares cost at most a step or two.
        if (TrueLength({x, y}) >= 65536.0L) {
            ASSERT_LE(std::fabs(Vector2(R(x), R(y)).magnitude().raw - TrueLength({x, y})), 2.0L);
        }
    }
    // Consecutive pairs of edge and fully random raws reach both paths, including INT32_MIN.
    std::vector<int32_t> edges = EdgeRaws();
    for (int i = 0; i < 20000; ++i)
        edges.push_back(any(rng));
    for (size_t i = 0; i + 1 < edges.size(); ++i) {
        const int32_t x = edges[i], y = edges[i + 1];
        // Taking the magnitude through unsigned negation turns INT32_MIN into 0x80000000 without
        // signed overflow.
        const uint32_t ax = x < 0 ? 0u - uint32_t(x) : uint32_t(x);
        const uint32_t ay = y < 0 ? 0u - uint32_t(y) : uint32_t(y);
        const int32_t got = Vector2(R(x), R(y)).magnitude().raw;
        SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
        if (ax <= 0x7EFFFF && ay <= 0x7EFFFF) {
            ASSERT_EQ(got, FixedPathLength({x, y}));
        } else {
            const auto lengths = IntegerPathLengths({x, y});
            // The integer path may land on floor(sqrt) or one more, so either value is accepted.
            ASSERT_TRUE(got == lengths.first || got == lengths.second) << got;
        }
    }
}

TEST(Vector2, MostNegativeComponentTakesTheIntegerPath)
{
    // |−32768.0| is above the threshold even though its negation wraps; the
    // length 32768 itself does not fit and wraps.
    EXPECT_EQ(Vector2(R(INT32_MIN), 0).magnitude().raw, INT32_MIN);
    // (-32768)^2 is 2^46 raw, and its low 32 bits are 0.
    EXPECT_EQ(Vector2(R(INT32_MIN), 0).magnitudeSquared().raw, 0);
}

TEST(Vector2, MagnitudeSquaredSumsFixedPointSquares)
{
    EXPECT_EQ(Vector2(3, 4).magnitudeSquared(), Fixed(25));
    for (int32_t a : EdgeRaws())
        for (int32_t b : EdgeRaws())
            ASSERT_EQ(Vector2(R(a), R(b)).magnitudeSquared().raw, Wrap32(i128(OracleMul(a, a)) + OracleMul(b, b)));
}

TEST(Vector2, PreciseMagnitudeKeepsTheFractionOfLargeLengths)
{
    EXPECT_EQ(Vector2(3, 4).preciseMagnitude(), Fixed(5));
    EXPECT_EQ(Vector2(1, 1).preciseMagnitude().raw, 92681);
    EXPECT_EQ(Vector2(300.5, 0).preciseMagnitude(), Fixed(300.5));
    std::mt19937 rng(8);
    // ±0x5A000000 keeps sqrt(2) × 0x5A000000 (about 2.135e9) below INT32_MAX, so no length in the
    // sweep saturates.
    std::uniform_int_distribution<int32_t> any(-0x5A000000, 0x5A000000);
    for (int i = 0; i < 20000; ++i) {
        const int32_t x = any(rng), y = any(rng);
        const long double truth = TrueLength({x, y});
        // Single-precision squares: a relative error of a few float ulps.
        ASSERT_LE(std::fabs(Vector2(R(x), R(y)).preciseMagnitude().raw - truth), truth * 4e-7L + 1.0L)
            << x << "," << y;
    }
    // Longer than the 16.16 range: saturates instead of converting out of range.
    EXPECT_EQ(Vector2(R(INT32_MIN), R(INT32_MIN)).preciseMagnitude().raw, INT32_MAX);
}

TEST(Vector2, NormalizeMultipliesByTheFixedPointInverse)
{
    // 1/5 is raw 13107; 3 × 13107 = 39321, 4 × 13107 = 52428.
    EXPECT_EQ(Vector2(3, 4).normalize(), Vector2(R(39321), R(52428)));
    EXPECT_EQ(Vector2(0, 2).normalize(), Vector2(0, 1));
    std::mt19937 rng(9);
    std::uniform_int_distribution<int32_t> any(-0x7E0000, 0x7E0000);
    for (int i = 0; i < 5000; ++i) {
        const Vector2 v(R(any(rng)), R(any(rng)));
        // Only lengths of at least 1.0 are checked against the inverse oracle.
        if (v.magnitude().raw < 0x10000)
            continue;
        const Vector2 n = v.normalize();
        // The inverse is the 16.16 quotient of 1.0 by the floored length.
        const int32_t inverse = bvtest::OracleDiv(0x10000, v.magnitude().raw);
        ASSERT_EQ(n, Vector2(R(OracleMul(v.x.raw, inverse)), R(OracleMul(v.y.raw, inverse))));
        // The inverse is floored to 16 bits: it loses up to one step per unit of length.
        ASSERT_NEAR(TrueLength({n.x.raw, n.y.raw}), 65536.0L, (v.magnitude().raw >> 16) + 2.0L);
    }
}

TEST(Vector2, NormalizeOfZeroIsZeroRatherThanATrap)
{
    EXPECT_EQ(Vector2().normalize(), Vector2());
}

TEST(Vector2, SafeNormalizeRefusesAZeroVector)
{
    Vector2 out(7, 8);
    EXPECT_FALSE(Vector2().safeNormalize(out));
    EXPECT_EQ(out, Vector2(7, 8));
    // A tiny vector whose length floors to 0 is refused too.
    EXPECT_FALSE(Vector2(R(1), R(1)).safeNormalize(out));
    EXPECT_EQ(out, Vector2(7, 8));
    EXPECT_TRUE(Vector2(0, 2).safeNormalize(out));
    EXPECT_EQ(out, Vector2(0, 1));
    Vector2 self(3, 4);
    // The output may be the vector itself; the result still comes from the original components.
    EXPECT_TRUE(self.safeNormalize(self));
    EXPECT_EQ(self, Vector2(R(39321), R(52428)));
}

TEST(Vector2, DistanceIsTheLengthOfTheSumAndSeparationOfTheDifference)
{
    // (1,0) + (1,0) is (2,0), so the distance is 2 while the separation of the difference is 0.
    EXPECT_EQ(Vector2(1, 0).distance(Vector2(1, 0)), Fixed(2));
    EXPECT_EQ(Vector2(1, 0).separation(Vector2(1, 0)), Fixed(0));
    EXPECT_EQ(Vector2(10, 10).separation(Vector2(13, 14)), Fixed(5));
    // (10,10) + (-7,-6) = (3,4), which has length 5.
    EXPECT_EQ(Vector2(10, 10).distance(Vector2(-7, -6)), Fixed(5));
}

// --- Vector3 ----------------------------------------------------------------

TEST(Vector3, ConstructionFromAVector2)
{
    // Built from a Vector2 alone, z is 0.
    EXPECT_EQ(Vector3(Vector2(1, 2)), Vector3(1, 2, 0));
    EXPECT_EQ(Vector3(Vector2(1, 2), Fixed(3)), Vector3(1, 2, 3));
    EXPECT_EQ(Vector3(), Vector3(0, 0, 0));
}

TEST(Vector3, ArithmeticIsTheFixedPointArithmeticPerComponent)
{
    const auto raws = EdgeRaws();
    const size_t n = raws.size();
    for (size_t i = 0; i < n; ++i) {
        for (size_t j = 0; j < n; ++j) {
            // Indices are taken modulo n so all three components exist; the offsets 1, 5 and 3
            // vary which edge values meet.
            const int32_t ax = raws[i], ay = raws[(i + 1) % n], az = raws[(i + 5) % n];
            const int32_t bx = raws[j], by = raws[n - 1 - j], bz = raws[(j + 3) % n];
            SCOPED_TRACE(std::to_string(i) + " / " + std::to_string(j));
            const Vector3 a(R(ax), R(ay), R(az));
            const Vector3 b(R(bx), R(by), R(bz));
            EXPECT_EQ(a + b, Vector3(R(Wrap32(i128(ax) + bx)), R(Wrap32(i128(ay) + by)), R(Wrap32(i128(az) + bz))));
            EXPECT_EQ(a - b, Vector3(R(Wrap32(i128(ax) - bx)), R(Wrap32(i128(ay) - by)), R(Wrap32(i128(az) - bz))));
            EXPECT_EQ(-a, Vector3(R(Wrap32(-i128(ax))), R(Wrap32(-i128(ay))), R(Wrap32(-i128(az)))));
            EXPECT_EQ(a * R(bx), Vector3(R(OracleMul(ax, bx)), R(OracleMul(ay, bx)), R(OracleMul(az, bx))));
            Vector3 c = a;
            c *= b;
            EXPECT_EQ(c, Vector3(R(OracleMul(ax, bx)), R(OracleMul(ay, by)), R(OracleMul(az, bz))));
            EXPECT_EQ(a / R(bz), Vector3(R(bvtest::OracleDiv(ax, bz)), R(bvtest::OracleDiv(ay, bz)),
                                         R(bvtest::OracleDiv(az, bz))));
            EXPECT_EQ(a.dot(b), R(Wrap32(i128(OracleMul(ax, bx)) + OracleMul(ay, by) + OracleMul(az, bz))));
            // A dot product with a Vector2 uses only x and y.
            EXPECT_EQ(a.dot(Vector2(R(bx), R(by))), R(Wrap32(i128(OracleMul(ax, bx)) + OracleMul(ay, by))));
            EXPECT_EQ(a.cross(b), Vector3(R(Wrap32(i128(OracleMul(ay, bz)) - OracleMul(az, by))),
                                          R(Wrap32(i128(OracleMul(az, bx)) - OracleMul(ax, bz))),
                                          R(Wrap32(i128(OracleMul(ax, by)) - OracleMul(ay, bx)))));
        }
    }
}

TEST(Vector3, CrossFollowsTheRightHandRule)
{
    EXPECT_EQ(Vector3(1, 0, 0).cross(Vector3(0, 1, 0)), Vector3(0, 0, 1));
    EXPECT_EQ(Vector3(0, 1, 0).cross(Vector3(0, 0, 1)), Vector3(1, 0, 0));
    EXPECT_EQ(Vector3(0, 0, 1).cross(Vector3(1, 0, 0)), Vector3(0, 1, 0));
    // The cross product is perpendicular to its first operand, so the dot product is 0.
    EXPECT_EQ(Vector3(2, 3, 4).dot(Vector3(2, 3, 4).cross(Vector3(-1, 5, 2))), Fixed(0));
}

TEST(Vector3, DivisionByZeroDividesByTheSmallestStep)
{
    Vector3 v(R(3), R(-5), R(1));
    v /= Fixed(0);
    EXPECT_EQ(v, Vector3(3, -5, 1));
}

TEST(Vector3, MagnitudeKnownValues)
{
    struct Case {
        const char* what;
        Vector3 v;
        int32_t raw;
    };
    const Case cases[] = {
        {"2-3-6-7 on the fixed path", Vector3(2, 3, 6), 7 << 16},
        {"39.5 keeps its fraction on the fixed path", Vector3(39.5, 0, 0), 0x278000},
        {"a component of 40 takes the integer path", Vector3(40.0, 0.5, 0), 40 << 16},
        {"40.5 drops its fraction", Vector3(0, 0, 40.5), 40 << 16},
        {"-39.5 stays on the fixed path", Vector3(0, -39.5, 0), 0x278000},
        {"-40.5 has integer part -41", Vector3(-40.5, 0, 0), 41 << 16},
        {"integer path", Vector3(200, 300, 600), 700 << 16},
        {"just below 40 is still fixed", Vector3(R(0x27FFFF), 0.5, 0), FixedPathLength({0x27FFFF, 0x8000, 0})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.v.magnitude().raw, c.raw);
    }
}

TEST(Vector3, MagnitudeMatchesTheOracleOfItsPath)
{
    std::mt19937 rng(13);
    std::uniform_int_distribution<int32_t> small(-0x27FFFF, 0x27FFFF);
    std::uniform_int_distribution<int32_t> any(INT32_MIN, INT32_MAX);
    for (int i = 0; i < 20000; ++i) {
        const int32_t x = small(rng), y = small(rng), z = small(rng);
        ASSERT_EQ(Vector3(R(x), R(y), R(z)).magnitude().raw, FixedPathLength({x, y, z}));
        if (TrueLength({x, y, z}) >= 65536.0L) {
            ASSERT_LE(std::fabs(Vector3(R(x), R(y), R(z)).magnitude().raw - TrueLength({x, y, z})), 2.0L);
        }
    }
    std::vector<int32_t> values = EdgeRaws();
    for (int i = 0; i < 20000; ++i)
        values.push_back(any(rng));
    for (size_t i = 0; i + 2 < values.size(); ++i) {
        const int32_t x = values[i], y = values[i + 1], z = values[i + 2];
        // Uses the same unsigned absolute value as the Vector2 sweep, so INT32_MIN does not
        // overflow.
        auto mag = [](int32_t v) { return v < 0 ? 0u - uint32_t(v) : uint32_t(v); };
        const int32_t got = Vector3(R(x), R(y), R(z)).magnitude().raw;
        SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y) + "," + std::to_string(z));
        if (mag(x) <= 0x27FFFF && mag(y) <= 0x27FFFF && mag(z) <= 0x27FFFF) {
            ASSERT_EQ(got, FixedPathLength({x, y, z}));
        } else {
            const auto lengths = IntegerPathLengths({x, y, z});
            ASSERT_TRUE(got == lengths.first || got == lengths.second) << got;
        }
    }
}

TEST(Vector3, PreciseMagnitudeFollowsTheTrueLength)
{
    EXPECT_EQ(Vector3(2, 3, 6).preciseMagnitude(), Fixed(7));
    std::mt19937 rng(14);
    // sqrt(3) × 0x49000000 is about 2.12e9, which stays within the 16.16 range.
    std::uniform_int_distribution<int32_t> any(-0x49000000, 0x49000000);
    for (int i = 0; i < 20000; ++i) {
        const int32_t x = any(rng), y = any(rng), z = any(rng);
        const long double truth = TrueLength({x, y, z});
        ASSERT_LE(std::fabs(Vector3(R(x), R(y), R(z)).preciseMagnitude().raw - truth), truth * 4e-7L + 1.0L);
    }
    // The length is far past the 16.16 range and saturates to INT32_MAX.
    EXPECT_EQ(Vector3(R(INT32_MIN), R(INT32_MIN), R(INT32_MIN)).preciseMagnitude().raw, INT32_MAX);
}

TEST(Vector3, NormalizeAndSafeNormalize)
{
    // 1/7 is raw 9362.
    EXPECT_EQ(Vector3(2, 3, 6).normalize(), Vector3(R(2 * 9362), R(3 * 9362), R(6 * 9362)));
    Vector3 out(1, 2, 3);
    EXPECT_FALSE(Vector3().safeNormalize(out));
    EXPECT_EQ(out, Vector3(1, 2, 3));
    EXPECT_TRUE(Vector3(0, 0, -2).safeNormalize(out));
    EXPECT_EQ(out, Vector3(0, 0, -1));
    EXPECT_EQ(Vector3().normalize(), Vector3());
}

TEST(Vector3, ProjectDistanceAndSeparation)
{
    EXPECT_EQ(Vector3(2, 3, 4).project(Vector3(1, 0, 0)), Vector3(2, 0, 0));
    // (2,3,4)·(0,0,2) = 8, and 8 × (0,0,2) = (0,0,16).
    EXPECT_EQ(Vector3(2, 3, 4).project(Vector3(0, 0, 2)), Vector3(0, 0, 16));
    EXPECT_EQ(Vector3(1, 0, 0).distance(Vector3(1, 0, 0)), Fixed(2));
    EXPECT_EQ(Vector3(1, 0, 0).separation(Vector3(1, 0, 0)), Fixed(0));
    // The difference is (2,3,6), whose length is exactly 7.
    EXPECT_EQ(Vector3(1, 1, 1).separation(Vector3(3, 4, 7)), Fixed(7));
}

}  // namespace
