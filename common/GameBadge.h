#pragma once
// The title's badge and achievement ids: two id spaces of their own. Badges
// 0 to 30 index the badge table and the save record's badge flags;
// achievements 1 to 21 index the save record's achievement flags and reach
// the activity log as platform badge ids 31 to 51.

namespace game {

struct GameBadge {
    enum eGameBadge {
        eBadge0 = 0, eBadge1, eBadge2, eBadge3, eBadge4, eBadge5, eBadge6, eBadge7,
        eBadge8, eBadge9, eBadge10, eBadge11, eBadge12, eBadge13, eBadge14, eBadge15,
        eBadge16, eBadge17, eBadge18, eBadge19, eBadge20, eBadge21, eBadge22, eBadge23,
        eBadge24, eBadge25, eBadge26, eBadge27, eBadge28, eBadge29,
        /// Given with the thirtieth badge earned.
        eAllBadgesEarned = 30,
    };
    static constexpr unsigned kBadgeCount = 31;

    enum eGameAchievement {
        eAchievement1 = 1, eAchievement2, eAchievement3, eAchievement4, eAchievement5,
        eAchievement6, eAchievement7, eAchievement8, eAchievement9, eAchievement10,
        eAchievement11, eAchievement12, eAchievement13, eAchievement14, eAchievement15,
        eAchievement16, eAchievement17, eAchievement18, eAchievement19, eAchievement20,
        eAchievement21,
    };
    static constexpr unsigned kFirstAchievement = 1;
    static constexpr unsigned kLastAchievement = 21;
};

}  // namespace game
