/*
 * Runs the mods menu: six mods from kModTable, each drawn as a picture plus a check and a cross
 * icon placed at background points named after the mod. The download manager or "Unlock All
 * Unlockables" makes a mod available; the save game records whether it is on, and the constructor
 * first corrects that record through SetDedidereIconStates. A tap on a picture speaks about the
 * mod and, for switchable mods, queues a flashing demonstration, while taps on the check and cross
 * switch it. Script items carry kScriptId so a new tap cancels them; final icon holds carry
 * kFinalStateId and survive.
 */
#include "common/DedidEreMenu.h"

#include "common/ClipSound.h"
#include "common/GameBadge.h"
#include "common/GameSaveGame.h"
#include "common/GameSceneManager.h"
#include "common/SkinDownload.h"
#include "device/CSystem.h"
#include "engine/foundation/DownloadManager.h"
#include "engine/foundation/HashString.h"
#include "engine/foundation/Settings.h"
#include "engine/graphics/AnimInfo.h"
#include "engine/graphics/Screen.h"
#include "engine/graphics/TileAnimData.h"
#include "engine/graphics/TileAnimation.h"
#include "engine/input/Button.h"
#include "engine/input/Input.h"
#include "framework/Button.h"
#include "framework/ClassFunc.h"
#include "framework/ClassFuncSeqItemWithParam.h"
#include "framework/HoldAnimSequenceSeqItem.h"
#include "framework/WaitSeqItem.h"

namespace game {

// Set on the first construction and not cleared here, so the none-available line plays at most
// once while the flag stays set.
bool enteredDedideresMenuDuringThisSession = false;

// Each row gives the name, download id, group, index within the group, and whether the mod has an
// off switch, then its locked, description and en-gb description lines. The skin rows take their
// name and id from SkinDownload's table, and ActivateMod uses their index to look that table up
// again.
const DedidEreMenu::ModRow DedidEreMenu::kModTable[kModCount] = {
    {"TreasureHunt", "000001", ModData::eTreasureHunt, 0, false, M4Dialogue::eLockedTreasureHunt,
     M4Dialogue::eAboutTreasureHunt, M4Dialogue::eAboutTreasureHunt},
    {SkinDownload::kTable[0].name, SkinDownload::kTable[0].downloadId, ModData::eSkins, 0, true,
     M4Dialogue::eLockedCaptainGraw, M4Dialogue::eAboutCaptainGraw, M4Dialogue::eAboutCaptainGrawGb},
    {SkinDownload::kTable[1].name, SkinDownload::kTable[1].downloadId, ModData::eSkins, 1, true,
     M4Dialogue::eLockedKivvet, M4Dialogue::eAboutKivvet, M4Dialogue::eAboutKivvetGb},
    {SkinDownload::kTable[2].name, SkinDownload::kTable[2].downloadId, ModData::eSkins, 2, true,
     M4Dialogue::eLockedWumzelCroc, M4Dialogue::eAboutWumzelCroc, M4Dialogue::eAboutWumzelCrocGb},
    {"Music", "000005", ModData::eMusic, 0, true, M4Dialogue::eLockedMusic, M4Dialogue::eAboutMusic,
     M4Dialogue::eAboutMusicGb},
    {"Teamwork", "000006", ModData::eTeamwork, 0, false, M4Dialogue::eLockedTeamwork, M4Dialogue::eAboutTeamwork,
     M4Dialogue::eAboutTeamwork},
};

namespace {

constexpr bv::u32 kVoiceCategory = 1;
constexpr bv::u32 kHintCategory = 7;
constexpr bv::u32 kClickCategory = 8;
constexpr bv::u32 kLeaveCategory = 11;
/// Voice lines, flashes and waits: cancelled together by a new tap.
constexpr bv::u32 kScriptId = 0;
/// An icon's final state: survives that cancellation.
constexpr bv::u32 kFinalStateId = 1;
// Eight holds 250 ms apart flash an icon for 2 seconds: even steps light it and odd steps unlight
// it, so step 7 leaves it unlit.
constexpr bv::u32 kFlashMs = 250;
constexpr int kFlashes = 8;
constexpr bv::u32 kClickBits = bv::Button::eUp | bv::Button::eDown | bv::Button::eRight | bv::Button::eLeft |
                               bv::Button::eA | bv::Button::eLeftShoulder | bv::Button::eRightShoulder;
/// The save record's used flags: the treasure hunt, the three skins, the music, the teamwork trophy.
constexpr int kUsedTreasureHunt = 0, kUsedFirstSkin = 1, kUsedMusic = 4, kUsedTeamwork = 5;

constexpr bv::u32 kLocked = bv::HashString("Locked");
constexpr bv::u32 kLitY = bv::HashString("LitY");
constexpr bv::u32 kUnlitY = bv::HashString("UnlitY");
constexpr bv::u32 kLitX = bv::HashString("LitX");
constexpr bv::u32 kUnlitX = bv::HashString("UnlitX");
constexpr bv::u32 kIdle = bv::HashString("Idle");
constexpr bv::u32 kPirateRock = bv::HashString("PirateRock");
constexpr bv::u32 kOrigin = bv::HashString("Origin");
constexpr bv::u32 kHotspot = bv::HashString("Hotspot0");

bool UnlockAll()
{
    return bv::Settings::s_pSettings != nullptr && bv::Settings::s_pSettings->GetBoolValue("Unlock All Unlockables");
}

// An exact string match, so only the en-gb locale picks the GB lines.
bool LocaleIsGb() { return ZKP::CSystem().GetLocale() == "en-gb"; }

bv::u32 SkinHash()
{
    // Without a save, both read as Idle, the value that the switch-off code writes for no skin and
    // no extra music.
    return GameSaveGame::s_pSaveGame != nullptr ? GameSaveGame::s_pSaveGame->GetData_SkinHash() : kIdle;
}

bv::u32 MusicHash()
{
    return GameSaveGame::s_pSaveGame != nullptr ? GameSaveGame::s_pSaveGame->GetData_MusicHash() : kIdle;
}

void LeaveScene()
{
    if (GameSceneManager* scenes = GameSceneManager::Get())
        scenes->DoneScene(bvfw::ExitReason::eLeave);
}

void HoldNow(bv::TileAnimation& icon, bv::u32 sequence) { icon.Hold(sequence, 0, false, false); }

void QueueHold(bvfw::Sequencer& script, bv::TileAnimation* icon, bv::u32 sequence, bv::u32 id)
{
    script.AppendItem(new bvfw::HoldAnimSequenceSeqItem(icon, sequence, 0, id));
}

// The bounds of the Hotspot0 rectangle in the picture's current sequence are inclusive, so a tap
// on the edge counts.
bool InHotspot(const bv::TileAnimation& animation, const bv::Vector2& p)
{
    const bv::Rectangle r = animation.GetRect(kHotspot, -1, bv::AnimInfo::kCurrentSequence);
    return p.x >= r.left && p.x <= r.right && p.y >= r.top && p.y <= r.bottom;
}

}  // namespace

DedidEreMenu::DedidEreMenu(const char*, const char*) : bvfw::Menu(nullptr, "M4_Background"), m_uModsUsed(0)
{
    const bool gb = LocaleIsGb();
    m_Mods.reserve(kModCount);
    // The GB description is chosen once, at construction; the how-to line in SayMod checks the
    // locale again on each call.
    for (const ModRow& row : kModTable)
        m_Mods.emplace_back(row.name, row.downloadId, m_Dialogue[row.lockedLine],
                            m_Dialogue[gb ? row.descriptionLineGb : row.descriptionLine], row.hasOffSwitch, row.group,
                            row.index);

    auto backgroundPoint = [this](const std::string& name, bv::Fixed depth) {
        const bv::Vector3 p = m_pBackground->GetPoint(bv::HashString(name.c_str()), -1, bv::AnimInfo::kCurrentSequence);
        return bv::Vector3(p.x, p.y, depth);
    };
    const bv::Fixed pictureDepth(20), iconDepth(15), buttonDepth(10);
    bool anyAvailable = false;
    // anyAvailable ends true if at least one mod is downloaded or the unlock setting is on.
    for (ModData& mod : m_Mods) {
        anyAvailable = anyAvailable || IsAvailable(mod);
        mod.m_pPicture.reset(new bv::TileAnimation(m_animDataMap.GetAnimData("M4_Mod")));
        mod.m_pCheck.reset(new bv::TileAnimation(m_animDataMap.GetAnimData("M4_CheckCross")));
        mod.m_pCross.reset(new bv::TileAnimation(m_animDataMap.GetAnimData("M4_CheckCross")));
        // Each picture holds the sequence named after its mod, at frame 0.
        HoldNow(*mod.m_pPicture, bv::HashString(mod.m_sName.c_str()));
        for (bv::TileAnimation* a : {mod.m_pPicture.get(), mod.m_pCheck.get(), mod.m_pCross.get()})
            a->SetAnchor(kOrigin);
        mod.m_pPicture->SetPosition(backgroundPoint(mod.m_sName, pictureDepth));
        const bv::Vector3 check = backgroundPoint(mod.m_sName + "Check", iconDepth);
        mod.m_pCheck->SetPosition(check);
        // The cross shares the check's point unless the background has its own <name>Cross point.
        mod.m_pCross->SetPosition(check);
        const std::string cross = mod.m_sName + "Cross";
        if (m_pBackground->HasPoint(bv::HashString(cross.c_str()), -1, bv::AnimInfo::kCurrentSequence))
            mod.m_pCross->SetPosition(backgroundPoint(cross, iconDepth));
        m_engine.AddAnimation(mod.m_pPicture.get());
        m_engine.AddAnimation(mod.m_pCheck.get());
        m_engine.AddAnimation(mod.m_pCross.get());
        // Mods without an off switch, the treasure hunt and teamwork rows, keep their cross
        // hidden.
        if (!mod.m_bHasOffSwitch)
            mod.m_pCross->SetVisible(false);
    }

    m_pBackButtonData.reset(new bv::TileAnimData("BackButton", false, false));
    m_pBackButton.reset(
        new bvfw::Button(m_pBackButtonData.get(), m_engine, backgroundPoint("BackButton", buttonDepth)));
    m_pBackButton->Enable();
    m_pBackButton->m_id = kBackButtonId;
    bvfw::Button* back = m_pBackButton.get();
    AddButton(back, back, back, back, back, back, back);
    // The back button is the only button added, and it starts out selected.
    Select(back);

    // The none-available line is queued only on the first entry, and the flag is set either way.
    if (!anyAvailable && !enteredDedideresMenuDuringThisSession)
        ClipSound::Queue(m_sequencer, m_Dialogue[M4Dialogue::eNoneAvailable].c_str(), kVoiceCategory, false);
    enteredDedideresMenuDuringThisSession = true;

    // Must come after the icons are created, because setting the icon states reads and holds the
    // check icons.
    SetDedidereIconStates();
}

DedidEreMenu::~DedidEreMenu()
{
    // The script's items point at the icons and at the mods.
    m_sequencer.Empty();
    m_pBackButton.reset();
    m_pBackButtonData.reset();
    for (ModData& mod : m_Mods) {
        // The animations leave the engine before m_Mods.clear destroys them.
        m_engine.RemoveAnimation(mod.m_pPicture.get());
        m_engine.RemoveAnimation(mod.m_pCheck.get());
        m_engine.RemoveAnimation(mod.m_pCross.get());
    }
    m_Mods.clear();
}

// A mod counts as locked only while its check icon holds the Locked sequence, so IsLocked follows
// the icons rather than the download state.
bool DedidEreMenu::IsLocked(const ModData& mod) { return mod.m_pCheck->GetCurrentSequenceHash() == kLocked; }

bool DedidEreMenu::IsAvailable(const ModData& mod)
{
    const bv::DownloadManager* downloads = bv::DownloadManager::sm_pInstance;
    return UnlockAll() || (downloads != nullptr && downloads->IsDownloaded(mod.m_sDownloadId));
}

// Skins compare the saved skin hash with the mod's name hash, so at most one skin reads as on.
bool DedidEreMenu::IsOn(const ModData& mod)
{
    const GameSaveGame* save = GameSaveGame::s_pSaveGame;
    switch (mod.m_uGroup) {
    case ModData::eTreasureHunt:
        return save != nullptr && save->GetData_ExtraTreasures();
    case ModData::eTeamwork:
        return save != nullptr && save->GetData_TeamworkTrophy();
    case ModData::eMusic:
        return MusicHash() == kPirateRock;
    default:
        return SkinHash() == bv::HashString(mod.m_sName.c_str());
    }
}

void DedidEreMenu::ShowOff(ModData& mod)
{
    HoldNow(*mod.m_pCheck, kUnlitY);
    HoldNow(*mod.m_pCross, kLitX);
}

void DedidEreMenu::QueueIconStates(ModData& mod, bool on)
{
    // Tagged kFinalStateId, so a later TerminateItemID(kScriptId) leaves these holds queued.
    QueueHold(m_sequencer, mod.m_pCheck.get(), on ? kLitY : kUnlitY, kFinalStateId);
    QueueHold(m_sequencer, mod.m_pCross.get(), on ? kUnlitX : kLitX, kFinalStateId);
}

void DedidEreMenu::ShowModState(ModData* mod)
{
    // Reads the state when the item runs, so the icons reflect any change made during the
    // demonstration.
    const bool on = IsOn(*mod);
    HoldNow(*mod->m_pCheck, on ? kLitY : kUnlitY);
    HoldNow(*mod->m_pCross, on ? kUnlitX : kLitX);
}

void DedidEreMenu::SetDedidereIconStates()
{
    GameSaveGame* save = GameSaveGame::s_pSaveGame;
    if (save != nullptr) {
        for (ModData& mod : m_Mods) {
            // A setting saved as on for a mod that is no longer available is turned back off: skin
            // and music go to Idle, and the treasure and teamwork flags go to false.
            const bool keep = IsAvailable(mod);
            // The skin test comes first and runs for every mod, whatever its group.
            if (save->GetData_SkinHash() == bv::HashString(mod.m_sName.c_str())) {
                if (!keep)
                    save->SetData_SkinHash(kIdle);
            } else if (mod.m_uGroup == ModData::eTreasureHunt && save->GetData_ExtraTreasures()) {
                if (!keep)
                    save->SetData_ExtraTreasures(false);
            } else if (mod.m_uGroup == ModData::eTeamwork && save->GetData_TeamworkTrophy()) {
                if (!keep)
                    save->SetData_TeamworkTrophy(false);
            } else if (mod.m_uGroup == ModData::eMusic && save->GetData_MusicHash() == kPirateRock) {
                if (!keep)
                    save->SetData_MusicHash(kIdle);
            }
        }
    }
    for (ModData& mod : m_Mods)
        ActivateDedidereIconStates(mod);
}

void DedidEreMenu::ActivateDedidereIconStates(ModData& mod)
{
    // Every unlocked mod in the same group whose name is not the saved skin, this mod included, is
    // first shown as off, so a skin that is on stays lit while the others in its group are
    // cleared.
    const bv::u32 skin = SkinHash();
    for (ModData& other : m_Mods) {
        if (other.m_uGroup == mod.m_uGroup && !IsLocked(other) && bv::HashString(other.m_sName.c_str()) != skin)
            ShowOff(other);
    }
    // An unavailable mod's check shows Locked and its cross is hidden, which makes IsLocked true
    // from here on.
    if (!IsAvailable(mod)) {
        HoldNow(*mod.m_pCheck, kLocked);
        mod.m_pCross->SetVisible(false);
        return;
    }
    // Mods with no off switch show only the check, lit or unlit.
    if (mod.m_uGroup == ModData::eTreasureHunt || mod.m_uGroup == ModData::eTeamwork) {
        mod.m_pCross->SetVisible(false);
        HoldNow(*mod.m_pCheck, IsOn(mod) ? kLitY : kUnlitY);
        return;
    }
    // A switchable mod that is off keeps the off look that ShowOff gave it above.
    if (IsOn(mod)) {
        HoldNow(*mod.m_pCheck, kLitY);
        HoldNow(*mod.m_pCross, kUnlitX);
    }
}

bool DedidEreMenu::HandleInput()
{
    // While paused or locked, all input is swallowed without reaching the base menu.
    if (m_bPaused || m_bInputLocked)
        return true;
    bv::u32 triggered = 0;
    if (bv::Input::s_pInput != nullptr) {
        if (bv::Controller* controller = bv::Input::s_pInput->GetController(0))
            triggered = controller->triggered;
    }
    if ((triggered & bv::Button::eMenu) != 0) {
        ClipSound::PlayNow("h_OROM_HomeSfx_6", kLeaveCategory);
        LeaveScene();
        return true;
    }
    // Direction, A and shoulder keys only click; they are tested before B and the touch, so
    // pressing one of them together with B skips Back.
    if ((triggered & kClickBits) != 0) {
        ClipSound::PlayNow("h_OROM_DefaultClickSfx_6", kClickCategory);
        return true;
    }
    if ((triggered & bv::Button::eB) != 0) {
        Back();
        return true;
    }
    // Only the first touch state is handled here, and only on the frame it is triggered.
    if (m_pScreen != nullptr && !m_pScreen->m_touchStates.empty() && m_pScreen->m_touchStates.front().triggered) {
        const bv::Vector2 point = m_pScreen->m_touchStates.front().start;
        const bv::Animation* found = m_engine.FindAnimation(point, false);
        if (found == nullptr)
            return bvfw::Menu::HandleInput();
        // Every mod is asked: overlapping hotspots answer together.
        for (ModData& mod : m_Mods) {
            const bool onPicture = found == mod.m_pPicture.get() || InHotspot(*mod.m_pPicture, point);
            // A locked mod answers only to taps on its picture or its hotspot; its check and cross
            // do nothing.
            if (IsLocked(mod)) {
                if (onPicture)
                    SayMod(mod);
            } else if (found == mod.m_pCheck.get()) {
                ActivateMod(mod);
            } else if (found == mod.m_pCross.get()) {
                DeactivateMod(mod);
            } else if (onPicture) {
                SayMod(mod);
            }
        }
        // The base menu takes a touch on the back button.
        return bvfw::Menu::HandleInput();
    }
    if ((triggered & bv::Button::eHint) != 0) {
        ClipSound::PlayNow("h_OROM_HintButtonSfx_6", kHintCategory);
        return true;
    }
    return bvfw::Menu::HandleInput();
}

void DedidEreMenu::SayMod(ModData& mod)
{
    // Ends every running or queued item tagged kScriptId, so an earlier line or demonstration
    // stops while final-state items remain.
    m_sequencer.TerminateItemID(kScriptId, true);
    if (IsLocked(mod)) {
        ClipSound::Queue(m_sequencer, mod.m_sLockedLine.c_str(), kVoiceCategory, false);
        ClipSound::Queue(m_sequencer, m_Dialogue[M4Dialogue::eAfterLocked].c_str(), kVoiceCategory, false);
        return;
    }
    ClipSound::Queue(m_sequencer, mod.m_sDescriptionLine.c_str(), kVoiceCategory, false);
    // Tapping the picture of a mod without an off switch also switches it on.
    if (!mod.m_bHasOffSwitch) {
        ActivateMod(mod);
        return;
    }

    // The demonstration: the check flashes, the how-to line, the cross flashes.
    HoldNow(*mod.m_pCheck, kUnlitY);
    HoldNow(*mod.m_pCross, kUnlitX);
    // In all: 2 s of check flashes, the how-to line, 2 s of cross flashes, then the final state.
    for (int i = 0; i < kFlashes; ++i) {
        QueueHold(m_sequencer, mod.m_pCheck.get(), i % 2 == 0 ? kLitY : kUnlitY, kScriptId);
        m_sequencer.AppendItem(new bvfw::WaitSeqItem(kFlashMs, kScriptId));
    }
    const int howTo = LocaleIsGb() ? M4Dialogue::eHowToGb : M4Dialogue::eHowTo;
    ClipSound::Queue(m_sequencer, m_Dialogue[howTo].c_str(), kVoiceCategory, false);
    for (int i = 0; i < kFlashes; ++i) {
        QueueHold(m_sequencer, mod.m_pCross.get(), i % 2 == 0 ? kLitX : kUnlitX, kScriptId);
        m_sequencer.AppendItem(new bvfw::WaitSeqItem(kFlashMs, kScriptId));
    }
    // The icons return to the mod's state as it is when this runs, not as it
    // was when the demonstration began: a tap in between may have switched
    // this mod or another skin, or started a second demonstration.
    m_sequencer.AppendItem(new bvfw::ClassFuncSeqItemWithParam<ModData*>(
        &bvfw::ClassFuncWithParam<DedidEreMenu, ModData*, &DedidEreMenu::ShowModState>, this, &mod, kFinalStateId));
}

void DedidEreMenu::ActivateMod(ModData& mod)
{
    // Only switchable mods cut the script and speak the switched-on line at once; the treasure
    // hunt and teamwork cut it below and queue their description again.
    if (mod.m_bHasOffSwitch) {
        m_sequencer.TerminateItemID(kScriptId, true);
        ClipSound::PlayNow(m_Dialogue[M4Dialogue::eSwitchedOn].c_str(), kVoiceCategory);
    }
    // Clears the look of the group's other unlocked mods, so only one skin shows as on.
    for (ModData& other : m_Mods) {
        if (&other != &mod && other.m_uGroup == mod.m_uGroup && !IsLocked(other))
            ShowOff(other);
    }
    QueueIconStates(mod, true);

    GameSaveGame* save = GameSaveGame::s_pSaveGame;
    switch (mod.m_uGroup) {
    case ModData::eTreasureHunt:
        m_sequencer.TerminateItemID(kScriptId, true);
        ClipSound::Queue(m_sequencer, mod.m_sDescriptionLine.c_str(), kVoiceCategory, false);
        if (save != nullptr) {
            save->SetData_ModUsed(kUsedTreasureHunt, true);
            save->SetData_ExtraTreasures(true);
        }
        break;
    case ModData::eSkins:
        // The row's index must lie within SkinDownload's table; the used flag for skin i is 1 + i.
        if (save != nullptr && mod.m_uIndex < SkinDownload::kCount) {
            save->SetData_SkinHash(bv::HashString(SkinDownload::kTable[mod.m_uIndex].name));
            save->SetData_ModUsed(kUsedFirstSkin + mod.m_uIndex, true);
        }
        break;
    case ModData::eMusic:
        if (save != nullptr) {
            save->SetData_ModUsed(kUsedMusic, true);
            save->SetData_MusicHash(kPirateRock);
        }
        break;
    case ModData::eTeamwork:
        m_sequencer.TerminateItemID(kScriptId, true);
        ClipSound::Queue(m_sequencer, mod.m_sDescriptionLine.c_str(), kVoiceCategory, false);
        if (save != nullptr) {
            save->SetData_ModUsed(kUsedTeamwork, true);
            save->SetData_TeamworkTrophy(true);
        }
        break;
    default:
        break;
    }

    // Recounted from the save on each call. Example: once the treasure hunt and the music have
    // been used, flags 0 and 4 are set, the count is 2 and the achievement is awarded. It is
    // requested again on every later activation.
    m_uModsUsed = 0;
    for (bv::u32 i = 0; i < kModCount; ++i)
        m_uModsUsed += save != nullptr && save->GetData_ModUsed(int(i)) ? 1 : 0;
    if (m_uModsUsed >= 2) {
        if (GameSceneManager* scenes = GameSceneManager::Get())
            scenes->AwardAchievement(GameBadge::eAchievement5);
    }
}

void DedidEreMenu::DeactivateMod(ModData& mod)
{
    // Only skins and music change the save here; the treasure and teamwork flags are left as they
    // are.
    m_sequencer.TerminateItemID(kScriptId, true);
    ClipSound::PlayNow(m_Dialogue[M4Dialogue::eSwitchedOff].c_str(), kVoiceCategory);
    QueueIconStates(mod, false);
    GameSaveGame* save = GameSaveGame::s_pSaveGame;
    if (save == nullptr)
        return;
    // Switching off a skin that is not the one on leaves the one on alone.
    if (mod.m_uGroup == ModData::eSkins && save->GetData_SkinHash() == bv::HashString(mod.m_sName.c_str()))
        save->SetData_SkinHash(kIdle);
    else if (mod.m_uGroup == ModData::eMusic)
        save->SetData_MusicHash(kIdle);
}

void DedidEreMenu::Activate()
{
    bvfw::Menu::Activate();
    // Emptying removes everything queued, including the final-state holds.
    m_sequencer.Empty();
    if (m_pSelected != nullptr && m_pSelected == m_pBackButton.get())
        Back();
}

void DedidEreMenu::Back()
{
    ClipSound::PlayNow("h_OROM_BackSfx_6", kLeaveCategory);
    LeaveScene();
}

void DedidEreMenu::PlayMusic(MusicData& record)
{
    // A null clip loads an empty name.
    m_Music.Load(record.clip != nullptr ? record.clip : "");
    m_Music.Play();
}

}  // namespace game
