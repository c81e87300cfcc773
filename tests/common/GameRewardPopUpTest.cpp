// The reward pop-up: notices queued back to back, each one pass of "Badge"
// with its caption following the "BadgeText" point and its jingle.

#include "common/GameRewardPopUp.h"

#include "engine/foundation/HashString.h"
#include "engine/graphics/AnimInfo.h"
#include "engine/graphics/TileAnimation.h"
#include "tests/common/TitleSceneFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using bvtest::AnimFileBuilder;

// Exercises the reward pop-up window against animation files built in the fixture: a three-frame
// "Badge" sequence carrying a moving "BadgeText" point, a 31-frame badge caption and a one-frame
// level-up caption. A test subclass exposes the three animations, so each frame's visibility,
// frame number and position can be read after Step. Notices are queued with ShowBadge or
// ShowLevelUp and must play one at a time, each caption hidden before the next appears, with one
// jingle per notice. Meanwhile input keeps reaching windows opened underneath.
const AnimFileBuilder::Colour kGreen = {0, 255, 0, 255};

class PopUp : public game::GameRewardPopUp {
public:
    // Raw access to animations the pop-up owns; the pointers are only used while the pop-up is
    // alive.
    bv::TileAnimation* Badge() { return m_pBadge.get(); }
    bv::TileAnimation* BadgeCaption() { return m_pBadgeCaption.get(); }
    bv::TileAnimation* LevelUpCaption() { return m_pLevelUpCaption.get(); }
};

// A window that counts how often it is offered input; the last test opens it beneath the pop-up.
class Below : public bv::Window {
public:
    int offered = 0;
    void Draw() override {}
    bool HandleInput() override
    {
        ++offered;
        return true;
    }
};

/// What one caption shows in a frame.
struct Shown {
    bool visible;
    int frame;
    // Equality lets Trace drop frames where nothing changed; the operator<< below lets gtest print
    // a mismatched trace.
    bool operator==(const Shown& o) const { return visible == o.visible && frame == o.frame; }
};

std::ostream& operator<<(std::ostream& out, const Shown& s)
{
    return out << (s.visible ? "shown@" : "hidden@") << s.frame;
}

class GameRewardPopUpTest : public bvtest::TitleSceneTest {
protected:
    void SetUp() override
    {
        bvtest::TitleSceneTest::SetUp();
        // Three frames of "Badge" at 12 a second; the caption point moves.
        AnimFileBuilder badge;
        badge.AddSequence("Badge")
            .AddFrames(3, 16, 16, kGreen)
            .AddPointSeries("BadgeText", {{100, 50}, {110, 60}, {120, 70}});
        // Written under the names the pop-up loads; the caption file's 31 frames are what a badge
        // id chooses between.
        Write(badge, "RewardPopUp");
        AnimFileBuilder caption;
        caption.AddSequence("Achieved").AddFrames(31, 8, 8, kGreen);
        Write(caption, "RewardPopUpText");
        AnimFileBuilder levelUp;
        levelUp.AddSequence("Achieved").AddFrames(1, 8, 8, kGreen);
        Write(levelUp, "LevelUpText");
        // Registers both jingles, then clears the audio log, so StartedClips reports only what the
        // test triggers.
        Clips({"h_OROM_BadgeSfx_6", "h_OROM_Level_Up_6"});
        device::ClearAudioCalls();
    }

    /// Steps until the pop-up's notices are over (both captions hidden and
    /// the flag clear after at least one shown frame), noting what the
    /// caption showed each time it changed.
    static std::vector<Shown> Trace(PopUp& popUp, bv::TileAnimation* caption, int frames)
    {
        // Starts with the state before any step, so a trace always opens with the caption as it
        // was when opened.
        std::vector<Shown> trace{{caption->IsVisible(), caption->GetCurrentFrame()}};
        for (int i = 0; i < frames; ++i) {
            Step();
            const Shown now{caption->IsVisible(), caption->GetCurrentFrame()};
            if (!(now == trace.back()))
                trace.push_back(now);
            // A hidden caption at frame 0 is the idle state before any notice; hidden at any other
            // frame while Badge is still playing means it was hidden early.
            if (!now.visible && now.frame != 0 && !popUp.Badge()->IsAnimEnded())
                ADD_FAILURE() << "caption hidden while Badge plays, frame " << i;
        }
        return trace;
    }
};

TEST_F(GameRewardPopUpTest, BadgeNoticesInOneFramePlayOneAfterTheOther)
{
    PopUp popUp;
    bv::WindowManager::sm_pInstance->OpenWindow(&popUp, true);
    EXPECT_FALSE(popUp.IsNotificationShowing());
    // Both notices are queued in the same frame; the flag turns on at once, before any step.
    popUp.ShowBadge(5);
    popUp.ShowBadge(30);
    EXPECT_TRUE(popUp.IsNotificationShowing());

    // The second caption appears only after the first "Badge" pass has
    // ended and its caption has been hidden.
    const std::vector<Shown> trace = Trace(popUp, popUp.BadgeCaption(), 60);
    // Read as: idle; first caption shown at frame 0, then set to 5; hidden; second caption shown
    // still at 5, then set to 30; hidden. There are two badge jingles, one per notice.
    EXPECT_EQ(trace, (std::vector<Shown>{{false, 0}, {true, 0}, {true, 5}, {false, 5}, {true, 5}, {true, 30}, {false, 30}}));
    EXPECT_EQ(StartedClips(), (std::vector<std::string>{"h_OROM_BadgeSfx_6", "h_OROM_BadgeSfx_6"}));
    EXPECT_FALSE(popUp.LevelUpCaption()->IsVisible());
    EXPECT_TRUE(popUp.Badge()->IsAnimEnded());
    EXPECT_FALSE(popUp.IsNotificationShowing());
    bv::WindowManager::sm_pInstance->CloseWindow(&popUp);
}

TEST_F(GameRewardPopUpTest, LevelUpQueuedDuringABadgeNoticeFollowsWithItsOwnCaption)
{
    PopUp popUp;
    bv::WindowManager::sm_pInstance->OpenWindow(&popUp, true);
    popUp.ShowBadge(3);
    for (int i = 0; i < 4; ++i)
        Step();
    ASSERT_TRUE(popUp.BadgeCaption()->IsVisible());
    // Queued while the badge caption is up, so it has to wait for that caption to hide.
    popUp.ShowLevelUp();

    bool levelUpSeenWithBadgeCaption = false, badgeCaptionHidden = false, levelUpShown = false;
    for (int i = 0; i < 60; ++i) {
        Step();
        levelUpSeenWithBadgeCaption |= popUp.LevelUpCaption()->IsVisible() && popUp.BadgeCaption()->IsVisible();
        badgeCaptionHidden |= !popUp.BadgeCaption()->IsVisible();
        if (popUp.LevelUpCaption()->IsVisible()) {
            levelUpShown = true;
            EXPECT_TRUE(badgeCaptionHidden);
            // The level-up caption rests on the first frame of "Achieved".
            EXPECT_EQ(popUp.LevelUpCaption()->GetCurrentFrame(), 0);
        }
    }
    EXPECT_TRUE(levelUpShown);
    EXPECT_FALSE(levelUpSeenWithBadgeCaption);
    EXPECT_FALSE(popUp.LevelUpCaption()->IsVisible());
    EXPECT_EQ(StartedClips(), (std::vector<std::string>{"h_OROM_BadgeSfx_6", "h_OROM_Level_Up_6"}));
    bv::WindowManager::sm_pInstance->CloseWindow(&popUp);
}

TEST_F(GameRewardPopUpTest, BadgeIdPicksTheCaptionFrameWrappingPastTheLast)
{
    const struct {
        bv::u8 badge;
        int frame;
    } cases[] = {{0, 0}, {1, 1}, {30, 30}, {31, 0}, {33, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE("badge " + std::to_string(c.badge));
        PopUp popUp;
        bv::WindowManager::sm_pInstance->OpenWindow(&popUp, true);
        popUp.ShowBadge(c.badge);
        // Four steps are enough for the caption to be visible with its frame chosen.
        for (int i = 0; i < 4; ++i)
            Step();
        EXPECT_TRUE(popUp.BadgeCaption()->IsVisible());
        EXPECT_EQ(popUp.BadgeCaption()->GetCurrentFrame(), c.frame);
        bv::WindowManager::sm_pInstance->CloseWindow(&popUp);
    }
}

TEST_F(GameRewardPopUpTest, CaptionsFollowTheBadgeTextPointWhileBadgePlays)
{
    PopUp popUp;
    bv::WindowManager::sm_pInstance->OpenWindow(&popUp, true);
    popUp.ShowBadge(2);
    std::vector<int> xs;
    for (int i = 0; i < 20; ++i) {
        Step();
        // Point of the current Badge frame. Both captions, visible or not, must sit on it with z
        // at 0.
        const bv::Vector3 point =
            popUp.Badge()->GetPoint(bv::HashString("BadgeText"), -1, bv::AnimInfo::kCurrentSequence);
        for (bv::TileAnimation* caption : {popUp.BadgeCaption(), popUp.LevelUpCaption()}) {
            EXPECT_EQ(caption->GetPosition().x, point.x);
            EXPECT_EQ(caption->GetPosition().y, point.y);
            EXPECT_EQ(caption->GetPosition().z, bv::Fixed(0));
        }
        // Keeps each distinct x once, so the three point values show up in the order they played.
        if (xs.empty() || xs.back() != point.x.ToInt())
            xs.push_back(point.x.ToInt());
    }
    EXPECT_EQ(xs, (std::vector<int>{100, 110, 120}));
    bv::WindowManager::sm_pInstance->CloseWindow(&popUp);
}

TEST_F(GameRewardPopUpTest, InputReachesTheWindowsBelowDuringANotice)
{
    Below below;
    PopUp popUp;
    bv::WindowManager::sm_pInstance->OpenWindow(&below, false);
    // The pop-up goes on top of a window opened first.
    bv::WindowManager::sm_pInstance->OpenWindow(&popUp, true);
    popUp.ShowBadge(1);
    Step();
    device::SetButtons(0x10);
    device::StylusDown(100, 50);
    // The window below is offered input on both steps, one without a press and one with a button
    // and the stylus down over the caption point, so the notice takes no input away.
    Step();
    EXPECT_EQ(below.offered, 2);
    device::SetButtons(0);
    device::StylusUp();
    bv::WindowManager::sm_pInstance->CloseWindow(&popUp);
    bv::WindowManager::sm_pInstance->CloseWindow(&below);
}

}  // namespace
