#include "framework/Menu.h"

#include "engine/graphics/TileAnimation.h"
#include "engine/graphics/WindowManager.h"
#include "framework/Button.h"
#include "framework/ScreenTransition.h"
#include "framework/SequencerItem.h"
#include "tests/framework/ButtonFixture.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/GLFixture.h"
#include "tests/support/TestScene.h"
#include "tests/support/TestSceneManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using bv::Fixed;
using bv::Vector2;
using bv::Vector3;
using bvfw::Button;

namespace {

constexpr bv::u32 kUp = 0x1, kDown = 0x2, kRight = 0x4, kLeft = 0x8, kA = 0x10, kB = 0x20, kLeftShoulder = 0x40,
                  kRightShoulder = 0x80, kMenu = 0x100;

/// A menu that records what HandleInput asks of it. It owns its buttons and
/// deletes them before the base menu goes, as every menu of the title does.
class TestMenu : public bvfw::Menu {
public:
    explicit TestMenu(const char* background = "Bg") : Menu(nullptr, background) {}
    ~TestMenu() override { buttons.clear(); }

    /// An enabled or disabled button whose 32 x 32 square has its top-left
    /// corner at (x, y).
    Button* Make(bv::TileAnimData* data, int x, int y, bv::u32 id, bool enabled = true)
    {
        buttons.emplace_back(new Button(data, m_engine, Vector3(Fixed(x), Fixed(y), Fixed(10))));
        Button* b = buttons.back().get();
        b->m_id = id;
        if (enabled)
            b->Enable();
        else
            b->Disable();
        return b;
    }

    void Activate() override
    {
        activated.push_back(GetSelected() != nullptr ? GetSelected()->GetState() : "");
        Menu::Activate();
        // As the title's menus do once a choice is made.
        if (lockOnActivate)
            LockInput();
    }
    void Invalid(Button* button) override { invalid.push_back(button); }
    void Back() override
    {
        ++backs;
        Menu::Back();
    }

    bv::AnimationEngine& Engine() { return m_engine; }
    bvfw::Sequencer& Script() { return m_sequencer; }
    bv::TileAnimation* Background() { return m_pBackground.get(); }

    std::vector<std::unique_ptr<Button>> buttons;
    /// The selection's state at each Activate, before the base sets "Activate".
    std::vector<std::string> activated;
    std::vector<Button*> invalid;
    int backs = 0;
    bool lockOnActivate = false;
};

/// Runs until removed; counts its calls.
class ForeverItem : public bvfw::SequencerItem {
public:
    explicit ForeverItem(int& updates, int& terminations) : m_updates(updates), m_terminations(terminations) {}
    bool Update(bv::u32) override
    {
        ++m_updates;
        return true;
    }
    void Terminate() override
    {
        ++m_terminations;
        SequencerItem::Terminate();
    }

private:
    int& m_updates;
    int& m_terminations;
};

class MenuTest : public bvtest::ButtonTestBase {
protected:
    void SetUp() override
    {
        ButtonTestBase::SetUp();
        menu_.reset(new TestMenu());
        menu_->SetScreen(Screen0());
    }
    void TearDown() override
    {
        menu_.reset();
        ButtonTestBase::TearDown();
    }

    /// Four buttons in a square; missing directions link to the button
    /// itself; the shoulders walk the reading order round.
    void BuildSquare()
    {
        tl_ = menu_->Make(data_.get(), 40, 40, 1);
        tr_ = menu_->Make(data_.get(), 140, 40, 2);
        bl_ = menu_->Make(data_.get(), 40, 140, 3);
        br_ = menu_->Make(data_.get(), 140, 140, 4);
        menu_->AddButton(tl_, tl_, bl_, tl_, tr_, br_, tr_);
        menu_->AddButton(tr_, tr_, br_, tl_, tr_, tl_, bl_);
        menu_->AddButton(bl_, tl_, bl_, bl_, br_, tr_, br_);
        menu_->AddButton(br_, tr_, br_, bl_, br_, bl_, tl_);
    }

    /// Three buttons in a row, each linking right to the next, the last to
    /// itself; every other direction links to the button itself.
    void BuildRow(bool aEnabled, bool bEnabled, bool cEnabled)
    {
        a_ = menu_->Make(data_.get(), 20, 100, 1, aEnabled);
        b_ = menu_->Make(data_.get(), 120, 100, 2, bEnabled);
        c_ = menu_->Make(data_.get(), 220, 100, 3, cEnabled);
        menu_->AddButton(a_, a_, a_, a_, b_, a_, a_);
        menu_->AddButton(b_, b_, b_, a_, c_, b_, b_);
        menu_->AddButton(c_, c_, c_, b_, c_, c_, c_);
    }

    /// The stylus goes down at (x, y): one frame, then the menu's input.
    bool Tap(int x, int y)
    {
        TouchDown(x, y);
        Frame();
        return menu_->HandleInput();
    }
    bool Release()
    {
        TouchUp();
        Frame();
        return menu_->HandleInput();
    }
    /// The buttons go down in one frame (and stay down); the menu's input.
    bool Press(bv::u32 bits)
    {
        device::SetButtons(bits);
        Frame();
        return menu_->HandleInput();
    }

    std::unique_ptr<TestMenu> menu_;

public:
    // Public so that the tables can name them as members.
    Button *tl_ = nullptr, *tr_ = nullptr, *bl_ = nullptr, *br_ = nullptr;
    Button *a_ = nullptr, *b_ = nullptr, *c_ = nullptr;
};

TEST_F(MenuTest, SquareGridNavigation)
{
    BuildSquare();
    struct Row {
        const char* what;
        Button* MenuTest::*from;
        bvfw::eMenuDirection direction;
        Button* MenuTest::*to;
    } rows[] = {
        {"right from top-left", &MenuTest::tl_, bvfw::eMenuRight, &MenuTest::tr_},
        {"right from top-right links to itself", &MenuTest::tr_, bvfw::eMenuRight, &MenuTest::tr_},
        {"down from top-right", &MenuTest::tr_, bvfw::eMenuDown, &MenuTest::br_},
        {"left from bottom-right", &MenuTest::br_, bvfw::eMenuLeft, &MenuTest::bl_},
        {"up from bottom-left", &MenuTest::bl_, bvfw::eMenuUp, &MenuTest::tl_},
        {"up from top-left links to itself", &MenuTest::tl_, bvfw::eMenuUp, &MenuTest::tl_},
        {"right shoulder from bottom-left", &MenuTest::bl_, bvfw::eMenuRightShoulder, &MenuTest::br_},
        {"left shoulder from top-left", &MenuTest::tl_, bvfw::eMenuLeftShoulder, &MenuTest::br_},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        Button* from = this->*r.from;
        Button* to = this->*r.to;
        menu_->Select(from);
        EXPECT_EQ(menu_->Navigate(r.direction), to);
        EXPECT_EQ(menu_->GetSelected(), to);
        EXPECT_STREQ(to->GetState(), "Select");
        if (from != to) {
            EXPECT_STREQ(from->GetState(), "Active");
        }
    }
}

TEST_F(MenuTest, NavigatingOntoItselfReplaysSelect)
{
    BuildSquare();
    menu_->Select(tr_);
    menu_->Update(100);  // one frame of 12 per second: the second frame shows
    ASSERT_EQ(tr_->GetAnimation()->GetCurrentFrame(), 1u);
    menu_->Navigate(bvfw::eMenuRight);
    EXPECT_EQ(menu_->GetSelected(), tr_);
    EXPECT_EQ(tr_->GetAnimation()->GetCurrentFrame(), 0u);
}

TEST_F(MenuTest, NavigationJumpsOverDisabledButtons)
{
    struct Row {
        const char* what;
        bool b, c;
        Button* MenuTest::*to;
    } rows[] = {
        {"B enabled", true, true, &MenuTest::b_},
        {"B disabled, C enabled: two steps", false, true, &MenuTest::c_},
        {"B and C disabled: back to A", false, false, &MenuTest::a_},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        menu_.reset(new TestMenu());
        menu_->SetScreen(Screen0());
        BuildRow(true, r.b, r.c);
        menu_->Select(a_);
        EXPECT_EQ(menu_->Navigate(bvfw::eMenuRight), this->*r.to);
        EXPECT_STREQ((this->*r.to)->GetState(), "Select");
    }
}

TEST_F(MenuTest, NavigationWithEveryButtonDisabledStaysPut)
{
    // A disabled selection on a chain of disabled buttons: the walk gives up
    // after as many steps as there are buttons and reselects the start.
    BuildRow(false, false, false);
    menu_->Select(b_);
    EXPECT_EQ(menu_->Navigate(bvfw::eMenuRight), b_);
    EXPECT_EQ(menu_->Navigate(bvfw::eMenuLeft), b_);
    EXPECT_EQ(menu_->GetSelected(), b_);
    EXPECT_STREQ(b_->GetState(), "Select");
}

TEST_F(MenuTest, NavigationDoesNothingWithoutASelection)
{
    BuildSquare();
    EXPECT_EQ(menu_->Navigate(bvfw::eMenuRight), nullptr);
    EXPECT_EQ(menu_->GetSelectedId(), 0xFFFFFFFFu);
    EXPECT_FALSE(Press(kRight));
    EXPECT_EQ(menu_->GetSelected(), nullptr);
}

TEST_F(MenuTest, ButtonsNavigateOneDirectionPerFrameInPriorityOrder)
{
    BuildSquare();
    struct Row {
        bv::u32 bits;
        Button* MenuTest::*from;
        Button* MenuTest::*to;
    } rows[] = {
        {kUp | kRight, &MenuTest::bl_, &MenuTest::tl_},
        {kDown | kRight, &MenuTest::tl_, &MenuTest::bl_},
        {kRight | kLeft, &MenuTest::tl_, &MenuTest::tr_},
        {kLeft | kRightShoulder, &MenuTest::br_, &MenuTest::bl_},
        {kRightShoulder | kLeftShoulder, &MenuTest::tl_, &MenuTest::tr_},
        {kLeftShoulder | kA, &MenuTest::tl_, &MenuTest::br_},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << "bits 0x" << std::hex << r.bits);
        menu_->Select(this->*r.from);
        EXPECT_TRUE(Press(r.bits));
        EXPECT_EQ(menu_->GetSelected(), this->*r.to);
        EXPECT_TRUE(menu_->activated.empty());
        // Held in the next frame, the bits are no longer triggered.
        EXPECT_TRUE(Press(r.bits));
        EXPECT_EQ(menu_->GetSelected(), this->*r.to);
        Press(0);
    }
}

TEST_F(MenuTest, APressTriggersAndActivatesTheSelection)
{
    BuildSquare();
    menu_->Select(br_);
    EXPECT_TRUE(Press(kA));
    ASSERT_EQ(menu_->activated.size(), 1u);
    EXPECT_EQ(menu_->activated[0], "Trigger");
    EXPECT_STREQ(br_->GetState(), "Activate");
    EXPECT_EQ(menu_->GetSelectedId(), 4u);
}

TEST_F(MenuTest, ATapSelectsTriggersAndActivatesInOneFrame)
{
    BuildSquare();
    menu_->Select(tl_);
    EXPECT_TRUE(Tap(150, 50));
    EXPECT_EQ(menu_->GetSelected(), tr_);
    ASSERT_EQ(menu_->activated.size(), 1u);
    EXPECT_EQ(menu_->activated[0], "Trigger");
    EXPECT_STREQ(tr_->GetState(), "Activate");
    EXPECT_STREQ(tl_->GetState(), "Active");

    // Held without moving: nothing more.
    Frame();
    EXPECT_TRUE(menu_->HandleInput());
    EXPECT_EQ(menu_->activated.size(), 1u);
    EXPECT_STREQ(tr_->GetState(), "Activate");

    // The release shows the selection as active again.
    EXPECT_TRUE(Release());
    EXPECT_EQ(menu_->GetSelected(), tr_);
    EXPECT_STREQ(tr_->GetState(), "Active");
}

TEST_F(MenuTest, ATapThatLocksTheMenuIsTheFramesOnlyAct)
{
    // A child taps a button while pressing A, B, Menu, the D-pad or a
    // shoulder in the same frame. A choice that locked the menu stands: no
    // second activation, no Back, and the selection the scene's end reads is
    // the tapped button. A menu that stays unlocked takes the rest as before.
    struct Row {
        const char* name;
        bv::u32 bits;
        bool locks;
        size_t activations;
        int backs;
        Button* MenuTest::*selected;
    };
    const Row kRows[] = {
        {"A", kA, true, 1, 0, &MenuTest::tl_},
        {"B", kB, true, 1, 0, &MenuTest::tl_},
        {"Menu", kMenu, true, 1, 0, &MenuTest::tl_},
        {"down", kDown, true, 1, 0, &MenuTest::tl_},
        {"right", kRight, true, 1, 0, &MenuTest::tl_},
        {"left shoulder", kLeftShoulder, true, 1, 0, &MenuTest::tl_},
        {"A, unlocked", kA, false, 2, 0, &MenuTest::tl_},
        {"B, unlocked", kB, false, 1, 1, &MenuTest::tl_},
        {"down, unlocked", kDown, false, 1, 0, &MenuTest::bl_},
    };
    for (const Row& row : kRows) {
        SCOPED_TRACE(row.name);
        menu_.reset(new TestMenu());
        menu_->SetScreen(Screen0());
        menu_->lockOnActivate = row.locks;
        BuildSquare();
        menu_->Select(br_);
        device::SetButtons(row.bits);
        EXPECT_TRUE(Tap(50, 50));
        device::SetButtons(0);
        TouchUp();
        Frame();
        EXPECT_EQ(menu_->activated.size(), row.activations);
        EXPECT_EQ(menu_->backs, row.backs);
        EXPECT_EQ(menu_->GetSelected(), this->*row.selected);
        if (row.locks) {
            EXPECT_STREQ(tl_->GetState(), "Activate");
            for (Button* other : {tr_, bl_, br_})
                EXPECT_STREQ(other->GetState(), "Active");
        }
    }
}

TEST_F(MenuTest, ATapIsSeenOnScreenInTheSameFrame)
{
    BuildSquare();
    Tap(150, 50);
    menu_->Update(0);
    bvtest::UsePixelProjection();
    menu_->Draw();
    const bvtest::Rgba activate = bvtest::ReadPixel(150, 50);
    const bvtest::Rgba active = bvtest::ReadPixel(50, 50);
    EXPECT_EQ(activate.r, 255);
    EXPECT_EQ(activate.g, 255);
    EXPECT_EQ(activate.b, 0);
    EXPECT_EQ(active.r, 0);
    EXPECT_EQ(active.g, 255);
    EXPECT_EQ(active.b, 0);
}

TEST_F(MenuTest, ATapWithNothingSelectedStillActivates)
{
    BuildSquare();
    EXPECT_TRUE(Tap(50, 150));
    EXPECT_EQ(menu_->GetSelected(), bl_);
    EXPECT_EQ(menu_->activated.size(), 1u);
    EXPECT_EQ(menu_->GetSelectedId(), 3u);
}

TEST_F(MenuTest, ATapOnADisabledButtonIsInvalidAndSelectsNothing)
{
    BuildSquare();
    menu_->Disable(br_);
    menu_->Select(tl_);
    Tap(150, 150);
    ASSERT_EQ(menu_->invalid.size(), 1u);
    EXPECT_EQ(menu_->invalid[0], br_);
    EXPECT_EQ(menu_->GetSelected(), tl_);
    // The held stylus rests on another button than the selection: the
    // selection shows "Active", as when dragged off.
    EXPECT_STREQ(tl_->GetState(), "Active");
    EXPECT_STREQ(br_->GetState(), "Inactive");
    EXPECT_TRUE(menu_->activated.empty());
}

TEST_F(MenuTest, ATapOutsideEveryButtonChangesNothing)
{
    BuildSquare();
    menu_->Select(tl_);
    EXPECT_TRUE(Tap(100, 100));
    EXPECT_EQ(menu_->GetSelected(), tl_);
    EXPECT_STREQ(tl_->GetState(), "Select");
    EXPECT_TRUE(menu_->activated.empty());
    EXPECT_TRUE(menu_->invalid.empty());
}

TEST_F(MenuTest, DraggingOffTheSelectionShowsItActiveAndKeepsIt)
{
    BuildSquare();
    Tap(50, 50);
    ASSERT_EQ(menu_->GetSelected(), tl_);
    TouchMove(150, 50);  // the held stylus onto the top-right button
    Frame();
    menu_->HandleInput();
    EXPECT_EQ(menu_->GetSelected(), tl_);
    EXPECT_STREQ(tl_->GetState(), "Active");
    EXPECT_STREQ(tr_->GetState(), "Active");
    EXPECT_EQ(menu_->activated.size(), 1u);
}

TEST_F(MenuTest, HiddenAndLockedButtonsAreNotFound)
{
    BuildSquare();
    tr_->SetVisible(false);
    bl_->SetLocked(true);
    EXPECT_EQ(menu_->FindButton(Vector2(Fixed(50), Fixed(50))), tl_);
    EXPECT_EQ(menu_->FindButton(Vector2(Fixed(150), Fixed(50))), nullptr);
    EXPECT_EQ(menu_->FindButton(Vector2(Fixed(50), Fixed(150))), nullptr);
    Tap(150, 50);
    EXPECT_EQ(menu_->GetSelected(), nullptr);
    EXPECT_TRUE(menu_->invalid.empty());
}

TEST_F(MenuTest, FindButtonNeedsAnAnimationWhoseBoundsHoldThePoint)
{
    // No background; the hotspot reaches 20 pixels past the 32 x 32 bounds.
    WriteButton("Wide", -20, -20, 52, 52);
    bv::TileAnimData wide("Wide", false, false);
    menu_.reset(new TestMenu(nullptr));
    Button* b = menu_->Make(&wide, 100, 100, 1);
    menu_->AddButton(b, b, b, b, b, b, b);
    EXPECT_TRUE(b->HitTest(Vector2(Fixed(90), Fixed(90)), true, true));
    EXPECT_EQ(menu_->FindButton(Vector2(Fixed(90), Fixed(90))), nullptr);
    EXPECT_EQ(menu_->FindButton(Vector2(Fixed(110), Fixed(110))), b);
    menu_.reset();
}

TEST_F(MenuTest, BOrMenuCallsBackEvenWithNothingSelected)
{
    BuildSquare();
    struct Row {
        bv::u32 bits;
        bool selected;
    } rows[] = {{kB, false}, {kMenu, false}, {kB, true}, {kMenu | kUp | kA, true}};
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << "bits 0x" << std::hex << r.bits << " selected " << r.selected);
        menu_->UnlockInput();
        menu_->Select(r.selected ? br_ : nullptr);
        menu_->backs = 0;
        EXPECT_TRUE(Press(r.bits));
        EXPECT_EQ(menu_->backs, 1);
        EXPECT_TRUE(menu_->IsInputLocked());
        // Back ends the frame: no navigation, no activation.
        EXPECT_EQ(menu_->GetSelected(), r.selected ? br_ : nullptr);
        EXPECT_TRUE(menu_->activated.empty());
        Press(0);
    }
}

TEST_F(MenuTest, BackEndsTheSceneWithReasonFive)
{
    // Scene 10 of the test table leads to scene 1 for reason 5.
    bv::WindowManager::Create();
    bvfw::ScreenTransition::Create("");
    bv::WindowManager::sm_pInstance->OpenWindow(bvfw::ScreenTransition::sm_pInstance, true);
    bvtest::TestSceneManager::Create();
    bvtest::TestSceneManager* mgr = bvtest::TestSceneManager::Get();
    ASSERT_TRUE(mgr->Start(10));

    BuildSquare();
    EXPECT_TRUE(Press(kB));
    EXPECT_TRUE(menu_->IsInputLocked());
    EXPECT_EQ(mgr->GetPendingSceneData().id, 1u);
    EXPECT_EQ(mgr->GetPendingSceneData().previousScene, 10u);
    EXPECT_EQ(bvtest::SceneLog().back(), "10:Lock");

    bvtest::TestSceneManager::Destroy();
    bv::WindowManager::sm_pInstance->CloseWindow(bvfw::ScreenTransition::sm_pInstance);
    bvfw::ScreenTransition::Destroy();
}

TEST_F(MenuTest, LockedInputIsDeclinedAndChangesNothing)
{
    BuildSquare();
    menu_->Select(tl_);
    menu_->LockInput();
    EXPECT_FALSE(Tap(150, 50));
    EXPECT_FALSE(Press(kB | kRight));
    EXPECT_EQ(menu_->GetSelected(), tl_);
    EXPECT_STREQ(tl_->GetState(), "Select");
    EXPECT_EQ(menu_->backs, 0);
    EXPECT_TRUE(menu_->activated.empty());
}

TEST_F(MenuTest, PausedMenuMovesNothingAndTakesNoInput)
{
    BuildSquare();
    menu_->Select(tl_);
    int updates = 0, terminations = 0;
    menu_->Script().AppendItem(new ForeverItem(updates, terminations));
    menu_->Pause();
    EXPECT_TRUE(menu_->IsPaused());
    EXPECT_TRUE(menu_->IsInputLocked());
    menu_->Update(100);
    EXPECT_EQ(tl_->GetAnimation()->GetCurrentFrame(), 0u);
    EXPECT_EQ(updates, 0);
    EXPECT_FALSE(Press(kRight));

    menu_->Resume();
    EXPECT_FALSE(menu_->IsPaused());
    EXPECT_FALSE(menu_->IsInputLocked());
    menu_->Update(100);
    EXPECT_EQ(tl_->GetAnimation()->GetCurrentFrame(), 1u);
    EXPECT_EQ(updates, 1);
}

TEST_F(MenuTest, ResumeRestoresTheLockTheMenuHadBeforeThePause)
{
    // A menu that locked itself for a script stays locked through a suspend;
    // a second pause while paused does not take the suspend's lock for the
    // menu's own; a resume without a pause changes nothing.
    struct Row {
        const char* name;
        bool lockedBefore;
        int pauses;
        bool lockedAfter;
    };
    const Row kRows[] = {
        {"unlocked", false, 1, false},
        {"self-locked", true, 1, true},
        {"unlocked, paused twice", false, 2, false},
        {"self-locked, paused twice", true, 2, true},
        {"unlocked, no pause", false, 0, false},
        {"self-locked, no pause", true, 0, true},
    };
    for (const Row& row : kRows) {
        SCOPED_TRACE(row.name);
        menu_.reset(new TestMenu());
        if (row.lockedBefore)
            menu_->LockInput();
        for (int i = 0; i < row.pauses; ++i)
            menu_->Pause();
        EXPECT_EQ(menu_->IsInputLocked(), row.lockedBefore || row.pauses > 0);
        menu_->Resume();
        EXPECT_FALSE(menu_->IsPaused());
        EXPECT_EQ(menu_->IsInputLocked(), row.lockedAfter);
    }
}

TEST_F(MenuTest, DestructionTerminatesTheRunningScriptItem)
{
    int updates = 0, terminations = 0;
    menu_->Script().AppendItem(new ForeverItem(updates, terminations));
    menu_->Update(33);
    ASSERT_EQ(updates, 1);
    menu_.reset();
    EXPECT_EQ(terminations, 1);
}

TEST_F(MenuTest, TheBackgroundPlaysIdleAtDepth900)
{
    bv::TileAnimation* bg = menu_->Background();
    ASSERT_NE(bg, nullptr);
    EXPECT_TRUE(menu_->Engine().HasAnimation(bg));
    EXPECT_EQ(bg->GetCurrentSequenceHash(), Hash("Idle"));
    EXPECT_EQ(bg->GetPosition(), Vector3(Fixed(0), Fixed(0), Fixed(900)));
    EXPECT_EQ(menu_->GetTypeInfo()->name, std::string("Menu"));
}

TEST_F(MenuTest, SteadyFramesAllocateNothing)
{
    if (!bvtest::AllocationCounter::Available())
        GTEST_SKIP() << "no allocation hook in this build";
    BuildSquare();
    bvtest::UsePixelProjection();
    // Warm up: the first tap, drag and navigation, a drawn frame.
    Tap(50, 50);
    TouchMove(150, 50);
    Frame();
    menu_->HandleInput();
    Release();
    Press(kRight);
    Press(0);
    menu_->Update(33);
    menu_->Draw();

    int allocations = 0;
    for (int i = 0; i < 4; ++i) {
        TouchDown(50, 50);
        TouchMove(150, 50);
        Frame();
        device::SetButtons(i % 2 == 0 ? kDown : kUp);
        Frame();
        {
            bvtest::AllocationCounter counter;
            menu_->HandleInput();
            menu_->Update(33);
            // Counting inside the GL driver's draws is slow: one frame drawn.
            if (i == 0)
                menu_->Draw();
            allocations += counter.Count();
        }
        TouchUp();
        Frame();
        device::SetButtons(0);
        Frame();
        {
            bvtest::AllocationCounter counter;
            menu_->HandleInput();
            allocations += counter.Count();
        }
    }
    EXPECT_EQ(allocations, 0);
}

TEST_F(MenuTest, ARegisteredButtonKeepsItsFirstRecord)
{
    BuildSquare();
    menu_->AddButton(tl_, tl_, tl_, tl_, tl_, tl_, tl_);
    menu_->Select(tl_);
    EXPECT_EQ(menu_->Navigate(bvfw::eMenuRight), tr_);
}

}  // namespace
