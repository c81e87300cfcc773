#pragma once
// Menu M1, the hub of the title: Adventure (id 1), Treasure Room (2),
// DedidEre (4) and Badge (5) in a 2 x 2 grid. Opening it awards the
// play-time achievements and speaks the instructions (the button tour on the
// first opening since power-on, then the pending announcements); choosing a
// button speaks its line and ends the scene with "done", and the scene
// manager picks the next scene by the chosen id. The background holds room
// for a character skin when one is switched on and allowed. Game thread only.

#include "common/M1Dialogue.h"
#include "common/MenuButton.h"
#include "framework/Menu.h"

#include <memory>

namespace bv {
class TileAnimation;
}  // namespace bv

namespace game {

class MainMenu : public bvfw::Menu {
public:
    enum ButtonId : bv::u32 { eAdventure = 1, eTreasureRoom = 2, eDedidEre = 4, eBadge = 5 };

    /// firstVisit is kept and unread; newBadges and newMods queue their
    /// announcements. The strings are ignored.
    MainMenu(bool firstVisit, bool newBadges, bool newMods, const char* unused1, const char* unused2);
    ~MainMenu() override;

    /// Opens the window, awards the play-time achievements, then queues the
    /// instructions.
    void Open() override;
    bool HandleInput() override;
    /// Speaks the chosen button's line, then ends the scene with "done".
    void Activate() override;
    /// Locks input and ends the scene with "back".
    void Back() override;

    /// Achievements 2 and 3 after 1200 and 1800 s of this run, 4 after
    /// 10800 s of play in all.
    void CheckTimeAchievement();
    /// Queues the tour (first opening since power-on) and the announcements,
    /// then frees input.
    void PlayInstructions();

    bvfw::Button* GetButton(ButtonId id) const;
    /// Null unless a skin is shown.
    bv::TileAnimation* GetSkinAnimation() const { return m_pSkinAnim.get(); }

private:
    /// Holds the background on the row's sequence and adds the skin, or on
    /// "Idle" when no allowed skin is saved.
    void ChooseBackground();

    M1Dialogue m_Dialogue;
    std::unique_ptr<bv::TileAnimation> m_pSkinAnim;
    std::unique_ptr<MenuButton> m_pAdventure;
    std::unique_ptr<MenuButton> m_pTreasureRoom;
    std::unique_ptr<MenuButton> m_pDedidEre;
    std::unique_ptr<MenuButton> m_pBadge;
    bool m_bFirstVisit;
    bool m_bNewBadges;
    bool m_bNewMods;
};

}  // namespace game
