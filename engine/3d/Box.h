#pragma once
// An axis-aligned box with its eight corners spelt out, for the frustum test.
// Corner k takes x from the maximum when k & 4, y when k & 2, z when k & 1:
// corner 0 is the minimum, corner 7 the maximum. Whoever fills a box fills all
// ten vectors (SetFromMinMax does).

#include "engine/foundation/Vector3.h"

namespace bv {

struct Box {
    Vector3 minimum;
    Vector3 maximum;
    Vector3 corners[8];

    /// Stores both corners and derives the eight.
    void SetFromMinMax(const Vector3& lo, const Vector3& hi)
    {
        minimum = lo;
        maximum = hi;
        for (int k = 0; k < 8; ++k)
            corners[k] = Vector3((k & 4) ? hi.x : lo.x, (k & 2) ? hi.y : lo.y, (k & 1) ? hi.z : lo.z);
    }
};

}  // namespace bv
