/*
 * Checks the fixed-point maths. Sine and cosine take 16.16 degrees and come from a quarter-degree
 * table with linear interpolation. tan and the reciprocals are fixed-point quotients, sqrt and
 * u64_sqrt are integer roots, atan2 returns radians, and rand_real scales a rand() draw into a
 * range. Expected values come from long double libm calls, from exact integer oracles in the
 * shared test helpers, and from seeded random sweeps mixed with edge raws, so failures reproduce.
 * Bounds such as kSineBound state how far a result may drift from the exact value, in raw units.
 */
#include "engine/foundation/Trigonometry.h"

#include "tests/engine/foundation/FixedOracle.h"
#include "tests/support/NewtonSqrt.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <random>

namespace {

using bv::Fixed;
using bvtest::EdgeRaws;
using bvtest::i128;

constexpr long double kPi = 3.141592653589793238462643383279502884L;
// One full turn, 360 degrees, as a raw value (23592960).
constexpr int64_t kTurn = 360LL * 65536;

Fixed Deg(float d)
{
    return Fixed(d);
}

/// 65536 × sin of raw/65536 degrees, the angle reduced exactly in integers first.
long double TrueSine(int32_t raw)
{
    // Adding kTurn after the first % makes the remainder non-negative, since C++ % keeps the sign
    // of raw; raw -65536 becomes 23527424, that is 359 degrees.
    const int64_t reduced = ((int64_t(raw) % kTurn) + kTurn) % kTurn;
    return 65536.0L * std::sin(static_cast<long double>(reduced) / 65536.0L * kPi / 180.0L);
}

// Table rounding (0.5) + linear interpolation over a quarter degree
// ((pi/720)^2 / 8 × 65536 ≈ 0.16) + the floor of the interpolation step (1).
constexpr long double kSineBound = 1.7L;

TEST(Trigonometry, EveryQuarterDegreeIsTheRoundedTableValue)
{
    // i counts quarter degrees from 0 to 90; i << 14 is i × 16384, a quarter degree in raw.
    for (int i = 0; i <= 360; ++i) {
        SCOPED_TRACE(i);
        const long double expected = std::round(std::sin(i * kPi / 720.0L) * 65536.0L);
        EXPECT_EQ(bv::sin(Fixed::FromRaw(i << 14)).raw, int32_t(expected));
        // The same entry reached through every quadrant.
        EXPECT_EQ(bv::sin(Fixed::FromRaw(0xB40000 - (i << 14))).raw, int32_t(expected));
        // Past 180 degrees the sign flips: sin(180 + x) = -sin(x).
        EXPECT_EQ(bv::sin(Fixed::FromRaw(0xB40000 + (i << 14))).raw, -int32_t(expected));
        EXPECT_EQ(bv::sin(Fixed::FromRaw(-(i << 14))).raw, -int32_t(expected));
    }
}

TEST(Trigonometry, SineKnownValuesAreExact)
{
    struct Case {
        float degrees;
        int32_t raw;
    };
    // Multiples of 30 and 90 degrees land on table entries, so they are exact in every quadrant
    // and after wrapping (450, 390, -270). 45 gives 46341, which is round(0.70711 × 65536).
    const Case cases[] = {{30.0f, 32768},   {90.0f, 65536},   {450.0f, 65536}, {-270.0f, 65536},
                          {270.0f, -65536}, {-90.0f, -65536}, {0.0f, 0},       {180.0f, 0},
                          {720.0f, 0},      {360.0f, 0},      {-180.0f, 0},    {150.0f, 32768},
                          {-30.0f, -32768}, {45.0f, 46341},   {390.0f, 32768}, {89.75f, 65535}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.degrees);
        EXPECT_EQ(bv::sin(Deg(c.degrees)).raw, c.raw);
    }
}

TEST(Trigonometry, SineJustBelowNinetyInterpolatesTowardOne)
{
    // Between entry 359 (65535) and 65536 the step of 1 is floored away.
    EXPECT_EQ(bv::sin(Deg(89.9f)).raw, 65535);
    // One raw unit either side of 90 degrees still lands on 65535.
    EXPECT_EQ(bv::sin(Fixed::FromRaw(0x5A0000 - 1)).raw, 65535);
    EXPECT_EQ(bv::sin(Fixed::FromRaw(0x5A0000 + 1)).raw, 65535);
}

TEST(Trigonometry, SineOverTheWholeRangeStaysWithinTheTableError)
{
    std::mt19937 rng(1234);
    std::uniform_int_distribution<int32_t> any(INT32_MIN, INT32_MAX);
    // The angles are the helper's edge raws, every 97th raw over two full turns, and 100000 random
    // raws over the whole int32 range.
    std::vector<int32_t> angles = EdgeRaws();
    for (int32_t raw = -kTurn; raw <= kTurn; raw += 97)
        angles.push_back(raw);
    for (int i = 0; i < 100000; ++i)
        angles.push_back(any(rng));
    long double worst = 0;
    for (int32_t raw : angles) {
        // Error is in raw units against the sine computed with exact integer reduction.
        const long double error = std::fabs(bv::sin(Fixed::FromRaw(raw)).raw - TrueSine(raw));
        if (error > worst)
            worst = error;
        ASSERT_LE(error, kSineBound) << "raw " << raw;
    }
    EXPECT_GT(worst, 0.5L);  // the sweep did reach interpolated values
}

TEST(Trigonometry, SineIsOddAndPeriodicBitForBit)
{
    std::mt19937 rng(99);
    // Limits of ±0x7E000000 keep a + 360 and 180 - a inside int32, so the identities compare
    // without wraparound.
    std::uniform_int_distribution<int32_t> angle(-0x7E000000, 0x7E000000);
    for (int i = 0; i < 20000; ++i) {
        const Fixed a = Fixed::FromRaw(angle(rng));
        SCOPED_TRACE(a.raw);
        ASSERT_EQ(bv::sin(-a).raw, -bv::sin(a).raw);
        ASSERT_EQ(bv::sin(a + Fixed(360)).raw, bv::sin(a).raw);
        ASSERT_EQ(bv::sin(Fixed(180) - a).raw, bv::sin(a).raw);
    }
}

TEST(Trigonometry, SineOfTheMostNegativeAngleIsThatOfMinusEightDegrees)
{
    // -32768 degrees is -8 degrees modulo 360: the magnitude reduces without overflow.
    const Fixed most = Fixed::FromRaw(INT32_MIN);
    // INT32_MIN raw is -32768 degrees; 91 turns make 32760 degrees, leaving -8.
    EXPECT_EQ(bv::sin(most).raw, bv::sin(Fixed(-8)).raw);
    EXPECT_LE(std::fabs(bv::sin(most).raw - TrueSine(INT32_MIN)), kSineBound);
    // cos adds 90 degrees and wraps: INT32_MAX + 0x5A0000 overflows to INT32_MIN + 0x5A0000 - 1.
    EXPECT_EQ(bv::cos(Fixed::FromRaw(INT32_MAX)).raw, bv::sin(Fixed::FromRaw(INT32_MIN + 0x5A0000 - 1)).raw);
}

TEST(Trigonometry, CosineIsSineNinetyDegreesOnWithWrapAround)
{
    EXPECT_EQ(bv::cos(Fixed(0)).raw, 65536);
    EXPECT_EQ(bv::cos(Fixed(90)).raw, 0);
    EXPECT_EQ(bv::cos(Fixed(180)).raw, -65536);
    EXPECT_EQ(bv::cos(Fixed(60)).raw, 32768);
    std::mt19937 rng(7);
    // The upper limit leaves room to add 90 degrees (0x5A0000) without overflow, so TrueSine sees
    // the plain sum.
    std::uniform_int_distribution<int32_t> angle(INT32_MIN, INT32_MAX - 0x5A0000);
    for (int i = 0; i < 20000; ++i) {
        const int32_t raw = angle(rng);
        SCOPED_TRACE(raw);
        const long double expected = TrueSine(raw + 0x5A0000);
        ASSERT_LE(std::fabs(bv::cos(Fixed::FromRaw(raw)).raw - expected), kSineBound);
    }
    // Past the top the sum wraps to the most negative angles.
    for (int32_t raw : {INT32_MAX, INT32_MAX - 0x10000, INT32_MAX - 0x59FFFF}) {
        SCOPED_TRACE(raw);
        // Wrap32 gives the two's-complement sum that cos is expected to reach after overflow.
        const int32_t wrapped = bvtest::Wrap32(i128(raw) + 0x5A0000);
        EXPECT_LE(std::fabs(bv::cos(Fixed::FromRaw(raw)).raw - TrueSine(wrapped)), kSineBound);
    }
}

TEST(Trigonometry, TangentAndReciprocalsUseTheFixedPointDivision)
{
    std::vector<int32_t> angles = EdgeRaws();
    for (int32_t raw = -kTurn; raw <= kTurn; raw += 7919)
        angles.push_back(raw);
    // Includes the multiples of 90 degrees, where a zero divisor counts as raw 1.
    for (int q = -8; q <= 8; ++q)
        angles.push_back(q * 0x5A0000);
    for (int32_t raw : angles) {
        SCOPED_TRACE(raw);
        const Fixed a = Fixed::FromRaw(raw);
        const int32_t s = bv::sin(a).raw;
        const int32_t c = bv::cos(a).raw;
        // tan is compared with the oracle quotient of the returned sin and cos, not with libm, so
        // only the division is under test. cot divides 65536 by that tangent rather than dividing
        // cos by sin.
        const int32_t t = bvtest::OracleDiv(s, c);
        EXPECT_EQ(bv::tan(a).raw, t);
        EXPECT_EQ(bv::csc(a).raw, bvtest::OracleDiv(65536, s));
        EXPECT_EQ(bv::sec(a).raw, bvtest::OracleDiv(65536, c));
        EXPECT_EQ(bv::cot(a).raw, bvtest::OracleDiv(65536, t));
    }
}

TEST(Trigonometry, TangentAndReciprocalsKnownValues)
{
    EXPECT_EQ(bv::tan(Fixed(45)).raw, 65536);
    EXPECT_EQ(bv::tan(Fixed(-45)).raw, -65536);
    EXPECT_EQ(bv::cot(Fixed(45)).raw, 65536);
    EXPECT_EQ(bv::csc(Fixed(30)).raw, 2 * 65536);
    EXPECT_EQ(bv::sec(Fixed(60)).raw, 2 * 65536);
    // The tolerance is wider at 80 degrees, where the small cosine enlarges the quotient's
    // response to table error.
    EXPECT_NEAR(bv::tan(Fixed(30)).raw, 0.57735026919L * 65536, 3);
    EXPECT_NEAR(bv::tan(Fixed(80)).raw, 5.67128181962L * 65536, 40);
}

TEST(Trigonometry, SquareRootIsTheFloorOfTheRootOfTheUnsignedRaw)
{
    std::vector<int32_t> values = EdgeRaws();
    std::mt19937 rng(42);
    std::uniform_int_distribution<int32_t> any(INT32_MIN, INT32_MAX);
    for (int i = 0; i < 100000; ++i)
        values.push_back(any(rng));
    for (uint32_t k = 0; k < 5000; ++k) {
        values.push_back(int32_t(k));
        // Around exact squares, where a wrong comparison would show.
        const uint64_t square = uint64_t(k) * k * 37u;
        values.push_back(int32_t(uint32_t(square)));
        values.push_back(int32_t(uint32_t(square - 1)));
    }
    for (int32_t raw : values) {
        SCOPED_TRACE(raw);
        // The square root of a 16.16 value v is sqrt(v / 65536) × 65536 = sqrt(v × 65536). The
        // oracle therefore reads the raw as unsigned, shifts it left by 16 and floors the root.
        const uint64_t expected = bvtest::FloorSqrt(i128(uint32_t(raw)) << 16);
        ASSERT_EQ(uint32_t(bv::sqrt(Fixed::FromRaw(raw)).raw), expected);
    }
}

TEST(Trigonometry, SquareRootKnownValues)
{
    EXPECT_EQ(bv::sqrt(Fixed(1)).raw, 65536);
    // floor(sqrt(2 × 2^32)) = floor(92681.9) = 92681.
    EXPECT_EQ(bv::sqrt(Fixed(2)).raw, 92681);
    EXPECT_EQ(bv::sqrt(Fixed(0)).raw, 0);
    EXPECT_EQ(bv::sqrt(Fixed(4)).raw, 2 * 65536);
    EXPECT_EQ(bv::sqrt(Fixed(0.25f)).raw, 32768);
    EXPECT_EQ(bv::sqrt(Fixed::FromRaw(INT32_MAX)).raw, 11863283);  // 181.02
    // A negative argument is read unsigned: -1.0 gives the root of 65535.0.
    EXPECT_EQ(bv::sqrt(Fixed(-1)).raw, bv::sqrt(Fixed::FromRaw(int32_t(0xFFFF0000u))).raw);
    EXPECT_EQ(bv::sqrt(Fixed(-1)).raw, 16777087);
    // Raw -1 reads as 0xFFFFFFFF; its root after the shift is just under 2^24, floored to
    // 0xFFFFFF.
    EXPECT_EQ(bv::sqrt(Fixed::FromRaw(-1)).raw, 0xFFFFFF);
}

TEST(Trigonometry, IntegerSquareRootKnownValues)
{
    struct Case {
        uint64_t n;
        uint32_t root;
    };
    // 3 and 8 stop one above the floor: the estimates 1, 2 and 4, 3 differ by 1.
    const Case cases[] = {{0, 0}, {1, 1}, {2, 1}, {3, 2}, {4, 2}, {8, 3}, {9, 3}, {16129, 127}, {250000, 500}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.n);
        EXPECT_EQ(bv::u64_sqrt(c.n), c.root);
    }
}

TEST(Trigonometry, IntegerSquareRootIsTheFloorOrOneAbove)
{
    std::vector<uint64_t> values;
    for (uint64_t n = 0; n < 200000; ++n)
        values.push_back(n);
    std::mt19937_64 rng(5);
    // Random values below 2^33, the range where the floor-or-one-above rule is checked; the test
    // beyond it expects the exact floor.
    std::uniform_int_distribution<uint64_t> below(0, (uint64_t(1) << 33) - 1);
    for (int i = 0; i < 100000; ++i)
        values.push_back(below(rng));
    for (uint64_t n : {uint64_t(0xFFFFFFFFu), uint64_t(1) << 32, (uint64_t(1) << 33) - 1, uint64_t(3) << 30})
        values.push_back(n);
    for (uint64_t n : values) {
        const uint64_t floor = bvtest::FloorSqrt(n);
        const uint32_t root = bv::u64_sqrt(n);
        ASSERT_TRUE(root == floor || root == floor + 1) << "n " << n << " root " << root;
        // Only one below a square can come out high.
        if (root == floor + 1) {
            ASSERT_EQ(n + 1, (floor + 1) * (floor + 1)) << "n " << n;
        }
    }
}

TEST(Trigonometry, IntegerSquareRootOfEveryIntegerLengthSquaredIsExact)
{
    // Vector lengths on the integer path rely on exact squares coming back exact.
    for (uint64_t s = 0; s <= 65536; ++s)
        ASSERT_EQ(bv::u64_sqrt(s * s), s) << s;
}

// The fast integer root must answer exactly as Newton's iteration does below
// 2^33 (tests/exhaustive checks every 32-bit n). Newton can only end one high
// just below a square, so every n = k^2 - 1 (and its neighbours) is checked,
// then a large seeded random set.
TEST(Trigonometry, IntegerSquareRootIsNewtonsIterationBitForBit)
{
    // k runs up to floor(sqrt(2^33 + 1)), which is 92681; any neighbour at or above 2^33 is
    // skipped.
    for (uint64_t k = 1; k * k <= (uint64_t(1) << 33) + 1; ++k)
        for (uint64_t n : {k * k - 2, k * k - 1, k * k, k * k + 1}) {
            if (n >= (uint64_t(1) << 33))
                continue;  // 1 - 2 wraps
            ASSERT_EQ(bv::u64_sqrt(n), bvtest::NewtonSqrt(n)) << "n " << n;
        }
    std::mt19937_64 rng(20261214);
    std::uniform_int_distribution<uint64_t> below33(0, (uint64_t(1) << 33) - 1);
    std::uniform_int_distribution<uint64_t> below32(0, 0xFFFFFFFFu);
    for (int i = 0; i < 1000000; ++i) {
        // Odd draws cover 33 bits and even draws 32 bits.
        const uint64_t n = (i & 1) != 0 ? below33(rng) : below32(rng);
        ASSERT_EQ(bv::u64_sqrt(n), bvtest::NewtonSqrt(n)) << "n " << n;
    }
}

TEST(Trigonometry, IntegerSquareRootBeyondTwoToTheThirtyThirdIsTheFloor)
{
    std::mt19937_64 rng(6);
    // 0xFFFFFFFE00000001 is (2^32 - 1)², the largest exact square a u64 holds.
    std::vector<uint64_t> values = {uint64_t(1) << 33, UINT64_MAX, UINT64_MAX - 1, uint64_t(1) << 63,
                                    0xFFFFFFFE00000001ull};
    std::uniform_int_distribution<uint64_t> above(uint64_t(1) << 33, UINT64_MAX);
    for (int i = 0; i < 10000; ++i)
        values.push_back(above(rng));
    for (uint64_t n : values)
        ASSERT_EQ(bv::u64_sqrt(n), bvtest::FloorSqrt(n)) << n;
}

TEST(Trigonometry, Atan2KnownValues)
{
    // Results are radians in 16.16: 102943 is pi/2 × 65536 (102943.7) truncated, and 205887 is pi.
    EXPECT_EQ(bv::atan2(Fixed(1), Fixed(0)).raw, 102943);
    EXPECT_EQ(bv::atan2(Fixed(0), Fixed(-1)).raw, 205887);
    EXPECT_EQ(bv::atan2(Fixed(-1), Fixed(0)).raw, -102943);
    EXPECT_EQ(bv::atan2(Fixed(0), Fixed(1)).raw, 0);
    EXPECT_EQ(bv::atan2(Fixed(1), Fixed(1)).raw, 51471);  // pi/4 truncated
    // Both arguments zero give 0.
    EXPECT_EQ(bv::atan2(Fixed(0), Fixed(0)).raw, 0);
}

TEST(Trigonometry, Atan2FollowsLibmWithinOneStep)
{
    std::vector<int32_t> values = EdgeRaws();
    std::mt19937 rng(11);
    std::uniform_int_distribution<int32_t> any(INT32_MIN, INT32_MAX);
    // Small values within ±2 whole units, where the angle changes fastest as y moves.
    std::uniform_int_distribution<int32_t> small(-0x20000, 0x20000);
    for (int i = 0; i < 300; ++i) {
        values.push_back(any(rng));
        values.push_back(small(rng));
    }
    for (int32_t y : values) {
        for (int32_t x : EdgeRaws()) {
            const long double expected = std::atan2(static_cast<long double>(y), static_cast<long double>(x)) * 65536.0L;
            const int32_t got = bv::atan2(Fixed::FromRaw(y), Fixed::FromRaw(x)).raw;
            // Single-precision arguments move the angle far below one step;
            // truncation can then land one step either side.
            ASSERT_LE(std::fabs(got - std::trunc(expected)), 1.0L) << "y " << y << " x " << x;
            // No result may pass ±pi.
            ASSERT_LE(std::fabs(static_cast<long double>(got)), kPi * 65536.0L);
        }
    }
}

/// r rounded to the nearest single-precision value (ties to even), done in integers.
int64_t NearestFloat(int64_t r)
{
    // spacing doubles until r / spacing fits in the 24 significant bits of a float; it is then the
    // gap between adjacent floats near r.
    int64_t spacing = 1;
    while ((r / spacing) >= (int64_t(1) << 24))
        spacing *= 2;
    const int64_t below = r / spacing * spacing;
    const int64_t rest = r - below;
    // The value rounds up past halfway, and at exactly halfway only when the lower quotient is
    // odd. For example, r = 16777217 gives spacing 2, rest 1 and below 16777216 with an even
    // quotient, so it stays 16777216.
    if (rest * 2 > spacing || (rest * 2 == spacing && (below / spacing) % 2 == 1))
        return below + spacing;
    return below;
}

TEST(Trigonometry, RandRealDrawsFromRandAndScalesIntoTheRange)
{
    // glibc's first rand() after srand(1) is 1804289383: 55062.54 / 65536 of the way.
    std::srand(1);
    EXPECT_EQ(bv::rand_real(Fixed(0), Fixed(1)).raw, 55062);

    // The 5000 draws are recorded once, and the same seed is set again before each range, so
    // rand_real consumes exactly these values in order.
    std::srand(2024);
    std::vector<int> draws;
    for (int i = 0; i < 5000; ++i)
        draws.push_back(std::rand());
    const Fixed ranges[][2] = {{Fixed(0), Fixed(1)}, {Fixed(-10), Fixed(10)}, {Fixed(5), Fixed(-3)},
                               {Fixed(100), Fixed(100)}, {Fixed(-32768), Fixed(32767)}};
    int roundedUp = 0;
    for (const auto& range : ranges) {
        SCOPED_TRACE(range[0].raw);
        const Fixed lo = range[0];
        const Fixed hi = range[1];
        // span can wrap, as for -32768..32767, whose difference exceeds int32. The expected value
        // wraps the same way, and the bounds check below is skipped for such spans and for
        // reversed ranges.
        const int32_t span = (hi - lo).raw;
        std::srand(2024);
        for (int r : draws) {
            // The single-precision r, as a fraction of 2^31 in 16 bits.
            const int64_t t = NearestFloat(r) / 32768;
            // Counts draws whose 16-bit fraction changes once r is rounded to single precision.
            roundedUp += t != r / 32768;
            const Fixed got = bv::rand_real(lo, hi);
            // The expected value is lo plus fraction × span from the oracle multiply, wrapped to
            // 32 bits.
            ASSERT_EQ(got.raw, bvtest::Wrap32(lo.raw + i128(bvtest::OracleMul(int32_t(t), span)))) << "r " << r;
            if (lo <= hi && i128(hi.raw) - lo.raw <= INT32_MAX) {
                ASSERT_GE(got.raw, lo.raw);
                ASSERT_LE(got.raw, hi.raw);
            }
        }
    }
    EXPECT_GT(roundedUp, 0);  // draws where single precision changes the fraction
}

}  // namespace
