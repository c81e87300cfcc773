/*
 * Checks the 162-entry fixed-point normal table and the function that quantises a direction to a
 * table index. The table is compared component by component with a six-decimal reference copy kept
 * here, and that copy is itself checked against the geometry it should come from. The quantiser is
 * checked on the entries themselves, on exact whole-number directions against an integer oracle,
 * on the zero vector, on ties and on random directions against real-number dot products.
 */
#include "engine/3d/NormalTable.h"

#include "tests/engine/3d/Math3DOracle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

namespace {

using bv::Fixed;
using bv::Vector3;
using namespace bvtest;

// The published 162-entry vertex-normal table, six decimals, in its order.
const ld kPublished[162][3] = {
    {-0.525731L, 0.000000L, 0.850651L},
    {-0.442863L, 0.238856L, 0.864188L},
    {-0.295242L, 0.000000L, 0.955423L},
    {-0.309017L, 0.500000L, 0.809017L},
    {-0.162460L, 0.262866L, 0.951056L},
    {0.000000L, 0.000000L, 1.000000L},
    {0.000000L, 0.850651L, 0.525731L},
    {-0.147621L, 0.716567L, 0.681718L},
    {0.147621L, 0.716567L, 0.681718L},
    {0.000000L, 0.525731L, 0.850651L},
    {0.309017L, 0.500000L, 0.809017L},
    {0.525731L, 0.000000L, 0.850651L},
    {0.295242L, 0.000000L, 0.955423L},
    {0.442863L, 0.238856L, 0.864188L},
    {0.162460L, 0.262866L, 0.951056L},
    {-0.681718L, 0.147621L, 0.716567L},
    {-0.809017L, 0.309017L, 0.500000L},
    {-0.587785L, 0.425325L, 0.688191L},
    {-0.850651L, 0.525731L, 0.000000L},
    {-0.864188L, 0.442863L, 0.238856L},
    {-0.716567L, 0.681718L, 0.147621L},
    {-0.688191L, 0.587785L, 0.425325L},
    {-0.500000L, 0.809017L, 0.309017L},
    {-0.238856L, 0.864188L, 0.442863L},
    {-0.425325L, 0.688191L, 0.587785L},
    {-0.716567L, 0.681718L, -0.147621L},
    {-0.500000L, 0.809017L, -0.309017L},
    {-0.525731L, 0.850651L, 0.000000L},
    {0.000000L, 0.850651L, -0.525731L},
    {-0.238856L, 0.864188L, -0.442863L},
    {0.000000L, 0.955423L, -0.295242L},
    {-0.262866L, 0.951056L, -0.162460L},
    {0.000000L, 1.000000L, 0.000000L},
    {0.000000L, 0.955423L, 0.295242L},
    {-0.262866L, 0.951056L, 0.162460L},
    {0.238856L, 0.864188L, 0.442863L},
    {0.262866L, 0.951056L, 0.162460L},
    {0.500000L, 0.809017L, 0.309017L},
    {0.238856L, 0.864188L, -0.442863L},
    {0.262866L, 0.951056L, -0.162460L},
    {0.500000L, 0.809017L, -0.309017L},
    {0.850651L, 0.525731L, 0.000000L},
    {0.716567L, 0.681718L, 0.147621L},
    {0.716567L, 0.681718L, -0.147621L},
    {0.525731L, 0.850651L, 0.000000L},
    {0.425325L, 0.688191L, 0.587785L},
    {0.864188L, 0.442863L, 0.238856L},
    {0.688191L, 0.587785L, 0.425325L},
    {0.809017L, 0.309017L, 0.500000L},
    {0.681718L, 0.147621L, 0.716567L},
    {0.587785L, 0.425325L, 0.688191L},
    {0.955423L, 0.295242L, 0.000000L},
    {1.000000L, 0.000000L, 0.000000L},
    {0.951056L, 0.162460L, 0.262866L},
    {0.850651L, -0.525731L, 0.000000L},
    {0.955423L, -0.295242L, 0.000000L},
    {0.864188L, -0.442863L, 0.238856L},
    {0.951056L, -0.162460L, 0.262866L},
    {0.809017L, -0.309017L, 0.500000L},
    {0.681718L, -0.147621L, 0.716567L},
    {0.850651L, 0.000000L, 0.525731L},
    {0.864188L, 0.442863L, -0.238856L},
    {0.809017L, 0.309017L, -0.500000L},
    {0.951056L, 0.162460L, -0.262866L},
    {0.525731L, 0.000000L, -0.850651L},
    {0.681718L, 0.147621L, -0.716567L},
    {0.681718L, -0.147621L, -0.716567L},
    {0.850651L, 0.000000L, -0.525731L},
    {0.809017L, -0.309017L, -0.500000L},
    {0.864188L, -0.442863L, -0.238856L},
    {0.951056L, -0.162460L, -0.262866L},
    {0.147621L, 0.716567L, -0.681718L},
    {0.309017L, 0.500000L, -0.809017L},
    {0.425325L, 0.688191L, -0.587785L},
    {0.442863L, 0.238856L, -0.864188L},
    {0.587785L, 0.425325L, -0.688191L},
    {0.688191L, 0.587785L, -0.425325L},
    {-0.147621L, 0.716567L, -0.681718L},
    {-0.309017L, 0.500000L, -0.809017L},
    {0.000000L, 0.525731L, -0.850651L},
    {-0.525731L, 0.000000L, -0.850651L},
    {-0.442863L, 0.238856L, -0.864188L},
    {-0.295242L, 0.000000L, -0.955423L},
    {-0.162460L, 0.262866L, -0.951056L},
    {0.000000L, 0.000000L, -1.000000L},
    {0.295242L, 0.000000L, -0.955423L},
    {0.162460L, 0.262866L, -0.951056L},
    {-0.442863L, -0.238856L, -0.864188L},
    {-0.309017L, -0.500000L, -0.809017L},
    {-0.162460L, -0.262866L, -0.951056L},
    {0.000000L, -0.850651L, -0.525731L},
    {-0.147621L, -0.716567L, -0.681718L},
    {0.147621L, -0.716567L, -0.681718L},
    {0.000000L, -0.525731L, -0.850651L},
    {0.309017L, -0.500000L, -0.809017L},
    {0.442863L, -0.238856L, -0.864188L},
    {0.162460L, -0.262866L, -0.951056L},
    {0.238856L, -0.864188L, -0.442863L},
    {0.500000L, -0.809017L, -0.309017L},
    {0.425325L, -0.688191L, -0.587785L},
    {0.716567L, -0.681718L, -0.147621L},
    {0.688191L, -0.587785L, -0.425325L},
    {0.587785L, -0.425325L, -0.688191L},
    {0.000000L, -0.955423L, -0.295242L},
    {0.000000L, -1.000000L, 0.000000L},
    {0.262866L, -0.951056L, -0.162460L},
    {0.000000L, -0.850651L, 0.525731L},
    {0.000000L, -0.955423L, 0.295242L},
    {0.238856L, -0.864188L, 0.442863L},
    {0.262866L, -0.951056L, 0.162460L},
    {0.500000L, -0.809017L, 0.309017L},
    {0.716567L, -0.681718L, 0.147621L},
    {0.525731L, -0.850651L, 0.000000L},
    {-0.238856L, -0.864188L, -0.442863L},
    {-0.500000L, -0.809017L, -0.309017L},
    {-0.262866L, -0.951056L, -0.162460L},
    {-0.850651L, -0.525731L, 0.000000L},
    {-0.716567L, -0.681718L, -0.147621L},
    {-0.716567L, -0.681718L, 0.147621L},
    {-0.525731L, -0.850651L, 0.000000L},
    {-0.500000L, -0.809017L, 0.309017L},
    {-0.238856L, -0.864188L, 0.442863L},
    {-0.262866L, -0.951056L, 0.162460L},
    {-0.864188L, -0.442863L, 0.238856L},
    {-0.809017L, -0.309017L, 0.500000L},
    {-0.688191L, -0.587785L, 0.425325L},
    {-0.681718L, -0.147621L, 0.716567L},
    {-0.442863L, -0.238856L, 0.864188L},
    {-0.587785L, -0.425325L, 0.688191L},
    {-0.309017L, -0.500000L, 0.809017L},
    {-0.147621L, -0.716567L, 0.681718L},
    {-0.425325L, -0.688191L, 0.587785L},
    {-0.162460L, -0.262866L, 0.951056L},
    {0.442863L, -0.238856L, 0.864188L},
    {0.162460L, -0.262866L, 0.951056L},
    {0.309017L, -0.500000L, 0.809017L},
    {0.147621L, -0.716567L, 0.681718L},
    {0.000000L, -0.525731L, 0.850651L},
    {0.425325L, -0.688191L, 0.587785L},
    {0.587785L, -0.425325L, 0.688191L},
    {0.688191L, -0.587785L, 0.425325L},
    {-0.955423L, 0.295242L, 0.000000L},
    {-0.951056L, 0.162460L, 0.262866L},
    {-1.000000L, 0.000000L, 0.000000L},
    {-0.850651L, 0.000000L, 0.525731L},
    {-0.955423L, -0.295242L, 0.000000L},
    {-0.951056L, -0.162460L, 0.262866L},
    {-0.864188L, 0.442863L, -0.238856L},
    {-0.951056L, 0.162460L, -0.262866L},
    {-0.809017L, 0.309017L, -0.500000L},
    {-0.864188L, -0.442863L, -0.238856L},
    {-0.951056L, -0.162460L, -0.262866L},
    {-0.809017L, -0.309017L, -0.500000L},
    {-0.681718L, 0.147621L, -0.716567L},
    {-0.681718L, -0.147621L, -0.716567L},
    {-0.850651L, 0.000000L, -0.525731L},
    {-0.688191L, 0.587785L, -0.425325L},
    {-0.587785L, 0.425325L, -0.688191L},
    {-0.425325L, 0.688191L, -0.587785L},
    {-0.425325L, -0.688191L, -0.587785L},
    {-0.587785L, -0.425325L, -0.688191L},
    {-0.688191L, -0.587785L, -0.425325L},
};

TEST(NormalTable, EveryComponentIsThePublishedValueTruncatedTowardZero)
{
    for (unsigned i = 0; i < bv::kNormalCount; ++i) {
        SCOPED_TRACE("entry " + std::to_string(i));
        const Vector3& n = bv::g_NormalTable[i];
        // Each raw 16.16 component is the reference value times 65536, cut toward zero: entry 0's
        // x is -0.525731 × 65536 = -34454.3, giving -34454 rather than the floor, -34455.
        EXPECT_EQ(n.x.raw, int32_t(std::trunc(kPublished[i][0] * 65536.0L)));
        EXPECT_EQ(n.y.raw, int32_t(std::trunc(kPublished[i][1] * 65536.0L)));
        EXPECT_EQ(n.z.raw, int32_t(std::trunc(kPublished[i][2] * 65536.0L)));
    }
    // Spot checks: entries 5 and 84 are the exact +z and -z axes, raw ±65536.
    EXPECT_EQ(bv::g_NormalTable[0], Vector3(Raw(-34454), Raw(0), Raw(55748)));
    EXPECT_EQ(bv::g_NormalTable[5], Vector3(Raw(0), Raw(0), Raw(65536)));
    EXPECT_EQ(bv::g_NormalTable[84], Vector3(Raw(0), Raw(0), Raw(-65536)));
    EXPECT_EQ(bv::g_NormalTable[161], Vector3(Raw(-45101), Raw(-38521), Raw(-27874)));
}

// The transcription is checked against geometry: the table is the vertex set
// of an icosahedron (vertices (0, ±φ, ±1), (±1, 0, ±φ), (±φ, ±1, 0)) whose
// faces are divided into 16 by splitting each edge in four, pushed out onto
// the unit sphere. Each published entry must be one of those 162 points to
// within one unit of the sixth decimal (the published values are not all
// correctly rounded: 0.951056 stands for 0.9510565), and every point must be
// used once.
TEST(NormalTable, PublishedEntriesAreTheFourTimesSplitIcosahedron)
{
    // Golden ratio; with the sign choices below it gives 12 vertices, with neighbouring vertices 2
    // apart.
    const ld phi = (1.0L + std::sqrt(5.0L)) / 2.0L;
    std::vector<RealVector> ico;
    for (ld a : {1.0L, -1.0L})
        for (ld b : {1.0L, -1.0L}) {
            ico.push_back({0, a * phi, b});
            ico.push_back({a, 0, b * phi});
            ico.push_back({a * phi, b, 0});
        }
    // Squared distance, used both to find edges and to compare points.
    auto dist2 = [](const RealVector& p, const RealVector& q) {
        return (p.x - q.x) * (p.x - q.x) + (p.y - q.y) * (p.y - q.y) + (p.z - q.z) * (p.z - q.z);
    };
    std::vector<RealVector> points;
    // Pushes a point out onto the unit sphere and keeps it only if no kept point lies within 1e-6
    // of it, because corners and edge points are made by more than one face.
    auto add = [&](RealVector p) {
        const ld len = std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z);
        p = {p.x / len, p.y / len, p.z / len};
        for (const RealVector& q : points)
            if (dist2(p, q) < 1e-12L)
                return;
        points.push_back(p);
    };
    // Tries all 220 triples of vertices; a face is three vertices that are mutually 2 apart.
    int faces = 0;
    for (size_t a = 0; a < 12; ++a)
        for (size_t b = a + 1; b < 12; ++b)
            for (size_t c = b + 1; c < 12; ++c) {
                // Faces are the triples at edge length 2.
                if (std::fabs(dist2(ico[a], ico[b]) - 4) > 1e-9L || std::fabs(dist2(ico[b], ico[c]) - 4) > 1e-9L ||
                    std::fabs(dist2(ico[a], ico[c]) - 4) > 1e-9L)
                    continue;
                ++faces;
                // Barycentric weights i, j and k summing to 4 give 15 points per face, 300 before
                // merging; the distinct ones are 12 corners, 3 inside each of 30 edges and 3
                // inside each of 20 faces, 162 in all.
                for (int i = 0; i <= 4; ++i)
                    for (int j = 0; i + j <= 4; ++j) {
                        const int k = 4 - i - j;
                        add({(i * ico[a].x + j * ico[b].x + k * ico[c].x) / 4,
                             (i * ico[a].y + j * ico[b].y + k * ico[c].y) / 4,
                             (i * ico[a].z + j * ico[b].z + k * ico[c].z) / 4});
                    }
            }
    ASSERT_EQ(faces, 20);
    ASSERT_EQ(points.size(), 162u);

    std::vector<bool> used(points.size(), false);
    for (unsigned i = 0; i < 162; ++i) {
        const RealVector e{kPublished[i][0], kPublished[i][1], kPublished[i][2]};
        // Nearest generated point to the entry, by squared distance.
        size_t best = 0;
        for (size_t p = 1; p < points.size(); ++p)
            if (dist2(e, points[p]) < dist2(e, points[best]))
                best = p;
        const RealVector& q = points[best];
        // Every component must be within 1e-6 of that nearest point.
        EXPECT_LE(std::fmax(std::fabs(e.x - q.x), std::fmax(std::fabs(e.y - q.y), std::fabs(e.z - q.z))), 1e-6L)
            << "entry " << i;
        // With 162 entries and 162 points, no repeat means each point is matched exactly once.
        EXPECT_FALSE(used[best]) << "entry " << i << " repeats a point";
        used[best] = true;
    }
}

TEST(NormalTable, EveryEntryQuantisesToItselfAtAnyLength)
{
    for (unsigned i = 0; i < bv::kNormalCount; ++i) {
        const Vector3& n = bv::g_NormalTable[i];
        // Scaling an entry by 2 or by 100 must not move it to a neighbour.
        EXPECT_EQ(bv::VectorToIndex(n), i);
        EXPECT_EQ(bv::VectorToIndex(n * Fixed(2)), i);
        EXPECT_EQ(bv::VectorToIndex(n * Fixed(100)), i);
    }
    EXPECT_EQ(bv::VectorToIndex(V(0, 0, 1)), 5);
    EXPECT_EQ(bv::VectorToIndex(V(0, 0, -1)), 84);
}

TEST(NormalTable, TheIndexDependsOnlyOnTheDirectionUpToTheLargestLength)
{
    // Whole-number directions scaled by whole numbers: every 16.16 product is
    // exact, so the oracle is the exact integer dot with the raw entries.
    struct Case {
        int x, y, z;
    } cases[] = {{1, 1, 1}, {-1, 2, 3}, {3, -1, 2}, {0, 1, 1}, {-2, -3, 1}, {1, 0, 0}, {2, 3, -3}};
    for (const Case& c : cases) {
        // The oracle keeps the first index with the largest exact dot, starting from 0, so a tie
        // goes to the lower index.
        unsigned want = 0;
        int64_t wantDot = 0;
        for (unsigned i = 0; i < bv::kNormalCount; ++i) {
            const Vector3& n = bv::g_NormalTable[i];
            const int64_t d = int64_t(n.x.raw) * c.x + int64_t(n.y.raw) * c.y + int64_t(n.z.raw) * c.z;
            if (d > wantDot) {
                want = i;
                wantDot = d;
            }
        }
        // Scales are capped by the largest component so that no scaled component exceeds 32767
        // whole units; for (2, 3, -3) the caps are 20000 / 3 = 6666 and 32767 / 3 = 10922.
        const int largest = std::max(std::abs(c.x), std::max(std::abs(c.y), std::abs(c.z)));
        for (int scale : {1, 9, 1000, 20000 / largest, 32767 / largest}) {
            SCOPED_TRACE(std::to_string(c.x) + ", " + std::to_string(c.y) + ", " + std::to_string(c.z) + " times " +
                         std::to_string(scale));
            EXPECT_EQ(bv::VectorToIndex(Vector3(Fixed(c.x * scale), Fixed(c.y * scale), Fixed(c.z * scale))), want);
        }
    }
    EXPECT_EQ(bv::VectorToIndex(V(20000, 20000, 20000)), bv::VectorToIndex(V(1, 1, 1)));
}

TEST(NormalTable, ZeroVectorGivesEntryZero)
{
    EXPECT_EQ(bv::VectorToIndex(Vector3()), 0);
    // Raw 1 along +z is enough for entry 5.
    EXPECT_EQ(bv::VectorToIndex(Vector3(Raw(0), Raw(0), Raw(1))), 5);
}

TEST(NormalTable, TiesGoToTheLowestIndex)
{
    // Directions halfway between two entries that no third entry beats.
    int ties = 0;
    for (unsigned a = 0; a < bv::kNormalCount; ++a) {
        for (unsigned b = a + 1; b < bv::kNormalCount; ++b) {
            // The pair is kept only if the two fixed-point dots with the sum of the entries are
            // equal and positive.
            const Vector3 mid = bv::g_NormalTable[a] + bv::g_NormalTable[b];
            const Fixed da = bv::g_NormalTable[a].dot(mid);
            if (da != bv::g_NormalTable[b].dot(mid) || da <= Fixed())
                continue;
            // Any entry with a strictly larger dot wins outright, so the pair is then no tie.
            bool beaten = false;
            for (unsigned c = 0; c < bv::kNormalCount && !beaten; ++c)
                beaten = bv::g_NormalTable[c].dot(mid) > da;
            if (beaten)
                continue;
            ++ties;
            // The first entry below a with the same dot is the expected winner; if there is none,
            // a is.
            unsigned lowest = a;
            for (unsigned c = 0; c < a && lowest == a; ++c)
                if (bv::g_NormalTable[c].dot(mid) == da)
                    lowest = c;
            EXPECT_EQ(bv::VectorToIndex(mid), lowest) << a << " and " << b;
        }
    }
    // At least one tie must exist, or the loop above would check nothing.
    EXPECT_GT(ties, 0);
}

TEST(NormalTable, QuantisedDirectionIsTheNearestEntryInRealTerms)
{
    // A fixed seed, so the 2000 directions are the same on every run.
    std::mt19937 rng(11);
    std::normal_distribution<double> d(0.0, 1.0);
    for (int n = 0; n < 2000; ++n) {
        // Three independent normal samples, normalised, give directions spread evenly over the
        // sphere.
        const RealVector r{ld(d(rng)), ld(d(rng)), ld(d(rng))};
        const ld len = std::sqrt(r.x * r.x + r.y * r.y + r.z * r.z);
        const Vector3 v = V(r.x / len, r.y / len, r.z / len);
        // The quantiser sees the rounded 16.16 direction, so the real comparison uses that same
        // vector.
        const RealVector u = Real(v);
        // Best real cosine over the reference table, starting below -1, the lowest possible value.
        ld best = -2;
        for (unsigned i = 0; i < bv::kNormalCount; ++i)
            best = std::fmax(best, u.x * kPublished[i][0] + u.y * kPublished[i][1] + u.z * kPublished[i][2]);
        const unsigned got = bv::VectorToIndex(v);
        const ld mine = u.x * kPublished[got][0] + u.y * kPublished[got][1] + u.z * kPublished[got][2];
        // Fixed-point dots are floored: a near-tie may go either way.
        EXPECT_GT(mine, best - 1e-4L) << "direction " << Str(v);
    }
}

}  // namespace
