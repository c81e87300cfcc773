/*
 * Checks Matrix4 against the oracles: products, sums and transforms must equal exact 128-bit sums
 * of floored 16.16 products wrapped to 32 bits. Both the edge-pattern matrices and random moderate
 * matrices are used. Storage is column-major: m[4 * c + r] is row r of column c, and the
 * translation sits in m[12], m[13] and m[14]. Further tests pin down translation and scale order,
 * rows, columns, transposition, rotation extraction, OrthogonalInverse and normals looked up by
 * byte index.
 */
#include "engine/3d/Matrix4.h"

#include "engine/3d/NormalTable.h"
#include "tests/engine/3d/Math3DOracle.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace {

using bv::Fixed;
using bv::Matrix4;
using bv::Vector3;
using namespace bvtest;

// Matrices filled from the edge bit patterns, each starting at a different
// place in the table, so every pair of patterns meets in some product.
std::vector<Matrix4> EdgeMatrices()
{
    const std::vector<int32_t> edges = EdgeRaws();
    std::vector<Matrix4> out;
    for (size_t start = 0; start < edges.size(); ++start) {
        Matrix4 m;
        for (size_t i = 0; i < 16; ++i)
            m.m[i] = Raw(edges[(start + i * 5) % edges.size()]);
        out.push_back(m);
    }
    return out;
}

Matrix4 Random(std::mt19937& rng, int32_t limit)
{
    // Raw values are drawn from [-limit, limit], so limit 100 << 16 keeps each element within
    // ±100.
    std::uniform_int_distribution<int32_t> d(-limit, limit);
    Matrix4 m;
    for (Fixed& e : m.m)
        e = Raw(d(rng));
    return m;
}

TEST(Matrix4, ProductIsTheSumOfFlooredProductsWrapped)
{
    const std::vector<Matrix4> ms = EdgeMatrices();
    for (size_t i = 0; i < ms.size(); ++i) {
        for (size_t j = 0; j < ms.size(); ++j) {
            SCOPED_TRACE("edge matrices " + std::to_string(i) + " x " + std::to_string(j));
            const Matrix4& a = ms[i];
            const Matrix4& b = ms[j];
            const Matrix4 p = a * b;
            // Element (r, c) of a · b is row r of a dotted with column c of b. Row r of a lies at
            // m[r], m[4+r], m[8+r] and m[12+r]; column c of b lies at m[4c] to m[4c+3].
            for (int c = 0; c < 4; ++c)
                for (int r = 0; r < 4; ++r)
                    ASSERT_EQ(p.m[4 * c + r].raw,
                              OracleDot({{a.m[r].raw, b.m[4 * c].raw},
                                         {a.m[4 + r].raw, b.m[4 * c + 1].raw},
                                         {a.m[8 + r].raw, b.m[4 * c + 2].raw},
                                         {a.m[12 + r].raw, b.m[4 * c + 3].raw}}))
                        << "row " << r << " column " << c;
        }
    }
}

TEST(Matrix4, ProductOfModerateMatricesIsTheRealProductRoundedDown)
{
    // A fixed seed makes the 200 random pairs the same on every run.
    std::mt19937 rng(7);
    for (int n = 0; n < 200; ++n) {
        const Matrix4 a = Random(rng, 100 << 16);
        const Matrix4 b = Random(rng, 100 << 16);
        const Matrix4 p = a * b;
        for (int c = 0; c < 4; ++c) {
            for (int r = 0; r < 4; ++r) {
                ld real = 0;
                for (int k = 0; k < 4; ++k)
                    real += Real(a.m[4 * k + r]) * Real(b.m[4 * c + k]);
                // Four products, each floored by less than one raw unit.
                const ld got = Real(p.m[4 * c + r]) * 65536.0L;
                // Flooring never raises a value, so the result never exceeds the real product. For
                // example, a true 10.5 raw units may come out anywhere from 7 to 10, but never 11
                // or 6.
                ASSERT_LE(got, real * 65536.0L);
                ASSERT_GT(got, real * 65536.0L - 4);
            }
        }
    }
}

TEST(Matrix4, SumAndDifferenceWrapElementByElement)
{
    const std::vector<Matrix4> ms = EdgeMatrices();
    for (size_t i = 0; i + 1 < ms.size(); ++i) {
        const Matrix4 s = ms[i] + ms[i + 1];
        const Matrix4 d = ms[i] - ms[i + 1];
        for (int e = 0; e < 16; ++e) {
            // Each element adds as 32-bit integers do; for example, raw 0x7FFFFFFF plus 1 wraps to
            // INT32_MIN.
            ASSERT_EQ(s.m[e].raw, Wrap32(i128(ms[i].m[e].raw) + ms[i + 1].m[e].raw));
            ASSERT_EQ(d.m[e].raw, Wrap32(i128(ms[i].m[e].raw) - ms[i + 1].m[e].raw));
        }
    }
}

TEST(Matrix4, TransformsFollowTheRowsWithFlooredProducts)
{
    const std::vector<Matrix4> ms = EdgeMatrices();
    const std::vector<int32_t> edges = EdgeRaws();
    for (size_t i = 0; i < ms.size(); ++i) {
        const Matrix4& m = ms[i];
        for (size_t j = 0; j + 2 < edges.size(); ++j) {
            SCOPED_TRACE("matrix " + std::to_string(i) + " point " + std::to_string(j));
            const Vector3 p(Raw(edges[j]), Raw(edges[j + 1]), Raw(edges[j + 2]));
            const Vector3 t = m.FastTransformPoint(p);
            const Vector3 n = m.FastTransformNormal(p);
            const int32_t* c[3] = {&t.x.raw, &t.y.raw, &t.z.raw};
            const int32_t* d[3] = {&n.x.raw, &n.y.raw, &n.z.raw};
            for (int r = 0; r < 3; ++r) {
                const int32_t linear =
                    OracleDot({{m.m[r].raw, p.x.raw}, {m.m[4 + r].raw, p.y.raw}, {m.m[8 + r].raw, p.z.raw}});
                // A normal uses the 3 × 3 block alone. A point adds the translation m[12 + r] to
                // the same floored sum, and the addition wraps.
                ASSERT_EQ(*d[r], linear);
                ASSERT_EQ(*c[r], Wrap32(i128(linear) + m.m[12 + r].raw));
            }
        }
    }
}

TEST(Matrix4, ByteTransformIsExactWholeNumberTimesFixedWrapped)
{
    const std::vector<Matrix4> ms = EdgeMatrices();
    // These points are whole numbers from 0 to 255, not 16.16 values, so each product is exact: a
    // byte times a raw value, with nothing floored.
    const unsigned char points[][3] = {{0, 0, 0}, {1, 2, 3}, {255, 255, 255}, {128, 0, 77}, {0, 255, 1}};
    for (size_t i = 0; i < ms.size(); ++i) {
        for (const auto& q : points) {
            const Matrix4& m = ms[i];
            Vector3 out;
            m.FastTransformPoint(q, out);
            const int32_t got[3] = {out.x.raw, out.y.raw, out.z.raw};
            for (int r = 0; r < 3; ++r)
                ASSERT_EQ(got[r], Wrap32(i128(q[0]) * m.m[r].raw + i128(q[1]) * m.m[4 + r].raw +
                                         i128(q[2]) * m.m[8 + r].raw + m.m[12 + r].raw))
                    << "matrix " << i << " row " << r;
        }
    }
}

TEST(Matrix4, TranslationAndScaleComposeInProductOrder)
{
    Matrix4 t;
    t.CreateTranslation(V(1, 2, 3));
    EXPECT_EQ(t.FastTransformPoint(V(1, 1, 1)), V(2, 3, 4));

    Matrix4 a;
    a.CreateTranslation(V(5, 0, 0));
    Matrix4 b;
    b.CreateScale(V(2, 2, 2));
    // b acts first in a · b.
    EXPECT_EQ((a * b).FastTransformPoint(V(1, 0, 0)), V(7, 0, 0));
    // In b · a the translation is applied first and then scaled: 1 + 5 = 6, doubled to 12.
    EXPECT_EQ((b * a).FastTransformPoint(V(1, 0, 0)), V(12, 0, 0));
    // Both portions are read straight from the elements. a · b holds scale 2 on the diagonal and
    // translation (5, 0, 0).
    EXPECT_EQ((a * b).GetScalePortion(), V(2, 2, 2));
    EXPECT_EQ((a * b).GetTranslationPortion(), V(5, 0, 0));
}

TEST(Matrix4, RowsColumnsAndTransposeAddressTheColumnMajorStorage)
{
    Matrix4 id;
    id.SetIdentity();
    Matrix4 t;
    id.Transpose(t);
    EXPECT_EQ(t, id);

    Matrix4 m;
    // SetRow(1, v, w) writes row 1 of each column, m[1], m[5] and m[9], and puts w in m[13].
    m.SetRow(1, V(1, 2, 3), Fixed(4));
    EXPECT_EQ(m.m[1], Fixed(1));
    EXPECT_EQ(m.m[5], Fixed(2));
    EXPECT_EQ(m.m[9], Fixed(3));
    EXPECT_EQ(m.m[13], Fixed(4));
    EXPECT_EQ(m.GetRow(1), V(1, 2, 3));
    // SetColumn(2, v, w) writes m[8], m[9] and m[10], and puts w in m[11].
    m.SetColumn(2, V(5, 6, 7), Fixed(8));
    EXPECT_EQ(m.m[8], Fixed(5));
    EXPECT_EQ(m.m[11], Fixed(8));
    EXPECT_EQ(m.GetColumn(2), V(5, 6, 7));

    Fixed values[16];
    for (int i = 0; i < 16; ++i)
        values[i] = Raw(i * 1000 - 7000);
    const Matrix4 s(values);
    s.Transpose(t);
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r)
            EXPECT_EQ(t.m[4 * c + r], values[4 * r + c]);
    // In place.
    Matrix4 u = s;
    // Transpose must give the same result when source and target are the same matrix.
    u.Transpose(u);
    EXPECT_EQ(u, t);
    // Both the default constructor and construction from null give all zeros, not the identity.
    EXPECT_EQ(Matrix4(), Matrix4(nullptr));
    for (const Fixed& e : Matrix4().m)
        EXPECT_EQ(e.raw, 0);
}

TEST(Matrix4, RotationKeepsOnlyTheUpperBlock)
{
    Fixed values[16];
    for (int i = 0; i < 16; ++i)
        values[i] = Fixed(i + 1);
    // Only the upper-left 3 × 3 block (indices 0–2, 4–6 and 8–10) survives. The rest becomes zero,
    // except m[15], which becomes 1; for example, m[12] changes from 13 to 0.
    const Matrix4 r = Matrix4(values).GetRotation();
    for (int i = 0; i < 16; ++i) {
        const bool block = i % 4 != 3 && i < 12;
        EXPECT_EQ(r.m[i], block ? values[i] : (i == 15 ? Fixed(1) : Fixed())) << i;
    }
}

TEST(Matrix4, OrthogonalInverseNegatesTheTranslationWithoutRotatingIt)
{
    // 90 degrees about z, then moved to (1, 2, 3).
    Matrix4 m;
    m.SetIdentity();
    m.m[0] = Fixed();
    m.m[1] = Fixed(1);
    m.m[4] = Fixed(-1);
    m.m[5] = Fixed();
    m.SetTranslationPortion(V(1, 2, 3));
    m.m[3] = Fixed(9);  // the bottom row is replaced, not kept

    Matrix4 inv;
    m.OrthogonalInverse(inv);
    EXPECT_EQ(inv.GetTranslationPortion(), V(-1, -2, -3));
    // The inverse's rows are the columns of m's rotation block, so it sends (x, y, z) to (y, -x,
    // z) and then adds (-1, -2, -3). For example, (1, 2, 3) goes to (2, -1, 3) and on to (1, -3,
    // 0).
    EXPECT_EQ(inv.GetRow(0), V(0, 1, 0));
    EXPECT_EQ(inv.GetRow(1), V(-1, 0, 0));
    // The bottom row comes out as (0, 0, 0, 1) whatever m held there, including the 9 written into
    // m[3].
    EXPECT_EQ(inv.m[3], Fixed());
    EXPECT_EQ(inv.m[15], Fixed(1));
    // The true inverse would map m's image of the origin, (1, 2, 3), back to
    // the origin; this one does not, because the translation is not rotated.
    EXPECT_NE(inv.FastTransformPoint(V(1, 2, 3)), V(0, 0, 0));
    // With no rotation it is the true inverse.
    Matrix4 t;
    t.CreateTranslation(V(1, 2, 3));
    t.OrthogonalInverse(inv);
    EXPECT_EQ(inv.FastTransformPoint(V(1, 2, 3)), V(0, 0, 0));
}

TEST(Matrix4, NormalByIndexIsTheTableEntryUntransformed)
{
    Matrix4 m;
    m.CreateScale(V(3, 3, 3));
    for (unsigned i = 0; i < bv::kNormalCount; ++i) {
        Vector3 out;
        // A scale of 3 leaves every normal unchanged: the byte selects a table entry and no matrix
        // product follows.
        m.FastTransformNormal(static_cast<unsigned char>(i), out);
        ASSERT_EQ(out, bv::g_NormalTable[i]) << i;
    }
    // A byte past the table, as a malformed mesh could hold, reads entry 0.
    Vector3 out;
    m.FastTransformNormal(200, out);
    EXPECT_EQ(out, bv::g_NormalTable[0]);
}

}  // namespace
