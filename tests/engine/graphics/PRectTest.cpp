#include "engine/graphics/PRect.h"

#include <gtest/gtest.h>

#include <vector>

namespace bv {
// Readable failures: gtest finds the printer beside the type.
static void PrintTo(const PRect& r, std::ostream* os)
{
    *os << "(" << r.x0 << ", " << r.y0 << ", " << r.x1 << ", " << r.y1 << ")";
}
}  // namespace bv

namespace {

using bv::PRect;

// How many of the rectangles hold tile (x, y).
int Cover(int x, int y, std::initializer_list<PRect> parts)
{
    int n = 0;
    for (const PRect& r : parts)
        n += r.x0 <= x && x < r.x1 && r.y0 <= y && y < r.y1;
    return n;
}

TEST(PRectTest, DisjointRectanglesReportThemselvesAsTheOutside)
{
    const PRect a(0, 0, 12, 10), b(12, 0, 24, 10);
    PRect inter(7, 7, 7, 7), sA, sB(9, 9, 9, 9), oA, oB(8, 8, 8, 8);
    int32_t sCount = -1, oCount = -1;
    EXPECT_FALSE(a.Intersect(b, inter, sA, sB, oA, oB, sCount, oCount));
    EXPECT_EQ(sCount, 1);
    EXPECT_EQ(oCount, 1);
    EXPECT_EQ(sA, a);
    EXPECT_EQ(oA, b);
    // Touching edges do not overlap (half-open), and nothing else is written.
    EXPECT_EQ(inter, PRect(7, 7, 7, 7));
    EXPECT_EQ(sB, PRect(9, 9, 9, 9));
    EXPECT_EQ(oB, PRect(8, 8, 8, 8));
}

TEST(PRectTest, ARectangleWithItselfHasNoOutside)
{
    const PRect a(-3, 4, 9, 14);
    PRect inter, sA(1, 1, 1, 1), sB, oA, oB;
    int32_t sCount = -1, oCount = -1;
    EXPECT_TRUE(a.Intersect(a, inter, sA, sB, oA, oB, sCount, oCount));
    EXPECT_EQ(inter, a);
    EXPECT_EQ(sCount, 0);
    EXPECT_EQ(oCount, 0);
    EXPECT_EQ(sA, PRect(1, 1, 1, 1));
}

TEST(PRectTest, StraightMovesLeaveOneOutsidePartEmpty)
{
    const PRect old(0, 0, 12, 10);
    const struct {
        int dx, dy;
        PRect oldStrip, oldSide, newStrip, newSide;
    } cases[] = {
        // Right: columns left behind on the left, new ones on the right.
        {1, 0, PRect(0, 10, 12, 10), PRect(0, 0, 1, 10), PRect(1, 10, 13, 10), PRect(12, 0, 13, 10)},
        {-2, 0, PRect(0, 10, 12, 10), PRect(10, 0, 12, 10), PRect(-2, 10, 10, 10), PRect(-2, 0, 0, 10)},
        // Down: a full-width strip each, the sides empty.
        {0, 1, PRect(0, 0, 12, 1), PRect(12, 1, 12, 10), PRect(0, 10, 12, 11), PRect(12, 1, 12, 10)},
        {0, -3, PRect(0, 7, 12, 10), PRect(12, 0, 12, 7), PRect(0, -3, 12, 0), PRect(12, 0, 12, 7)},
        // Diagonal: the strip takes the shared corner.
        {1, 1, PRect(0, 0, 12, 1), PRect(0, 1, 1, 10), PRect(1, 10, 13, 11), PRect(12, 1, 13, 10)},
        {-1, -1, PRect(0, 9, 12, 10), PRect(11, 0, 12, 9), PRect(-1, -1, 11, 0), PRect(-1, 0, 0, 9)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dx << ", " << c.dy);
        const PRect moved(old.x0 + c.dx, old.y0 + c.dy, old.x1 + c.dx, old.y1 + c.dy);
        PRect inter, sA, sB, oA, oB;
        int32_t sCount = 0, oCount = 0;
        ASSERT_TRUE(old.Intersect(moved, inter, sA, sB, oA, oB, sCount, oCount));
        EXPECT_EQ(sCount, 2);
        EXPECT_EQ(oCount, 2);
        EXPECT_EQ(sA, c.oldStrip);
        EXPECT_EQ(sB, c.oldSide);
        EXPECT_EQ(oA, c.newStrip);
        EXPECT_EQ(oB, c.newSide);
    }
}

// Every move of a grid-sized region by up to one region in each direction:
// the overlap and the two outside parts cover each rectangle exactly once.
TEST(PRectTest, OverlapAndOutsidePartsTileBothRectanglesExactly)
{
    const PRect old(0, 0, 12, 10);
    for (int dy = -11; dy <= 11; ++dy) {
        for (int dx = -13; dx <= 13; ++dx) {
            if (dx == 0 && dy == 0)
                continue;
            SCOPED_TRACE(testing::Message() << dx << ", " << dy);
            const PRect moved(dx, dy, 12 + dx, 10 + dy);
            PRect inter, sA, sB, oA, oB;
            int32_t sCount = 0, oCount = 0;
            const bool overlap = old.Intersect(moved, inter, sA, sB, oA, oB, sCount, oCount);
            ASSERT_EQ(overlap, dx > -12 && dx < 12 && dy > -10 && dy < 10);
            if (!overlap)
                continue;
            ASSERT_EQ(sCount, 2);
            for (int y = -12; y < 22; ++y) {
                for (int x = -14; x < 26; ++x) {
                    const bool inOld = x >= 0 && x < 12 && y >= 0 && y < 10;
                    const bool inNew = x >= dx && x < 12 + dx && y >= dy && y < 10 + dy;
                    ASSERT_EQ(Cover(x, y, {inter, sA, sB}), inOld ? 1 : 0) << x << ", " << y;
                    ASSERT_EQ(Cover(x, y, {inter, oA, oB}), inNew ? 1 : 0) << x << ", " << y;
                }
            }
        }
    }
}

TEST(PRectTest, EmptinessAndTheSelfTestRun)
{
    EXPECT_TRUE(PRect(3, 0, 3, 5).IsEmpty());
    EXPECT_TRUE(PRect(0, 2, 4, 2).IsEmpty());
    EXPECT_FALSE(PRect(0, 0, 1, 1).IsEmpty());
    PRect::Test();
    PRect::DoTest(PRect(0, 0, 100, 100), PRect(25, 25, 75, 75));
}

}  // namespace
