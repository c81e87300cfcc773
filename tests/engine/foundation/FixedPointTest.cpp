/*
 * Tests Fixed, a 16.16 fixed-point value stored in one 32-bit raw word, against the exact 128-bit
 * results in FixedOracle. Each operation is crossed over every pair of EdgeRaws, including
 * INT32_MIN and INT32_MAX, which pins the wraparound and the rounding direction rather than just
 * typical values. Products floor, quotients truncate and then floor, and integer conversion shifts
 * by 16 and wraps. Float conversion truncates toward zero and saturates, and ToInt floors. Pair
 * labels each failure with both raw operands.
 */
#include "engine/foundation/FixedPoint.h"

#include "tests/engine/foundation/FixedOracle.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using bv::Fixed;
using bvtest::EdgeRaws;
using bvtest::FloorDiv;
using bvtest::i128;
using bvtest::Wrap32;

std::string Pair(int32_t a, int32_t b)
{
    return "a=" + std::to_string(a) + " b=" + std::to_string(b);
}

TEST(FixedPoint, SumDifferenceAndNegationWrapLikeA32BitRegister)
{
    for (int32_t a : EdgeRaws()) {
        const Fixed fa = Fixed::FromRaw(a);
        // Negating INT32_MIN wraps back to INT32_MIN, as a 32-bit register would.
        EXPECT_EQ((-fa).raw, Wrap32(-i128(a))) << a;
        EXPECT_EQ((+fa).raw, a);
        for (int32_t b : EdgeRaws()) {
            SCOPED_TRACE(Pair(a, b));
            const Fixed fb = Fixed::FromRaw(b);
            // Sums and differences are reduced modulo 2^32; for example, INT32_MAX plus raw 1
            // gives INT32_MIN.
            EXPECT_EQ((fa + fb).raw, Wrap32(i128(a) + b));
            EXPECT_EQ((fa - fb).raw, Wrap32(i128(a) - b));
            Fixed c = fa;
            c += fb;
            EXPECT_EQ(c.raw, Wrap32(i128(a) + b));
            c = fa;
            c -= fb;
            EXPECT_EQ(c.raw, Wrap32(i128(a) - b));
        }
    }
}

// The compound *= must agree with the binary * on every pair.
TEST(FixedPoint, ProductIsTheFlooredRealProductWrapped)
{
    for (int32_t a : EdgeRaws()) {
        for (int32_t b : EdgeRaws()) {
            SCOPED_TRACE(Pair(a, b));
            const Fixed fa = Fixed::FromRaw(a);
            const Fixed fb = Fixed::FromRaw(b);
            EXPECT_EQ((fa * fb).raw, bvtest::OracleMul(a, b));
            Fixed c = fa;
            c *= fb;
            EXPECT_EQ(c.raw, bvtest::OracleMul(a, b));
        }
    }
}

TEST(FixedPoint, ProductRoundsTowardMinusInfinity)
{
    // -0.5 × 3/65536 = -1.5/65536 comes out as -2/65536.
    EXPECT_EQ((Fixed::FromRaw(-32768) * Fixed::FromRaw(3)).raw, -2);
    // 0.5 times raw 3 is raw 1.5, which floors to 1; the negative case above floors to -2, not -1.
    EXPECT_EQ((Fixed::FromRaw(32768) * Fixed::FromRaw(3)).raw, 1);
    EXPECT_EQ((Fixed(-1) * Fixed::FromRaw(1)).raw, -1);
}

// The quotient is (a·2^32)/b truncated toward zero, then floored by 2^16, then wrapped.
TEST(FixedPoint, QuotientTruncatesThenFloorsAndWraps)
{
    for (int32_t a : EdgeRaws()) {
        for (int32_t b : EdgeRaws()) {
            SCOPED_TRACE(Pair(a, b));
            const Fixed fa = Fixed::FromRaw(a);
            const Fixed fb = Fixed::FromRaw(b);
            EXPECT_EQ((fa / fb).raw, bvtest::OracleDiv(a, b));
            Fixed c = fa;
            c /= fb;
            EXPECT_EQ(c.raw, bvtest::OracleDiv(a, b));
        }
    }
}

TEST(FixedPoint, QuotientKnownValues)
{
    // 2^32/3 truncates to 1431655765, and floor(1431655765/65536) is 21845.
    EXPECT_EQ((Fixed(1) / Fixed(3)).raw, 21845);
    EXPECT_EQ((Fixed(-1) / Fixed(3)).raw, -21846);  // truncated -21845.33, then floored
    // 3.5 in 16.16 is 3·65536 + 32768 = 0x38000.
    EXPECT_EQ((Fixed(7) / Fixed(2)).raw, 0x38000);
    // A zero divisor counts as raw 1: the dividend scaled by 65536, wrapped.
    EXPECT_EQ((Fixed::FromRaw(3) / Fixed(0)).raw, 3 * 65536);
    // With b taken as 1, 65536·2^32/65536 is 2^32, which wraps to 0.
    EXPECT_EQ((Fixed(1) / Fixed(0)).raw, 0);
    // The quotient that traps natively (INT32_MIN << 32 by -1) wraps to 0.
    EXPECT_EQ((Fixed::FromRaw(INT32_MIN) / Fixed::FromRaw(-1)).raw, 0);
}

TEST(FixedPoint, FromIntegerOfAnyWidthShiftsAndWraps)
{
    // The values go past 32 bits in both directions, so the shift must wrap rather than saturate.
    const int64_t values[] = {0, 1, -1, 2, -2, 90, 360, 32767, -32768, 32768, -32769, 65535, 65536,
                              INT32_MAX, INT32_MIN, 0x100000001LL, -0x123456789LL, INT64_MAX, INT64_MIN};
    for (int64_t n : values) {
        SCOPED_TRACE(n);
        // n·65536 reduced modulo 2^32. For example, 32768 gives 2^31, which wraps to INT32_MIN,
        // and 0x100000001 gives 65536.
        const int32_t expected = Wrap32(i128(n) * 65536);
        EXPECT_EQ(Fixed(n).raw, expected);
        EXPECT_EQ(Fixed(int32_t(n)).raw, Wrap32(i128(int32_t(n)) * 65536));
    }
    EXPECT_EQ(Fixed(int16_t(-5)).raw, -5 * 65536);
    EXPECT_EQ(Fixed(uint8_t(200)).raw, 200 * 65536);
    // 0xFFFFFFFF·65536 leaves 2^32 - 2^16 after wrapping, which reads as -65536, the same as -1.
    EXPECT_EQ(Fixed(uint32_t(0xFFFFFFFFu)).raw, -65536);
    EXPECT_EQ(Fixed(uint64_t(3)).raw, 3 * 65536);
}

TEST(FixedPoint, ToIntRoundsTowardMinusInfinity)
{
    for (int32_t a : EdgeRaws()) {
        SCOPED_TRACE(a);
        EXPECT_EQ(Fixed::FromRaw(a).ToInt(), int32_t(FloorDiv(a, 65536)));
    }
    // Raw -8355840 floors to -128, not -127.
    EXPECT_EQ(Fixed(-127.5f).ToInt(), -128);
    EXPECT_EQ(Fixed(127.9f).ToInt(), 127);
}

TEST(FixedPoint, ToFloatIsTheRawRoundedOnceToSinglePrecision)
{
    for (int32_t a : EdgeRaws()) {
        SCOPED_TRACE(a);
        // The raw value is divided exactly in long double, then rounded once to float, so there is
        // no double rounding.
        const float expected = float(static_cast<long double>(a) / 65536.0L);
        EXPECT_EQ(Fixed::FromRaw(a).ToFloat(), expected);
    }
    EXPECT_EQ(Fixed::FromRaw(0x8000).ToFloat(), 0.5f);
    EXPECT_EQ(Fixed::FromRaw(INT32_MIN).ToFloat(), -32768.0f);
}

TEST(FixedPoint, FromFloatTruncatesTowardZeroAndSaturates)
{
    const float inf = std::numeric_limits<float>::infinity();
    const float values[] = {0.0f,          -0.0f,         1.0f,           -1.0f,        0.5f,
                            -0.5f,         1.0f / 65536,  -1.0f / 65536,  1.5f / 65536, -1.5f / 65536,
                            0.9f / 65536,  -0.9f / 65536, 3.14159265f,    -2.71828f,    90.0f,
                            32767.99f,     32767.9999f,   32768.0f,       -32768.0f,    -32768.01f,
                            -32769.0f,     1e10f,         -1e10f,         1e30f,        inf,
                            -inf,          1e-30f,        126.9f,         -127.5f};
    for (float f : values) {
        SCOPED_TRACE(f);
        // A float times 65536 is exact in long double, so the only rounding the oracle does is the
        // trunc.
        const long double scaled = static_cast<long double>(f) * 65536.0L;
        i128 expected;
        // Anything at or beyond the 32-bit limits clamps, and that includes both infinities.
        if (scaled >= 2147483647.0L)
            expected = INT32_MAX;
        else if (scaled <= -2147483648.0L)
            expected = INT32_MIN;
        else
            expected = i128(std::trunc(scaled));
        EXPECT_EQ(Fixed(f).raw, int32_t(expected));
    }
    // NaN converts to 0 rather than saturating.
    EXPECT_EQ(Fixed(std::numeric_limits<float>::quiet_NaN()).raw, 0);
    EXPECT_EQ(Fixed(0.5f).raw, 0x8000);
    EXPECT_EQ(Fixed(90.0f).raw, 0x5A0000);
    // Raw -1.5 truncates toward zero to -1, whereas the product test floors the same value to -2.
    EXPECT_EQ(Fixed(-1.5f / 65536).raw, -1);
}

TEST(FixedPoint, FromDoubleGoesThroughSinglePrecision)
{
    const double values[] = {0.1, 1.0 / 3.0, 57.2958, 32767.99999, -0.000007, 126.9, 1e12};
    for (double d : values) {
        SCOPED_TRACE(d);
        // A double is first rounded to float, so its result matches the float constructor exactly.
        EXPECT_EQ(Fixed(d).raw, Fixed(float(d)).raw);
    }
}

TEST(FixedPoint, ComparisonsAreOnTheRawValues)
{
    for (int32_t a : EdgeRaws()) {
        for (int32_t b : EdgeRaws()) {
            SCOPED_TRACE(Pair(a, b));
            const Fixed fa = Fixed::FromRaw(a);
            const Fixed fb = Fixed::FromRaw(b);
            EXPECT_EQ(fa == fb, int64_t(a) == int64_t(b));
            EXPECT_EQ(fa != fb, int64_t(a) != int64_t(b));
            EXPECT_EQ(fa < fb, int64_t(a) < int64_t(b));
            EXPECT_EQ(fa <= fb, int64_t(a) <= int64_t(b));
            EXPECT_EQ(fa > fb, int64_t(a) > int64_t(b));
            EXPECT_EQ(fa >= fb, int64_t(a) >= int64_t(b));
            // Min and Max also compare raw values.
            EXPECT_EQ(bv::Min(fa, fb).raw, a < b ? a : b);
            EXPECT_EQ(bv::Max(fa, fb).raw, a < b ? b : a);
        }
    }
}

TEST(FixedPoint, AbsWrapsOnTheMostNegativeValue)
{
    for (int32_t a : EdgeRaws()) {
        SCOPED_TRACE(a);
        EXPECT_EQ(bv::Abs(Fixed::FromRaw(a)).raw, Wrap32(a < 0 ? -i128(a) : i128(a)));
    }
    // Abs of the most negative value wraps back to itself instead of saturating.
    EXPECT_EQ(bv::Abs(Fixed::FromRaw(INT32_MIN)).raw, INT32_MIN);
}

TEST(FixedPoint, NamedConstantsHaveTheirRawValues)
{
    EXPECT_EQ(Fixed(1).raw, 0x10000);
    EXPECT_EQ(Fixed(180).raw, 0xB40000);
    EXPECT_EQ(Fixed(360).raw, 0x1680000);
    EXPECT_EQ(Fixed::kOne, 0x10000);
    EXPECT_EQ(Fixed().raw, 0);
    static_assert(sizeof(Fixed) == 4, "copied by value as one 32-bit word");
    // 3 × 0.5 = 1.5, which is 0x18000; the static_assert requires the constructor and * to work in
    // constant expressions.
    static_assert((Fixed(3) * Fixed(0.5f)).raw == 0x18000, "usable in constant expressions");
}

}  // namespace
