// The cut-scene: its default script, the skip test (only new presses and new
// touches, only while skippable), completion reported once, what it shows.

#include "framework/NisScene.h"

#include "device/DeviceControl.h"
#include "engine/foundation/HashString.h"
#include "engine/graphics/ScreenManager.h"
#include "engine/graphics/TileAnimData.h"
#include "engine/graphics/TileAnimation.h"
#include "engine/graphics/WindowManager.h"
#include "tests/framework/SceneFrameFixture.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

namespace {

using bv::HashString;
using bvfw::ExitReason;
using bvtest::AnimFileBuilder;

constexpr bv::u32 kUp = 0x1, kRight = 0x4;
constexpr bv::u32 kA = 0x10, kB = 0x20, kL = 0x40, kR = 0x80;
constexpr bv::u32 kMenu = 0x100, kHint = 0x200, kPause = 0x400;

const AnimFileBuilder::Colour kBlue = {0, 0, 255, 255};
const AnimFileBuilder::Colour kRed = {255, 0, 0, 255};

class Cut : public bvfw::NisScene {
public:
    Cut(const char* main, const char* second = nullptr) : bvfw::NisScene(main, second) {}

    size_t Queued() { return size_t(std::distance(m_sequencer.begin(), m_sequencer.end())); }
    bv::AnimationEngine& Engine() { return m_engine; }
    bv::TileAnimation* Main() { return m_pAnimation; }
    bv::TileAnimation* Second() { return m_pSecondAnimation; }
};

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

class NisSceneTest : public bvtest::SceneFrameTest {
protected:
    void SetUp() override
    {
        bvtest::SceneFrameTest::SetUp();
        // "Film": a blue "Black" frame and a red three-frame page at 12
        // frames a second; "Plain" has only the page; "Actor" an idle.
        Write(FilmOf(32, 32), "Film");
        AnimFileBuilder plain;
        plain.AddSequence("Page1").AddFrames(3, 16, 16, kRed);
        Write(plain, "Plain");
        AnimFileBuilder actor;
        actor.AddSequence("Walk").AddFrames(2, 16, 16, kRed);
        actor.AddSequence("Idle").AddFrames(2, 16, 16, kBlue);
        Write(actor, "Actor");
        bv::WindowManager::sm_pInstance->OpenWindow(&below_, false);
    }
    void TearDown() override
    {
        bv::WindowManager::sm_pInstance->CloseWindow(&below_);
        bvtest::SceneFrameTest::TearDown();
    }

    static AnimFileBuilder FilmOf(int width, int height)
    {
        AnimFileBuilder film;
        // Few large tiles: the full-screen frames stay quick to build.
        film.tileWidth = 64;
        film.tileHeight = 48;
        film.AddSequence("Black").AddFrames(1, width, height, kBlue);
        film.AddSequence("Page1").AddFrames(3, width, height, kRed);
        return film;
    }

    /// Opens the view and enters the scene, as the scene manager does.
    static void Start(Cut& cut)
    {
        bv::WindowManager::sm_pInstance->OpenWindow(cut.GetView(0), false);
        cut.Enter();
    }
    static void Stop(Cut& cut) { bv::WindowManager::sm_pInstance->CloseWindow(cut.GetView(0)); }

    Below below_;
};

TEST_F(NisSceneTest, DefaultScriptPlaysThePageWaitsTwoSecondsAndCompletes)
{
    Cut cut("Film");
    Start(cut);
    cut.Play();
    EXPECT_EQ(cut.Queued(), 3u);
    bv::u32 now = 0, ended = 0, done = 0;
    for (int i = 0; i < 200 && done == 0; ++i) {
        Frame(50);
        cut.Update(50);
        now += 50;
        if (ended == 0 && cut.Main()->IsAnimEnded()) {
            ended = now;
            EXPECT_EQ(cut.Main()->GetCurrentSequenceHash(), HashString("Page1"));
        }
        if (!Reasons().empty())
            done = now;
    }
    ASSERT_NE(ended, 0u);
    ASSERT_NE(done, 0u);
    // The wait starts in the frame after the page's item saw the end, and
    // the completion takes a frame of its own.
    EXPECT_GE(done - ended, 2000u);
    EXPECT_LE(done - ended, 2000u + 3 * 50);
    EXPECT_TRUE(cut.IsComplete());
    EXPECT_EQ(Reasons(), (std::vector<ExitReason::eExitReason>{ExitReason::eDone}));
    Stop(cut);
}

// A skip while the script's own completion is pending: exit reason 2 once.
TEST_F(NisSceneTest, SkipCompletesOnceAndTheScriptDoesNotReportAgain)
{
    Cut cut("Film");
    Start(cut);
    cut.Play();
    Frame();
    cut.Update(33);
    device::SetButtons(kA);
    Frame();
    EXPECT_TRUE(cut.IsComplete());
    EXPECT_EQ(Reasons().size(), 1u);
    device::SetButtons(0);
    Frame();
    device::SetButtons(kB);  // a second skip
    Frame();
    for (int i = 0; i < 100; ++i)
        cut.Update(50);  // the script reaches its own Complete
    EXPECT_EQ(cut.Queued(), 0u);
    EXPECT_EQ(Reasons(), (std::vector<ExitReason::eExitReason>{ExitReason::eDone}));
    EXPECT_EQ(below_.offered, 0);
    Stop(cut);
}

TEST_F(NisSceneTest, WhichNewPressesSkip)
{
    struct Case {
        const char* what;
        bv::u32 buttons;
        bool touch;
        bool skips;
    } cases[] = {
        {"A", kA, false, true},
        {"B", kB, false, true},
        {"left shoulder", kL, false, true},
        {"right shoulder", kR, false, true},
        {"a touch", 0, true, true},
        {"Menu, Hint, Pause", kMenu | kHint | kPause, false, false},
        {"D-pad", kUp | kRight, false, false},
    };
    for (const Case& c : cases) {
        for (bool skippable : {true, false}) {
            SCOPED_TRACE(std::string(c.what) + (skippable ? ", skippable" : ", not skippable"));
            Reasons().clear();
            below_.offered = 0;
            Cut cut("Film");
            cut.SetSkippable(skippable);
            EXPECT_EQ(cut.IsSkippable(), skippable);
            Start(cut);
            device::SetButtons(c.buttons);
            if (c.touch)
                device::StylusDown(100, 100);
            Frame();
            EXPECT_EQ(cut.IsComplete(), skippable && c.skips);
            EXPECT_EQ(Reasons().size(), skippable && c.skips ? 1u : 0u);
            // The cut-scene takes the input whatever happens.
            EXPECT_EQ(below_.offered, 0);
            Stop(cut);
            device::SetButtons(0);
            device::StylusUp();
            Frame();
            Frame();
        }
    }
}

// A button or touch that went down before the cut-scene became skippable
// does not skip while it stays down.
TEST_F(NisSceneTest, HeldButtonsAndTouchesDoNotSkip)
{
    Cut cut("Film");
    Start(cut);
    cut.SetSkippable(false);
    device::SetButtons(kA);
    device::StylusDown(50, 50);
    Frame();
    cut.SetSkippable(true);
    Frame();
    Frame();
    EXPECT_FALSE(cut.IsComplete());
    // Lifting skips nothing either; a new touch does.
    device::StylusUp();
    Frame();
    EXPECT_FALSE(cut.IsComplete());
    device::StylusDown(60, 60);
    Frame();
    EXPECT_TRUE(cut.IsComplete());
    Stop(cut);
}

TEST_F(NisSceneTest, SkipCalledDirectlyIgnoresTheSkippableFlag)
{
    Cut cut("Film");
    cut.SetSkippable(false);
    cut.Skip();
    EXPECT_TRUE(cut.IsComplete());
    cut.Complete();
    EXPECT_EQ(Reasons(), (std::vector<ExitReason::eExitReason>{ExitReason::eDone}));
}

TEST_F(NisSceneTest, PlayReplacesWhatIsQueued)
{
    Cut cut("Film");
    cut.SeqWait(10000);
    cut.SeqWait(10000);
    cut.SeqComplete();
    cut.SeqWait(5);
    EXPECT_EQ(cut.Queued(), 4u);
    cut.Play();
    EXPECT_EQ(cut.Queued(), 3u);
}

TEST_F(NisSceneTest, WhatIsHeldAndWhatIsInTheEngine)
{
    Cut film("Film", "Actor");
    EXPECT_EQ(film.Main()->GetCurrentSequenceHash(), HashString("Black"));
    EXPECT_EQ(film.Main()->GetCurrentFrame(), 0u);
    EXPECT_EQ(film.Main()->GetPosition(), bv::Vector3(bv::Fixed(0), bv::Fixed(0), bv::Fixed(2)));
    ASSERT_NE(film.Second(), nullptr);
    EXPECT_EQ(film.Second()->GetCurrentSequenceHash(), HashString("Idle"));
    EXPECT_EQ(film.Second()->GetPosition(), bv::Vector3(bv::Fixed(0), bv::Fixed(0), bv::Fixed(1)));
    EXPECT_FALSE(film.Engine().m_bDepthTest);
    EXPECT_FALSE(film.Engine().m_bAlphaTest);
    EXPECT_EQ(film.Engine().GetAnimationCount(), 0u);
    film.Enter();
    // Only the main animation is drawn.
    EXPECT_EQ(film.Engine().GetAnimationCount(), 1u);
    EXPECT_TRUE(film.Engine().HasAnimation(film.Main()));

    // Without "Black" the animation stays as constructed.
    Cut plain("Plain");
    EXPECT_EQ(plain.Second(), nullptr);
    bv::TileAnimData data("Plain", false, false);
    bv::TileAnimation fresh(&data);
    EXPECT_EQ(plain.Main()->GetCurrentSequenceHash(), fresh.GetCurrentSequenceHash());
}

TEST_F(NisSceneTest, ViewsTypeAndPause)
{
    Cut cut("Film");
    EXPECT_EQ(cut.GetNumViews(), 1u);
    EXPECT_EQ(cut.GetView(5), cut.GetView(0));
    EXPECT_EQ(cut.GetView(0)->GetScreen(), bv::ScreenManager::GetMainScreen());
    EXPECT_EQ(cut.GetView(0)->GetSize(), bv::Vector2(bv::Fixed(320), bv::Fixed(240)));
    EXPECT_STREQ(cut.GetTypeInfo()->name, "NisScene");
    EXPECT_EQ(cut.GetTypeInfo()->hash, HashString("NisScene"));
    EXPECT_EQ(cut.GetTypeInfo()->parent, &bv::Scene::typeInfo);
    EXPECT_EQ(cut.GetContextPool(), nullptr);

    // The paused flag does not stop the script.
    cut.Pause();
    EXPECT_TRUE(cut.IsPaused());
    cut.SeqComplete();
    cut.Update(33);
    EXPECT_TRUE(cut.IsComplete());
}

// The first frame of "Black" fills the screen until Play starts the page.
TEST_F(NisSceneTest, DrawsTheHeldFrameThenThePage)
{
    Write(FilmOf(320, 240), "Screen");
    Cut cut("Screen");
    Start(cut);
    bv::WindowManager& windows = *bv::WindowManager::sm_pInstance;
    windows.Clear();
    windows.Draw();
    for (const auto& at : {std::make_pair(0, 0), std::make_pair(160, 120), std::make_pair(319, 239)}) {
        const bvtest::Rgba p = bvtest::ReadPixel(at.first, at.second);
        EXPECT_EQ(int(p.r), 0);
        EXPECT_EQ(int(p.b), 255);
    }
    cut.Play();
    cut.Update(33);
    windows.Clear();
    windows.Draw();
    const bvtest::Rgba p = bvtest::ReadPixel(160, 120);
    EXPECT_EQ(int(p.r), 255);
    EXPECT_EQ(int(p.b), 0);
    Stop(cut);
}

}  // namespace
