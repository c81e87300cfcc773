#pragma once
// The badge book: the title's 31 badges, five to a page over seven pages,
// with the tally of badges earned, two page-turn buttons and a back button.
// Touching a badge speaks its earned or unearned line. Which badges are
// earned comes from the badge manager; "Award All Badges" shows them all.
// Leaving (Home, B, the back button) ends the scene with exit reason 0.
// Window of scene 33. Game thread only.

#include "common/BadgeData.h"
#include "common/M3Dialogue.h"
#include "framework/Menu.h"

#include <memory>
#include <vector>

namespace bv {
class TileAnimData;
class TileAnimation;
}  // namespace bv

namespace bvfw {
class Button;
}

namespace game {

class BadgeMenu : public bvfw::Menu {
public:
    static constexpr int kSlots = 5;
    static constexpr int kBadges = 31;

    /// Both texts are ignored.
    BadgeMenu(const char* text1, const char* text2);
    ~BadgeMenu() override;

    void Open() override;
    bool HandleInput() override;
    void Activate() override;
    void Back() override;
    /// The selection goes back to "Active", then the base resume.
    void Resume() override;

    /// Shows the current page's badges in the slots.
    void ShowPage();
    /// Holds the tally on the number of badges earned.
    void ShowTally();
    /// Speaks the earned (unearned) line of the badge in slot 0 to 4 of the
    /// current page, cutting off any line still playing.
    void SayEarnedBadge(unsigned char slot);
    void SayUnearnedBadge(unsigned char slot);

    bv::u8 GetCurrentPage() const { return m_uCurrentPage; }

protected:
    M3Dialogue m_Dialogue;
    std::vector<BadgeData> m_Badges;
    std::unique_ptr<bvfw::Button> m_pBackButton;
    std::unique_ptr<bv::TileAnimData> m_pBackButtonData;
    std::unique_ptr<bv::TileAnimation> m_pSlot[kSlots];
    std::unique_ptr<bv::TileAnimData> m_pBadgeData;
    std::unique_ptr<bv::TileAnimation> m_pTally;
    std::unique_ptr<bv::TileAnimData> m_pTallyData;
    std::unique_ptr<bvfw::Button> m_pNextButton;
    std::unique_ptr<bv::TileAnimData> m_pNextButtonData;
    std::unique_ptr<bvfw::Button> m_pPrevButton;
    std::unique_ptr<bv::TileAnimData> m_pPrevButtonData;
    bv::u8 m_uCurrentPage;
    bv::u8 m_uPageCount;

private:
    /// Badge index shown in the slot on the current page (wraps in 8 bits).
    bv::u8 BadgeInSlot(int slot) const { return bv::u8((m_uCurrentPage - 1) * kSlots + slot); }
    bool Earned(int badge) const;
    void Say(const std::string& line);
};

}  // namespace game
