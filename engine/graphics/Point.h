#pragma once
// A whole-number point: tile units in the tile-map streaming.

#include "engine/foundation/Types.h"

namespace bv {

struct Point {
    s32 x;
    s32 y;

    constexpr Point() : x(0), y(0) {}
    constexpr Point(s32 xv, s32 yv) : x(xv), y(yv) {}

    friend constexpr bool operator==(const Point& a, const Point& b) { return a.x == b.x && a.y == b.y; }
    friend constexpr bool operator!=(const Point& a, const Point& b) { return !(a == b); }
};

}  // namespace bv
