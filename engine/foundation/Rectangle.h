#pragma once
// Four 16.16 edges: left, top, right, bottom. Screen, virtual-pixel or world
// units depending on who uses it; y grows downward in 2D, so top <= bottom for
// an upright rectangle. A plain value type.

#include "engine/foundation/FixedPoint.h"

namespace bv {

struct Rectangle {
    Fixed left;
    Fixed top;
    Fixed right;
    Fixed bottom;

    constexpr Rectangle() : left(), top(), right(), bottom() {}
    constexpr Rectangle(Fixed l, Fixed t, Fixed r, Fixed b) : left(l), top(t), right(r), bottom(b) {}

    friend constexpr bool operator==(const Rectangle& a, const Rectangle& b)
    {
        return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
    }
    friend constexpr bool operator!=(const Rectangle& a, const Rectangle& b) { return !(a == b); }
};

}  // namespace bv
