#pragma once

#include <cstdint>

namespace bvfw {
namespace CYOStatus {

/// Mastery of a curriculum entry as the math-facts curriculum reports it.
enum eCYOStatus : uint32_t {
    eNotMastered = 0,
    eMastered = 1,
    /// Any other status of the platform list.
    eOther = 2,
};

}  // namespace CYOStatus
}  // namespace bvfw
