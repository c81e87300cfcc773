/*
 * Runs the title's lifetime around the framework title. Enter creates the singletons, reads the
 * save record and copies its badge flags into s_Badges before handing the table to the badge
 * manager. It then logs the start, builds scene 11, prints the grade report and counts the start.
 * HandleInput turns Home into the main-menu exit script (clip, then PopApp), which m_Sequencer
 * runs from Update, or into an exit prompt in activities. Leave adds the play time and writes the
 * record, then destroys the singletons and logs the exit last.
 */
#include "common/GameTitle.h"

#include "common/ClipSound.h"
#include "common/GameExitPopUp.h"
#include "common/GameSaveGame.h"
#include "common/GameSceneManager.h"
#include "common/GameSoundManager.h"
#include "device/CAppManager.h"
#include "device/CMetaInfo.h"
#include "device/CPlayerProfile.h"
#include "device/CSystem.h"
#include "device/CSystemData.h"
#include "engine/foundation/AutomationPrintf.h"
#include "engine/foundation/GameHost.h"
#include "engine/foundation/Settings.h"
#include "engine/graphics/TileAnimation.h"
#include "engine/input/Button.h"
#include "engine/input/Input.h"
#include "engine/sound/SoundManager.h"
#include "engine/sound/StreamingSound.h"
#include "framework/ClassFunc.h"
#include "framework/ClassFuncSeqItem.h"
#include "framework/EnterData.h"
#include "framework/LeaveData.h"
#include "framework/Menu.h"
#include "framework/Logger.h"
#include "framework/PlayStreamingSoundSeqItem.h"
#include "framework/StyleManager.h"

#include <string>

namespace game {

namespace {

// Used by the main-menu exit script and, in category 11, by Home inside an activity.
const char kHomeClip[] = "h_OROM_HomeSfx_6";
// The Home clip of the main menu: category and priority.
constexpr bv::u32 kHomeClipCategory = 7;
constexpr bv::u32 kHomeClipPriority = 100;
// Home in an activity plays its clip as a copy in this category.
constexpr bv::u32 kActivityHomeCategory = 11;
// The exploration screens and activities 2 to 8.
constexpr bv::u32 kFirstActivityScene = 12;
// Inclusive bounds: scene ids 12 through 20 turn Home into an exit prompt.
constexpr bv::u32 kLastActivityScene = 20;
// The grade that means pre-kindergarten.
constexpr bv::u32 kPreKGrade = 255;

// GetFrameStatus checks the result for null; the other callers run only after Enter created the
// manager.
GameSceneManager* Scenes() { return GameSceneManager::Get(); }

}  // namespace

// Achievement id = badge id + 1, except badges 15 and 30.
bvfw::BadgeManager::Badge GameTitle::s_Badges[GameTitle::kBadgeCount] = {
    {0, 1, false},   {1, 2, false},   {2, 3, false},   {3, 4, false},   {4, 5, false},   {5, 6, false},
    {6, 7, false},   {7, 8, false},   {8, 9, false},   {9, 10, false},  {10, 11, false}, {11, 12, false},
    {12, 13, false}, {13, 14, false}, {14, 15, false}, {15, 53, false}, {16, 17, false}, {17, 18, false},
    {18, 19, false}, {19, 20, false}, {20, 21, false}, {21, 22, false}, {22, 23, false}, {23, 24, false},
    {24, 25, false}, {25, 26, false}, {26, 27, false}, {27, 28, false}, {28, 29, false}, {29, 30, false},
    {30, 52, false},
};

GameTitle::GameTitle() : m_bHomeExit(false) {}

GameTitle::~GameTitle() {}

void GameTitle::Enter()
{
    bvfw::Title::Enter();

    // Order matters: the save record must exist before it is read, the logger before
    // LogTitleStart, and the scene manager before the first scene is built.
    GameSoundManager::Create();
    GameSceneManager::Create();
    GameSaveGame::Create();
    bvfw::StyleManager::Create();
    bvfw::Logger::Create();

    GameSaveGame* const save = GameSaveGame::s_pSaveGame;
    save->ReadAllData();
    // Slot i takes the stored flag of badge i, replacing the table's false defaults.
    for (bv::u32 i = 0; i < kBadgeCount; ++i)
        s_Badges[i].earned = save->GetData_Badge(int(i));
    // The table is handed over only after every earned flag is filled in.
    bvfw::BadgeManager::sm_pInstance->SetBadges(s_Badges, kBadgeCount);

    bv::TileAnimation::SetDefaultFramesPerSecond(bv::Fixed(12));

    LogTitleStart();

    bvfw::SceneManager* const scenes = bvfw::SceneManager::sm_pInstance;
    // Scene 11's data come from the manager's table, and the scene is built at once.
    scenes->SetSceneData(scenes->GetSceneDataFromTable(kFirstScene));
    scenes->CreateCurrScene();

    PrintGradeReport();
    CheckTrackers();
}

void GameTitle::LogTitleStart()
{
    bvfw::EnterData data;
    data.productId = kDefaultProductId;
    data.titleFlag = 1;
    const ZKP::CMetaInfo meta(CSystemData::Instance()->GetCurrentTitlePath());
    // Kept as locals so the c_str pointers stored in data stay valid until LogEnter runs at the
    // end.
    const Glib::ustring partNumber = meta.GetPartNumber();
    const Glib::ustring packageVersion = meta.GetPackageVersion();
    data.firstText = "PartNumber";
    data.secondText = "PackageVersion";
    // Without readable meta information, the record keeps product 99 and the two literal labels.
    if (meta.IsValid()) {
        data.productId = meta.GetProductId();
        data.firstText = partNumber.c_str();
        data.secondText = packageVersion.c_str();
    }
    bvfw::Logger::sm_pInstance->LogEnter("Title", data);
}

void GameTitle::PrintGradeReport()
{
    // Compares the grade saved in the record with the current profile's grade.
    const ZKP::CSystem system;
    const ZKP::CPlayerProfile profile(system.GetCurrentPlayerID());
    const bv::u32 newGrade = profile.GetGrade();
    const bv::u32 oldGrade = GameSaveGame::s_pSaveGame->GetData_Grade();
    const bool wasPreK = oldGrade == kPreKGrade;
    const bool nowPreK = newGrade == kPreKGrade;
    bv::AutomationPrintf("iOldGrade = %u\n", oldGrade);
    bv::AutomationPrintf("iNewGrade = %u\n", newGrade);
    bv::AutomationPrintf("bWasPreK = %u\n", wasPreK ? 1u : 0u);
    bv::AutomationPrintf("bNowPreK = %u\n", nowPreK ? 1u : 0u);
    // Grade 255 marks pre-K, so leaving it counts as a change even though the number falls.
    // Example: old 255 and new 0 make 0 > 255 false, but wasPreK && !nowPreK is true, so the
    // message prints. Nothing is reset here; it only prints.
    if (newGrade > oldGrade || (wasPreK && !nowPreK))
        bv::AutomationPrintf("Grade has been changed, not resetting level data.\n");
}

void GameTitle::CheckTrackers()
{
    GameSaveGame* const save = GameSaveGame::s_pSaveGame;
    // The count includes this start: a record holding 3 becomes 4, which selects eAchievement10.
    const bv::u32 starts = save->GetData_TitleStarts() + 1;
    save->SetData_TitleStarts(starts);
    GameBadge::eGameAchievement achievement;
    switch (starts) {
    case 4: achievement = GameBadge::eAchievement10; break;
    case 6: achievement = GameBadge::eAchievement11; break;
    case 11: achievement = GameBadge::eAchievement12; break;
    case 21: achievement = GameBadge::eAchievement13; break;
    // Every other count awards nothing, so achievement is only read on the four matched values.
    default: return;
    }
    Scenes()->AwardAchievement(achievement);
}

void GameTitle::HandleInput()
{
    bvfw::Title::HandleInput();

    const bv::Controller* const pad = bv::Input::s_pInput->GetController(0);
    // A missing controller counts as no press.
    const bool home = pad != nullptr && (pad->triggered & bv::Button::eMenu) != 0;
    GameSceneManager* const scenes = Scenes();
    const bv::u32 scene = scenes->GetSceneId();

    // Home on the main menu is taken even under the lock. The script plays the clip first and
    // calls CAppManager::PopApp after it.
    if (home && scene == kMainMenuScene) {
        LockInput();
        m_bHomeExit = true;
        // Discards any half-run script, so a repeated press restarts it rather than queuing a
        // second PopApp.
        m_Sequencer.Empty();
        m_Sequencer.AppendItem(new bvfw::PlayStreamingSoundSeqItem(kHomeClip, kHomeClipCategory, 0, false,
                                                                   kHomeClipPriority));
        m_Sequencer.AppendItem(
            new bvfw::ClassFuncSeqItem(&bvfw::ClassFunc<CAppManager, &CAppManager::PopApp>, CAppManager::Instance(), 0));
    }
    // This includes the lock just set above, so a main-menu Home never falls through to the
    // activity branch.
    if (m_bLockInput)
        return;
    // In an activity, the clip plays at once in category 11 and the scene manager shows its exit
    // prompt.
    if (home && scene >= kFirstActivityScene && scene <= kLastActivityScene) {
        ClipSound::PlayNow(kHomeClip, kActivityHomeCategory);
        scenes->ExitPrompt();
    }
}

bv::u32 GameTitle::Update()
{
    const bv::u32 ms = bvfw::Title::Update();
    // The script advances by the frame time the framework just reported.
    m_Sequencer.Update(ms);
    return ms;
}

void GameTitle::Draw() { bvfw::Title::Draw(); }

bvfw::Title::FrameStatus GameTitle::GetFrameStatus()
{
    FrameStatus status = bvfw::Title::GetFrameStatus();
    GameSceneManager* const scenes = Scenes();
    if (scenes == nullptr)
        return status;
    bvfw::Menu* const menu = scenes->GetCurrentMenu();
    // The title-wide lock or a locked or paused menu locks input.
    if (m_bLockInput || (menu != nullptr && (menu->IsInputLocked() || menu->IsPaused())))
        status.inputLocked = true;
    GameExitPopUp& popUp = scenes->GetExitPopUp();
    // An open exit pop-up that takes input unlocks it, except while the title-wide lock is held,
    // which wins over both.
    if (popUp.GetWindowState() == bv::Window::eOpen && !popUp.IsInputLocked() && !m_bLockInput)
        status.inputLocked = false;
    return status;
}

void GameTitle::Leave()
{
    bvfw::SceneManager* const scenes = bvfw::SceneManager::sm_pInstance;
    // Read before DoneScene(eQuit) runs, so the exit record carries the reason held before
    // shutdown.
    const bvfw::ExitReason::eExitReason mainReason = scenes->m_eMainExitReason;
    scenes->DoneScene(bvfw::ExitReason::eQuit);
    scenes->Update(0);
    // The scene's Leave waits behind the fade-out, which no shutdown waits
    // for; what the scene stores when left belongs in the record written next.
    scenes->LeaveQueuedScene();

    // Play time accumulates: the stored seconds plus this session's.
    GameSaveGame* const save = GameSaveGame::s_pSaveGame;
    // Cleared on every exit, so the record never reads as a first activation after one session.
    save->SetData_FirstActivation(false);
    // Whole seconds only, the remainder dropped each session: 125 900 ms adds 125 s.
    const bv::u32 sessionSeconds = bv::GameHost::s_pGameHost->GetCurrentMilliseconds() / 1000u;
    save->SetData_PlayTime(save->GetData_PlayTime() + sessionSeconds);
    save->WriteAllData();

    // Destroyed only after WriteAllData; the logger outlives them until the exit record is logged.
    GameSceneManager::Destroy();
    bvfw::StyleManager::Destroy();
    GameSaveGame::Destroy();

    bvfw::LeaveData data;
    // Home on the main menu logs 0; any other exit logs the main reason captured above.
    data.exitReason = m_bHomeExit ? 0u : bv::u32(mainReason);
    bvfw::Logger::sm_pInstance->LogLeave("Title", data);
    bvfw::Logger::Destroy();

    bvfw::Title::Leave();
}

void GameTitle::RegisterSettings()
{
    bv::Settings& s = *bv::Settings::s_pSettings;
    // The title's own settings are registered before the framework's.
    s.RegisterBool("Unlock All Games", true, "1.Global");
    s.RegisterBool("Unlock All Unlockables", false, "1.Global");
    s.RegisterU32("TTH Current Treasure", 0, 0, 29, 1, "Tavi");
    s.RegisterU32("ZimbleVally Level", 0, 0, 3, 1, "Tavi");
    s.RegisterU32("ZimbleVally SubLevel", 1, 0, 6, 1, "Tavi");
    s.RegisterU32("RiduVariv Level", 0, 0, 3, 1, "Tavi");
    s.RegisterU32("RiduVariv SubLevel", 1, 0, 4, 1, "Tavi");
    s.RegisterU32("DiraDeza Level", 1, 1, 3, 1, "Tavi");
    s.RegisterU32("DiraDeza SubLevel", 1, 1, 4, 1, "Tavi");

    bvfw::Title::RegisterSettings();

    // Set after the framework registered its settings: throttling on, with 2 frames per tick at a
    // 30 frame target, music level 60, duck amount 15 and step 5.
    s.SetBoolValue("Throttle Framerate", true);
    bv::GameHost::s_pGameHost->framesPerTick = 2;
    bv::GameHost::s_pGameHost->targetFrameRate = 30;
    s.SetU32Value("Background Music Level", 60);
    s.SetU32Value("Sound Duck Amount", 15);
    s.SetU32Value("Sound Duck Step", 5);
}

}  // namespace game
