/*
 * Builds the eight buttons of the M2 board from a static row table, wires each one's up, down and
 * side neighbours, then enables activities from the settings or the save. HandleInput consumes
 * controller 0's navigation, Home, B and hint presses before the base menu sees them. Activate
 * locks input and queues the scene's end behind any sound, while Back ends the scene at once.
 */
#include "common/ActivityPicker.h"

#include "common/DoneSceneSeqItem.h"
#include "common/GameSaveGame.h"
#include "common/ClipSound.h"
#include "engine/foundation/Settings.h"
#include "engine/input/Button.h"
#include "engine/input/Input.h"
#include "framework/SceneManager.h"

namespace game {

namespace {

// Indexes into kRows and m_Buttons. There is no A6, so kA7 is index 5, kA8 is 6 and kBack is 7.
enum { kA1, kA2, kA3, kA4, kA5, kA7, kA8, kBack };

// up, down and side hold row indexes, not ids, so they must match the enum order.
struct PickerRow {
    const char* data;
    const char* anchor;
    bv::u32 id;
    int up;
    int down;
    /// Left, right and both shoulders.
    int side;
};

// A5 is reached upwards only from A4's row and A8 from no neighbour at all:
// A8 is a touch-only button.
constexpr PickerRow kRows[ActivityPicker::kButtonCount] = {
    {"M2_A1Button", "A1", 1, kBack, kA2, kBack}, {"M2_A2Button", "A2", 2, kA1, kA3, kBack},
    {"M2_A3Button", "A3", 3, kA2, kA5, kBack},   {"M2_A4Button", "A4", 4, kA3, kA5, kBack},
    {"M2_A5Button", "A5", 5, kA4, kA7, kBack},   {"M2_A7Button", "A7", 7, kA5, kBack, kBack},
    {"M2_A8Button", "A8", 8, kA5, kBack, kBack}, {"BackButton", "BackButton", 9, kA1, kA1, kA1},
};

// Returns 0 when there is no input object or no controller 0. HandleInput then finds no bits set
// and defers to the base menu.
bv::u32 Triggered()
{
    if (bv::Input::s_pInput != nullptr) {
        if (bv::Controller* controller = bv::Input::s_pInput->GetController(0))
            return controller->triggered;
    }
    return 0;
}

}  // namespace

// Every button is made with Fixed(100), and only index 7 gets true as its last argument. The
// button's own index is recovered from the row's offset within kRows.
ActivityPicker::ActivityPicker(const char*, const char*) : bvfw::Menu(nullptr, "M2_Background")
{
    for (int i = 0; i < kButtonCount; ++i)
        m_Buttons[i].reset(new MenuButton(kRows[i].data, kRows[i].anchor, *m_pBackground, m_engine,
                                          bv::Fixed(100), kRows[i].id, i == kBack));
    for (const PickerRow& row : kRows) {
        bvfw::Button* side = GetButton(row.side);
        AddButton(GetButton(int(&row - kRows)), GetButton(row.up), GetButton(row.down), side, side, side, side);
    }

    // With the setting on, indexes 0 to 6, all seven activities, are enabled. Otherwise only A1 to
    // A4 are considered: for example kA3 (2) checks the count of scene 14.
    const bool unlockAll =
        bv::Settings::s_pSettings != nullptr && bv::Settings::s_pSettings->GetBoolValue("Unlock All Games");
    if (unlockAll) {
        for (int i = kA1; i <= kA8; ++i)
            Enable(GetButton(i));
    } else if (GameSaveGame* save = GameSaveGame::s_pSaveGame) {
        // A1 to A4 open once their scenes 12 to 15 have been played.
        for (int i = kA1; i <= kA4; ++i)
            if (save->GetData_SceneCount(12 + i) != 0)
                Enable(GetButton(i));
    }
}

// Releases the buttons in ascending order. Implicit array destruction would run from the last
// button back to the first, and both happen before the base Menu is destroyed.
ActivityPicker::~ActivityPicker()
{
    for (std::unique_ptr<MenuButton>& button : m_Buttons)
        button.reset();
}

void ActivityPicker::Update(bv::u32 ms)
{
    bvfw::Menu::Update(ms);
}

// A move press always plays the select sound, but it is consumed only when nothing is selected,
// and then it selects A1. With a selection it falls through, so the base menu moves it. Home is
// checked before B, though both leave.
bool ActivityPicker::HandleInput()
{
    const bv::u32 triggered = Triggered();
    constexpr bv::u32 kMoveBits = bv::Button::eUp | bv::Button::eDown | bv::Button::eLeft | bv::Button::eRight |
                                  bv::Button::eLeftShoulder | bv::Button::eRightShoulder;
    if ((triggered & kMoveBits) != 0) {
        ClipSound::PlayNow("h_OROM_MenuSelectSfx_6", 7);
        if (m_pSelected == nullptr) {
            Select(GetButton(kA1));
            return true;
        }
    }
    if ((triggered & bv::Button::eMenu) != 0) {
        ClipSound::PlayNow("h_OROM_HomeSfx_6", 11);
        Back();
        return true;
    }
    if ((triggered & bv::Button::eB) != 0) {
        ClipSound::PlayNow("h_OROM_BackSfx_6", 11);
        Back();
        return true;
    }
    if ((triggered & bv::Button::eHint) != 0) {
        ClipSound::PlayNow("h_OROM_HintButtonSfx_6", 7);
        return true;
    }
    return bvfw::Menu::HandleInput();
}

// Input stays locked so no second choice is made while the script runs. For the back button, its
// sound in category 8 is queued ahead of the done item, so the scene ends after it.
void ActivityPicker::Activate()
{
    bvfw::Menu::Activate();
    LockInput();
    if (GetSelectedId() == kBackId)
        ClipSound::Queue(m_sequencer, "h_OROM_BackSfx_6", 8, true);
    m_sequencer.AppendItem(new DoneSceneSeqItem(bvfw::ExitReason::eDone));
}

void ActivityPicker::Invalid(bvfw::Button* button)
{
    bvfw::Menu::Invalid(button);
    m_sequencer.Empty();
}

// Does nothing when there is no scene manager.
void ActivityPicker::Back()
{
    if (bvfw::SceneManager::sm_pInstance != nullptr)
        bvfw::SceneManager::sm_pInstance->DoneScene(bvfw::ExitReason::eLeave);
}

}  // namespace game
