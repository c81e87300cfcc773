#pragma once

#include <cstdint>

namespace bvfw {

/// What the title and the game scene manager hand to Logger::LogLeave for an
/// exit record: {exit reason, activity bonus}.
struct LeaveData {
    /// The scene manager's exit reason, 0 to 7.
    uint32_t exitReason = 0;
    /// A count the activity leaves for its exit record.
    int32_t activityBonus = 0;
};

}  // namespace bvfw
