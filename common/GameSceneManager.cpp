#include "common/GameSceneManager.h"

#include "common/GameSaveGame.h"
#include "framework/ClassFunc.h"
#include "framework/ClassFuncSeqItemWithParam.h"
#include "framework/ExitReason.h"
#include "framework/Logger.h"
#include "framework/ScreenTransition.h"

namespace game {

namespace {

constexpr uint32_t kLastAchievement = 21;
/// Title achievements follow the 31 badges in the platform's numbering.
constexpr uint32_t kAchievementBadgeBase = 30;

void EndScene(void* manager, bvfw::ExitReason::eExitReason reason)
{
    static_cast<bvfw::SceneManager*>(manager)->DoneScene(reason);
}

}  // namespace

void GameSceneManager::Create()
{
    if (!bvfw::SceneManager::sm_pInstance)
        bvfw::SceneManager::sm_pInstance = new GameSceneManager();
}

void GameSceneManager::Destroy()
{
    delete bvfw::SceneManager::sm_pInstance;
    bvfw::SceneManager::sm_pInstance = nullptr;
}

GameSceneManager::GameSceneManager() : m_levelUpNotices(0) {}

GameSceneManager::~GameSceneManager() = default;

void GameSceneManager::Update(bv::u32 ms)
{
    m_sequencer.Update(ms);
    bvfw::SceneManager::Update(ms);
}

bool GameSceneManager::AwardAchievement(GameBadge::eGameAchievement n)
{
    GameSaveGame* record = GameSaveGame::s_pSaveGame;
    if (record->GetData_Achievements(int(n)))
        return false;
    const uint32_t id = n >= 1 && n <= kLastAchievement ? kAchievementBadgeBase + n : uint32_t(n);
    bvfw::Logger::sm_pInstance->LogBadge(id);
    record->SetData_Achievements(int(n), true);
    return true;
}

void GameSceneManager::ShowLevelUp()
{
    ++m_levelUpNotices;
}

void GameSceneManager::ExitPrompt()
{
    bvfw::ScreenTransition* transition = bvfw::ScreenTransition::sm_pInstance;
    if (transition && transition->IsFadedOrTransitioning())
        return;
    m_sequencer.AppendItem(
        new bvfw::ClassFuncSeqItemWithParam<bvfw::ExitReason::eExitReason>(&EndScene, this, bvfw::ExitReason::eLeave));
}

}  // namespace game
