/*
 * Sets up the engine's sound manager for this title. The constructor registers categories 0 to 12
 * with their voice limits and sets the global limit. It then raises the priority of the seven
 * listed categories, attaches the four member rules and calls LoadResidentSFX. The destructor
 * detaches those rules again through UnloadResidentSFX.
 */
#include "common/GameSoundManager.h"

namespace game {

namespace {

const bv::u32 kCategoryCount = 13;
// Indexed by category id: entry i is the voice limit of category i, so category 3 gets 0.
const bv::u32 kVoiceLimits[kCategoryCount] = {1, 1, 2, 0, 2, 1, 1, 2, 1, 1, 2, 1, 2};
const bv::u32 kGlobalVoiceLimit = 5;

struct CategoryPriority {
    bv::u32 category;
    bv::u32 priority;
};
// The rest keep 50. Set in this order.
const CategoryPriority kPriorities[] = {{12, 250}, {11, 200}, {0, 150}, {1, 100}, {9, 90}, {8, 80}, {10, 60}};

}  // namespace

void GameSoundManager::Create()
{
    // A later call leaves the existing manager in place and configures nothing.
    if (sm_pInstance == nullptr)
        sm_pInstance = new GameSoundManager();
}

GameSoundManager::GameSoundManager() : m_ResidentGroup(0, "Audio/Memory/")
{
    bv::u32 ids[kCategoryCount];
    bv::u32 limits[kCategoryCount];
    for (bv::u32 i = 0; i < kCategoryCount; ++i) {
        ids[i] = i;
        limits[i] = kVoiceLimits[i];
    }
    Initialise(kCategoryCount, ids, limits);
    m_globalLimit = kGlobalVoiceLimit;
    // Runs after Initialise, so every listed category already exists when its priority is set.
    for (const CategoryPriority& p : kPriorities)
        SetCategoryPriority(p.category, p.priority);
    AddRule(&m_OverrideSameRule);
    AddRule(&m_OverrideAnyRule);
    AddRule(&m_DuckMusicRule);
    AddRule(&m_RestoreMusicRule);
    LoadResidentSFX();
}

GameSoundManager::~GameSoundManager()
{
    UnloadResidentSFX();
}

void GameSoundManager::LoadResidentSFX() {}

void GameSoundManager::UnloadResidentSFX()
{
    RemoveRule(&m_OverrideSameRule);
    RemoveRule(&m_OverrideAnyRule);
    RemoveRule(&m_DuckMusicRule);
    RemoveRule(&m_RestoreMusicRule);
    m_ResidentGroup.Unload();
}

}  // namespace game
