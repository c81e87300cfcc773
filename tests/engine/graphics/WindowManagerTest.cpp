/*
 * Tests the window manager's open and close bookkeeping, the order of its draw, update and input
 * passes, and what happens when windows open, close or are deleted while a pass is running. It
 * also checks that steady frames allocate nothing and how the profiler samples. Probe windows
 * append a pass letter (U, D or I) plus their name to a shared log, so each test can assert the
 * exact call order by comparing that log. The fixture creates the window manager singleton on top
 * of the display fixture and empties the log before every test.
 */
#include "engine/foundation/GameHost.h"
#include "engine/graphics/Fader.h"
#include "engine/graphics/GLTexture.h"
#include "engine/graphics/Profiler.h"
#include "engine/graphics/RenderBuffer2D.h"
#include "engine/graphics/Screen.h"
#include "engine/graphics/ScreenManager.h"
#include "engine/graphics/Window.h"
#include "engine/graphics/WindowManager.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/GLFixture.h"

#include <functional>
#include <string>
#include <vector>

using bv::Window;
using bv::WindowManager;

namespace {

// Global so that Probes and the lambdas stored in them write to one list; SetUp clears it so
// entries from an earlier test never show up.
std::vector<std::string> g_log;
// Deleted by its own handler; held outside the handler's closure, which dies with it.
Window* g_selfDeleting = nullptr;

// A window that logs its passes and runs an optional action in each.
struct Probe : Window {
    // takesInput is what HandleInput returns; the input tests expect a true return to end the
    // input pass at that window.
    explicit Probe(std::string n, bool takes = false) : name(std::move(n)), takesInput(takes) {}
    void Update(uint32_t frameDelta) override
    {
        // Kept so a test can compare the delta the manager passes in with the Update argument; the
        // self-closing test expects GameHost's frameDelta (33), not the argument (12345).
        lastDelta = frameDelta;
        g_log.push_back("U" + name);
        if (onUpdate)
            onUpdate();
    }
    void Draw() override { g_log.push_back("D" + name); }
    bool HandleInput() override
    {
        g_log.push_back("I" + name);
        // Read first: the action may delete this window.
        const bool taken = takesInput;
        if (onInput)
            onInput();
        // Returns the copy taken before onInput, because onInput may have deleted this window and
        // the member would then be gone.
        return taken;
    }
    std::string name;
    bool takesInput;
    uint32_t lastDelta = 0;
    std::function<void()> onUpdate;
    std::function<void()> onInput;
};

class WindowManagerTest : public bvtest::DisplayTest {
protected:
    // The window manager is created after the display fixture is set up, and the test keeps the
    // singleton pointer in wm for its own calls.
    void SetUp() override
    {
        bvtest::DisplayTest::SetUp();
        WindowManager::Create();
        wm = WindowManager::sm_pInstance;
        g_log.clear();
    }
    WindowManager* wm = nullptr;
};

TEST_F(WindowManagerTest, WindowsStartClosedAndOpenCloseFollowState)
{
    Probe w("a");
    // These checks read state 0 as closed and 2 as open, matching the test name; a fresh window is
    // also visible, has no screen, and reports its type as bv::Window with the hash of that name.
    EXPECT_EQ(w.GetWindowState(), 0u);
    EXPECT_TRUE(w.GetVisible());
    EXPECT_EQ(w.GetScreen(), nullptr);
    EXPECT_TRUE(w.IsA(Window::typeInfo));
    EXPECT_STREQ(w.GetTypeInfo()->name, "bv::Window");
    EXPECT_EQ(w.GetTypeInfo()->hash, bv::HashString("bv::Window"));
    wm->OpenWindow(&w, false);
    EXPECT_EQ(w.GetWindowState(), 2u);
    wm->CloseWindow(&w);
    EXPECT_EQ(w.GetWindowState(), 0u);
    // Closing a window in no list still closes it and changes no list.
    Probe other("b");
    // Open() changes only the state; the window is never put in a list, yet CloseWindow still
    // resets it to 0 and leaves the normal list empty.
    other.Open();
    wm->CloseWindow(&other);
    EXPECT_EQ(other.GetWindowState(), 0u);
    EXPECT_TRUE(wm->GetNormalWindows().empty());
}

TEST_F(WindowManagerTest, SetScreenTakesTheScreenSizeOnlyWhenUnsized)
{
    bv::Screen* s0 = bv::ScreenManager::Get()->GetScreen(0);
    Probe a("a");
    a.SetScreen(s0);
    // An unsized window takes screen 0's 320 x 240. Window b is 10 x 0 and keeps that size, so one
    // nonzero component is enough to count as sized.
    EXPECT_EQ(a.GetSize(), bv::Vector2(bv::Fixed(320), bv::Fixed(240)));
    Probe b("b");
    b.SetSize(bv::Vector2(bv::Fixed(10), bv::Fixed(0)));
    b.SetScreen(s0);
    EXPECT_EQ(b.GetSize(), bv::Vector2(bv::Fixed(10), bv::Fixed(0)));
}

TEST_F(WindowManagerTest, DrawsNormalThenTopOldestFirstSkippingInvisible)
{
    Probe a("a"), b("b"), t("t"), hidden("h");
    wm->OpenWindow(&t, true);
    wm->OpenWindow(&a, false);
    wm->OpenWindow(&hidden, false);
    wm->OpenWindow(&b, false);
    hidden.SetVisible(false);
    // Draw runs normal windows in opening order (a, b), then top windows; the invisible h is
    // skipped.
    wm->Draw();
    EXPECT_EQ(g_log, (std::vector<std::string>{"Da", "Db", "Dt"}));
    g_log.clear();
    wm->Update(0);
    // Update ignores visibility: h runs, in opening order, and the top window t runs after every
    // normal window even though it was opened first.
    EXPECT_EQ(g_log, (std::vector<std::string>{"Ua", "Uh", "Ub", "Ut"}));
}

TEST_F(WindowManagerTest, InputGoesNewestFirstTopBeforeNormalAndStopsAtTheTaker)
{
    Probe n1("n1"), n2("n2", true), tA("tA"), tB("tB");
    wm->OpenWindow(&n1, false);
    wm->OpenWindow(&n2, false);
    wm->OpenWindow(&tA, true);
    wm->OpenWindow(&tB, true);
    wm->HandleInput();
    // Newest first: tB, then tA, then the newest normal window n2, which takes the input, so n1 is
    // never asked.
    EXPECT_EQ(g_log, (std::vector<std::string>{"ItB", "ItA", "In2"}));

    g_log.clear();
    tB.takesInput = true;
    wm->HandleInput();
    // Once the newest top window takes the input, no other window is asked.
    EXPECT_EQ(g_log, (std::vector<std::string>{"ItB"}));
}

TEST_F(WindowManagerTest, InputPassWalksCopies)
{
    Probe n1("n1"), late("late"), top("top"), lateTop("lateTop");
    wm->OpenWindow(&n1, false);
    wm->OpenWindow(&top, true);
    // A top window opening a normal window: asked in this pass, and first;
    // opening a top window: not asked in this pass; closing n1: still asked.
    top.onInput = [&] {
        wm->OpenWindow(&late, false);
        wm->OpenWindow(&lateTop, true);
        wm->CloseWindow(&n1);
    };
    wm->HandleInput();
    // The expected log has late asked right after top and lateTop not asked at all. n1, closed
    // inside top's handler, does not appear.
    EXPECT_EQ(g_log, (std::vector<std::string>{"Itop", "Ilate"}));
    top.onInput = nullptr;
    wm->CloseWindow(&late);
    wm->CloseWindow(&lateTop);
    wm->CloseWindow(&top);

    // Closing a window later in the same copy: it is still asked.
    Probe a("a"), b("b");
    wm->OpenWindow(&a, false);
    wm->OpenWindow(&b, false);
    g_log.clear();
    b.onInput = [&] { wm->CloseWindow(&a); };
    wm->HandleInput();
    // b closes a during its own call, but a is still asked in this pass.
    EXPECT_EQ(g_log, (std::vector<std::string>{"Ib", "Ia"}));
}

TEST_F(WindowManagerTest, UpdatePassSurvivesWindowsClosingThemselvesAndTheirSuccessors)
{
    Probe a("a"), b("b"), c("c"), d("d"), e("e"), top("top");
    for (Probe* w : {&a, &b, &c, &d})
        wm->OpenWindow(w, false);
    a.onUpdate = [&] { wm->CloseWindow(&a); };        // itself: b still runs
    b.onUpdate = [&] { wm->CloseWindow(&c); };        // its successor: c skipped
    d.onUpdate = [&] {                                // opened now: run in this pass
        wm->OpenWindow(&e, false);
        wm->OpenWindow(&top, true);
    };
    bv::GameHost::s_pGameHost->frameDelta = 33;
    // The argument 12345 differs from GameHost's frameDelta of 33, so e.lastDelta shows which
    // value the windows receive.
    wm->Update(12345);
    // a closing itself does not stop b; b closing c means c is skipped; e and top, both opened
    // during d's update, run in this same pass.
    EXPECT_EQ(g_log, (std::vector<std::string>{"Ua", "Ub", "Ud", "Ue", "Utop"}));
    EXPECT_EQ(e.lastDelta, 33u);
    // Only the closed windows left the normal list: a and c are gone, and e was appended after d.
    EXPECT_EQ(wm->GetNormalWindows(), (std::vector<Window*>{&b, &d, &e}));
    for (Window* w : std::vector<Window*>{&b, &d, &e, &top})
        wm->CloseWindow(w);
}

TEST_F(WindowManagerTest, AWindowDeletedDuringAPassIsDroppedNotReached)
{
    Probe a("a");
    // Heap-allocated so they can be deleted in the middle of a pass.
    Probe* doomed = new Probe("doomed");
    Probe* top = new Probe("top");
    g_selfDeleting = top;
    wm->OpenWindow(&a, false);
    wm->OpenWindow(doomed, false);
    wm->OpenWindow(top, true);
    a.onUpdate = [&] { delete doomed; };
    wm->Update(0);
    // Deleting doomed during a's update means doomed is never updated, and top still runs.
    EXPECT_EQ(g_log, (std::vector<std::string>{"Ua", "Utop"}));
    g_log.clear();
    top->onInput = [] {
        // The handler is part of top and is destroyed with it, so it reaches the window through
        // the global and not through a capture.
        delete g_selfDeleting;
        g_selfDeleting = nullptr;
    };
    a.onInput = nullptr;
    wm->HandleInput();
    // After top deletes itself, the pass still reaches a. The deleted window is dropped from the
    // top list and not just skipped.
    EXPECT_EQ(g_log, (std::vector<std::string>{"Itop", "Ia"}));
    EXPECT_EQ(wm->GetNormalWindows(), (std::vector<Window*>{&a}));
    EXPECT_TRUE(wm->GetTopWindows().empty());
    wm->CloseWindow(&a);
}

TEST_F(WindowManagerTest, TwiceOpenedIsTwiceRunAndEachCloseRemovesOneEntry)
{
    Probe a("a");
    wm->OpenWindow(&a, false);
    wm->OpenWindow(&a, false);
    // The same window is opened twice as normal and once as top, so it has three entries and
    // Update runs it three times.
    wm->OpenWindow(&a, true);
    wm->Update(0);
    EXPECT_EQ(g_log.size(), 3u);
    // Each CloseWindow removes one entry; the normal entries go first (1 left, then 0), then the
    // top entry.
    wm->CloseWindow(&a);
    EXPECT_EQ(wm->GetNormalWindows().size(), 1u);
    wm->CloseWindow(&a);
    EXPECT_TRUE(wm->GetNormalWindows().empty());
    EXPECT_EQ(wm->GetTopWindows().size(), 1u);
    wm->CloseWindow(&a);
    EXPECT_TRUE(wm->GetTopWindows().empty());
}

TEST_F(WindowManagerTest, DestroyLeavesWindowsOpenAndCreateIsIdempotent)
{
    Probe a("a");
    wm->OpenWindow(&a, false);
    // A second Create keeps the existing instance.
    WindowManager::Create();
    EXPECT_EQ(WindowManager::sm_pInstance, wm);
    WindowManager::Destroy();
    EXPECT_EQ(WindowManager::sm_pInstance, nullptr);
    // Destroy clears the singleton but leaves a open (state 2).
    EXPECT_EQ(a.GetWindowState(), 2u);
    // A second Destroy, with no instance, is expected to do nothing.
    WindowManager::Destroy();
}

// A window drawing sprites from two textures through its batch, more than
// one batch-full per frame.
struct SpriteWindow : Window {
    // Both textures are 1 x 1 RGB565 pixels, so the two differ only in colour.
    SpriteWindow()
    {
        const uint16_t white = 0xFFFF;
        const uint16_t red = 0xF800;
        a.Update(1, 1, bv::PixelFormat::eRGB565, &white);
        b.Update(1, 1, bv::PixelFormat::eRGB565, &red);
    }
    void Draw() override
    {
        // 500 vertices, with a switch from texture a to b at vertex 400; positions wrap at 300 and
        // 200 so they stay on the 320 x 240 screen.
        for (int i = 0; i < 500; ++i) {
            batch.SetTexture(i < 400 ? &a : &b);
            const bv::Fixed x(i % 300);
            const bv::Fixed y(i % 200);
            batch.AddVertex({x, y, bv::Fixed(0), bv::Fixed(0), bv::Fixed(0), 255, 255, 255, 255});
        }
        batch.Flush();
        // Unbinds after the flush so the next pass starts with no texture bound.
        bv::GLTexture::UnBind();
    }
    bv::GLTexture a{bv::TextureFormat::eRGB};
    bv::GLTexture b{bv::TextureFormat::eRGB};
    bv::RenderBuffer2D batch;
};

// Touch updates, the four window passes with a fader fading over sprites,
// and the presented frame: once warmed up, a frame allocates nothing outside
// the GL driver.
TEST_F(WindowManagerTest, SteadyFramesAllocateNothing)
{
    if (!bvtest::AllocationCounter::Available())
        GTEST_SKIP() << "needs the sanitizer runtime's malloc hook";
    {
        bvtest::AllocationCounter probe;
        // volatile stops the compiler from dropping the new/delete pair, so the probe must count
        // exactly one allocation or the counter is not working.
        char* volatile p = new char[3];
        delete[] p;
        ASSERT_EQ(probe.Count(), 1);
    }

    bv::Screen& screen = *bv::ScreenManager::Get()->GetScreen(0);
    SpriteWindow sprites;
    bv::Fader fader;
    Probe taker("taker", true);
    Probe closer("closer");
    wm->OpenWindow(&sprites, false);
    wm->OpenWindow(&closer, false);
    wm->OpenWindow(&taker, false);
    wm->OpenWindow(&fader, true);
    device::KeepPresentedFrames(true);
    // Reserved so the Probes' log pushes in the measured frames reuse capacity and do not
    // allocate.
    g_log.reserve(4096);
    int frame = 0;
    const auto runFrame = [&] {
        bv::TouchStateData touch;
        // Over a 4-frame cycle the touch is pressed for 3 frames and released for 1, and x steps
        // through 0 to 0.6, so press, move and release paths all run.
        touch.pressed = frame % 4 != 3;
        touch.normalizedX = bv::Fixed(frame % 7) / bv::Fixed(10);
        screen.UpdateTouchState(touch);
        // The fader starts a fade-out at frames 0, 60, 120 and a fade-in at 30, 90, so the 60
        // measured frames include both directions.
        if (frame % 60 == 0)
            fader.FadeOut(500);
        else if (frame % 60 == 30)
            fader.FadeIn(500);
        device::AdvanceClock(16);
        bv::GameHost::s_pGameHost->frameDelta = 16;
        wm->HandleInput();
        wm->Update(16);
        wm->Clear();
        wm->Draw();
        bv::ScreenManager::Get()->SwapBuffers(0);
        ++frame;
    };
    // Five warm-up frames let first-use allocations happen before counting starts.
    for (int i = 0; i < 5; ++i)
        runFrame();
    // clear() keeps the reserved capacity.
    g_log.clear();
    int allocations = 0;
    {
        bvtest::AllocationCounter counter;
        for (int i = 0; i < 60; ++i)
            runFrame();
        allocations = counter.Count();
    }
    EXPECT_EQ(allocations, 0);
    for (Window* w : std::vector<Window*>{&sprites, &closer, &taker, &fader})
        wm->CloseWindow(w);
}

TEST_F(WindowManagerTest, ProfilerReportsOnlyEveryTwentiethSample)
{
    bv::Profiler p("frame");
    // After 19 samples of 5 ms each, no rate is reported yet, but m_last already holds the 5 ms
    // sample.
    for (int i = 0; i < 19; ++i) {
        p.Start();
        device::AdvanceClock(5);
        p.End();
    }
    EXPECT_EQ(p.m_rate, 0u);
    EXPECT_EQ(p.m_last, 5u);
    p.Start();
    device::AdvanceClock(5);
    p.End();
    // 20 samples in 100 ms: 200 per second, 5 ms each.
    EXPECT_EQ(p.m_rate, 200u);
    EXPECT_EQ(p.m_average, 5u);
    // The 20th sample produces the report and resets the count to 0, so the next report again
    // needs 20 samples.
    EXPECT_EQ(p.m_count, 0u);
    // 20 samples that take no clock time: the test expects rate and average 0 rather than a
    // division by the zero elapsed time.
    for (int i = 0; i < 20; ++i) {
        p.Start();
        p.End();
    }
    EXPECT_EQ(p.m_rate, 0u);
    EXPECT_EQ(p.m_average, 0u);
}

}  // namespace
