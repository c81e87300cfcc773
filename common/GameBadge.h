#pragma once
// The title's achievement ids, 1 to 21 (logged as platform badges 31 to 51).
//
// Stand-in: only what the activity layer uses until the scene tables land.

#include <cstdint>

namespace game {
namespace GameBadge {

enum eGameAchievement : uint32_t {
    /// The second press of the hint button.
    eAchievementHint = 1,
};

}  // namespace GameBadge
}  // namespace game
