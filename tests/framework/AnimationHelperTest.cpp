/*
 * Covers AnimationHelper and AnimationListener on a real hero. AnimationHelper turns the hero's
 * horizontal speed into a playback rate, restores the rate to one, and keeps a table of frame
 * speeds keyed by sequence hash. AnimationListener hands each callback the hero's tile animation
 * has raised to every registered listener, once per watched type, and clears what it delivered.
 * Both fixtures build on a WorldTest scene whose hero is made from the scene's context pool and
 * initialised before any test runs.
 */
#include "engine/graphics/TileAnimation.h"
#include "framework/AnimationHelper.h"
#include "framework/AnimationListener.h"
#include "tests/framework/WorldFixture.h"
#include "tests/support/PlatformerTestWorld.h"

#include <gtest/gtest.h>

#include <boost/bind/bind.hpp>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

using bv::Fixed;
using bvfw::AnimationHelper;
using bvfw::AnimationListener;

namespace {

// The hero is reset in TearDown before the base tears the scene down, so it never outlives the
// context pool it was built on.
class AnimationHelperTest : public bvtest::WorldTest {
protected:
    void SetUp() override
    {
        bvtest::WorldTest::SetUp();
        MakeScene(true);
        hero.reset(new bvtest::TestPlatformer(*scene->GetContextPool(), heroData.get()));
        hero->Init();
    }
    void TearDown() override
    {
        hero.reset();
        bvtest::WorldTest::TearDown();
    }
    std::unique_ptr<bvtest::TestPlatformer> hero;
};

// Each case gives a velocity, the normal speed and the still rate; the 99 is what comes back only
// when a speed is zero, so no case here should see it. For 3 / 3 with still rate 1, 3 / 3 is
// exactly 1, dividing and multiplying by 1 keep it, and the rate is exactly 1.
TEST_F(AnimationHelperTest, TheRateIsSpeedOverTheNormalSpeedWithinTheStepsRounding)
{
    AnimationHelper helper(*hero);
    const struct {
        double v, first, second;
    } cases[] = {{3, 3, 1},      {3, 3, 0.5},   {-3, 3, 2},      {1.5, 1.5, 0.25},  {2.5, 1.7, 0.3},
                 {100, 0.25, 1}, {0.1, 4, 7.5}, {7.25, 7.25, 3}, {-0.75, 0.5, 1.25}, {12, 5, 0.01}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.v << " / " << c.first << ", still " << c.second);
        const Fixed v(c.v), first(c.first), second(c.second);
        hero->SetVelocity(bv::Vector2(v, Fixed()));
        const Fixed rate = helper.CalculateAnimSpeed(first, second, Fixed(99));
        // Each of the four truncations loses under one unit of 2^-16, scaled
        // by what follows it: see the steps.
        const long double av = std::fabs(static_cast<long double>(v.raw)) / 65536, f = first.raw / 65536.0L,
                          s = second.raw / 65536.0L;
        // The fixed values are read through their raws, so av, f and s are exactly what the helper
        // saw and only the helper's own arithmetic is measured.
        const long double exact = av / f;
        const long double bound = (s * (av + 1) / f + s + 1) / 65536;
        EXPECT_LE(std::fabs(rate.raw / 65536.0L - exact), bound) << "rate " << rate.ToFloat();
        // Truncation only drops bits, so the rate may fall short of the exact quotient but never
        // passes it.
        EXPECT_LE(rate.raw / 65536.0L, exact);
    }
}

TEST_F(AnimationHelperTest, TheStepsFixTheRounding)
{
    // |v| 1, normal speed 3, still rate 3: 1/3 is raw 21845, then 21845 / 3
    // is 7281 and 3 x 7281 is 21843, two units under 1/3 itself.
    AnimationHelper helper(*hero);
    hero->SetVelocity(bv::Vector2(Fixed(1), Fixed()));
    EXPECT_EQ(helper.CalculateAnimSpeed(Fixed(3), Fixed(3), Fixed()).raw, 21843);
}

TEST_F(AnimationHelperTest, StandingStillOrCreepingGivesTheStillRate)
{
    AnimationHelper helper(*hero);
    // Only the horizontal part counts: a purely vertical speed of 5 gives the still rate 0.75 and
    // not 5 / 3.
    hero->SetVelocity(bv::Vector2(Fixed(), Fixed(5)));
    EXPECT_EQ(helper.CalculateAnimSpeed(Fixed(3), Fixed(0.75), Fixed()), Fixed(0.75));
    // A raw unit of speed against a large normal speed rounds to 0.
    hero->SetVelocity(bv::Vector2(Fixed::FromRaw(1), Fixed()));
    // 2^-16 / 300 truncates to raw 0, and a zero rate is replaced by the still rate 2.
    EXPECT_EQ(helper.CalculateAnimSpeed(Fixed(300), Fixed(2), Fixed()), Fixed(2));
}

TEST_F(AnimationHelperTest, ZeroSpeedsGiveTheNormalRate)
{
    AnimationHelper helper(*hero);
    hero->SetVelocity(bv::Vector2(Fixed(4), Fixed()));
    const struct {
        Fixed first, second;
    } cases[] = {{Fixed(), Fixed(2)}, {Fixed(2), Fixed()}, {Fixed(), Fixed()}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.first.ToFloat() << ", " << c.second.ToFloat());
        // A zero normal speed, a zero still rate or both return the third argument, 1, even though
        // the hero moves at 4.
        EXPECT_EQ(helper.CalculateAnimSpeed(c.first, c.second, Fixed(1)), Fixed(1));
    }
}

TEST_F(AnimationHelperTest, RestoringSetsThePlaybackSpeedToOne)
{
    AnimationHelper helper(*hero);
    // Any value other than one, so the restore has something to undo.
    hero->GetTileAnimation()->SetPlaybackSpeed(Fixed(2.5));
    helper.RestoreDefaultAnimSpeed();
    EXPECT_EQ(hero->GetTileAnimation()->GetPlaybackSpeed(), Fixed(1));
}

TEST_F(AnimationHelperTest, FrameSpeedsDefaultToOneAndTheLaterAddWins)
{
    AnimationHelper helper(*hero);
    EXPECT_EQ(helper.GetAnimationFrameSpeed(bv::HashString("Run")), Fixed(1));
    helper.AddAnimationFrameSpeed(bv::HashString("Run"), Fixed(1.5));
    helper.AddAnimationFrameSpeed(bv::HashString("Walk"), Fixed(0.5));
    helper.AddAnimationFrameSpeed(bv::HashString("Run"), Fixed(2));
    EXPECT_EQ(helper.GetAnimationFrameSpeed(bv::HashString("Run")), Fixed(2));
    EXPECT_EQ(helper.GetAnimationFrameSpeed(bv::HashString("Walk")), Fixed(0.5));
    EXPECT_EQ(helper.GetAnimationFrameSpeed(bv::HashString("Idle")), Fixed(1));
    // Hash 0 is just another unregistered key and gets the default 1.
    EXPECT_EQ(helper.GetAnimationFrameSpeed(0), Fixed(1));
}

// The "Hero" animation raises "SoundFX" 11 and "StateMarkers" 22 on the
// first frame of "Idle".
class AnimationListenerTest : public AnimationHelperTest {
protected:
    // Playing "Idle" raises both callbacks on its first frame; the ASSERT stops the test early if
    // the hero data does not raise "SoundFX" 11.
    void SetUp() override
    {
        AnimationHelperTest::SetUp();
        animation = hero->GetTileAnimation();
        animation->Play(bv::HashString("Idle"));
        ASSERT_EQ(animation->GetCallback(kSound), 11u);
    }
    /// A listener recording "name:type:value".
    AnimationListener::Listener Recorder(const std::string& name)
    {
        // The name is captured by value, so each listener keeps its own label after Recorder
        // returns; the check ties every call to the watched animation.
        return [this, name](bv::TileAnimation* a, bv::u32 type, bv::u32 value) {
            EXPECT_EQ(a, animation);
            heard.push_back(name + ":" + (type == kSound ? "sound" : type == kMarker ? "marker" : "?") + ":" +
                            std::to_string(value));
        };
    }

    static constexpr bv::u32 kSound = bv::HashString("SoundFX");
    static constexpr bv::u32 kMarker = bv::HashString("StateMarkers");
    bv::TileAnimation* animation = nullptr;
    std::vector<std::string> heard;
};

TEST_F(AnimationListenerTest, EveryListenerHearsEachRaisedTypeInOrder)
{
    AnimationListener listener(animation);
    listener.AddListener(Recorder("a"));
    listener.AddListener(AnimationListener::Listener());  // empty: skipped
    listener.AddListener(Recorder("b"));
    listener.AddCallbackType(kMarker);
    listener.AddCallbackType(bv::HashString("Nothing"));
    listener.AddCallbackType(kSound);
    listener.Update();
    // Delivery goes type by type in registration order and, within a type, listener by listener;
    // "Nothing" was never raised and reaches no one.
    const std::vector<std::string> expected = {"a:marker:22", "b:marker:22", "a:sound:11", "b:sound:11"};
    EXPECT_EQ(heard, expected);
    // A delivered callback is cleared to 0, so the next Update does not deliver it again.
    EXPECT_EQ(animation->GetCallback(kSound), 0u);
    EXPECT_EQ(animation->GetCallback(kMarker), 0u);
}

TEST_F(AnimationListenerTest, ATypeRegisteredTwiceIsDeliveredOncePerFrame)
{
    AnimationListener listener(animation);
    listener.AddListener(Recorder("a"));
    listener.AddCallbackType(kSound);
    listener.AddCallbackType(kSound);
    // The first registration of the type delivers 11 and clears it, so the duplicate finds 0 and
    // stays silent.
    listener.Update();
    EXPECT_EQ(heard, std::vector<std::string>{"a:sound:11"});
    listener.Update();
    EXPECT_EQ(heard.size(), 1u);
    // Raised again (the sequence restarts): heard again, once.
    animation->Play(bv::HashString("Idle"));
    // Playing "Idle" again raises the sound once more.
    listener.Update();
    EXPECT_EQ(heard.size(), 2u);
}

TEST_F(AnimationListenerTest, WithNoListenersARaisedCallbackIsStillCleared)
{
    AnimationListener listener(animation);
    listener.AddCallbackType(kSound);
    listener.Update();
    EXPECT_EQ(animation->GetCallback(kSound), 0u);
    // Clearing touches only watched types, even with nobody listening.
    EXPECT_EQ(animation->GetCallback(kMarker), 22u) << "an unwatched type is left alone";
}

TEST_F(AnimationListenerTest, RemovingATypeTakesItsFirstOccurrenceOnly)
{
    AnimationListener listener(animation);
    listener.AddCallbackType(kSound);
    listener.AddCallbackType(kMarker);
    listener.AddCallbackType(kSound);
    // Removing a type that is not in the list changes nothing.
    listener.RemoveCallbackType(bv::HashString("Nothing"));
    EXPECT_EQ(listener.GetCallbackTypes(), (std::vector<bv::u32>{kSound, kMarker, kSound}));
    listener.RemoveCallbackType(kSound);
    EXPECT_EQ(listener.GetCallbackTypes(), (std::vector<bv::u32>{kMarker, kSound}));
    listener.AddListener(Recorder("a"));
    listener.RemoveAllListeners();
    EXPECT_EQ(listener.GetListenerCount(), 0u);
    // The types are still watched, but no listener is left to hear them.
    listener.Update();
    EXPECT_TRUE(heard.empty());
}

TEST_F(AnimationListenerTest, ListenersMayChangeTheListsWhileBeingCalled)
{
    AnimationListener listener(animation);
    // The first listener empties the list (itself included, safely: each is
    // called through its own copy) and registers a newcomer in its place;
    // the rest of that round is over. The newcomer hears the marker and then
    // stops watching the sound.
    listener.AddListener([&](bv::TileAnimation*, bv::u32, bv::u32 value) {
        heard.push_back("first:" + std::to_string(value));
        listener.RemoveAllListeners();
        listener.AddListener([&](bv::TileAnimation*, bv::u32 type, bv::u32 v) {
            heard.push_back("late:" + std::to_string(v));
            if (type == kMarker)
                listener.RemoveCallbackType(kSound);
        });
    });
    listener.AddListener(Recorder("dropped"));
    listener.AddCallbackType(kSound);
    listener.AddCallbackType(kMarker);
    listener.Update();
    // The sound is registered first, so "first" hears 11 and ends that round before "dropped" is
    // called. The newcomer hears the marker 22 and removes the sound, which leaves only the
    // marker.
    EXPECT_EQ(heard, (std::vector<std::string>{"first:11", "late:22"}));
    EXPECT_EQ(listener.GetCallbackTypes(), std::vector<bv::u32>{kMarker});
}

/// A plain free function bound through Boost, as a framework user might.
void Count(int* count, bv::TileAnimation*, bv::u32, bv::u32 value)
{
    *count += int(value);
}

TEST_F(AnimationListenerTest, BoundFunctionsAreListenersToo)
{
    int total = 0;
    AnimationListener listener(animation);
    using namespace boost::placeholders;
    // The bind fixes the counter pointer, and the three placeholders pass on the animation, type
    // and value; 11 + 22 gives 33.
    listener.AddListener(boost::bind(&Count, &total, _1, _2, _3));
    listener.AddCallbackType(kSound);
    listener.AddCallbackType(kMarker);
    listener.Update();
    EXPECT_EQ(total, 33);
}

}  // namespace
