/*
 * Splits two overlapping tile rectangles into their intersection and the parts of each that lie
 * outside it; Test runs this over fixed pairs and keeps nothing.
 */
#include "engine/graphics/PRect.h"

#include <algorithm>

namespace bv {

bool PRect::Intersect(const PRect& other, PRect& inter, PRect& sA, PRect& sB, PRect& oA, PRect& oB, s32& sCount,
                      s32& oCount) const
{
    // The comparisons are strict on half-open ranges, so rectangles that only share an edge, such
    // as (0,0,10,10) and (10,0,20,10), count as disjoint.
    if (!(x0 < other.x1 && y0 < other.y1 && other.x0 < x1 && other.y0 < y1)) {
        sCount = 1;
        oCount = 1;
        sA = *this;
        oA = other;
        return false;
    }
    inter = PRect(std::max(x0, other.x0), std::max(y0, other.y0), std::min(x1, other.x1), std::min(y1, other.y1));
    if (inter != *this) {
        FindOutsideRegions(*this, inter, sA, sB);
        FindOutsideRegions(other, inter, oA, oB);
        sCount = 2;
        oCount = 2;
    } else {
        sCount = 0;
        oCount = 0;
    }
    return true;
}

void PRect::FindOutsideRegions(const PRect& outer, const PRect& inner, PRect& strip, PRect& side)
{
    strip.x0 = outer.x0;
    strip.x1 = outer.x1;
    if (outer.y0 < inner.y0) {
        strip.y0 = outer.y0;
        strip.y1 = inner.y0;
    } else {
        strip.y0 = inner.y1;
        strip.y1 = outer.y1;
    }
    // For outer (0,0,10,10) and inner (5,5,10,10), the strip is (0,0,10,5) and the side starts as
    // (0,0,5,10). The corner check below then trims it to (0,5,5,10) so the two parts do not
    // overlap.
    side.y0 = outer.y0;
    side.y1 = outer.y1;
    if (outer.x0 < inner.x0) {
        side.x0 = outer.x0;
        side.x1 = inner.x0;
    } else {
        side.x0 = inner.x1;
        side.x1 = outer.x1;
    }
    // The corner belongs to the strip.
    if (side.y0 == strip.y0)
        side.y0 = strip.y1;
    // When the strip lies below inner it ends at outer.y1, so the side is cut short at the strip's
    // top instead.
    if (outer.y1 == strip.y1)
        side.y1 = strip.y0;
}

void PRect::DoTest(const PRect& a, const PRect& b)
{
    PRect inter, sA, sB, oA, oB;
    s32 sCount = 0, oCount = 0;
    (void)a.Intersect(b, inter, sA, sB, oA, oB, sCount, oCount);
}

void PRect::Test()
{
    const PRect a(0, 0, 10, 10);
    const PRect b(5, 5, 15, 15);
    const PRect far(20, 20, 30, 30);
    DoTest(a, a);
    DoTest(a, b);
    DoTest(b, a);
    DoTest(a, far);
    DoTest(PRect(0, 0, 100, 100), PRect(25, 25, 75, 75));
}

}  // namespace bv
