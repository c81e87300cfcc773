#pragma once

namespace bvfw {

/// A platformer character's facing; the value is the sign of its x direction.
namespace Facing {
enum eFacing : int {
    eLeft = -1,
    eRight = 1,
};
}  // namespace Facing

}  // namespace bvfw
