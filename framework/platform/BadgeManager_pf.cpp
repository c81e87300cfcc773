/*
 * Platform half of badge awarding: each award opens the profile of whichever player the device
 * system reports at that moment.
 */
#include "framework/platform/BadgeManager_pf.h"

#include "device/CPlayerProfile.h"
#include "device/CSystem.h"

namespace bvfw {

void BadgeManager_pf::AwardBadge(bv::u32, bv::u32 achievementId)
{
    const ZKP::CSystem system;
    ZKP::CPlayerProfile profile(system.GetCurrentPlayerID());
    (void)profile.AddBadge(achievementId);
}

bv::u32 BadgeManager_pf::GetBadgeAchievementId(bv::u32)
{
    return 99;
}

}  // namespace bvfw
