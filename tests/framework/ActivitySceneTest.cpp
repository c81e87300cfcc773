// The activity scene's input dispatch (order, pressed against held, the
// stylus frames, locks, the developer shortcuts), its view, its update and
// draw order, read back from the screen.

#include "framework/ActivityScene.h"

#include "device/DeviceControl.h"
#include "engine/foundation/HashString.h"
#include "engine/graphics/TileAnimData.h"
#include "engine/graphics/TileAnimation.h"
#include "engine/graphics/ScreenManager.h"
#include "engine/graphics/WindowManager.h"
#include "engine/input/Controller.h"
#include "engine/input/Input.h"
#include "tests/framework/SceneFrameFixture.h"
#include "tests/support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

using bv::Fixed;
using bv::Vector2;
using bvfw::ExitReason;

constexpr bv::u32 kUp = 0x1, kDown = 0x2, kRight = 0x4, kLeft = 0x8;
constexpr bv::u32 kA = 0x10, kB = 0x20, kL = 0x40, kR = 0x80;
constexpr bv::u32 kMenu = 0x100, kHint = 0x200, kPause = 0x400;

std::string Pos(const Vector2& p)
{
    std::ostringstream s;
    s << p.x.ToFloat() << "," << p.y.ToFloat();
    return s.str();
}

std::string Dirs(bool l, bool r, bool u, bool d)
{
    return std::string(l ? "L" : "-") + (r ? "R" : "-") + (u ? "U" : "-") + (d ? "D" : "-");
}

// Notes each handler call as a short word, in order.
class Probe : public bvfw::ActivityScene {
public:
    Probe() : bvfw::ActivityScene(true) {}

    std::vector<std::string> calls;
    /// Run inside PressedA, to change the controller mid-dispatch.
    void (*onA)() = nullptr;

    void PressedA() override { calls.push_back("A"); if (onA) onA(); }
    void PressedB() override { calls.push_back("B"); }
    void PressedLeftShoulder() override { calls.push_back("LS"); }
    void PressedRightShoulder() override { calls.push_back("RS"); }
    void PressedHint() override { calls.push_back("Hint"); }
    void PressedPause() override { calls.push_back("Pause"); }
    void PressedMenu() override { calls.push_back("Menu"); }
    void PressedDpad(bool l, bool r, bool u, bool d) override { calls.push_back("Pad " + Dirs(l, r, u, d)); }
    void HeldDpad(bool l, bool r, bool u, bool d) override { calls.push_back("Hold " + Dirs(l, r, u, d)); }
    void StylusDown(Vector2 p) override { calls.push_back("Down " + Pos(p)); }
    void StylusHeld(Vector2 p) override { calls.push_back("Held " + Pos(p)); }
    void StylusUp(Vector2 p) override { calls.push_back("Up " + Pos(p)); }
    void PrePhysics() override { calls.push_back("Pre"); }
    void PostPhysics() override { calls.push_back("Post"); }

    std::vector<std::string> Take()
    {
        std::vector<std::string> out;
        out.swap(calls);
        return out;
    }
    bool FirstVisit() const { return m_bFirstVisit; }
    bv::AnimationEngine& World() { return m_worldAnimationEngine; }
    bv::AnimationEngine& Overlay() { return m_overlayAnimationEngine; }
    bv::AnimDataMap& Data() { return m_animDataMap; }
    bvfw::ActivityView& View() { return m_view; }
};

// A window under the scene that takes whatever reaches it.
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

class ActivitySceneTest : public bvtest::SceneFrameTest {
protected:
    void SetUp() override
    {
        bvtest::SceneFrameTest::SetUp();
        // Built on the screen the fixture made.
        scene_.reset(new Probe());
        bv::WindowManager::sm_pInstance->OpenWindow(&below_, false);
        bv::WindowManager::sm_pInstance->OpenWindow(scene_->GetView(0), false);
    }
    void TearDown() override
    {
        bv::WindowManager::sm_pInstance->CloseWindow(scene_->GetView(0));
        bv::WindowManager::sm_pInstance->CloseWindow(&below_);
        scene_.reset();
        bvtest::SceneFrameTest::TearDown();
    }

    /// Releases every button and the stylus and lets two frames pass.
    void Quiet()
    {
        device::SetButtons(0);
        device::StylusUp();
        Frame();
        Frame();
        scene_->Take();
    }

    Below below_;
    std::unique_ptr<Probe> scene_;
};

TEST_F(ActivitySceneTest, ButtonsReachTheirHandlersInDispatchOrder)
{
    struct Case {
        const char* what;
        bv::u32 buttons;
        std::vector<std::string> calls;
    } cases[] = {
        {"A with Hint", kA | kHint, {"A", "Hint"}},
        {"Pause with Menu", kPause | kMenu, {"Menu", "Pause"}},
        {"all seven", kR | kL | kPause | kMenu | kHint | kB | kA, {"A", "B", "Hint", "Menu", "Pause", "LS", "RS"}},
        {"B alone", kB, {"B"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        device::SetButtons(c.buttons);
        Frame();
        EXPECT_EQ(scene_->Take(), c.calls);
        // Held, they are not pressed again.
        Frame();
        EXPECT_TRUE(scene_->Take().empty());
        Quiet();
    }
    EXPECT_EQ(below_.offered, 0);
}

// Each button is tested against the controller as it stands after the
// handlers before it.
TEST_F(ActivitySceneTest, AHandlerThatChangesTheControllerHidesLaterButtons)
{
    scene_->onA = [] { bv::Input::s_pInput->GetController(0)->triggered &= ~kHint; };
    device::SetButtons(kA | kHint | kB);
    Frame();
    EXPECT_EQ(scene_->Take(), (std::vector<std::string>{"A", "B"}));
}

TEST_F(ActivitySceneTest, DpadPressedThenHeld)
{
    device::SetButtons(kLeft | kUp);
    Frame();
    EXPECT_EQ(scene_->Take(), (std::vector<std::string>{"Pad L-U-"}));
    Frame();
    EXPECT_EQ(scene_->Take(), (std::vector<std::string>{"Hold L-U-"}));
    // Right joins: pressed alone, all three held.
    device::PressButtons(kRight);
    Frame();
    EXPECT_EQ(scene_->Take(), (std::vector<std::string>{"Pad -R--", "Hold L-U-"}));
    Frame();
    EXPECT_EQ(scene_->Take(), (std::vector<std::string>{"Hold LRU-"}));
}

TEST_F(ActivitySceneTest, StylusFrames)
{
    device::StylusDown(40, 30);
    Frame();
    EXPECT_EQ(scene_->Take(), (std::vector<std::string>{"Down 40,30", "Held 40,30"}));
    device::StylusMove(50, 35);
    Frame();
    EXPECT_EQ(scene_->Take(), (std::vector<std::string>{"Held 50,35"}));
    Frame();
    EXPECT_EQ(scene_->Take(), (std::vector<std::string>{"Held 50,35"}));
    device::StylusUp();
    Frame();
    EXPECT_EQ(scene_->Take(), (std::vector<std::string>{"Up 50,35"}));
    Frame();
    EXPECT_TRUE(scene_->Take().empty());

    // A tap: touch and lift in consecutive frames.
    device::StylusDown(7, 200);
    Frame();
    device::StylusUp();
    Frame();
    EXPECT_EQ(scene_->Take(), (std::vector<std::string>{"Down 7,200", "Held 7,200", "Up 7,200"}));
}

TEST_F(ActivitySceneTest, PausedOrLockedSceneLetsTheInputThrough)
{
    struct Case {
        const char* what;
        void (*set)(Probe&);
        void (*clear)(Probe&);
    } cases[] = {
        {"paused", [](Probe& s) { s.Pause(); }, [](Probe& s) { s.Resume(); }},
        {"input locked", [](Probe& s) { s.LockInput(); }, [](Probe& s) { s.UnlockInput(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        below_.offered = 0;
        c.set(*scene_);
        device::SetButtons(kA | kLeft);
        device::StylusDown(10, 10);
        Frame();
        EXPECT_TRUE(scene_->Take().empty());
        EXPECT_EQ(below_.offered, 1);
        EXPECT_FALSE(scene_->View().HandleInput());
        c.clear(*scene_);
        Quiet();
        below_.offered = 0;
    }
}

TEST_F(ActivitySceneTest, LocksOfTheDpadAndTheStylus)
{
    scene_->LockInput();
    EXPECT_TRUE(scene_->IsInputLocked());
    EXPECT_TRUE(scene_->DPadLocked());
    EXPECT_TRUE(scene_->StylusLocked());
    scene_->UnlockInput();
    EXPECT_FALSE(scene_->IsInputLocked());
    EXPECT_FALSE(scene_->DPadLocked());
    EXPECT_FALSE(scene_->StylusLocked());

    // The stylus alone: buttons and D-pad go on, the input is still taken.
    scene_->LockStylus(true);
    EXPECT_FALSE(scene_->IsInputLocked());
    device::SetButtons(kA | kDown);
    device::StylusDown(10, 10);
    Frame();
    EXPECT_EQ(scene_->Take(), (std::vector<std::string>{"A", "Pad ---D"}));
    EXPECT_EQ(below_.offered, 0);
    scene_->LockStylus(false);
    Quiet();

    // The D-pad alone: buttons and stylus go on.
    scene_->LockDPad(true);
    device::SetButtons(kB | kRight);
    device::StylusDown(20, 20);
    Frame();
    Frame();
    EXPECT_EQ(scene_->Take(), (std::vector<std::string>{"B", "Down 20,20", "Held 20,20", "Held 20,20"}));
}

// Developer cheats: a touch held past three seconds and released in a top
// corner strip, or a shoulder held with its direction pressed.
TEST_F(ActivitySceneTest, DeveloperShortcutsByTouch)
{
    struct Case {
        const char* what;
        bool cheats;
        bv::u32 heldMs;
        int x, y;
        std::vector<ExitReason::eExitReason> reasons;
    } cases[] = {
        {"top right, 3001 ms", true, 3001, 310, 5, {ExitReason::eDone}},
        {"top left, 3001 ms", true, 3001, 10, 5, {ExitReason::eBack}},
        {"left, below the strip", true, 3001, 10, 20, {}},
        {"top right, 3000 ms exactly", true, 3000, 310, 5, {}},
        {"top middle", true, 5000, 160, 5, {}},
        {"right edge of the strip is not in it", true, 3001, 305, 5, {}},
        {"cheats off", false, 3001, 310, 5, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        device::SetCheatsEnabled(c.cheats);
        Reasons().clear();
        device::StylusDown(int16_t(c.x), int16_t(c.y));
        Frame();
        device::StylusUp();
        Frame(c.heldMs);
        EXPECT_EQ(Reasons(), c.reasons);
        if (c.cheats) {
            EXPECT_EQ(bvfw::ActivityScene::sSylusHeldMS, c.heldMs);
        }
        // The shortcut still hands the touch to the scene.
        const std::vector<std::string> calls = scene_->Take();
        ASSERT_FALSE(calls.empty());
        EXPECT_EQ(calls.back().substr(0, 2), "Up");
        Quiet();
    }
}

TEST_F(ActivitySceneTest, DeveloperShortcutsByShoulderAndDirection)
{
    struct Case {
        const char* what;
        bool cheats;
        bv::u32 shoulder, direction;
        std::vector<ExitReason::eExitReason> reasons;
    } cases[] = {
        {"right shoulder, right", true, kR, kRight, {ExitReason::eDone}},
        {"left shoulder, left", true, kL, kLeft, {ExitReason::eBack}},
        {"right shoulder, left", true, kR, kLeft, {}},
        {"left shoulder, right", true, kL, kRight, {}},
        {"cheats off", false, kR, kRight, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        device::SetCheatsEnabled(c.cheats);
        Reasons().clear();
        device::SetButtons(c.shoulder);
        Frame();
        // Pressed with the shoulder in the same frame: not held yet.
        EXPECT_TRUE(Reasons().empty());
        device::PressButtons(c.direction);
        Frame();
        EXPECT_EQ(Reasons(), c.reasons);
        Quiet();
    }
    // A shoulder and its direction pressed in the same frame do nothing.
    device::SetCheatsEnabled(true);
    Reasons().clear();
    device::SetButtons(kR | kRight);
    Frame();
    EXPECT_TRUE(Reasons().empty());
}

TEST_F(ActivitySceneTest, ViewCameraAndContexts)
{
    EXPECT_EQ(scene_->GetNumViews(), 1u);
    EXPECT_EQ(scene_->GetView(7), scene_->GetView(0));
    EXPECT_EQ(scene_->GetView(0), &scene_->View());
    const bv::Vector3& at = scene_->View().m_camera.m_position;
    EXPECT_EQ(at, bv::Vector3(Fixed(160), Fixed(120), Fixed(0)));
    EXPECT_EQ(scene_->View().GetSize(), Vector2(Fixed(320), Fixed(240)));
    EXPECT_EQ(scene_->View().GetScreen(), bv::ScreenManager::GetMainScreen());
    EXPECT_EQ(scene_->View().GetWindowState(), bv::Window::eOpen);
    EXPECT_TRUE(scene_->FirstVisit());
    // No record of its own: an activity answers the scene's.
    EXPECT_EQ(scene_->GetTypeInfo(), &bv::Scene::typeInfo);

    const bv::ContextPool* pool = scene_->GetContextPool();
    EXPECT_EQ(pool->m_flags, 1u);
    EXPECT_EQ(pool->m_pScene, scene_.get());
    EXPECT_EQ(pool->m_pAnimationContext, scene_->GetAnimationContext());
    EXPECT_EQ(pool->m_pAgentContext, scene_->GetAgentContext());
    EXPECT_EQ(pool->m_pPhysicsContext, scene_->GetPhysicsContext());
    EXPECT_EQ(pool->m_pAnimationContext->m_pEngine, &scene_->World());
    EXPECT_EQ(pool->m_pSecondAnimationContext->m_pEngine, &scene_->Overlay());
    EXPECT_EQ(pool->m_pAnimationContext->m_pAnimDataMap, &scene_->Data());
    EXPECT_EQ(pool->m_pSecondAnimationContext->m_pAnimDataMap, &scene_->Data());
}

TEST_F(ActivitySceneTest, PhysicsRunsOnlyOnceSetUp)
{
    scene_->Update(33);
    scene_->Update(33);
    EXPECT_TRUE(scene_->Take().empty());
    scene_->SetupPhysics();
    scene_->Update(33);
    scene_->Update(33);
    EXPECT_EQ(scene_->Take(), (std::vector<std::string>{"Pre", "Post", "Pre", "Post"}));
}

// Input dispatch and the update, with the shortcuts asked every frame, take
// nothing from the heap once running.
TEST_F(ActivitySceneTest, SteadyFramesAllocateNothing)
{
    if (!bvtest::AllocationCounter::Available())
        GTEST_SKIP() << "needs the sanitizer runtime's malloc hook";
    class Plain : public bvfw::ActivityScene {
    public:
        Plain() : bvfw::ActivityScene(false) {}
    } plain;
    plain.SetupPhysics();
    device::SetCheatsEnabled(true);
    auto step = [&plain](int i) {
        device::AdvanceClock(33);
        bv::GameHost::s_pGameHost->Update();
        bv::Input::s_pInput->Update(0);
        plain.GetView(0)->HandleInput();
        plain.Update(33);
        device::SetButtons(i % 3 == 0 ? kA | kLeft : kR);
        if (i % 4 == 0)
            device::StylusDown(int16_t(10 + i), 20);
        else if (i % 4 == 2)
            device::StylusUp();
    };
    for (int i = 0; i < 8; ++i)
        step(i);
    bvtest::AllocationCounter counter;
    for (int i = 0; i < 40; ++i)
        step(i);
    EXPECT_EQ(counter.Count(), 0);
}

// The world is drawn through the camera, the overlay in screen space on top.
TEST_F(ActivitySceneTest, DrawsTheWorldThroughTheCameraAndTheOverlayOnTop)
{
    bvtest::AnimFileBuilder red, blue;
    red.AddSequence("Idle").AddFrames(1, 16, 16, {255, 0, 0, 255});
    blue.AddSequence("Idle").AddFrames(1, 16, 16, {0, 0, 255, 255});
    Write(red, "Red");
    Write(blue, "Blue");
    bv::TileAnimation world(scene_->Data().GetAnimData("Red"));
    bv::TileAnimation overlay(scene_->Data().GetAnimData("Blue"));
    world.Hold(bv::HashString("Idle"));
    overlay.Hold(bv::HashString("Idle"));
    world.SetPosition(Fixed(100), Fixed(100));
    overlay.SetPosition(Fixed(200), Fixed(100));
    scene_->World().AddAnimation(&world);
    scene_->Overlay().AddAnimation(&overlay);
    // A second world animation under the overlay one: the overlay wins.
    bv::TileAnimation hidden(scene_->Data().GetAnimData("Red"));
    hidden.Hold(bv::HashString("Idle"));
    hidden.SetPosition(Fixed(200), Fixed(100));
    scene_->World().AddAnimation(&hidden);

    // The view 10 pixels further right: the world moves left, the overlay stays.
    scene_->View().m_camera.SnapToPosition(bv::Vector3(Fixed(170), Fixed(120), Fixed(0)));
    scene_->Update(33);
    bv::WindowManager::sm_pInstance->Clear();
    bv::WindowManager::sm_pInstance->Draw();
    struct Probe {
        int x, y;
        int r, b;
    } probes[] = {
        {92, 104, 255, 0},   // world, moved left by 10
        {88, 104, 0, 0},     // left of it: background
        {108, 104, 0, 0},    // where it would be without the camera, past its right edge
        {204, 104, 0, 255},  // overlay over the hidden world animation
        {193, 104, 255, 0},  // the hidden one's left part, moved left by 10
    };
    for (const Probe& p : probes) {
        SCOPED_TRACE(testing::Message() << "(" << p.x << ", " << p.y << ")");
        const bvtest::Rgba c = bvtest::ReadPixel(p.x, p.y);
        EXPECT_EQ(int(c.r), p.r);
        EXPECT_EQ(int(c.b), p.b);
    }
    scene_->World().RemoveAnimation(&world);
    scene_->World().RemoveAnimation(&hidden);
    scene_->Overlay().RemoveAnimation(&overlay);
}

}  // namespace
