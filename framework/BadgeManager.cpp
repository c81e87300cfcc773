/*
 * Keeps the badge singleton and its earned count. Each award goes to the platform layer through
 * BadgeManager_pf before the table row is marked. The "Award All Badges" setting, when on, counts
 * every row as earned and stops awards from marking rows.
 */
#include "framework/BadgeManager.h"

#include "engine/foundation/AutomationPrintf.h"
#include "engine/foundation/Settings.h"

namespace bvfw {

namespace {

bool AwardAllBadges()
{
    // False when no settings object exists; read again on each call, so the answer can change
    // between calls.
    return bv::Settings::s_pSettings != nullptr && bv::Settings::s_pSettings->GetBoolValue("Award All Badges");
}

}  // namespace

BadgeManager* BadgeManager::sm_pInstance = nullptr;

void BadgeManager::Create()
{
    if (sm_pInstance == nullptr)
        sm_pInstance = new BadgeManager();
}

void BadgeManager::Destroy()
{
    delete sm_pInstance;
    sm_pInstance = nullptr;
}

BadgeManager::BadgeManager() : m_pBadges(nullptr), m_BadgeCount(0), m_EarnedCount(0) {}

BadgeManager::~BadgeManager() {}

void BadgeManager::SetBadges(Badge* table, bv::u32 count)
{
    m_pBadges = table;
    // A null table forces the count to 0, whatever count is passed.
    m_BadgeCount = table != nullptr ? count : 0;
    for (bv::u32 i = 0; i < m_BadgeCount; ++i) {
        // With the flag on, a table of 10 rows with 3 earned adds 10 to the count, not 3.
        if (AwardAllBadges() || m_pBadges[i].earned)
            ++m_EarnedCount;
    }
}

void BadgeManager::AwardBadge(bv::u32 badgeId)
{
    if (m_pBadges == nullptr || badgeId >= m_BadgeCount) {
        bv::AutomationPrintf("BADGE: [%u] no such badge in the table (%u rows)\n", badgeId, m_BadgeCount);
        return;
    }
    Badge& row = m_pBadges[badgeId];
    // Sent before the flag and earned checks, so a repeated award reaches the profile again.
    BadgeManager_pf::AwardBadge(badgeId, row.achievementId);
    if (AwardAllBadges())
        return;
    // Guarded so that a repeated award is counted only once.
    if (!row.earned) {
        row.earned = true;
        ++m_EarnedCount;
    }
}

void BadgeManager::AwardAchievement(bv::u32 id)
{
    BadgeManager_pf::AwardBadge(id, id);
}

}  // namespace bvfw
