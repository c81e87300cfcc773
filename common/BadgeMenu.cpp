/*
 * Builds and runs the badge book window. The constructor queues the opening voice lines, creates
 * the back, next and previous buttons plus five badge slots and a tally on the engine, then draws
 * the tally and the first page. ShowPage maps the current page to badge numbers through
 * BadgeInSlot and records in each BadgeData whether it was shown as earned. A later touch on a
 * slot reads that flag to pick the line that Say plays, and Say cuts off whatever the sequencer
 * holds. Pages turn through Activate on the next and previous buttons, by touch or by the right
 * and left keys.
 */
#include "common/BadgeMenu.h"

#include "common/GameSaveGame.h"
#include "common/GameSceneManager.h"
#include "common/ClipSound.h"
#include "engine/foundation/HashString.h"
#include "engine/foundation/Settings.h"
#include "engine/graphics/AnimInfo.h"
#include "engine/graphics/Screen.h"
#include "engine/graphics/TileAnimData.h"
#include "engine/graphics/TileAnimation.h"
#include "engine/input/Input.h"
#include "framework/BadgeManager.h"
#include "framework/Button.h"
#include "framework/PlayStreamingSoundSeqItem.h"

namespace game {

namespace {

// Sound categories passed to the sequencer and ClipSound; the page-turn clicks and the badge lines
// share category 7.
constexpr bv::u32 kVoiceCategory = 1;
constexpr bv::u32 kBadgeLineCategory = 7;
constexpr bv::u32 kUiCategory = 11;
constexpr bv::u32 kPriority = 100;
// Ids given to the three buttons and matched against GetSelectedId in Activate.
constexpr bv::u32 kBackId = 1, kNextId = 2, kPrevId = 3;
// Bit masks tested against the controller's triggered and released words in HandleInput.
constexpr bv::u32 kUp = 0x1, kDown = 0x2, kRight = 0x4, kLeft = 0x8, kA = 0x10, kB = 0x20, kLeftShoulder = 0x40,
                  kRightShoulder = 0x80, kHome = 0x100, kHint = 0x200;
// Index of the last entry of kBadgeNames, the badge for earning all the others; when it is earned
// the book opens with a different line and background.
constexpr int kAllBadgesEarned = 30;
constexpr bv::u32 kOriginHash = bv::HashString("Origin");

// Indexed by badge number in the order the slots show them: slot k of page p shows entry (p - 1) *
// 5 + k.
const char* const kBadgeNames[BadgeMenu::kBadges] = {
    "Explorer",          "TreasureSeeker",       "BirdWatcher",       "BarrelOfMonkeys",
    "Musician",          "MelodyMaker",          "CannonCommander",   "DeckHand",
    "BeginnerTreasureHunter", "ExpertTreasureHunter", "ExtremeTreasureHunter", "Coconuts",
    "TraceAce",          "MapMaster",            "PixieDust",         "DoorDetective",
    "AllAboard",         "FirstMate",            "Captain",           "FirstLeap",
    "StarJumper",        "RedHotHopper",         "BugBuddy",          "PopStar",
    "BubbleBoss",        "BeginnerCollector",    "AmateurCollector",  "AdvancedCollector",
    "ExpertCollector",   "ExtremeCollector",     "AllBadgesEarned",
};

bool AwardAll()
{
    // False when no settings object exists; otherwise the "Award All Badges" flag decides.
    return bv::Settings::s_pSettings != nullptr && bv::Settings::s_pSettings->GetBoolValue("Award All Badges");
}

bool ManagerEarned(int badge)
{
    const bvfw::BadgeManager* m = bvfw::BadgeManager::sm_pInstance;
    // A missing manager, a missing badge array, or an index at or past the manager's count all
    // read as not earned.
    return m != nullptr && m->m_pBadges != nullptr && bv::u32(badge) < m->m_BadgeCount && m->m_pBadges[badge].earned;
}

void DoneScene()
{
    // Does nothing when no scene manager exists.
    if (GameSceneManager* scenes = GameSceneManager::Get())
        scenes->DoneScene(bvfw::ExitReason::eLeave);
}

}  // namespace

BadgeMenu::BadgeMenu(const char*, const char*)
    : bvfw::Menu(nullptr, "M3_Background"), m_uCurrentPage(1), m_uPageCount(7)
{
    // With every badge earned, queues the full-book line and holds the background on WithStar;
    // otherwise neither happens.
    if (AwardAll() || ManagerEarned(kAllBadgesEarned)) {
        m_sequencer.AppendItem(new bvfw::PlayStreamingSoundSeqItem(m_Dialogue.m_sFullBook.c_str(), kVoiceCategory,
                                                                   0, false, kPriority));
        if (m_pBackground)
            m_pBackground->Hold(bv::HashString("WithStar"), 0, false, false);
    }

    // The vector is filled in badge order, so an index into m_Badges equals the badge number that
    // BadgeInSlot returns.
    m_Badges.reserve(kBadges);
    for (int i = 0; i < kBadges; ++i)
        m_Badges.emplace_back(kBadgeNames[i], m_Dialogue.EarnedLine(i).c_str(), m_Dialogue.UnearnedLine(i).c_str());

    // Reads a named point from the background's current sequence and replaces its depth; without a
    // background p keeps its default-constructed value.
    auto anchor = [this](const char* name, bv::Fixed depth) {
        bv::Vector3 p;
        if (m_pBackground)
            p = m_pBackground->GetPoint(bv::HashString(name), -1, bv::AnimInfo::kCurrentSequence);
        return bv::Vector3(p.x, p.y, depth);
    };
    const bv::Fixed buttonDepth(10), badgeDepth(20);

    m_pBackButtonData.reset(new bv::TileAnimData("BackButton", false, false));
    m_pBackButton.reset(new bvfw::Button(m_pBackButtonData.get(), m_engine, anchor("BackButton", buttonDepth)));
    m_pBackButton->m_id = kBackId;
    m_pBackButton->Enable();

    m_pBadgeData.reset(new bv::TileAnimData("M3_Badge", false, false));
    static const char* const kSlotAnchors[kSlots] = {"Badge1", "Badge2", "Badge3", "Badge4", "Badge5"};
    for (int k = 0; k < kSlots; ++k) {
        // All five slots share one TileAnimData, so m_pBadgeData must outlive every slot.
        m_pSlot[k].reset(new bv::TileAnimation(m_pBadgeData.get()));
        m_pSlot[k]->SetPosition(anchor(kSlotAnchors[k], badgeDepth));
        m_pSlot[k]->SetAnchor(kOriginHash);
        m_engine.AddAnimation(m_pSlot[k].get());
    }
    m_pTallyData.reset(new bv::TileAnimData("M3_BadgeTally", false, false));
    m_pTally.reset(new bv::TileAnimation(m_pTallyData.get()));
    m_pTally->SetPosition(anchor("Tally", badgeDepth));
    m_pTally->SetAnchor(kOriginHash);
    m_engine.AddAnimation(m_pTally.get());

    m_pNextButtonData.reset(new bv::TileAnimData("M3_PageTurn", false, false));
    m_pNextButton.reset(new bvfw::Button(m_pNextButtonData.get(), m_engine, anchor("PageTurn", buttonDepth)));
    m_pNextButton->m_id = kNextId;
    m_pNextButton->Enable();
    m_pPrevButtonData.reset(new bv::TileAnimData("M3_PageTurnBack", false, false));
    m_pPrevButton.reset(new bvfw::Button(m_pPrevButtonData.get(), m_engine, anchor("PageTurnBack", buttonDepth)));
    m_pPrevButton->m_id = kPrevId;
    m_pPrevButton->Enable();

    bvfw::Button* back = m_pBackButton.get();
    bvfw::Button* next = m_pNextButton.get();
    bvfw::Button* prev = m_pPrevButton.get();
    AddButton(back, next, next, next, next, back, next);
    AddButton(next, back, back, back, back, back, back);
    AddButton(prev, back, back, back, back, back, back);

    // The tally is drawn only here; page turns redraw the slots but not the tally.
    ShowTally();
    ShowPage();

    GameSaveGame* save = GameSaveGame::s_pSaveGame;
    // The introduction queues behind any full-book line, and the first-visit flag is cleared so it
    // plays once per save.
    if (save != nullptr && save->GetData_FirstBadgeBookVisit()) {
        m_sequencer.AppendItem(new bvfw::PlayStreamingSoundSeqItem(m_Dialogue.Introduction().c_str(),
                                                                   kVoiceCategory, 0, false, kPriority));
        save->SetData_FirstBadgeBookVisit(false);
    }
}

BadgeMenu::~BadgeMenu()
{
    // Buttons before the data they play; animations out of the engine first.
    m_pBackButton.reset();
    m_pNextButton.reset();
    m_pPrevButton.reset();
    // m_pBadgeData and m_pTallyData are declared after the slots and the tally, so member
    // destruction would free them first; resetting the animations here ends their use of that data
    // before the data goes.
    for (auto& slot : m_pSlot) {
        m_engine.RemoveAnimation(slot.get());
        slot.reset();
    }
    m_engine.RemoveAnimation(m_pTally.get());
    m_pTally.reset();
}

// Calls bv::Window::Open by qualified name, so no Open defined in bvfw::Menu runs here.
void BadgeMenu::Open() { bv::Window::Open(); }

// As in the tally, the setting overrides the manager for every badge.
bool BadgeMenu::Earned(int badge) const { return AwardAll() || ManagerEarned(badge); }

void BadgeMenu::ShowPage()
{
    static const bv::u32 kAchieved = bv::HashString("Achieved");
    static const bv::u32 kUnachieved = bv::HashString("Unachieved");
    // Example on page 7: slot 0 shows badge 30, and slots 1 to 4 give 31 to 34, which are hidden
    // and skipped.
    for (int k = 0; k < kSlots; ++k) {
        const bv::u8 b = BadgeInSlot(k);
        bv::TileAnimation* slot = m_pSlot[k].get();
        slot->SetVisible(b < kBadges);
        if (b >= kBadges)
            continue;
        if (Earned(b)) {
            slot->Hold(kAchieved, b, false, false);
            // Set only here, so a touch speaks a badge's earned line only after some page has
            // shown it as earned.
            m_Badges[b].m_bShownEarned = true;
        } else {
            slot->Hold(kUnachieved, b, false, false);
        }
    }
}

void BadgeMenu::ShowTally()
{
    bv::u32 n = 0;
    if (AwardAll())
        n = kBadges;
    else if (bvfw::BadgeManager::sm_pInstance != nullptr)
        n = bvfw::BadgeManager::sm_pInstance->m_EarnedCount;
    // The earned count is used as the frame of the Tally sequence; with the setting on it is 31.
    m_pTally->Hold(bv::HashString("Tally"), bv::s32(n), false, false);
}

void BadgeMenu::Say(const std::string& line)
{
    // Emptying also drops the opening lines queued by the constructor, so each tap cuts off the
    // previous line.
    m_sequencer.Empty();
    m_sequencer.AppendItem(
        new bvfw::PlayStreamingSoundSeqItem(line.c_str(), kBadgeLineCategory, 0, false, kPriority));
}

void BadgeMenu::SayEarnedBadge(unsigned char slot)
{
    const bv::u8 b = BadgeInSlot(slot);
    // Slots past the last badge say nothing.
    if (b < kBadges)
        Say(m_Badges[b].m_sEarnedLine);
}

void BadgeMenu::SayUnearnedBadge(unsigned char slot)
{
    const bv::u8 b = BadgeInSlot(slot);
    if (b < kBadges)
        Say(m_Badges[b].m_sUnearnedLine);
}

void BadgeMenu::Activate()
{
    bvfw::Menu::Activate();
    switch (GetSelectedId()) {
    case kBackId:
        ClipSound::PlayNow("h_OROM_BackSfx_6", kUiCategory);
        Back();
        break;
    case kNextId:
        // Wraps forward: page 7 goes to 1, and otherwise the page goes up by one, for example from
        // 3 to 4.
        m_uCurrentPage = m_uCurrentPage == m_uPageCount ? 1 : bv::u8(m_uCurrentPage + 1);
        ClipSound::PlayNow("h_OROM_MenuSelectSfx_6", kBadgeLineCategory);
        ShowPage();
        break;
    case kPrevId:
        // Wraps back: page 1 goes to 7.
        m_uCurrentPage = m_uCurrentPage == 1 ? m_uPageCount : bv::u8(m_uCurrentPage - 1);
        ClipSound::PlayNow("h_OROM_MenuSelectSfx_6", kBadgeLineCategory);
        ShowPage();
        break;
    default:
        break;
    }
}

void BadgeMenu::Back() { DoneScene(); }

void BadgeMenu::Resume()
{
    Deselect();
    bvfw::Menu::Resume();
}

bool BadgeMenu::HandleInput()
{
    // While input is locked, every input is swallowed and the base handler does not run.
    if (m_bInputLocked)
        return true;

    bv::u32 triggered = 0, released = 0;
    if (bv::Input::s_pInput != nullptr) {
        if (bv::Controller* controller = bv::Input::s_pInput->GetController(0)) {
            triggered = controller->triggered;
            released = controller->released;
        }
    }
    // Home and B end the scene before any touch or key is looked at, then still pass through the
    // base handler.
    if ((triggered & kHome) != 0) {
        ClipSound::PlayNow("h_OROM_HomeSfx_6", kUiCategory);
        DoneScene();
        return bvfw::Menu::HandleInput();
    }
    if ((triggered & kB) != 0) {
        ClipSound::PlayNow("h_OROM_BackSfx_6", kUiCategory);
        DoneScene();
        return bvfw::Menu::HandleInput();
    }

    // Only the first touch state is read.
    if (m_pScreen != nullptr && !m_pScreen->m_touchStates.empty()) {
        const bv::Screen::MultiTouchState touch = m_pScreen->m_touchStates.front();
        if (touch.triggered) {
            // A button under the touch wins over a slot; selecting and then activating it turns
            // the page or leaves, just as the keys do.
            bvfw::Button* button = FindButton(touch.start);
            bv::Animation* under = m_engine.FindAnimation(touch.start, false);
            if (button != nullptr) {
                Select(button);
                Activate();
                return true;
            }
            if (under == nullptr)
                return true;
            for (int k = 0; k < kSlots; ++k) {
                if (under != m_pSlot[k].get() || BadgeInSlot(k) >= kBadges)
                    continue;
                // The line follows what the slot showed, through m_bShownEarned, rather than
                // asking Earned again.
                if (m_Badges[BadgeInSlot(k)].m_bShownEarned)
                    SayEarnedBadge(bv::u8(k));
                else
                    SayUnearnedBadge(bv::u8(k));
                return true;
            }
            // A touch on any other animation, such as the background or the tally, only clicks.
            ClipSound::PlayNow("h_OROM_DefaultClickSfx_6", kUiCategory);
            return true;
        }
        if (touch.released) {
            // Any touch release sets the next button's state to Active, whichever button was
            // touched.
            m_pNextButton->SetState("Active");
            return bvfw::Menu::HandleInput();
        }
    }

    // Key releases set the matching page button's state to Active; a key press, handled below,
    // selects that button and activates it.
    if ((released & (kRight | kLeft)) != 0) {
        if ((released & kRight) != 0)
            m_pNextButton->SetState("Active");
        if ((released & kLeft) != 0)
            m_pPrevButton->SetState("Active");
        return bvfw::Menu::HandleInput();
    }
    if ((triggered & (kRight | kLeft)) != 0) {
        // With both keys pressed, right wins and only the next button is activated.
        Select((triggered & kRight) != 0 ? m_pNextButton.get() : m_pPrevButton.get());
        Activate();
        return true;
    }
    // These keys only click.
    if ((triggered & (kUp | kDown | kA | kLeftShoulder | kRightShoulder)) != 0) {
        ClipSound::PlayNow("h_OROM_DefaultClickSfx_6", kBadgeLineCategory);
        return true;
    }
    if ((triggered & kHint) != 0) {
        ClipSound::PlayNow("h_OROM_HintButtonSfx_6", kBadgeLineCategory);
        return true;
    }
    return bvfw::Menu::HandleInput();
}

}  // namespace game
