/*
 * Tests of the framework button over the fixture's "Btn" animation, which has one coloured
 * sequence per state. Each test builds a button on its own AnimationEngine and checks that
 * construction registers the animation and destruction removes it. It also covers how Enable,
 * Disable, SetState and Prompt pick sequences and state names, and how HitTest measures points
 * against the hotspot and respects the visible and locked flags.
 */
#include "framework/Button.h"

#include "engine/graphics/AnimationEngine.h"
#include "engine/graphics/TileAnimation.h"
#include "tests/framework/ButtonFixture.h"

#include <gtest/gtest.h>

using bv::Fixed;
using bv::Vector2;
using bv::Vector3;

namespace {

class ButtonTest : public bvtest::ButtonTestBase {
protected:
    // The engine belongs to the fixture, so it outlives every button a test builds on it.
    bv::AnimationEngine engine_;
};

TEST_F(ButtonTest, ConstructionAddsTheAnimationAndDestructionTakesItOut)
{
    {
        bvfw::Button button(data_.get(), engine_, Vector3(Fixed(10), Fixed(20), Fixed(5)));
        EXPECT_TRUE(engine_.HasAnimation(button.GetAnimation()));
        EXPECT_EQ(button.GetPosition(), Vector3(Fixed(10), Fixed(20), Fixed(5)));
        // A new button has an empty state name, is disabled and has id 0 until Enable or SetState
        // is called.
        EXPECT_STREQ(button.GetState(), "");
        EXPECT_FALSE(button.IsEnabled());
        EXPECT_EQ(button.m_id, 0u);
    }
    EXPECT_EQ(engine_.GetAnimationCount(), 0u);
}

TEST_F(ButtonTest, EnableAndDisableSetTheirStates)
{
    bvfw::Button button(data_.get(), engine_, Vector3());
    button.Enable();
    EXPECT_TRUE(button.IsEnabled());
    EXPECT_TRUE(button.IsActive());
    EXPECT_EQ(button.GetAnimation()->GetCurrentSequenceHash(), Hash("Active"));
    button.Disable();
    EXPECT_FALSE(button.IsEnabled());
    EXPECT_FALSE(button.IsActive());
    EXPECT_STREQ(button.GetState(), "Inactive");
    EXPECT_EQ(button.GetAnimation()->GetCurrentSequenceHash(), Hash("Inactive"));
    // SetState takes any sequence name; "Trigger" is what IsTriggered reports.
    button.SetState("Trigger");
    EXPECT_TRUE(button.IsTriggered());
}

TEST_F(ButtonTest, PromptTwiceShowsThePromptThenTheStateAgain)
{
    bvfw::Button button(data_.get(), engine_, Vector3());
    button.Enable();
    button.Prompt();
    EXPECT_EQ(button.GetAnimation()->GetCurrentSequenceHash(), Hash("Prompt"));
    EXPECT_STREQ(button.GetState(), "Active");
    // A second Prompt goes back to the current state's sequence; the state name never changes
    // while the prompt shows.
    button.Prompt();
    EXPECT_EQ(button.GetAnimation()->GetCurrentSequenceHash(), Hash("Active"));
    EXPECT_STREQ(button.GetState(), "Active");
}

TEST_F(ButtonTest, HitTestCountsTheHotspotBordersAndRespectsHiddenAndLocked)
{
    // Hotspot (0, 0, 32, 32) of animation space; the origin lands on (100, 50).
    bvfw::Button button(data_.get(), engine_, Vector3(Fixed(100), Fixed(50), Fixed(0)));
    button.Enable();
    // The smallest positive Fixed, so each miss row lies exactly one raw unit outside an edge.
    const Fixed e = Fixed::FromRaw(1);
    struct Row {
        Vector2 p;
        bool hit;
    } rows[] = {
        {Vector2(Fixed(100), Fixed(50)), true},      {Vector2(Fixed(132), Fixed(82)), true},
        {Vector2(Fixed(116), Fixed(66)), true},      {Vector2(Fixed(100) - e, Fixed(60)), false},
        {Vector2(Fixed(132) + e, Fixed(60)), false}, {Vector2(Fixed(110), Fixed(50) - e), false},
        {Vector2(Fixed(110), Fixed(82) + e), false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.p.x.ToFloat() << ", " << r.p.y.ToFloat());
        EXPECT_EQ(button.HitTest(r.p, true, true), r.hit);
    }

    const Vector2 inside(Fixed(110), Fixed(60));
    button.SetVisible(false);
    // The second argument makes a hidden button miss; the third makes a locked button miss. Each
    // check ignores the flag it was not asked about.
    EXPECT_FALSE(button.HitTest(inside, true, false));
    EXPECT_TRUE(button.HitTest(inside, false, false));
    button.SetVisible(true);
    button.SetLocked(true);
    EXPECT_TRUE(button.IsLocked());
    EXPECT_FALSE(button.HitTest(inside, false, true));
    EXPECT_TRUE(button.HitTest(inside, true, false));
}

TEST_F(ButtonTest, AFrameWithoutAHotspotIsHitOnlyAtTheOrigin)
{
    bvtest::AnimFileBuilder b;
    b.AddSequence("Active").AddFrames(1, 32, 32, {0, 255, 0, 255}).AddRect("_bounds", 0, 0, 32, 32);
    Write(b, "NoHotspot");
    bv::TileAnimData data("NoHotspot", false, false);
    bvfw::Button button(&data, engine_, Vector3(Fixed(40), Fixed(40), Fixed(0)));
    button.Enable();
    // Without a hotspot rect, only world point (0, 0) hits: the button's own position (40, 40)
    // misses, and so does a point one raw unit off.
    EXPECT_TRUE(button.HitTest(Vector2(), true, true));
    EXPECT_FALSE(button.HitTest(Vector2(Fixed(40), Fixed(40)), true, true));
    EXPECT_FALSE(button.HitTest(Vector2(Fixed::FromRaw(1), Fixed(0)), true, true));
}

}  // namespace
