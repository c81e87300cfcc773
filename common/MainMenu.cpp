/*
 * Runs menu M1 on "M1_Background". The constructor settles the background before building the
 * buttons, which read their anchors from it. Open awards the time achievements and fills the
 * sequencer with scripted select, line and wait steps that end by freeing input. HandleInput sorts
 * presses into hint, move, click-only and touch. Activate queues the select sound, the chosen line
 * and a done step, while Back ends the scene at once. Input stays locked while a script that ends
 * the scene is pending.
 */
#include "common/MainMenu.h"

#include "common/DoneSceneSeqItem.h"
#include "common/GameBadge.h"
#include "common/GameSaveGame.h"
#include "common/GameSceneManager.h"
#include "common/ClipSound.h"
#include "common/SkinDownload.h"
#include "engine/foundation/AutomationPrintf.h"
#include "engine/foundation/DownloadManager.h"
#include "engine/foundation/GameHost.h"
#include "engine/foundation/HashString.h"
#include "engine/foundation/Settings.h"
#include "engine/graphics/AnimInfo.h"
#include "engine/graphics/Screen.h"
#include "engine/graphics/TileAnimation.h"
#include "engine/input/Button.h"
#include "engine/input/Input.h"
#include "framework/ClassFunc.h"
#include "framework/ClassFuncSeqItem.h"
#include "framework/ClassFuncSeqItemWithParam.h"
#include "framework/WaitSeqItem.h"

namespace game {

namespace {

// These are the categories passed to ClipSound for spoken lines and effects. The new-badges line
// uses 10 instead.
constexpr bv::u32 kVoiceCategory = 1;
constexpr bv::u32 kSfxCategory = 8;
// Any of these bits counts as a move, and a move cuts off whatever the sequencer is playing.
constexpr bv::u32 kDirectionBits = bv::Button::eUp | bv::Button::eDown | bv::Button::eLeft | bv::Button::eRight;

// Returns controller 0's newly pressed buttons. With no input system or no controller it returns
// 0, so HandleInput falls through to its touch and base checks.
bv::u32 Triggered()
{
    if (bv::Input::s_pInput != nullptr) {
        if (bv::Controller* controller = bv::Input::s_pInput->GetController(0))
            return controller->triggered;
    }
    return 0;
}

// Every main-menu button is built at depth 0 and enabled.
MenuButton* MakeButton(const char* data, const char* anchor, bv::TileAnimation& background,
                       bv::AnimationEngine& engine, bv::u32 id)
{
    return new MenuButton(data, anchor, background, engine, bv::Fixed(0), id, true);
}

}  // namespace

MainMenu::MainMenu(bool firstVisit, bool newBadges, bool newMods, const char*, const char*)
    : bvfw::Menu(nullptr, "M1_Background"), m_bFirstVisit(firstVisit), m_bNewBadges(newBadges), m_bNewMods(newMods)
{
    // This must come before the buttons are built, because MenuButton reads its anchor from the
    // background's current sequence, which ChooseBackground sets.
    ChooseBackground();
    m_pAdventure.reset(MakeButton("M1_AdventureModeButton", "Adventure", *m_pBackground, m_engine, eAdventure));
    m_pTreasureRoom.reset(MakeButton("M1_TreasureRoomButton", "TreasureRoom", *m_pBackground, m_engine, eTreasureRoom));
    m_pDedidEre.reset(MakeButton("M1_DedidEreButton", "DedidEre", *m_pBackground, m_engine, eDedidEre));
    m_pBadge.reset(MakeButton("M1_BadgeButton", "Badge", *m_pBackground, m_engine, eBadge));

    bvfw::Button* adventure = m_pAdventure->Get();
    bvfw::Button* treasure = m_pTreasureRoom->Get();
    bvfw::Button* dedidEre = m_pDedidEre->Get();
    bvfw::Button* badge = m_pBadge->Get();
    // The four rows link the buttons as a 2 x 2 ring. Adventure neighbours TreasureRoom and
    // DedidEre, and Badge neighbours them too. Every other slot names the button itself.
    AddButton(adventure, adventure, treasure, adventure, dedidEre, adventure, adventure);
    AddButton(treasure, adventure, treasure, treasure, badge, treasure, treasure);
    AddButton(badge, dedidEre, badge, treasure, badge, badge, badge);
    AddButton(dedidEre, dedidEre, badge, adventure, dedidEre, dedidEre, dedidEre);
}

MainMenu::~MainMenu()
{
    // The buttons go first. The skin animation is taken out of the engine before it is freed, so
    // the engine keeps no pointer to it.
    m_pBadge.reset();
    m_pDedidEre.reset();
    m_pTreasureRoom.reset();
    m_pAdventure.reset();
    if (m_pSkinAnim) {
        m_engine.RemoveAnimation(m_pSkinAnim.get());
        m_pSkinAnim.reset();
    }
}

void MainMenu::ChooseBackground()
{
    // A skin is used only when the saved hash matches a row and either the unlock-all setting is
    // on or that row's download is present. A missing save counts as hash 0.
    const bool unlockAll =
        bv::Settings::s_pSettings != nullptr && bv::Settings::s_pSettings->GetBoolValue("Unlock All Unlockables");
    const bv::u32 skinHash = GameSaveGame::s_pSaveGame != nullptr ? GameSaveGame::s_pSaveGame->GetData_SkinHash() : 0;
    const SkinDownload* row = SkinDownload::FindByHash(skinHash);
    const bool allowed = row != nullptr && (unlockAll || (bv::DownloadManager::sm_pInstance != nullptr &&
                                                          bv::DownloadManager::sm_pInstance->IsDownloaded(row->downloadId)));
    if (!allowed) {
        // With no allowed skin the background holds "Idle" at frame 0 and no skin animation is
        // made, so GetSkinAnimation returns null.
        m_pBackground->Hold(bv::HashString("Idle"), 0, false, false);
        return;
    }
    m_pBackground->Hold(bv::HashString(row->backgroundSequence), 0, false, false);
    // The skin sits at the "BackgroundAnims" point of the sequence just held and keeps its own
    // depth.
    const bv::Vector3 at =
        m_pBackground->GetPoint(bv::HashString("BackgroundAnims"), -1, bv::AnimInfo::kCurrentSequence);
    m_pSkinAnim.reset(new bv::TileAnimation(m_animDataMap.GetAnimData("M1_BackgroundAnims")));
    m_pSkinAnim->SetPosition(bv::Vector3(at.x, at.y, m_pSkinAnim->GetPosition().z));
    // The saved skin hash itself names the sequence the skin plays, and it loops.
    m_pSkinAnim->Play(skinHash, 0);
    m_pSkinAnim->SetLoop(true);
    m_engine.AddAnimation(m_pSkinAnim.get());
}

// Any value outside the four ids returns null.
bvfw::Button* MainMenu::GetButton(ButtonId id) const
{
    switch (id) {
    case eAdventure:
        return m_pAdventure->Get();
    case eTreasureRoom:
        return m_pTreasureRoom->Get();
    case eDedidEre:
        return m_pDedidEre->Get();
    case eBadge:
        return m_pBadge->Get();
    }
    return nullptr;
}

void MainMenu::Open()
{
    bv::Window::Open();
    CheckTimeAchievement();
    PlayInstructions();
}

void MainMenu::CheckTimeAchievement()
{
    // Integer division drops the leftover milliseconds; 1,199,999 ms gives 1199 s, one short of
    // achievement 2. The stored play time plus this session makes the total, so 9000 + 1800 =
    // 10800 awards achievements 2, 3 and 4 together.
    const bv::u32 session = bv::GameHost::HostMilliseconds() / 1000u;
    const bv::u32 stored = GameSaveGame::s_pSaveGame != nullptr ? GameSaveGame::s_pSaveGame->GetData_PlayTime() : 0;
    const bv::u32 total = stored + session;
    // Both figures are printed even when there is no scene manager.
    bv::AutomationPrintf("uPlaySessionInSeconds = %u\n", session);
    bv::AutomationPrintf("uTotalGameTime = %u\n", total);
    GameSceneManager* scenes = GameSceneManager::Get();
    if (scenes == nullptr)
        return;
    // Achievement 3 is nested inside achievement 2's test because 1800 s already implies 1200 s.
    if (session >= 1200) {
        scenes->AwardAchievement(GameBadge::eAchievement2);
        if (session >= 1800)
            scenes->AwardAchievement(GameBadge::eAchievement3);
    }
    if (total >= 10800)
        scenes->AwardAchievement(GameBadge::eAchievement4);
}

void MainMenu::PlayInstructions()
{
    using SelectItem = bvfw::ClassFuncSeqItemWithParam<bvfw::Button*>;
    // These helpers only append steps bound to this menu as a bvfw::Menu. Nothing runs until the
    // sequencer reaches them, in order.
    auto select = [this](bvfw::Button* button) {
        m_sequencer.AppendItem(new SelectItem(&bvfw::ClassFuncWithParam<bvfw::Menu, bvfw::Button*, &bvfw::Menu::Select>,
                                              static_cast<bvfw::Menu*>(this), button));
    };
    auto prompt = [this](bvfw::Button* button) {
        m_sequencer.AppendItem(new SelectItem(&bvfw::ClassFuncWithParam<bvfw::Menu, bvfw::Button*, &bvfw::Menu::Prompt>,
                                              static_cast<bvfw::Menu*>(this), button));
    };
    auto wait = [this](bv::u32 ms) { m_sequencer.AppendItem(new bvfw::WaitSeqItem(ms)); };

    GameSaveGame* save = GameSaveGame::s_pSaveGame;
    // Input is locked only on the save's first activation. Either way, the final step of the
    // script unlocks it.
    if (save != nullptr && save->GetData_FirstActivation())
        LockInput();
    // Emptying drops any steps still queued from earlier.
    m_sequencer.Empty();

    // The tour plays once per power-on: the flag is cleared straight after, so reopening the menu
    // skips it.
    if (GameSceneManager::m_bFirstPlayThisPowerOn) {
        select(m_pAdventure->Get());
        ClipSound::Queue(m_sequencer, m_Dialogue[M1Dialogue::eTourAdventure], kVoiceCategory, false);
        wait(1000);
        select(m_pTreasureRoom->Get());
        ClipSound::Queue(m_sequencer, m_Dialogue[M1Dialogue::eTourTreasureRoom], kVoiceCategory, false);
        wait(1000);
        select(m_pDedidEre->Get());
        ClipSound::Queue(m_sequencer, m_Dialogue[M1Dialogue::eTourDedidEre], kVoiceCategory, false);
        wait(1000);
        select(m_pBadge->Get());
        ClipSound::Queue(m_sequencer, m_Dialogue[M1Dialogue::eTourBadge], kVoiceCategory, false);
        m_sequencer.AppendItem(new bvfw::ClassFuncSeqItem(&bvfw::ClassFunc<bvfw::Menu, &bvfw::Menu::Deselect>,
                                                          static_cast<bvfw::Menu*>(this)));
        wait(1000);
    }
    GameSceneManager::m_bFirstPlayThisPowerOn = false;

    // The save's notice flag is cleared now, as the steps are queued, not after the line has
    // played.
    if (save != nullptr && save->GetData_NewTreasureNotice()) {
        select(m_pTreasureRoom->Get());
        ClipSound::Queue(m_sequencer, m_Dialogue[M1Dialogue::eNewTreasure], kVoiceCategory, true);
        prompt(m_pTreasureRoom->Get());
        wait(2000);
        save->SetData_NewTreasureNotice(false);
    }
    if (m_bNewBadges) {
        select(m_pBadge->Get());
        ClipSound::Queue(m_sequencer, m_Dialogue[M1Dialogue::eNewBadges], 10, false);
        prompt(m_pBadge->Get());
        wait(2000);
    }
    if (m_bNewMods) {
        select(m_pDedidEre->Get());
        ClipSound::Queue(m_sequencer, m_Dialogue[M1Dialogue::eNewMods], kVoiceCategory, false);
        prompt(m_pDedidEre->Get());
        wait(2000);
    }
    // The script ends by clearing the highlight and then freeing input.
    select(nullptr);
    m_sequencer.AppendItem(new bvfw::ClassFuncSeqItem(&bvfw::ClassFunc<bvfw::Menu, &bvfw::Menu::UnlockInput>,
                                                      static_cast<bvfw::Menu*>(this)));
}

bool MainMenu::HandleInput()
{
    // While input is locked, every press is swallowed and false is returned.
    if (m_bInputLocked)
        return false;
    const bv::u32 triggered = Triggered();

    // A hint is queued only while the sequencer is idle, so it never cuts off a running line.
    // DedidEre and Badge reuse their tour lines and the rest use the general hint. The base menu
    // still sees the press.
    if ((triggered & bv::Button::eHint) != 0) {
        if (m_sequencer.IsEmpty()) {
            const bv::u32 id = GetSelectedId();
            const int hint = id == eDedidEre ? M1Dialogue::eTourDedidEre
                             : id == eBadge  ? M1Dialogue::eTourBadge
                                             : M1Dialogue::eHint;
            ClipSound::Queue(m_sequencer, "h_OROM_HintButtonSfx_6", kSfxCategory, true);
            ClipSound::Queue(m_sequencer, m_Dialogue[hint], kVoiceCategory, false);
        }
        return bvfw::Menu::HandleInput();
    }
    // With nothing selected, the first move only selects Adventure and the base menu never sees
    // it.
    if ((triggered & kDirectionBits) != 0) {
        m_sequencer.Empty();
        ClipSound::Queue(m_sequencer, "h_OROM_MenuSelectSfx_6", kSfxCategory, true);
        if (m_pSelected == nullptr) {
            Select(m_pAdventure->Get());
            return true;
        }
        return bvfw::Menu::HandleInput();
    }
    // Shoulders and B just click and return true, so the base menu never handles them.
    if ((triggered & (bv::Button::eLeftShoulder | bv::Button::eB | bv::Button::eRightShoulder)) != 0) {
        ClipSound::PlayNow("h_OROM_DefaultClickSfx_6", kSfxCategory);
        return true;
    }
    // Only the first touch counts, and only on the frame it is triggered. A tap off every button
    // just clicks.
    if (m_pScreen != nullptr && !m_pScreen->m_touchStates.empty() && m_pScreen->m_touchStates.front().triggered) {
        const bv::Vector2 point = m_pScreen->m_touchStates.front().start;
        bvfw::Button* button = FindButton(point);
        if (button == nullptr) {
            ClipSound::PlayNow("h_OROM_DefaultClickSfx_6", kSfxCategory);
            return true;
        }
        if (button->IsEnabled())
            Select(button);
        else
            Invalid(button);
        // Trigger and Activate run only if, after Select or Invalid, the tapped button is the
        // selected one.
        if (button == m_pSelected) {
            Trigger();
            Activate();
        }
        return true;
    }
    return bvfw::Menu::HandleInput();
}

void MainMenu::Activate()
{
    // Input stays locked on the way out because the queued done step ends the scene. With no
    // selection, input is unlocked and nothing is queued.
    bvfw::Menu::Activate();
    LockInput();
    const char* line = nullptr;
    switch (GetSelectedId()) {
    case eAdventure:
        line = m_Dialogue[M1Dialogue::eChoseAdventure];
        break;
    case eTreasureRoom:
        line = m_Dialogue[M1Dialogue::eChoseTreasureRoom];
        break;
    case eDedidEre:
        line = m_Dialogue[M1Dialogue::eChoseDedidEre];
        break;
    case eBadge:
        line = m_Dialogue[M1Dialogue::eChoseBadge];
        break;
    case kNoSelection:
        UnlockInput();
        return;
    default:
        break;
    }
    // Emptying first means leftover tour or announcement lines cannot delay the done step.
    m_sequencer.Empty();
    ClipSound::Queue(m_sequencer, "h_OROM_MenuSelectSfx_6", kSfxCategory, true);
    if (line != nullptr)
        ClipSound::Queue(m_sequencer, line, kVoiceCategory, false);
    // The done step comes last, so the scene ends only after the click and the chosen line.
    m_sequencer.AppendItem(new DoneSceneSeqItem(bvfw::ExitReason::eDone));
}

void MainMenu::Back()
{
    // Unlike Activate, this skips the sequencer and ends the scene immediately.
    LockInput();
    if (GameSceneManager* scenes = GameSceneManager::Get())
        scenes->DoneScene(bvfw::ExitReason::eBack);
}

}  // namespace game
