/*
 * Implements the title's scene manager on top of the framework's. The constructor loads the story
 * rows and the music table. CreateScene picks the game mode, the visited flag and the device view
 * frame, then BuildScene constructs the scene or menu. EnterScene, PlayScene, LeaveScene and
 * DoneScene wrap the framework's steps with logging, save-record writes, badges and music.
 * GetNextScene overrides the table's next scene after the menus, the exploration portals, the
 * treasure room and the activity-mode chain. DoneScene locks title-wide input and EnterScene
 * unlocks it, so a second end request during a switch is dropped.
 */
#include "common/GameSceneManager.h"

#include "common/ActivityPicker.h"
#include "common/BadgeMenu.h"
#include "common/BrevantLogoNis.h"
#include "common/DedidEreMenu.h"
#include "common/DoneSceneSeqItem.h"
#include "common/GameNisScene.h"
#include "common/GameSaveGame.h"
#include "common/GameSceneData.h"
#include "common/GameTitle.h"
#include "common/GameTitleCardNis.h"
#include "common/IntroA1Scene.h"
#include "common/IntroA2Scene.h"
#include "common/IntroA3Scene.h"
#include "common/IntroA4Scene.h"
#include "common/IntroA5Scene.h"
#include "common/MainMenu.h"
#include "common/OutroA1Scene.h"
#include "common/OutroA2Scene.h"
#include "common/OutroA3Scene.h"
#include "common/OutroA5Scene.h"
#include "common/PelmarJrLogoNis.h"
#include "common/PlayAgain.h"
#include "common/SimpleScene.h"
#include "common/TapTrainingMenu.h"
#include "common/activity/a1/ExplorationScene.h"
#include "common/activity/a2/A2Scene.h"
#include "common/activity/a3/A3Scene.h"
#include "common/activity/a4/A4Scene.h"
#include "common/activity/a5/A5S1Scene.h"
#include "common/activity/a5/A5S2Scene.h"
#include "common/activity/a6/A6Scene.h"
#include "common/activity/a7/A7Scene.h"
#include "common/activity/a8/A8Scene.h"
#include "engine/agent/Scene.h"
#include "engine/foundation/AutomationPrintf.h"
#include "engine/foundation/DownloadManager.h"
#include "engine/foundation/HashString.h"
#include "engine/foundation/Settings.h"
#include "engine/graphics/ScreenManager.h"
#include "engine/graphics/WindowManager.h"
#include "engine/sound/SoundManager.h"
#include "framework/BadgeManager.h"
#include "framework/ClassCheckBoolFuncSeqItem.h"
#include "framework/ClassFunc.h"
#include "framework/ClassFuncSeqItem.h"
#include "framework/EnterData.h"
#include "framework/LeaveData.h"
#include "framework/Logger.h"
#include "framework/Menu.h"
#include "framework/ScreenTransition.h"

#include <cstring>

namespace game {

namespace {

using bvfw::ExitReason;

// The sound categories paused and resumed around a platform interruption.
constexpr bv::u32 kFirstSuspendCategory = 1;
// Inclusive range, since Pause and Resume loop over both ends: categories 1 to 11, eleven in all.
// Category 0 is not touched.
constexpr bv::u32 kLastSuspendCategory = 11;

// When the earned count is 30 after an award, AwardBadge awards this badge as well.
constexpr bv::u32 kBadgeForAllOthers = GameBadge::eAllBadgesEarned;
// Compared with m_EarnedCount after the individual award, so the award that brings the count to 30
// triggers the extra badge in the same call.
constexpr bv::u32 kAllOtherBadges = 30;

// The save record may be absent; every use of it in this file checks the pointer for null first.
GameSaveGame* Save()
{
    return GameSaveGame::s_pSaveGame;
}

// False when there is no settings object, so switches such as "Award All Badges" read as off
// without one.
bool SettingOn(const char* name)
{
    return bv::Settings::s_pSettings != nullptr && bv::Settings::s_pSettings->GetBoolValue(name);
}

// A missing badge array or an id at or past m_BadgeCount counts as not earned.
bool IsEarned(const bvfw::BadgeManager& badges, bv::u32 badge)
{
    return badges.m_pBadges != nullptr && badge < badges.m_BadgeCount && badges.m_pBadges[badge].earned;
}

}  // namespace

// Starts on exploration screen 2; PlayScene replaces the music with surf only while this is 1 and
// scene 12 plays.
int GameSceneManager::m_iExplorationScreen = 2;
// Index into the kPortal table of GetNextScene; values outside 0 to 6 fall back to the framework's
// next scene.
int GameSceneManager::m_iExplorationNextScene = 0;
int GameSceneManager::m_iExplorationPanDirection = 0;
int GameSceneManager::m_iMessageBottleScreen = 0;
int GameSceneManager::m_iMessageBottleVo = 0;
// Static, so these keep their values across Destroy and Create within one run.
bool GameSceneManager::m_bTitleIntroPlayed = false;
bool GameSceneManager::m_bFirstPlayThisPowerOn = true;

// Only the first count rows are searched. Example: with rows 12, 13, 14, a count of 2 and id 14,
// the result is -1.
int FindSceneDataIndex(const bvfw::SceneData* rows, bv::u32 count, bv::u32 id)
{
    for (bv::u32 i = 0; i < count; ++i)
        if (rows[i].id == id)
            return int(i);
    return -1;
}

// A second call keeps the existing manager, so pointers taken earlier stay valid.
void GameSceneManager::Create()
{
    if (sm_pInstance == nullptr)
        sm_pInstance = new GameSceneManager();
}

// The delete runs the virtual destructor chain; clearing the pointer lets Create build a fresh
// manager later.
void GameSceneManager::Destroy()
{
    delete sm_pInstance;
    sm_pInstance = nullptr;
}

// m_bVisited() value-initialises every flag to false, so the first CreateScene of each id sees
// firstVisit true.
GameSceneManager::GameSceneManager()
    : m_bFirstScene(true),
      m_uLastFinishedScene(kNoScene),
      m_pCurrentMenu(nullptr),
      m_eGameMode(eStoryMode),
      m_bVisited(),
      m_uBadgeCountAtMainMenu(0),
      m_uActivityBonus(0),
      m_uExtraUpdates(0),
      m_ViewFrameName("Default")
{
    // Story rows go in first and the mode starts as story, so SetGameMode only swaps rows on a
    // real change.
    AddSceneRows(GameSceneData::StoryMode, GameSceneData::kStoryCount);
    // Keyed by sceneId, holding pointers into the static table; emplace keeps the first row when
    // two rows share an id.
    for (const SceneData& row : GameSceneData::GameData)
        m_MusicTable.emplace(row.sceneId, &row);
    // Without a main screen, the exit pop-up is left without one.
    if (bv::Screen* screen = bv::ScreenManager::GetMainScreen())
        m_ExitPopUp.SetScreen(screen);
}

GameSceneManager::~GameSceneManager()
{
    // CreateScene opens the reward pop-up and nothing here closes it, so it is closed before the
    // member goes away; without a window manager it is left as is.
    if (m_RewardPopUp.GetWindowState() != bv::Window::eClosed && bv::WindowManager::sm_pInstance != nullptr)
        bv::WindowManager::sm_pInstance->CloseWindow(&m_RewardPopUp);
    // Not virtual from here on; this class's part is still whole.
    GameSceneManager::DestroyScene();
}

void GameSceneManager::Update(bv::u32 ms)
{
    SceneManager::Update(ms);
    // A seamless switch runs its leave, destroy and create within this frame.
    while (m_uExtraUpdates != 0) {
        SceneManager::Update(ms);
        --m_uExtraUpdates;
    }
    // Runs last, after every framework pass of this frame, so items such as ExitPrompt's
    // DoneSceneSeqItem start after the scene's own updates.
    m_Sequencer.Update(ms);
}

bool GameSceneManager::CreateScene(bv::u32 id)
{
    // The framework gets the first try; only ids it does not build reach the title's factory
    // below.
    if (SceneManager::CreateScene(id))
        return true;
    // Every per-scene array has kSceneIdCount entries.
    if (id >= kSceneIdCount) {
        bv::AutomationPrintf("SCENE: [%u] no such scene\n", id);
        return false;
    }
    // Only until the first LeaveScene completes. The badge baseline is taken here and the reward
    // pop-up opened once, so badges earned before the first main menu are not reported as new.
    if (m_bFirstScene) {
        if (bvfw::BadgeManager::sm_pInstance != nullptr)
            m_uBadgeCountAtMainMenu = bvfw::BadgeManager::sm_pInstance->m_EarnedCount;
        if (m_RewardPopUp.GetWindowState() == bv::Window::eClosed && bv::WindowManager::sm_pInstance != nullptr)
            bv::WindowManager::sm_pInstance->OpenWindow(&m_RewardPopUp, true);
    }
    // The main menu (31) returns to story mode and the activity picker (32) switches to activity
    // mode, before any next scene is looked up from the table.
    if (id == 31)
        SetGameMode(eStoryMode);
    else if (id == 32)
        SetGameMode(eActivityMode);

    // Scenes 37, 38 and 39 all build the PlayAgain menu of 35, but the visited flag and view frame
    // below use the real id.
    const bv::u32 buildId = IsPlayAgainMenu(id) ? 35 : id;
    bool newBadges = false;
    bool newDownloads = false;
    // Example: baseline 3 and 5 earned gives newBadges true and a baseline of 5. The next
    // main-menu entry with 5 earned gives false, so new badges are reported once.
    if (id == 31) {
        if (bvfw::BadgeManager::sm_pInstance != nullptr) {
            const bv::u32 earned = bvfw::BadgeManager::sm_pInstance->m_EarnedCount;
            newBadges = m_uBadgeCountAtMainMenu < earned;
            if (newBadges)
                m_uBadgeCountAtMainMenu = earned;
        }
        // Compares the package count with the count stored in the save. The stored count is
        // overwritten each time, so a smaller count is stored without raising any flag.
        const bv::u32 packages = bv::DownloadManager::Get() != nullptr ? bv::DownloadManager::Get()->GetPackageCount() : 0;
        if (Save() != nullptr) {
            newDownloads = Save()->GetData_ModCount() < packages;
            Save()->SetData_ModCount(packages);
        }
    }
    // Safe to index: the check above keeps id below kSceneIdCount.
    const bool firstVisit = !m_bVisited[id];
    m_bVisited[id] = true;
    // Cleared before building; only SetCurrentMenu sets it again, so a non-menu scene leaves it
    // null.
    m_pCurrentMenu = nullptr;

    // Set before the scene is built; ChangeViewFrame skips the device call when the name equals
    // the last one asked for.
    switch (id) {
    case 13:
        ChangeViewFrame("DiraDeza");
        break;
    case 14:
    case 25:
        ChangeViewFrame("ZimbleValley");
        break;
    case 15:
    case 27:
        ChangeViewFrame("RiduVariv");
        break;
    case 18:
        ChangeViewFrame("TreasureRoom");
        break;
    case 16:
    case 17:
        // The treasure hunt keeps the frame of the scene before it.
        break;
    default:
        ChangeViewFrame("Default");
        break;
    }

    // On failure nothing is entered, but the visited flag is already set, so the next attempt for
    // the same id passes firstVisit false.
    if (!BuildScene(buildId, firstVisit, newBadges, newDownloads))
        return false;
    // Only menus get the main screen here; other scenes are left as built.
    if (m_pCurrentMenu != nullptr)
        m_pCurrentMenu->SetScreen(bv::ScreenManager::GetMainScreen());
    // Entered right after a successful build, within this same call.
    EnterScene();
    return true;
}

// Activity scenes and menus return early. Films fall through to the shared block that sets their
// skip flag. Id 30 without a save record, or any unlisted id, leaves film null and ends in the
// failure path.
bool GameSceneManager::BuildScene(bv::u32 id, bool firstVisit, bool newBadges, bool newDownloads)
{
    GameSaveGame* save = GameSaveGame::s_pSaveGame;
    GameNisScene* film = nullptr;
    bool skippable = true;
    switch (id) {
    case 9:
        film = new BrevantLogoNis();
        // Skippable unless the save reports the first activation; with no save record the logo can
        // always be skipped.
        skippable = save == nullptr || !save->GetData_FirstActivation();
        break;
    case 10:
        film = new GameTitleCardNis();
        skippable = false;
        break;
    case 11:
        film = new PelmarJrLogoNis();
        skippable = false;
        break;
    case 12:
        m_pCurrentScene = new ExplorationScene(firstVisit);
        return true;
    case 13:
        m_pCurrentScene = new A2Scene(firstVisit);
        return true;
    case 14:
        m_pCurrentScene = new A3Scene(firstVisit);
        return true;
    case 15:
        m_pCurrentScene = new A4Scene(firstVisit);
        return true;
    case 16:
        m_pCurrentScene = new A5S1Scene(firstVisit);
        return true;
    case 17:
        m_pCurrentScene = new A5S2Scene(firstVisit);
        return true;
    case 18:
        m_pCurrentScene = new A6Scene(firstVisit);
        return true;
    case 19:
        m_pCurrentScene = new A7Scene(firstVisit);
        return true;
    case 20:
        m_pCurrentScene = new A8Scene(firstVisit);
        return true;
    case 21:
        film = new IntroA1Scene();
        break;
    case 22:
        film = new OutroA1Scene();
        break;
    case 23:
        film = new IntroA2Scene();
        break;
    case 24:
        film = new OutroA2Scene();
        break;
    case 25:
        film = new IntroA3Scene();
        break;
    case 26:
        film = new OutroA3Scene();
        break;
    case 27:
        film = new IntroA4Scene();
        break;
    case 29:
        film = new IntroA5Scene();
        skippable = false;
        break;
    case 30:
        // Needs the save record: the song may be skipped once it was watched.
        if (save == nullptr)
            break;
        film = new OutroA5Scene();
        skippable = save->GetData_WatchedZirezEdeSongOnce();
        break;
    case 31:
        SetCurrentMenu(new MainMenu(firstVisit, newBadges, newDownloads, nullptr, nullptr));
        return true;
    case 32:
        SetCurrentMenu(new ActivityPicker(nullptr, nullptr));
        return true;
    case 33:
        SetCurrentMenu(new BadgeMenu(nullptr, nullptr));
        return true;
    case 34:
        SetCurrentMenu(new DedidEreMenu(nullptr, nullptr));
        return true;
    case 35:
        SetCurrentMenu(new PlayAgain(nullptr, nullptr));
        return true;
    case 36:
        SetCurrentMenu(new TapTrainingMenu(firstVisit, nullptr, nullptr));
        return true;
    default:
        break;
    }
    if (film != nullptr) {
        film->SetSkippable(skippable);
        m_pCurrentScene = film;
        return true;
    }
    // Scenes whose classes are not part of the title yet build nothing and
    // the transition keeps asking; one line the first time.
    if (firstVisit)
        bv::AutomationPrintf("SCENE: [%u] no scene class for this id\n", id);
    return false;
}

// Replaces m_pCurrentMenu without deleting the old one; CreateScene has cleared it before
// BuildScene runs.
void GameSceneManager::SetCurrentMenu(bvfw::Menu* menu)
{
    m_pCurrentMenu = menu;
    m_pCurrentScene = new bvfw::SimpleScene(menu);
}

// Music is paused only while it plays. A menu takes priority over its scene, so the SimpleScene
// wrapping a menu is not paused itself.
void GameSceneManager::PauseScene()
{
    if (m_BackgroundMusic.IsPlaying())
        m_BackgroundMusic.Pause();
    if (bv::SoundManager::sm_pInstance != nullptr)
        for (bv::u32 c = kFirstSuspendCategory; c <= kLastSuspendCategory; ++c)
            bv::SoundManager::sm_pInstance->Pause(c);
    if (m_pCurrentMenu != nullptr)
        m_pCurrentMenu->Pause();
    else if (m_pCurrentScene != nullptr)
        m_pCurrentScene->Pause();
}

void GameSceneManager::ResumeScene()
{
    // Resumes only music that is both playing and paused, matching PauseScene's check.
    if (m_BackgroundMusic.IsPlaying() && m_BackgroundMusic.IsPaused())
        m_BackgroundMusic.Resume();
    if (bv::SoundManager::sm_pInstance != nullptr)
        for (bv::u32 c = kFirstSuspendCategory; c <= kLastSuspendCategory; ++c)
            bv::SoundManager::sm_pInstance->Resume(c);
    if (m_pCurrentMenu != nullptr)
        m_pCurrentMenu->Resume();
    else if (m_pCurrentScene != nullptr)
        m_pCurrentScene->Resume();
}

// Only EnterScene releases the lock, so any end requested before the next scene enters is ignored.
void GameSceneManager::DoneScene(ExitReason::eExitReason reason)
{
    if (GameTitle::m_bLockInput)
        return;
    GameTitle::LockInput();
    const bv::u32 id = GetSceneId();
    // eSameScene also counts as a finish, so replaying exploration (12 to 12) records 12.
    if (reason == ExitReason::eDone || reason == ExitReason::eSameScene)
        m_uLastFinishedScene = id;
    GameSaveGame* const save = Save();
    // Only story-mode runs of scenes 13 to 15 mark completion and unlock; eNoCorrectAnswer counts
    // as completion here too.
    if (save != nullptr && m_eGameMode == eStoryMode && IsActivity(id) &&
        (reason == ExitReason::eDone || reason == ExitReason::eNoCorrectAnswer)) {
        save->SetData_SceneCompleted(int(id), true);
        save->SetData_SceneUnlocked(int(id), true);
    }
    // Here m_uLastFinishedScene equals id, because eDone always sets it above.
    if (reason == ExitReason::eDone) {
        switch (m_uLastFinishedScene) {
        case 13:
            AwardBadge(GameBadge::eBadge19);
            break;
        case 14:
            AwardBadge(GameBadge::eBadge22);
            break;
        case 15:
            AwardBadge(GameBadge::eBadge16);
            break;
        case 17:
            if (save != nullptr) {
                // Example: 29 stored hunts plus this one gives 30 and awards badge 10. The 31st
                // hunt awards nothing, since only 1, 10 and 30 match exactly.
                const bv::u32 hunts = save->GetData_HuntsDone() + 1u;
                save->SetData_HuntsDone(hunts);
                if (hunts == 1)
                    AwardBadge(GameBadge::eBadge8);
                else if (hunts == 10)
                    AwardBadge(GameBadge::eBadge9);
                else if (hunts == 30)
                    AwardBadge(GameBadge::eBadge10);
            }
            break;
        case 19:
            if (save != nullptr) {
                const bv::u32 tracings = save->GetData_TracingsDone() + 1u;
                save->SetData_TracingsDone(tracings);
                // Exact comparison: only the third tracing awards a badge; later ones do not.
                if (tracings == 3)
                    AwardBadge(GameBadge::eBadge12);
            }
            break;
        default:
            break;
        }
    }
    SceneManager::DoneScene(reason);
}

// Exploration to itself, 25 to 14, 16 to 17 and 17 to 30; every other pair goes through the
// framework's transition.
bool GameSceneManager::IsSeamlessSwitch(bv::u32 from, bv::u32 to)
{
    return (from == 12 && to == 12) || (from == 25 && to == 14) || (from == 16 && to == 17) ||
           (from == 17 && to == 30);
}

void GameSceneManager::LeaveScene(ExitReason::eExitReason reason)
{
    const bv::u32 id = GetSceneId();
    GameSaveGame* const save = Save();
    if (save != nullptr) {
        // Eleven in all: eDone and eNoCorrectAnswer add one to the scene's play count. The count
        // is stored as 16 bits, so 65535 plus one becomes 0.
        if (reason == ExitReason::eDone || reason == ExitReason::eNoCorrectAnswer)
            save->SetData_SceneCount(int(id), uint16_t(save->GetData_SceneCount(int(id)) + 1u));
        // One-shot setting: it is cleared before the reset, and the reset record is then written
        // with the rest.
        if (SettingOn("Erase Save Game")) {
            bv::Settings::s_pSettings->SetBoolValue("Erase Save Game", false);
            save->ResetData();
        }
        // Written on every leave, after the count and any reset.
        save->WriteAllData();
    }

    bv::Scene* const scene = m_pCurrentScene;
    // Seamless pairs bypass the framework's leave; the old scene's input is locked so it takes no
    // touches while the queued steps run.
    if (IsSeamlessSwitch(id, m_PendingSceneData.id)) {
        if (scene != nullptr)
            scene->LockInput();
        // With eMainNow the scene is left at once and nothing is queued. The early return also
        // skips the activity log record and the m_bFirstScene update below.
        if (reason == ExitReason::eMainNow) {
            if (scene != nullptr)
                scene->Leave();
            return;
        }
        // The queued steps run in order on the transition sequencer: leave the old scene, destroy
        // it together with its menu, then CreateCurrScene through a bool-checking item.
        if (scene != nullptr)
            m_TransitionSequencer.AppendItem(
                new bvfw::ClassFuncSeqItem(&bvfw::ClassFunc<bv::Scene, &bv::Scene::Leave>, scene));
        m_TransitionSequencer.AppendItem(new bvfw::ClassFuncSeqItem(
            &bvfw::ClassFunc<GameSceneManager, &GameSceneManager::DestroyScene>, static_cast<void*>(this)));
        m_TransitionSequencer.AppendItem(new bvfw::ClassCheckBoolFuncSeqItem(
            &bvfw::ClassReturnFunc<SceneManager, &SceneManager::CreateCurrScene>, static_cast<void*>(this), 0, true));
        // Three, the number of queued steps, so Update runs extra framework passes and the switch
        // completes in the frame it started.
        m_uExtraUpdates = 3;
    } else {
        SceneManager::LeaveScene(reason);
    }

    // The leave record is written only for scenes 13 to 15 and carries the bonus the activity set;
    // the bonus is then zeroed.
    if (IsActivity(id)) {
        if (bvfw::Logger::sm_pInstance != nullptr) {
            bvfw::LeaveData data;
            data.exitReason = bv::u32(reason);
            data.activityBonus = bv::s32(m_uActivityBonus);
            bvfw::Logger::sm_pInstance->LogLeave("Activity", data);
        }
        m_uActivityBonus = 0;
    }
    // Cleared only by a leave that gets this far, which ends CreateScene's first-scene setup.
    m_bFirstScene = false;
}

void GameSceneManager::EnterScene()
{
    const bv::u32 id = GetSceneId();
    GameSaveGame* const save = Save();
    if (IsActivity(id)) {
        std::string level;
        // Level text such as "2.1" from the save's level and sublevel at index id - 12, so scene
        // 13 reads index 1; with no save record it stays empty.
        if (save != nullptr)
            level = std::to_string(save->GetData_ActivityLevel(int(id - 12))) + "." +
                    std::to_string(save->GetData_ActivitySublevel(int(id - 12)));
        // Reset on entry as well as on leave, so a bonus left from an earlier scene never reaches
        // this scene's record.
        m_uActivityBonus = 0;
        if (bvfw::Logger::sm_pInstance != nullptr) {
            const SceneData* const row = GetMusicRow(id);
            bvfw::EnterData data;
            // The log name comes from the music table; a scene without a row logs an empty name.
            data.activityName = row != nullptr ? row->logName : "";
            data.firstText = "";
            // level lives until the end of this block, so the c_str pointer stays valid through
            // LogEnter.
            data.secondText = level.c_str();
            bvfw::Logger::sm_pInstance->LogEnter("Activity", data);
        }
        if (save != nullptr) {
            // Entries 0 to 2 count the scenes 13 to 15; the fifth entry earns.
            const int entry = int(id - 13);
            const bv::u32 entries = save->GetData_ActivityEntries(entry) + 1u;
            save->SetData_ActivityEntries(entry, entries);
            // Example: scene 14 on its fifth entry uses entry 1 with count 5, giving eAchievement6
            // + 1. Later entries change nothing, because AwardAchievement returns when the flag is
            // set.
            if (entries > 4)
                AwardAchievement(GameBadge::eGameAchievement(GameBadge::eAchievement6 + entry));
        }
    } else if (id == 18) {
        // Awarded on every entry to the treasure room; AwardBadge skips the badge once it is
        // earned.
        AwardBadge(GameBadge::eBadge1);
    }
    SceneManager::EnterScene();
    // Input is unlocked last, so DoneScene accepts an end only after the framework's enter has
    // run.
    if (m_ExitPopUp.GetWindowState() == bv::Window::eOpen && bv::WindowManager::sm_pInstance != nullptr)
        bv::WindowManager::sm_pInstance->CloseWindow(&m_ExitPopUp);
    GameTitle::UnlockInput();
}

void GameSceneManager::PlayScene()
{
    SceneManager::PlayScene();
    const bv::u32 id = GetSceneId();
    const SceneData* const row = GetMusicRow(id);
    // Ids missing from the music table use kNoMusic with restart true, which stops whatever music
    // is playing.
    const char* music = row != nullptr ? row->music : GameSceneData::kNoMusic;
    bool restart = row != nullptr ? row->restartMusic : true;
    // A save whose stored music hash matches "PirateRock" replaces every scene's music with the
    // menu track and never restarts it.
    if (Save() != nullptr && Save()->GetData_MusicHash() == bv::HashString("PirateRock")) {
        music = "MUS_Menu_MOD";
        restart = false;
    }
    bv::SoundManager* const sound = bv::SoundManager::sm_pInstance;
    if (sound == nullptr)
        return;
    // Compared by contents, not by pointer. With restart false, the current music keeps playing
    // through a silent scene.
    if (std::strcmp(music, GameSceneData::kNoMusic) == 0) {
        if (restart)
            sound->StopBackgroundMusic();
        return;
    }
    // Only on exploration screen 1: the surf loop restarts and m_BackgroundMusic gets volume 50.
    if (m_iExplorationScreen == 1 && id == 12) {
        // The beach screen has its surf instead of the music.
        sound->PlayBackgroundMusic("SFX_BeachBgAmbLoop", true);
        m_BackgroundMusic.SetVolume(50);
        return;
    }
    sound->PlayBackgroundMusic(music, restart);
}

void GameSceneManager::DestroyScene()
{
    SceneManager::DestroyScene();
    // Nulling the pointer keeps a later DestroyScene, including the destructor's, from deleting
    // the menu twice.
    if (m_pCurrentMenu != nullptr) {
        delete m_pCurrentMenu;
        m_pCurrentMenu = nullptr;
    }
}

bvfw::SceneData GameSceneManager::GetNextScene(ExitReason::eExitReason reason)
{
    const bvfw::SceneData framework = SceneManager::GetNextScene(reason);
    // A framework result of 3 is returned unchanged, before any title rule applies.
    if (framework.id == 3)
        return framework;
    const bv::u32 id = GetSceneId();
    // kNoSelection when the scene is not a menu; the cases below then fall to their defaults.
    const bv::u32 selected = m_pCurrentMenu != nullptr ? m_pCurrentMenu->GetSelectedId() : bvfw::Menu::kNoSelection;

    if (id == 31) {
        if (reason == ExitReason::eLeave || reason == ExitReason::eQuit)
            return framework;
        const bool tapTrainingDone = Save() != nullptr && Save()->GetData_TapTrainingDone();
        switch (selected) {
        // Play goes to tap training (36) until the save marks it done; after that it goes to
        // exploration in story mode.
        case 1: {
            const bvfw::SceneData row = GetSceneDataFromTable(tapTrainingDone ? 12 : 36);
            if (tapTrainingDone)
                SetGameMode(eStoryMode);
            return row;
        }
        case 2: {
            // The row is taken before the switch: the room goes back to the menu.
            const bvfw::SceneData row = GetSceneDataFromTable(18);
            SetGameMode(eActivityMode);
            return row;
        }
        case 4:
            return GetSceneDataFromTable(34);
        case 5:
            return GetSceneDataFromTable(33);
        default:
            return framework;
        }
    }
    if (id == 32) {
        if (reason == ExitReason::eLeave)
            return framework;
        // Picker selections 1 to 5 give 12 to 16, 7 and 8 give 19 and 20, and 9 returns to the
        // main menu. Zero entries, such as selections 0 and 6, and selections from 10 up keep the
        // framework's row.
        static const bv::u32 kPicked[] = {0, 12, 13, 14, 15, 16, 0, 19, 20, 31};
        if (selected < sizeof kPicked / sizeof kPicked[0] && kPicked[selected] != 0)
            return GetSceneDataFromTable(kPicked[selected]);
        return framework;
    }
    if (id == 36) {
        // Whatever the reason: a lesson that cannot be given is left with
        // the training still not done, and the main menu would pick it again.
        SetGameMode(eStoryMode);
        return GetSceneDataFromTable(12);
    }
    // Exploration: eSameScene replays 12 and eDone follows the chosen portal. Example: portal 1
    // leads to 25, the IntroA3Scene film that switches seamlessly to 14.
    if (id == 12) {
        if (reason == ExitReason::eSameScene)
            return GetSceneDataFromTable(12);
        if (reason == ExitReason::eDone) {
            static const bv::u32 kPortal[] = {13, 25, 27, 16, 18, 19, 20};
            if (m_iExplorationNextScene >= 0 && m_iExplorationNextScene < int(sizeof kPortal / sizeof kPortal[0]))
                return GetSceneDataFromTable(kPortal[m_iExplorationNextScene]);
        }
        return framework;
    }
    // When the main menu was the last scene to finish, the treasure room returns there. Otherwise
    // leave, quit or back go to the last finished scene; other reasons keep the table's row.
    if (id == 18) {
        if (m_uLastFinishedScene == 31)
            return GetSceneDataFromTable(31);
        if (reason == ExitReason::eLeave || reason == ExitReason::eQuit || reason == ExitReason::eBack)
            return GetSceneDataFromTable(m_uLastFinishedScene);
        return framework;
    }
    // In activity mode the chain runs 17 to 30, then 20, then back to the activity picker (32).
    if (m_eGameMode == eActivityMode) {
        if (id == 17)
            return GetSceneDataFromTable(30);
        if (id == 30)
            return GetSceneDataFromTable(20);
        if (id == 20)
            return GetSceneDataFromTable(32);
    }
    return framework;
}

void GameSceneManager::SetGameMode(GameMode mode)
{
    // Only a real change of mode rewrites the table; setting the current mode again only stores
    // it.
    if (m_eGameMode == eStoryMode && mode == eActivityMode) {
        for (const bvfw::SceneData& row : GameSceneData::StoryMode) {
            const int i = FindSceneDataIndex(GameSceneData::ActivityMode, GameSceneData::kActivityCount, row.id);
            if (i >= 0)
                m_SceneTable[row.id] = &GameSceneData::ActivityMode[i];
        }
    } else if (m_eGameMode == eActivityMode && mode == eStoryMode) {
        // The story table begins with the rows of the nine activity scenes.
        for (const bvfw::SceneData& row : GameSceneData::ActivityMode) {
            // Only the first kActivityCount story rows are searched, so an activity row placed
            // later in StoryMode would not be restored.
            const int i = FindSceneDataIndex(GameSceneData::StoryMode, GameSceneData::kActivityCount, row.id);
            if (i >= 0)
                m_SceneTable[row.id] = &GameSceneData::StoryMode[i];
        }
    }
    m_eGameMode = mode;
}

bool GameSceneManager::AwardBadge(GameBadge::eGameBadge badge)
{
    bvfw::BadgeManager* const badges = bvfw::BadgeManager::sm_pInstance;
    if (badges == nullptr)
        return false;
    // Shows the badge on the reward pop-up, awards it and sets its save flag; the pop-up takes the
    // id as one byte.
    const auto award = [&](bv::u32 id) {
        m_RewardPopUp.ShowBadge(static_cast<unsigned char>(id));
        badges->AwardBadge(id);
        if (Save() != nullptr)
            Save()->SetData_Badge(int(id), true);
    };
    bool awarded = false;
    // With "Award All Badges" on, the individual badge is skipped, but the all-others check below
    // still runs.
    if (!SettingOn("Award All Badges") && !IsEarned(*badges, bv::u32(badge))) {
        award(bv::u32(badge));
        awarded = true;
    }
    // Example: 29 earned, and this award makes 30, so the all-others badge follows in the same
    // call.
    if (badges->m_EarnedCount == kAllOtherBadges) {
        award(kBadgeForAllOthers);
        awarded = true;
    }
    return awarded;
}

bool GameSceneManager::AwardAchievement(GameBadge::eGameAchievement n)
{
    // Outside 1 to 21 there is no flag to keep it in.
    if (bv::u32(n) < GameBadge::kFirstAchievement || bv::u32(n) > GameBadge::kLastAchievement || Save() == nullptr)
        return false;
    // Already recorded means no log entry and false, so repeated triggers such as EnterScene's
    // entry counts do nothing.
    if (Save()->GetData_Achievements(int(n)))
        return false;
    if (bvfw::Logger::sm_pInstance != nullptr)
        bvfw::Logger::sm_pInstance->LogBadge(30u + bv::u32(n));
    Save()->SetData_Achievements(int(n), true);
    return true;
}

void GameSceneManager::ShowLevelUp()
{
    m_RewardPopUp.ShowLevelUp();
}

void GameSceneManager::ExitPrompt()
{
    if (bvfw::ScreenTransition::sm_pInstance != nullptr && bvfw::ScreenTransition::sm_pInstance->IsFadedOrTransitioning())
        return;
    m_Sequencer.AppendItem(new DoneSceneSeqItem(ExitReason::eLeave));
}

void GameSceneManager::ChangeViewFrame(const std::string& name)
{
    if (name == m_ViewFrameName)
        return;
    // The second frame passed to the device is "Default" on every call; the name is stored only
    // after the call.
    m_ViewFrame.ChangeViewFrame(Glib::ustring(name), Glib::ustring("Default"));
    m_ViewFrameName = name;
}

bool GameSceneManager::IsActivity(bv::u32 id)
{
    // Only these three get level log records, entry counts and completion flags.
    return id == 13 || id == 14 || id == 15;
}

bool GameSceneManager::IsActivityIntro(bv::u32 id)
{
    return id == 21 || id == 23 || id == 25;
}

bool GameSceneManager::IsActivityOutro(bv::u32 id)
{
    return id == 22 || id == 24 || id == 26;
}

bool GameSceneManager::IsPlayAgainMenu(bv::u32 id)
{
    // CreateScene builds scene 35, the PlayAgain menu, for each of these ids.
    return id == 37 || id == 38 || id == 39;
}

bool GameSceneManager::IsScenePaused()
{
    if (m_pCurrentMenu != nullptr)
        return m_pCurrentMenu->IsPaused();
    if (m_pCurrentScene != nullptr)
        return m_pCurrentScene->IsPaused();
    return true;
}

const SceneData* GameSceneManager::GetMusicRow(bv::u32 id) const
{
    // find rather than operator[], so the const lookup never inserts an entry.
    const auto it = m_MusicTable.find(id);
    return it != m_MusicTable.end() ? it->second : nullptr;
}

}  // namespace game
