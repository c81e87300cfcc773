#pragma once
// An axis-aligned box in 16.16: the minimum and maximum corners.

#include "engine/foundation/Vector3.h"

namespace bv {

struct Volume {
    Vector3 minimum;
    Vector3 maximum;
};

}  // namespace bv
