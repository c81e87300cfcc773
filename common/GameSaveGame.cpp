#include "common/GameSaveGame.h"

#include "common/GameBadge.h"
#include "common/GameSceneManager.h"

#include "engine/foundation/AutomationPrintf.h"
#include "engine/foundation/HashString.h"
#include "engine/foundation/PathRegistry.h"

#include <cstring>
#include <string>

namespace game {

GameSaveGame* GameSaveGame::s_pSaveGame = nullptr;

namespace {

constexpr uint32_t kIdleHash = bv::HashString("Idle");
constexpr uint32_t kNoTreasure = 0xFFFFFFFFu;
constexpr uint8_t kStartLevel = 2;

// The whole record that a framework-part pointer of this title begins.
GameSaveGameData* Whole(bvfw::SaveGameData<9, 31, 40, 1>* record)
{
    return reinterpret_cast<GameSaveGameData*>(record);
}

}  // namespace

void GameSaveGame::Create()
{
    if (s_pSaveGame == nullptr)
        s_pSaveGame = new GameSaveGame();
}

void GameSaveGame::Destroy()
{
    delete s_pSaveGame;
    s_pSaveGame = nullptr;
}

GameSaveGame::GameSaveGame() : SaveGame(&m_Data.framework, uint32_t(sizeof(m_Data)))
{
    const int32_t player = CurrentPlayerId();
    if (player == kGuestPlayer || player == kNoFilePlayer) {
        m_bNoFile = true;
        return;
    }
    if (bv::PathRegistry::sm_pInstance == nullptr) {
        // Nowhere to keep a file: the record lives in memory, as a guest's does.
        bv::AutomationPrintf("SAVE: [SaveGame.bin] no path registry; progress kept in memory only");
        m_bNoFile = true;
        return;
    }
    KeepFile(bv::PathRegistry::sm_pInstance->m_playerDataPath + "/SaveGame.bin");
}

GameSaveGame::~GameSaveGame()
{
    m_pBackupFile.reset();
}

uint32_t GameSaveGame::GetSaveGameDataIdent() const
{
    return kIdent;
}

void GameSaveGame::InitializeData(Data* record, bool clear, bool noFile) const
{
    GameSaveGameData* whole = Whole(record);
    if (clear)
        std::memset(whole, 0, sizeof(*whole));
    SaveGame::InitializeData(record, clear, noFile);

    whole->TapTrainingDone = 0;
    whole->CurrentTreasure = kNoTreasure;
    whole->Dubloons = 0;
    whole->HuntLocation = 0;
    whole->VisitedScreens = 0;
    whole->TitleStarts = 0;
    whole->ExplorationTime = 0;
    std::memset(whole->ActivityEntries, 0, sizeof(whole->ActivityEntries));
    whole->TracingsDone = 0;
    whole->HuntsDone = 0;
    whole->HintPresses = 0;
    whole->NewRoomTreasure = 0;
    whole->AllTreasuresFound = 0;
    whole->WatchedZirezEdeSongOnce = 0;
    std::memset(whole->FirstLocationVisit, 1, sizeof(whole->FirstLocationVisit));
    whole->LastMapLevel = 1;
    whole->MapsDone = 0;
    whole->NewTreasureNotice = 0;
    whole->FirstBadgeBookVisit = 1;
    whole->FirstExplorationVisit = 1;
    // The achievements survive a reset without clearing.
    whole->SkinHash = kIdleHash;
    whole->MusicHash = kIdleHash;
    whole->ExtraTreasures = 0;
    whole->TeamworkTrophy = 0;
    std::memset(whole->ModUsed, 0, sizeof(whole->ModUsed));
}

void GameSaveGame::InitializeLevelData(Data* record, bool noFile) const
{
    if (!TakePlayerGrade(record))
        return;
    const uint8_t level = !noFile && record->grade <= kLastSchoolGrade ? kStartLevel : 1;
    for (int i = 0; i < 9; ++i) {
        bv::AutomationPrintf("Setting the activity level to %d from the player's grade\n", int(level));
        StartActivity(record, i, level);
    }
}

void GameSaveGame::CheckBadgeDubloons(uint32_t total)
{
    struct Threshold {
        uint32_t total;
        GameBadge::eGameBadge badge;
    };
    // Highest first: a total that passes several thresholds at once earns
    // only the highest; the lower ones stay unearned, as totals never fall.
    static const Threshold kThresholds[] = {
        {500, GameBadge::eBadge15}, {200, GameBadge::eBadge29}, {100, GameBadge::eBadge28},
        {75, GameBadge::eBadge27},  {40, GameBadge::eBadge26},  {20, GameBadge::eBadge25},
    };
    GameSceneManager* const scenes = GameSceneManager::Get();
    if (scenes == nullptr)
        return;
    for (const Threshold& t : kThresholds)
        if (total >= t.total) {
            scenes->AwardBadge(t.badge);
            return;
        }
}

}  // namespace game
