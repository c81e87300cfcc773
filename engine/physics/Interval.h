#pragma once

#include "engine/foundation/FixedPoint.h"

namespace bv {

/// A projection of a hull onto an axis: [min, max].
struct Interval {
    Fixed min;
    Fixed max;
};

}  // namespace bv
