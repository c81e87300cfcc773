#pragma once
// A half-open rectangle of tiles, x0 <= x < x1 and y0 <= y < y1: the region
// arithmetic of the scrolling tile map. Empty when x0 = x1 or y0 = y1. A
// plain value.

#include "engine/foundation/Types.h"

namespace bv {

struct PRect {
    s32 x0;
    s32 y0;
    s32 x1;
    s32 y1;

    constexpr PRect() : x0(0), y0(0), x1(0), y1(0) {}
    constexpr PRect(s32 a, s32 b, s32 c, s32 d) : x0(a), y0(b), x1(c), y1(d) {}

    friend constexpr bool operator==(const PRect& a, const PRect& b)
    {
        return a.x0 == b.x0 && a.y0 == b.y0 && a.x1 == b.x1 && a.y1 == b.y1;
    }
    friend constexpr bool operator!=(const PRect& a, const PRect& b) { return !(a == b); }

    bool IsEmpty() const { return x0 == x1 || y0 == y1; }

    /// Overlap of this rectangle and other. Disjoint: false, both counts 1,
    /// selfOutsideA = self and otherOutsideA = other. Overlapping: true and
    /// intersection set; when it differs from self, each rectangle minus the
    /// intersection in two parts (FindOutsideRegions) and both counts 2; when
    /// it equals self, both counts 0 and the outside parts are not written.
    bool Intersect(const PRect& other, PRect& intersection, PRect& selfOutsideA, PRect& selfOutsideB,
                   PRect& otherOutsideA, PRect& otherOutsideB, s32& selfCount, s32& otherCount) const;

    /// Splits outer minus inner, inner touching one horizontal and one
    /// vertical edge of outer, into a full-width strip above or below inner
    /// and a side part left or right of it without the shared corner. A
    /// purely horizontal move leaves the strip empty, a vertical one the side.
    static void FindOutsideRegions(const PRect& outer, const PRect& inner, PRect& strip, PRect& side);

    /// An Intersect whose results are dropped.
    static void DoTest(const PRect& a, const PRect& b);
    /// DoTest over a few fixed pairs; no effect.
    static void Test();
};

}  // namespace bv
