#pragma once
// Which of the title's badges the player has earned. A singleton over a badge
// table the title owns and hands over once it has read the earned flags from
// its save record (SetBadges); each newly awarded badge goes to the platform's
// player profile. Created by the framework title at start-up, destroyed at
// exit. Users read a row's `earned` flag and m_EarnedCount directly.
// Game thread only.
//
// Badge ids index the table. An id outside it, or any award before the table
// is set, is ignored with one diagnostic line: nothing reaches the profile.

#include "engine/foundation/Types.h"
#include "framework/platform/BadgeManager_pf.h"

namespace bvfw {

class BadgeManager : public BadgeManager_pf {
public:
    /// One row of the title's table, in badge-id order.
    struct Badge {
        /// 0 to count - 1: the row's index.
        bv::u32 badgeId;
        /// The id under which the player profile knows the badge.
        bv::u32 achievementId;
        bool earned;
    };

    /// Does nothing when the manager exists.
    static void Create();
    /// Deletes the manager, if any, and clears sm_pInstance.
    static void Destroy();
    static BadgeManager* sm_pInstance;

    using BadgeManager_pf::AwardBadge;
    virtual ~BadgeManager();

    /// Borrows the table (it must outlive the manager) and adds its earned
    /// rows to the earned count, every row while "Award All Badges" is on.
    /// The count is not reset: a second call adds to it.
    void SetBadges(Badge* table, bv::u32 count);
    /// Hands the badge's achievement id to the profile (again, if earned
    /// before), then marks it earned unless "Award All Badges" is on.
    void AwardBadge(bv::u32 badgeId);
    /// Hands id to the profile as badge and achievement id; marks nothing.
    void AwardAchievement(bv::u32 id);

    /// The title's table; null until SetBadges.
    Badge* m_pBadges;
    bv::u32 m_BadgeCount;
    bv::u32 m_EarnedCount;

private:
    BadgeManager();
};

}  // namespace bvfw
