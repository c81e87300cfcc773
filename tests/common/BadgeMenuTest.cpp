/*
 * Tests the badge book menu by drawing frames and reading pixels back. The background's anchor
 * points place five badge slots, a tally and three buttons. Every badge frame carries its own
 * index in the red channel, and green tells achieved from unachieved, so one sampled pixel
 * identifies what a slot shows. Badges are earned by setting their flags directly. The book is
 * opened as scene kScene through the menu scene manager, then driven by taps and D-pad presses
 * across seven pages of five slots for 31 badges, while the clips started and the recorded exit
 * reasons are checked.
 */
#include "common/BadgeMenu.h"

#include "common/GameSaveGame.h"
#include "engine/foundation/Settings.h"
#include "framework/BadgeManager.h"
#include "tests/common/MenuSceneFixture.h"
#include "tests/support/GLFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using bvtest::AnimFileBuilder;

constexpr bv::u32 kScene = 33;
// Where the background puts things (its anchor points).
constexpr int kSlotX = 20, kSlotStep = 60, kSlotY = 60;
constexpr int kTallyX = 150, kTallyY = 150;
constexpr int kBackX = 20, kNextX = 280, kPrevX = 240, kButtonY = 200;

class BadgeMenuTest : public gametest::MenuSceneTest {
protected:
    void SetUp() override
    {
        MenuSceneTest::SetUp();
        AnimFileBuilder bg;
        for (const char* seq : {"Idle", "WithStar"}) {
            auto& s = bg.AddSequence(seq);
            // Idle has a black background and WithStar a blue 128 one, which AwardAll samples at
            // 300,10.
            s.AddFrames(1, 320, 240, std::string(seq) == "Idle" ? AnimFileBuilder::Colour{0, 0, 0, 255}
                                                              : AnimFileBuilder::Colour{0, 0, 128, 255});
            s.AddRect("_bounds", 0, 0, 320, 240).AddPoint("BackButton", kBackX, kButtonY);
            s.AddPoint("PageTurn", kNextX, kButtonY).AddPoint("PageTurnBack", kPrevX, kButtonY);
            s.AddPoint("Tally", kTallyX, kTallyY);
            // The slots land at x 20, 80, 140, 200 and 260, all at y 60.
            for (int k = 0; k < 5; ++k)
                s.AddPoint("Badge" + std::to_string(k + 1), int16_t(kSlotX + kSlotStep * k), kSlotY);
        }
        WriteAnim(bg, "M3_Background");
        // Frame f of either sequence is red 8 f (exact in 5-6-5), blue 255,
        // with full green for "Achieved"; the tally's frame n is blue 8 n.
        AnimFileBuilder badge;
        for (const char* seq : {"Achieved", "Unachieved"}) {
            auto& s = badge.AddSequence(seq);
            // Frames 0 to 30 carry red 0 to 240 in steps of 8, one frame for each badge index.
            for (int f = 0; f < 31; ++f) {
                const uint8_t v = uint8_t(8 * f);
                s.AddFrame().AddTile(0, 0, 0, std::string(seq) == "Achieved" ? AnimFileBuilder::Colour{v, 255, 255, 255}
                                                                              : AnimFileBuilder::Colour{v, 0, 255, 255});
            }
            s.AddPoint("Origin", 0, 0).AddRect("_bounds", 0, 0, 16, 16).AddRect("Hotspot0", 0, 0, 16, 16);
        }
        WriteAnim(badge, "M3_Badge");
        AnimFileBuilder tally;
        auto& t = tally.AddSequence("Tally");
        // There are 32 tally frames, so a count of 31 (every badge) still has a frame.
        for (int n = 0; n < 32; ++n)
            t.AddFrame().AddTile(0, 0, 0, {255, 255, uint8_t(8 * n), 255});
        t.AddPoint("Origin", 0, 0).AddRect("_bounds", 0, 0, 16, 16);
        WriteAnim(tally, "M3_BadgeTally");
        for (const char* name : {"BackButton", "M3_PageTurn", "M3_PageTurnBack"})
            WriteButton(name);
        // Installs QTNA0036 to QTNA0099, which covers every line the tests expect.
        for (int i = 36; i <= 99; ++i) {
            char clip[16];
            std::snprintf(clip, sizeof clip, "QTNA%04d", i);
            AddClip(clip);
        }
        for (const char* clip : {"h_OROM_BackSfx_6", "h_OROM_MenuSelectSfx_6", "h_OROM_DefaultClickSfx_6",
                                 "h_OROM_HomeSfx_6", "h_OROM_HintButtonSfx_6"})
            AddClip(clip);
        // The scene manager records the menu's exit reasons in m_reasons. The factory ignores its
        // flag and builds the book with null arguments.
        m_manager = gametest::MenuSceneManager::Install(
            kScene, [](bool) -> bvfw::Menu* { return new game::BadgeMenu(nullptr, nullptr); });
    }

    void WriteButton(const std::string& name) const
    {
        AnimFileBuilder b;
        for (const char* state : {"Active", "Inactive", "Select", "Trigger", "Activate"})
            b.AddSequence(state)
                .AddFrames(1, 16, 16, {128, 128, 128, 255})
                .AddPoint("Origin", 0, 0)
                .AddRect("Hotspot0", 0, 0, 16, 16)
                .AddRect("_bounds", 0, 0, 16, 16);
        WriteAnim(b, name);
    }

    void Earn(std::initializer_list<int> badges)
    {
        for (int b : badges) {
            // The flag and m_EarnedCount are both set, so the slots and the tally agree.
            m_title->m_badges[b].earned = true;
            ++bvfw::BadgeManager::sm_pInstance->m_EarnedCount;
        }
    }

    /// Opens the book and draws its first frame.
    void Open()
    {
        // Settle lets the jump finish, and one Step draws the first frame.
        ASSERT_TRUE(Scenes().Jump(kScene));
        ASSERT_TRUE(Settle());
        Step();
    }

    game::BadgeMenu& Book() { return *static_cast<game::BadgeMenu*>(Scenes().GetCurrentMenu()); }

    enum Shown { kHidden, kAchieved, kUnachieved };
    struct SlotPixel {
        Shown shown;
        int frame;
    };
    /// What slot k shows, read back from the frame.
    static SlotPixel ReadSlot(int k)
    {
        // Samples the centre of the 16x16 slot. A blue value under 200 can only be background (0
        // or 128), so the slot is hidden. r >> 3 undoes the 8 f coding: red 96 reads as frame 12.
        const bvtest::Rgba c = bvtest::ReadPixel(kSlotX + kSlotStep * k + 8, kSlotY + 8);
        if (c.b < 200)
            return {kHidden, -1};
        return {c.g > 128 ? kAchieved : kUnachieved, c.r >> 3};
    }
    static int ReadTally()
    {
        const bvtest::Rgba c = bvtest::ReadPixel(kTallyX + 8, kTallyY + 8);
        // Tally tiles have full red and green, so the background never matches. Blue 24 reads as
        // 3.
        return c.r == 255 && c.g == 255 ? c.b >> 3 : -1;
    }

    void CheckPage(int page, std::initializer_list<int> earned)
    {
        SCOPED_TRACE("page " + std::to_string(page));
        EXPECT_EQ(Book().GetCurrentPage(), page);
        for (int k = 0; k < 5; ++k) {
            SCOPED_TRACE("slot " + std::to_string(k));
            // Slot k on page p holds badge (p - 1) * 5 + k. On page 7 that is 30 to 34, so only
            // slot 0 shows a badge.
            const int b = (page - 1) * 5 + k;
            const SlotPixel p = ReadSlot(k);
            if (b > 30) {
                EXPECT_EQ(p.shown, kHidden);
                continue;
            }
            bool isEarned = false;
            for (int e : earned)
                isEarned = isEarned || e == b;
            EXPECT_EQ(p.shown, isEarned ? kAchieved : kUnachieved);
            EXPECT_EQ(p.frame, b);
        }
    }

    gametest::MenuSceneManager* m_manager = nullptr;
};

TEST_F(BadgeMenuTest, PagesOneToSevenAndBackWithSlotsAndTallyReadBack)
{
    Earn({3, 12, 30});
    Open();
    EXPECT_EQ(ReadTally(), 3);
    CheckPage(1, {3, 12, 30});
    for (int page = 2; page <= 7; ++page) {
        // Tapping the centre of the next button from page 7 wraps back to page 1.
        Tap(kNextX + 8, kButtonY + 8);
        CheckPage(page, {3, 12, 30});
    }
    Tap(kNextX + 8, kButtonY + 8);  // 7 wraps to 1
    CheckPage(1, {3, 12, 30});
    Tap(kPrevX + 8, kButtonY + 8);  // 1 wraps to 7
    CheckPage(7, {3, 12, 30});
    for (int page = 6; page >= 1; --page) {
        Tap(kPrevX + 8, kButtonY + 8);
        CheckPage(page, {3, 12, 30});
    }
    // The D-pad turns pages through the same buttons.
    Press(0x8);
    CheckPage(7, {3, 12, 30});
    Press(0x4);
    CheckPage(1, {3, 12, 30});
    EXPECT_EQ(ReadTally(), 3);
    // No reason was recorded, so page turns never left the menu.
    EXPECT_TRUE(m_manager->m_reasons.empty());
}

TEST_F(BadgeMenuTest, TouchedBadgeSpeaksItsEarnedOrUnearnedLine)
{
    Earn({3});
    Save().SetData_FirstBadgeBookVisit(true);
    device::ClearAudioCalls();
    Open();
    // Ten steps let the first-visit introduction start and clear the save flag.
    Step(10);
    EXPECT_FALSE(Save().GetData_FirstBadgeBookVisit());
    struct Row {
        int slot;
        const char* line;
    } rows[] = {{3, "QTNA0071"}, {2, "QTNA0039"}, {0, "QTNA0037"}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.line);
        device::ClearAudioCalls();
        Tap(kSlotX + kSlotStep * r.slot + 8, kSlotY + 8);
        const std::vector<std::string> s = Started();
        ASSERT_EQ(s.size(), 1u);
        EXPECT_EQ(s[0], r.line);
    }
    // Page 7: the empty slots click.
    Press(0x8);
    device::ClearAudioCalls();
    // Slot 2 on page 7 would be badge 32, which does not exist, so the tap clicks.
    Tap(kSlotX + kSlotStep * 2 + 8, kSlotY + 8);
    EXPECT_EQ(Started(), std::vector<std::string>{"h_OROM_DefaultClickSfx_6"});
}

TEST_F(BadgeMenuTest, FirstVisitIntroductionOnce)
{
    Save().SetData_FirstBadgeBookVisit(true);
    device::ClearAudioCalls();
    Open();
    Step(10);
    EXPECT_EQ(Started(), std::vector<std::string>{"QTNA0036"});
    device::ClearAudioCalls();
    // Reopening after the first visit starts no clip at all.
    Open();
    Step(10);
    EXPECT_TRUE(Started().empty());
}

TEST_F(BadgeMenuTest, AwardAllShowsAFullBookWithStar)
{
    bv::Settings::s_pSettings->SetBoolValue("Award All Badges", true);
    device::ClearAudioCalls();
    Open();
    Step(10);
    const std::vector<std::string> s = Started();
    ASSERT_FALSE(s.empty());
    EXPECT_EQ(s[0], "QTNA0099");
    // The tally shows 31, and the background switches to WithStar.
    EXPECT_EQ(ReadTally(), 31);
    EXPECT_GT(bvtest::ReadPixel(300, 10).b, 100);  // "WithStar"
    CheckPage(1, {0, 1, 2, 3, 4});
    bv::Settings::s_pSettings->SetBoolValue("Award All Badges", false);
}

TEST_F(BadgeMenuTest, BackButtonLeavesWithReasonZero)
{
    Open();
    device::ClearAudioCalls();
    Tap(kBackX + 8, kButtonY + 8);
    ASSERT_FALSE(m_manager->m_reasons.empty());
    // Leaving through Back records eLeave and plays the back sound.
    EXPECT_EQ(m_manager->m_reasons[0], bvfw::ExitReason::eLeave);
    ASSERT_FALSE(Started().empty());
    EXPECT_EQ(Started()[0], "h_OROM_BackSfx_6");
}

TEST_F(BadgeMenuTest, BLeavesWithReasonZero)
{
    Open();
    device::ClearAudioCalls();
    // Traced by this test, 0x20 leaves the same way as the Back button.
    Press(0x20);
    ASSERT_FALSE(m_manager->m_reasons.empty());
    EXPECT_EQ(m_manager->m_reasons[0], bvfw::ExitReason::eLeave);
    ASSERT_FALSE(Started().empty());
    EXPECT_EQ(Started()[0], "h_OROM_BackSfx_6");
}

TEST_F(BadgeMenuTest, HomeLeavesWithReasonZero)
{
    Open();
    device::ClearAudioCalls();
    // 0x100 leaves with eLeave too, but plays the home sound instead.
    Press(0x100);
    ASSERT_FALSE(m_manager->m_reasons.empty());
    EXPECT_EQ(m_manager->m_reasons[0], bvfw::ExitReason::eLeave);
    ASSERT_FALSE(Started().empty());
    EXPECT_EQ(Started()[0], "h_OROM_HomeSfx_6");
}

}  // namespace
