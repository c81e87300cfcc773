/*
 * Checks the fixed-point Quaternion bit for bit against integer oracles, and checks its rotations
 * against real-number ones. EdgeQuaternions builds quaternions from the oracle's edge raw values.
 * P gives the floored product that each fixed multiply is expected to make. The exact tests
 * rebuild each component from P terms summed in 128 bits, wrap the sum once to 32 bits and compare
 * raws. The rotation tests turn the axis-angle pairs from Rotations into quaternions and measure
 * the distance from the oracle's Rotate in Steps, with a tolerance scaled by the probe's size.
 */
#include "engine/3d/Quaternion.h"

#include "engine/3d/Matrix4.h"
#include "engine/foundation/Trigonometry.h"
#include "tests/engine/3d/Math3DOracle.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using bv::Fixed;
using bv::Matrix4;
using bv::Quaternion;
using bv::Vector3;
using namespace bvtest;

// The i-th quaternion takes raws i, i+3, i+7 and i+11, each wrapped by the count. Across the set,
// every raw therefore appears once in each of the four components, and the components of one
// quaternion differ.
std::vector<Quaternion> EdgeQuaternions()
{
    const std::vector<int32_t> e = EdgeRaws();
    std::vector<Quaternion> out;
    for (size_t i = 0; i < e.size(); ++i)
        out.emplace_back(Raw(e[i]), Raw(e[(i + 3) % e.size()]), Raw(e[(i + 7) % e.size()]),
                         Raw(e[(i + 11) % e.size()]));
    return out;
}

// Returns the product of two raws divided by 65536 through FloorDiv, left unwrapped in 128 bits.
// Callers can then add several terms and wrap only once, as the engine's 32-bit sum would end up.
i128 P(int32_t a, int32_t b)
{
    return FloorDiv(i128(a) * b, 65536);
}

// Unit axes and angles, as game code would pass them.
struct AxisAngle {
    RealVector axis;
    ld degrees;
};
// Covers zero, negative, past-180 and near-360 angles about both cardinal and diagonal unit axes;
// 1/sqrt(3) on each coordinate keeps the diagonal axes at length one.
std::vector<AxisAngle> Rotations()
{
    const ld s3 = 1.0L / std::sqrt(3.0L);
    const ld s2 = 1.0L / std::sqrt(2.0L);
    return {{{0, 0, 1}, 90},        {{0, 1, 0}, 180},    {{1, 0, 0}, -45},       {{s3, s3, s3}, 120},
            {{s2, 0, -s2}, 33.25L}, {{0, 1, 0}, 359.5L}, {{-s3, s3, -s3}, -200}, {{0, 0, 1}, 0}};
}

// Converts the real axis with V and the degrees with ToFixed, then uses the (axis, angle)
// constructor, so the quaternion passes through the same rounding as game code.
Quaternion FromAxisAngle(const AxisAngle& r)
{
    return Quaternion(V(r.axis.x, r.axis.y, r.axis.z), ToFixed(r.degrees));
}

std::string Name(const AxisAngle& r)
{
    return "axis (" + std::to_string(double(r.axis.x)) + ", " + std::to_string(double(r.axis.y)) + ", " +
           std::to_string(double(r.axis.z)) + ") angle " + std::to_string(double(r.degrees));
}

TEST(Quaternion, HamiltonProductIsTheSumOfFlooredProductsWrapped)
{
    const std::vector<Quaternion> qs = EdgeQuaternions();
    for (const Quaternion& a : qs) {
        for (const Quaternion& b : qs) {
            SCOPED_TRACE(std::to_string(a.x.raw) + " times " + std::to_string(b.x.raw));
            // Runs over every ordered pair of edge quaternions, including each one with itself.
            // Each component is four P terms summed exactly and wrapped once, so any 32-bit
            // overflow inside the engine's sum has to land on the same raw.
            const Quaternion p = a * b;
            ASSERT_EQ(p.x.raw, Wrap32(P(a.x.raw, b.w.raw) + P(a.w.raw, b.x.raw) + P(a.y.raw, b.z.raw) -
                                      P(a.z.raw, b.y.raw)));
            ASSERT_EQ(p.y.raw, Wrap32(P(a.y.raw, b.w.raw) + P(a.w.raw, b.y.raw) + P(a.z.raw, b.x.raw) -
                                      P(a.x.raw, b.z.raw)));
            ASSERT_EQ(p.z.raw, Wrap32(P(a.z.raw, b.w.raw) + P(a.w.raw, b.z.raw) + P(a.x.raw, b.y.raw) -
                                      P(a.y.raw, b.x.raw)));
            ASSERT_EQ(p.w.raw, Wrap32(P(a.w.raw, b.w.raw) - P(a.x.raw, b.x.raw) - P(a.y.raw, b.y.raw) -
                                      P(a.z.raw, b.z.raw)));
        }
    }
}

TEST(Quaternion, ToMatrixFormsEveryProductAsDoubledTimesPlain)
{
    for (const Quaternion& q : EdgeQuaternions()) {
        SCOPED_TRACE(std::to_string(q.x.raw) + "," + std::to_string(q.y.raw) + "," + std::to_string(q.z.raw) +
                     "," + std::to_string(q.w.raw));
        Matrix4 m;
        // Cells 3 and 12 start at 7, so the zero checks below show that ToMatrix writes them
        // rather than leaving a constructor's value in place.
        m.m[3] = m.m[12] = Fixed(7);  // overwritten
        q.ToMatrix(m);
        // The doubled components are wrapped before use. A raw above INT32_MAX / 2 is already
        // negative once doubled, just as a 32-bit doubling would be.
        const i128 x2 = Wrap32(2 * i128(q.x.raw)), y2 = Wrap32(2 * i128(q.y.raw));
        const i128 z2 = Wrap32(2 * i128(q.z.raw)), w2 = Wrap32(2 * i128(q.w.raw));
        const int32_t x = q.x.raw, y = q.y.raw, z = q.z.raw;
        const i128 one = 65536;
        // Each term is P(doubled, plain) rather than twice P(plain, plain). The two can differ in
        // the low bit when the floor drops a fraction, so this pins the order of operations. m[1]
        // holds 2xy - 2wz and m[4] holds 2xy + 2wz, which is the transposed layout described in
        // the next test.
        EXPECT_EQ(m.m[0].raw, Wrap32(one - P(z2, z) - P(y2, y)));
        EXPECT_EQ(m.m[1].raw, Wrap32(P(x2, y) - P(w2, z)));
        EXPECT_EQ(m.m[2].raw, Wrap32(P(w2, y) + P(x2, z)));
        EXPECT_EQ(m.m[4].raw, Wrap32(P(w2, z) + P(x2, y)));
        EXPECT_EQ(m.m[5].raw, Wrap32(one - P(z2, z) - P(x2, x)));
        EXPECT_EQ(m.m[6].raw, Wrap32(P(y2, z) - P(w2, x)));
        EXPECT_EQ(m.m[8].raw, Wrap32(P(x2, z) - P(w2, y)));
        EXPECT_EQ(m.m[9].raw, Wrap32(P(w2, x) + P(y2, z)));
        EXPECT_EQ(m.m[10].raw, Wrap32(one - P(y2, y) - P(x2, x)));
        // The translation cells and the rest of the last row stay zero, and m[15] is raw 65536,
        // which is one.
        for (int i : {3, 7, 11, 12, 13, 14})
            EXPECT_EQ(m.m[i].raw, 0) << i;
        EXPECT_EQ(m.m[15].raw, 65536);
    }
}

TEST(Quaternion, AxisAngleRotatesLikeRodriguesFormula)
{
    const RealVector probes[] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {3, -4, 12}, {-20, 5.5L, 0.25L}};
    for (const AxisAngle& r : Rotations()) {
        SCOPED_TRACE(Name(r));
        const Quaternion q = FromAxisAngle(r);
        // A unit axis gives a unit quaternion (to the table's accuracy).
        EXPECT_NEAR(Real(q.x) * Real(q.x) + Real(q.y) * Real(q.y) + Real(q.z) * Real(q.z) + Real(q.w) * Real(q.w),
                    1.0L, 1e-4L);
        Matrix4 m;
        q.ToMatrix(m);
        for (const RealVector& p : probes) {
            const RealVector want = Rotate(p, r.axis, r.degrees);
            // The tolerance grows with the probe's L1 size, with a minimum of one. For example,
            // {3, -4, 12} has size 19 and may be up to 152 Steps off.
            const ld size = std::fmax(1.0L, std::fabs(p.x) + std::fabs(p.y) + std::fabs(p.z));
            EXPECT_LT(Steps(q.Transform(V(p.x, p.y, p.z)), want), 8 * size) << "Transform";
            // The matrix is the transpose of the rotation: its transpose
            // applied to p rotates p the same way.
            Matrix4 t;
            m.Transpose(t);
            EXPECT_LT(Steps(t.FastTransformPoint(V(p.x, p.y, p.z)), want), 8 * size) << "ToMatrix";
        }
        // Rows of ToMatrix are the images of the axes.
        EXPECT_LT(Steps(m.GetRow(0), Rotate({1, 0, 0}, r.axis, r.degrees)), 8);
        EXPECT_LT(Steps(m.GetRow(1), Rotate({0, 1, 0}, r.axis, r.degrees)), 8);
        EXPECT_LT(Steps(m.GetRow(2), Rotate({0, 0, 1}, r.axis, r.degrees)), 8);
    }
}

TEST(Quaternion, AxisAngleHalvesTheAngleByAnArithmeticShift)
{
    const Vector3 axis = V(0.6L, 0, 0.8L);
    // half is taken with >> on the raw, so odd negative angles round down: -1 gives -1 and -3
    // gives -2. INT32_MIN and INT32_MAX test the extremes of the shift.
    for (int32_t angle : {0, 1, -1, 3, -3, 0x5A0000, -0x5A0001, 0x1680001, INT32_MIN, INT32_MAX}) {
        const Quaternion q(axis, Raw(angle));
        const Fixed half = Raw(angle >> 1);
        // The axis has no y, so y is exactly zero. x and z are each a single wrapped P term of the
        // axis component and sin(half), and w is cos(half) itself.
        EXPECT_EQ(q.x.raw, Wrap32(P(axis.x.raw, bv::sin(half).raw))) << angle;
        EXPECT_EQ(q.y.raw, 0) << angle;
        EXPECT_EQ(q.z.raw, Wrap32(P(axis.z.raw, bv::sin(half).raw))) << angle;
        EXPECT_EQ(q.w, bv::cos(half)) << angle;
    }
}

TEST(Quaternion, KnownRotations)
{
    const Quaternion q(V(0, 0, 1), Fixed(90));
    EXPECT_LT(Steps(q.Transform(V(1, 0, 0)), {0, 1, 0}), 4);
    Matrix4 m;
    q.ToMatrix(m);
    EXPECT_NEAR(Real(m.m[1]), -1.0L, 1e-4L);
    EXPECT_NEAR(Real(m.m[4]), 1.0L, 1e-4L);

    // The two-vector constructor: from +x to +y is a quarter turn about z, so x and y are exactly
    // zero and z and w are both near 1/sqrt(2).
    const Quaternion between(V(1, 0, 0), V(0, 1, 0));
    EXPECT_EQ(between.x.raw, 0);
    EXPECT_EQ(between.y.raw, 0);
    EXPECT_NEAR(Real(between.z), 0.70710678L, 1e-4L);
    EXPECT_NEAR(Real(between.w), 0.70710678L, 1e-4L);
    EXPECT_LT(Steps(between.Transform(V(1, 0, 0)), {0, 1, 0}), 8);

    EXPECT_EQ(Quaternion(), Quaternion(Fixed(), Fixed(), Fixed(), Fixed(1)));
    const Quaternion a(Fixed(1), Fixed(-2), Fixed(3), Fixed(4));
    EXPECT_EQ(a.Pure(), Quaternion(Fixed(1), Fixed(-2), Fixed(3), Fixed()));
    EXPECT_EQ(a.Conjugate(), Quaternion(Fixed(-1), Fixed(2), Fixed(-3), Fixed(4)));
    for (const Quaternion& e : EdgeQuaternions()) {
        EXPECT_EQ(e.GetAxis(), Vector3());
        EXPECT_EQ(e.GetAngle(), Fixed());
    }
}

TEST(Quaternion, NormIsTheFixedRootOfTheWrappedSumOfSquares)
{
    for (const Quaternion& q : EdgeQuaternions()) {
        // The sum is wrapped to 32 bits and read as unsigned, so a sum past INT32_MAX is rooted as
        // a large positive value. Shifting by 16 before the root keeps the result in the same
        // scale, because sqrt(u * 65536) = sqrt(u / 65536) * 65536.
        const i128 sum = P(q.x.raw, q.x.raw) + P(q.y.raw, q.y.raw) + P(q.z.raw, q.z.raw) + P(q.w.raw, q.w.raw);
        const uint32_t u = uint32_t(Wrap32(sum));
        EXPECT_EQ(q.Norm().raw, int32_t(FloorSqrt(i128(u) << 16))) << q.x.raw;
    }
}

TEST(Quaternion, InverseDividesTheConjugateByTheNormNotItsSquare)
{
    // The norm of (0, 0, 0, 2) is 2. Dividing the conjugate by the norm gives w = 1, where
    // dividing by the squared norm would give 0.5.
    EXPECT_EQ(Quaternion(Fixed(), Fixed(), Fixed(), Fixed(2)).Inverse(),
              Quaternion(Fixed(), Fixed(), Fixed(), Fixed(1)));
    for (const Quaternion& q : EdgeQuaternions()) {
        SCOPED_TRACE(q.x.raw);
        const int32_t n = q.Norm().raw;
        const Quaternion inv = q.Inverse();
        // The conjugate first, then the quotient (floored after truncation).
        EXPECT_EQ(inv.x.raw, OracleDiv(Wrap32(-i128(q.x.raw)), n));
        EXPECT_EQ(inv.y.raw, OracleDiv(Wrap32(-i128(q.y.raw)), n));
        EXPECT_EQ(inv.z.raw, OracleDiv(Wrap32(-i128(q.z.raw)), n));
        EXPECT_EQ(inv.w.raw, OracleDiv(q.w.raw, n));
    }
    // A unit quaternion's inverse undoes it.
    const Quaternion q(V(0, 1, 0), Fixed(70));
    // Two transforms accumulate error, so the bound is twice the single-rotation bound.
    EXPECT_LT(Steps(q.Inverse().Transform(q.Transform(V(2, 3, 4))), {2, 3, 4}), 16);
}

TEST(Quaternion, DegenerateInputsDivideByRawOneInsteadOfTrapping)
{
    // A zero quaternion has norm 0: the quotients are taken over raw 1.
    EXPECT_EQ(Quaternion(Fixed(), Fixed(), Fixed(), Fixed()).Inverse(),
              Quaternion(Fixed(), Fixed(), Fixed(), Fixed()));
    // Opposite vectors: from × to and from · to + 1.0 are both zero.
    EXPECT_EQ(Quaternion(V(1, 0, 0), V(-1, 0, 0)), Quaternion(Fixed(), Fixed(), Fixed(), Fixed()));
    // The most negative raw component with a norm of raw 1 hits the one
    // quotient x86-64 traps on; it wraps instead.
    const Quaternion edge(Raw(INT32_MIN), Fixed(), Fixed(), Fixed());
    const Quaternion inv = edge.Inverse();
    EXPECT_EQ(inv.x.raw, OracleDiv(INT32_MIN, edge.Norm().raw));
}

}  // namespace
