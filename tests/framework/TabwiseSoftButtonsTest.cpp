/*
 * Tests the two on-screen soft buttons, home and hint. A stylus press on a visible button raises
 * its pressed flag, and any release clears both flags and returns both buttons to their active
 * look. Triggering clears a flag and shows the trigger look, and locking swallows all input. Each
 * input helper runs one frame and returns whether HandleInput took the input. Shown reads back the
 * drawn colour to tell the looks apart: trigger red, highlight cyan, active green.
 */
#include "framework/TabwiseSoftButtons.h"

#include "tests/framework/ButtonFixture.h"
#include "tests/support/GLFixture.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class TabwiseSoftButtonsTest : public bvtest::ButtonTestBase {
protected:
    void SetUp() override
    {
        ButtonTestBase::SetUp();
        // Home's square from the top-left corner; hint's origin at its
        // square's top-right corner, so it lands in the top-right corner.
        WriteButton("SoftHome", 0, 0, 32, 32);
        WriteButton("SoftHint", 0, 0, 32, 32, 32, 0);
        Make("SoftHome", "SoftHint");
    }
    void TearDown() override
    {
        soft_.reset();
        ButtonTestBase::TearDown();
    }

    void Make(const char* home, const char* hint)
    {
        // Rebuilds the buttons from the named definitions and points them at the test screen; the
        // overlap test uses it to swap in a wider hint.
        soft_.reset(new game::TabwiseSoftButtons(home, hint));
        soft_->SetScreen(Screen0());
    }
    /// One frame with the stylus going down at (x, y); the window's input.
    bool Down(int x, int y)
    {
        TouchDown(x, y);
        Frame();
        return soft_->HandleInput();
    }
    bool Held()
    {
        Frame();
        return soft_->HandleInput();
    }
    bool Up()
    {
        TouchUp();
        Frame();
        return soft_->HandleInput();
    }
    bool Flags(bool home, bool hint) const
    {
        return soft_->GetHomePressed() == home && soft_->GetHintPressed() == hint;
    }
    /// The colour drawn at (x, y) after one update of the window.
    bvtest::Rgba Shown(int x, int y)
    {
        soft_->Update(0);
        bvtest::UsePixelProjection();
        soft_->Draw();
        return bvtest::ReadPixel(x, y);
    }

    std::unique_ptr<game::TabwiseSoftButtons> soft_;
};

TEST_F(TabwiseSoftButtonsTest, ATouchGoingDownOnAButtonRaisesItsFlag)
{
    // The row at 32,32 still counts as home, so the hotspot's far edges are inclusive.
    struct Row {
        const char* what;
        int x, y;
        bool taken, home, hint;
    } rows[] = {
        {"home", 10, 10, true, true, false},
        {"home's far corner", 32, 32, true, true, false},
        {"hint", 300, 10, true, false, true},
        {"between them", 160, 10, false, false, false},
        {"below them", 10, 100, false, false, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        // Only the frame on which the stylus goes down takes the input, and only over a visible
        // button.
        EXPECT_EQ(Down(r.x, r.y), r.taken);
        EXPECT_TRUE(Flags(r.home, r.hint));
        // Held: the flag stays and the input is not taken again.
        EXPECT_FALSE(Held());
        EXPECT_TRUE(Flags(r.home, r.hint));
        EXPECT_FALSE(Up());
        EXPECT_TRUE(Flags(false, false));
        // An idle frame after each release keeps the next row's press apart from it.
        Frame();
    }
}

TEST_F(TabwiseSoftButtonsTest, TriggerClearsTheFlagAndShowsTrigger)
{
    Down(10, 10);
    ASSERT_TRUE(soft_->GetHomePressed());
    // Triggering drops the flag at once, before any release.
    soft_->TriggerHomeButton();
    EXPECT_TRUE(Flags(false, false));
    const bvtest::Rgba trigger = Shown(10, 10);
    EXPECT_EQ(trigger.r, 255);
    EXPECT_EQ(trigger.g, 0);

    Up();
    Down(300, 10);
    ASSERT_TRUE(soft_->GetHintPressed());
    soft_->TriggerHintButton();
    EXPECT_TRUE(Flags(false, false));
    EXPECT_EQ(Shown(300, 10).r, 255);
}

TEST_F(TabwiseSoftButtonsTest, AnyReleaseClearsBothFlagsAndEnablesBothButtons)
{
    Down(10, 10);
    soft_->TriggerHomeButton();
    // The highlight on hint is set while home shows trigger, and both give way to the active look
    // at the next release.
    soft_->HighlightHintButton();
    EXPECT_EQ(Shown(300, 10).b, 255);  // "Highlight" is cyan
    Up();
    Frame();
    Down(300, 10);
    ASSERT_TRUE(soft_->GetHintPressed());
    Up();
    EXPECT_TRUE(Flags(false, false));
    // Both back to "Active" (green).
    const bvtest::Rgba home = Shown(10, 10);
    const bvtest::Rgba hint = Shown(300, 10);
    EXPECT_EQ(home.r, 0);
    EXPECT_EQ(home.g, 255);
    EXPECT_EQ(hint.g, 255);
    EXPECT_EQ(hint.b, 0);

    // A press elsewhere and its release: the release clears the flags too.
    Down(10, 10);
    Up();
    Frame();
    // A press on no button, and its release, still clear both flags.
    Down(160, 120);
    Up();
    EXPECT_TRUE(Flags(false, false));
}

TEST_F(TabwiseSoftButtonsTest, LockedSwallowsEverythingAndChangesNoFlag)
{
    Down(10, 10);
    ASSERT_TRUE(soft_->GetHomePressed());
    // Locked while home is held, Up, Down and Held all return true and the home flag stays, even
    // for a press over hint.
    soft_->SetLocked(true);
    EXPECT_TRUE(soft_->GetLocked());
    EXPECT_TRUE(Up());
    EXPECT_TRUE(Flags(true, false));
    Frame();
    EXPECT_TRUE(Down(300, 10));
    EXPECT_TRUE(Flags(true, false));
    EXPECT_TRUE(Held());
    soft_->SetLocked(false);
    // Once unlocked, the next release clears the flag that the lock held.
    EXPECT_FALSE(Up());
    EXPECT_TRUE(Flags(false, false));
}

TEST_F(TabwiseSoftButtonsTest, HiddenButtonsAreNotPressed)
{
    soft_->SetHomeButtonVisible(false);
    EXPECT_FALSE(Down(10, 10));
    EXPECT_TRUE(Flags(false, false));
    Up();
    Frame();
    // SetButtonsVisible(false) hides hint too, and SetHintButtonVisible(true) then brings back
    // hint alone.
    soft_->SetButtonsVisible(false);
    EXPECT_FALSE(Down(300, 10));
    EXPECT_TRUE(Flags(false, false));
    Up();
    Frame();
    soft_->SetHintButtonVisible(true);
    EXPECT_TRUE(Down(300, 10));
    EXPECT_TRUE(Flags(false, true));
}

TEST_F(TabwiseSoftButtonsTest, OnAnOverlapOnlyHomeIsPressed)
{
    // The hint hotspot reaches across the whole top of the screen.
    WriteButton("WideHint", -400, 0, 32, 32, 32, 0);
    Make("SoftHome", "WideHint");
    // The touch at 10,10 lies in both hotspots and only home is pressed, while 100,10 lies only in
    // the wide hint.
    EXPECT_TRUE(Down(10, 10));
    EXPECT_TRUE(Flags(true, false));
    Up();
    Frame();
    EXPECT_TRUE(Down(100, 10));
    EXPECT_TRUE(Flags(false, true));
}

}  // namespace
