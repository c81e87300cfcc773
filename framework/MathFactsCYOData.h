#pragma once

#include "framework/CYOStatus.h"

#include <cstdint>
#include <string>

namespace bvfw {

/// One math-fact level of the platform list.
struct MathFactsCYOData {
    /// Level digit, point, sub-level digit ("1.2").
    std::string text;
    uint32_t index = 0;
    /// The digit of the text's first character; 0 when it is not a digit.
    int32_t level = 0;
    /// The digit of the text's third character; 0 when missing or not a digit.
    int32_t sublevel = 0;
    CYOStatus::eCYOStatus status = CYOStatus::eNotMastered;
};

}  // namespace bvfw
