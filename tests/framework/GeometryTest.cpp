/*
 * Tests Geometry and StringTable. Geometry reads a text entry of shapes from a stream and turns
 * solid shapes of three or more points into rectangle or polygon hulls registered in a collision
 * pool. StringTable reads a counted block of lines into a table. The geometry tests check which
 * hull kind is built, where it is placed, that the stream is left just past the entry, that
 * ClearStreamEntry skips the same text, and that Unload and the destructor empty the pool. The
 * table tests check line ends, the ordering of batches and the refusal of bad counts.
 */
#include "engine/physics/CollisionPool.h"
#include "engine/physics/Particle.h"
#include "engine/physics/ProjectedHull.h"
#include "engine/physics/PhysicsEngine.h"
#include "engine/physics/PolyHull.h"
#include "engine/physics/RectangleHull.h"
#include "framework/Geometry.h"
#include "framework/StringTable.h"
#include "framework/WallAgent.h"
#include "tests/support/DeviceFixture.h"
#include "tests/support/LevelBuilder.h"

#include <gtest/gtest.h>

#include "device/DeviceControl.h"

#include <sstream>
#include <string>

using bv::Fixed;
using bvfw::Geometry;
using bvfw::StringTable;
using bvtest::geometry_body;

namespace {

class GeometryTest : public bvtest::DeviceTest {
protected:
    GeometryTest() : engine(Fixed(1), 64), pool(engine, 0xFFFFFFFFu, false) {}

    // Walks the pool's list from GetFirst through m_pNext, comparing each entry's hull.
    bool PoolHolds(const bv::AbstractHull* hull) const
    {
        for (const bv::ProjectedHull* n = pool.GetFirst(); n != nullptr; n = n->m_pNext)
            if (n->m_pHull == hull)
                return true;
        return false;
    }

    bv::PhysicsEngine engine;
    bv::CollisionPool pool;
};

// Starting along x, (0,0) (10,0) (10,5) (0,5) gives a 10 by 5 rectangle centred at (5, 2.5), fixed
// in place and owned by the owner passed to Init.
TEST_F(GeometryTest, FourPointsAlongXFirstMakeARectangle)
{
    Geometry geometry(4, 4);
    std::istringstream in(geometry_body(0, 0, {{{0, 0}, {10, 0}, {10, 5}, {0, 5}}}));
    geometry.Init(engine, pool, in, bvfw::WallAgent::s_wallInstance);
    ASSERT_FALSE(in.fail());
    ASSERT_EQ(geometry.GetHullCount(), 1u);
    const auto* hull = dynamic_cast<const bv::RectangleHull*>(geometry.GetHull(0));
    ASSERT_NE(hull, nullptr);
    EXPECT_EQ(hull->GetWidth(), Fixed(10));
    EXPECT_EQ(hull->GetHeight(), Fixed(5));
    EXPECT_EQ(hull->getPosition(), bv::Vector3(Fixed(5), Fixed(2.5), Fixed()));
    EXPECT_TRUE(hull->m_pParticle->m_bFixed);
    EXPECT_EQ(hull->m_pParticle->m_tMass, Fixed(127));
    EXPECT_EQ(hull->m_pParticle->m_tInverseMass.raw, 516);
    EXPECT_EQ(hull->m_pOwner, bvfw::WallAgent::s_wallInstance);
    EXPECT_TRUE(PoolHolds(hull));
}

TEST_F(GeometryTest, PointOrdersThatRunAlongYFirstMakeAPolygon)
{
    Geometry geometry(4, 4);
    // The same square started along y is a polygon; the triangle (0,0) (6,0) (3,9) has centroid
    // (3,3).
    std::istringstream in(geometry_body(0, 0, {{{0, 0}, {0, 5}, {10, 5}, {10, 0}}, {{0, 0}, {6, 0}, {3, 9}}}));
    geometry.Init(engine, pool, in, nullptr);
    ASSERT_EQ(geometry.GetHullCount(), 2u);
    for (bv::u32 i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const auto* poly = dynamic_cast<const bv::PolyHull*>(geometry.GetHull(i));
        ASSERT_NE(poly, nullptr);
        EXPECT_FALSE(poly->m_bSameOwnerCollidable);
        EXPECT_EQ(poly->m_pParticle->m_tMass, Fixed(1));
    }
    // Centroids: (5, 2.5) and (3, 3); the points are kept relative to them.
    const auto* square = static_cast<const bv::PolyHull*>(geometry.GetHull(0));
    EXPECT_EQ(square->getPosition(), bv::Vector3(Fixed(5), Fixed(2.5), Fixed()));
    EXPECT_EQ(square->m_points[0], bv::Vector2(Fixed(-5), Fixed(-2.5)));
    const auto* triangle = static_cast<const bv::PolyHull*>(geometry.GetHull(1));
    EXPECT_EQ(triangle->getPosition(), bv::Vector3(Fixed(3), Fixed(3), Fixed()));
    // (3,9) less the centroid (3,3) is (0,6); the square's first point (0,0) less (5,2.5) is
    // (-5,-2.5).
    EXPECT_EQ(triangle->m_points[2], bv::Vector2(Fixed(), Fixed(6)));
}

TEST_F(GeometryTest, OnlySolidShapesOfThreePointsOrMoreBuildHulls)
{
    const struct {
        const char* what;
        int kind;
        bv::u32 hulls;
    } cases[] = {{"solid", 0, 1}, {"open lines", 1, 0}, {"closed loops", 2, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Geometry geometry(4, 4);
        // A two-point shape builds nothing of any kind.
        std::istringstream in(geometry_body(c.kind, 3, {{{0, 0}, {4, 0}}, {{0, 0}, {4, 0}, {2, 3}}}) + " 77");
        // Only kind 0 builds a hull, and only from the three-point shape; reading the trailing 77
        // next proves Init consumed exactly the entry.
        geometry.Init(engine, pool, in, nullptr);
        EXPECT_EQ(geometry.GetHullCount(), c.hulls);
        // The thickness is a field of open lines only: the stream is in step.
        int next = 0;
        EXPECT_TRUE(in >> next);
        EXPECT_EQ(next, 77);
    }
}

// An open-line entry then a solid rectangle, followed by tail. Init and ClearStreamEntry must each
// leave the stream at the same place after both entries, and only the rectangle reaches the pool.
TEST_F(GeometryTest, ClearStreamEntryStopsWhereInitStops)
{
    const std::string text = geometry_body(1, 4, {{{0, 0}, {4, 0}, {8, 2}}}) + " " +
                             geometry_body(0, 0, {{{0, 0}, {10, 0}, {10, 5}, {0, 5}}}) + " tail";
    std::istringstream a(text), b(text);
    Geometry geometry(4, 4);
    geometry.Init(engine, pool, a, nullptr);
    geometry.Init(engine, pool, a, nullptr);
    Geometry::ClearStreamEntry(b);
    Geometry::ClearStreamEntry(b);
    EXPECT_EQ(a.tellg(), b.tellg());
    EXPECT_EQ(pool.GetCount(), 1u);
}

TEST_F(GeometryTest, UnloadEmptiesThePool)
{
    {
        Geometry geometry(4, 4);
        std::istringstream in(geometry_body(0, 0, {{{0, 0}, {10, 0}, {10, 5}, {0, 5}}, {{0, 0}, {6, 0}, {3, 9}}}));
        geometry.Init(engine, pool, in, nullptr);
        EXPECT_EQ(pool.GetCount(), 2u);
        geometry.Unload();
        EXPECT_EQ(pool.GetCount(), 0u);
        EXPECT_EQ(geometry.GetHullCount(), 0u);
        std::istringstream again(geometry_body(0, 0, {{{0, 0}, {6, 0}, {3, 9}}}));
        // A second Init after Unload adds one hull, which the destructor must remove.
        geometry.Init(engine, pool, again, nullptr);
    }
    // The destructor unloads too.
    EXPECT_EQ(pool.GetCount(), 0u);
}

TEST_F(GeometryTest, CountsPastTheTextAreRefusedWithOneLine)
{
    // Debug lines are captured and not echoed, so each refused text can be checked for exactly
    // one.
    device::CaptureDebugOutput(true);
    device::TeeDebugOutput(false);
    // Each text claims counts the text cannot supply or stops on a bad token; Init must fail the
    // stream, log once and add nothing to the pool.
    const char* texts[] = {"g 0 0 4000000000", "g 0 0 1 -1 0 0", "g 0 0 1 3 0 0 1", "g 0 1", "g 0 0 2 3 0 0 5 0 2 x"};
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        device::ClearDebugLines();
        Geometry geometry(4, 4);
        std::istringstream in(text);
        geometry.Init(engine, pool, in, nullptr);
        EXPECT_TRUE(in.fail());
        EXPECT_EQ(device::DebugLines().size(), 1u);
    }
    EXPECT_EQ(pool.GetCount(), 0u);
}

TEST(StringTableTest, LinesLoseTheirLineEndsAndGoInFront)
{
    StringTable table;
    // The first line after the count keeps no CR, and the stream is left at rest for the caller.
    std::istringstream first("s 0 2\nfirst a\r\nfirst b\nrest");
    table.Initialize(first);
    ASSERT_EQ(table.GetCount(), 2u);
    EXPECT_EQ(table.GetString(0), "first a");
    EXPECT_EQ(table.GetString(1), "first b");
    std::string rest;
    EXPECT_TRUE(std::getline(first, rest));
    EXPECT_EQ(rest, "rest");

    std::istringstream second(bvtest::string_table_body({"new 0", "", "new 2"}));
    table.Initialize(second);
    // The new batch of three, empty line included, goes ahead of the two earlier strings.
    const char* expected[] = {"new 0", "", "new 2", "first a", "first b"};
    ASSERT_EQ(table.GetCount(), 5u);
    for (bv::u32 i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(table.GetString(i), expected[i]);
    }
    // Past the end: empty.
    EXPECT_EQ(table.GetString(5), "");
    // Any index from the count up, even the largest u32, gives an empty string.
    EXPECT_EQ(table.GetString(0xFFFFFFFFu), "");
}

TEST(StringTableTest, TheCountsLineEndIsSkippedWholeWhateverItsKind)
{
    const struct {
        const char* what;
        const char* text;
    } cases[] = {{"LF", "s 0 2\nzero\none\nnext"}, {"CR LF", "s 0 2\r\nzero\r\none\r\nnext"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        StringTable table;
        std::istringstream in(c.text);
        // Whether the count line ends in LF or CR LF, the whole line end is skipped, so string 0
        // is zero and reading continues at next.
        table.Initialize(in);
        EXPECT_FALSE(in.fail());
        ASSERT_EQ(table.GetCount(), 2u);
        EXPECT_EQ(table.GetString(0), "zero");
        EXPECT_EQ(table.GetString(1), "one");
        std::string rest;
        in >> rest;
        EXPECT_EQ(rest, "next");
    }
}

TEST(StringTableTest, ZeroAndNegativeCountsLeaveTheTable)
{
    // A zero count and a count of -4 both leave a fresh table empty; x and y do not enter the
    // table.
    for (const char* text : {"s 0 0\n", "s 0 -4\nx\ny\n"}) {
        SCOPED_TRACE(text);
        StringTable table;
        std::istringstream in(text);
        table.Initialize(in);
        EXPECT_EQ(table.GetCount(), 0u);
    }
}

TEST(StringTableTest, TooManyLinesAreRefused)
{
    StringTable table;
    // A count far past the one line present fails the stream and keeps no string.
    std::istringstream in("s 0 2000000000\nshort\n");
    table.Initialize(in);
    EXPECT_TRUE(in.fail());
    EXPECT_EQ(table.GetCount(), 0u);
    // Just past what is there: the last line is missing.
    std::istringstream three("s 0 3\na\nb");
    // One line short also fails, and neither a nor b is kept.
    table.Initialize(three);
    EXPECT_TRUE(three.fail());
    EXPECT_EQ(table.GetCount(), 0u);
}

}  // namespace
