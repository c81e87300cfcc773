#include "engine/3d/WideVector3.h"

#include "tests/engine/3d/Math3DOracle.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

namespace {

using bv::Fixed;
using bv::Vector3;
using bv::WideVector3;
using namespace bvtest;

// Σ a·b of raw pairs, each product floored to 16.16, the sum not wrapped.
i128 WideOracleDot(std::initializer_list<std::pair<int32_t, int32_t>> terms)
{
    i128 sum = 0;
    for (const auto& t : terms)
        sum += FloorDiv(i128(t.first) * t.second, 65536);
    return sum;
}

TEST(WideVector3, CrossAndDotAreTheFlooredProductsSummedWithoutWrapping)
{
    const std::vector<int32_t> edges = EdgeRaws();
    for (size_t i = 0; i < edges.size(); ++i) {
        for (size_t j = 0; j < edges.size(); ++j) {
            const int32_t a = edges[i], b = edges[j], c = edges[(i + j) % edges.size()];
            const Vector3 u(Raw(a), Raw(b), Raw(c)), v(Raw(c), Raw(a), Raw(b));
            SCOPED_TRACE(Str(u) + " and " + Str(v));
            const i128 dot = WideOracleDot({{a, c}, {b, a}, {c, b}});
            EXPECT_TRUE(i128(WideVector3::Dot(u, v)) == dot);
            // Where the sum fits, the same as the 32-bit dot.
            if (dot == Wrap32(dot)) {
                EXPECT_EQ(WideVector3::Dot(u, v), u.dot(v).raw);
            }

            const WideVector3 w = WideVector3::Cross(u, v);
            const i128 x = WideOracleDot({{b, b}}) - WideOracleDot({{c, a}});
            const i128 y = WideOracleDot({{c, c}}) - WideOracleDot({{a, b}});
            const i128 z = WideOracleDot({{a, a}}) - WideOracleDot({{b, c}});
            EXPECT_TRUE(i128(w.x) == x && i128(w.y) == y && i128(w.z) == z);
            if (x == Wrap32(x) && y == Wrap32(y) && z == Wrap32(z)) {
                const Vector3 narrow = u.cross(v);
                EXPECT_TRUE(w.x == narrow.x.raw && w.y == narrow.y.raw && w.z == narrow.z.raw);
            }
        }
    }
}

TEST(WideVector3, DirectionIsNormalizeWhereverThatSurvives)
{
    // Lengths from about 0.01 to 20000, none past 32768 and no component
    // so small that the squares vanish: bit for bit Vector3::normalize.
    std::mt19937 rng(3);
    std::uniform_real_distribution<double> mantissa(-1, 1);
    std::uniform_int_distribution<int> exponent(-6, 14);
    for (int n = 0; n < 5000; ++n) {
        const ld scale = std::ldexp(1.0L, exponent(rng));
        const Vector3 v = V(mantissa(rng) * scale, mantissa(rng) * scale, mantissa(rng) * scale);
        if (v.magnitude().raw <= 0)
            continue;
        EXPECT_EQ(WideVector3(v).Direction(), v.normalize()) << Str(v);
    }
    EXPECT_EQ(WideVector3(Vector3()).Direction(), Vector3());
}

TEST(WideVector3, DirectionOfTooLongOrTooShortVectorsIsAUnitVectorAlongThem)
{
    struct Case {
        int64_t x, y, z;
    } cases[] = {
        // Past 32-bit components (a cross product of long edges).
        {int64_t(1) << 40, -(int64_t(3) << 38), 12345},
        {-(int64_t(1) << 46), int64_t(1) << 46, int64_t(1) << 45},
        // Components that fit but a length that does not.
        {INT32_MAX, INT32_MAX, 0},
        {-20000 * 65536, 20000 * 65536, 20000 * 65536},
        // Raw units: their 16.16 squares are 0.
        {200, 0, 0},
        {3, -4, 0},
        {1, 1, 1},
    };
    for (const Case& c : cases) {
        const WideVector3 w(c.x, c.y, c.z);
        const ld len = std::sqrt(ld(c.x) * ld(c.x) + ld(c.y) * ld(c.y) + ld(c.z) * ld(c.z));
        const Vector3 d = w.Direction();
        SCOPED_TRACE(Str(d));
        // Sixteen significant bits kept, then the 16.16 square root,
        // reciprocal and products: each floors once, a few raw units in all.
        EXPECT_LT(Steps(d, {ld(c.x) / len, ld(c.y) / len, ld(c.z) / len}), 4);
    }
}

}  // namespace
