#pragma once
// The badge manager's platform half: handing a badge to the current player's
// profile, where the device shows it outside the title.

#include "engine/foundation/Types.h"

namespace bvfw {

class BadgeManager_pf {
public:
    /// Adds achievementId to the current player's profile; the badge id is
    /// not used. The profile's answer is not looked at.
    virtual void AwardBadge(bv::u32 badgeId, bv::u32 achievementId);
    /// 99 for every badge.
    virtual bv::u32 GetBadgeAchievementId(bv::u32 badgeId);

protected:
    BadgeManager_pf() = default;
    // Never deleted through this base.
    ~BadgeManager_pf() = default;
};

}  // namespace bvfw
