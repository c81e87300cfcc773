// The scene manager under the virtual clock with a small test manager: the
// next-scene rules, the switch frame by frame, reason 7, the table and the
// factory retry.

#include "framework/FrameworkSceneData.h"
#include "framework/SceneManager.h"
#include "framework/ScreenTransition.h"

#include "engine/foundation/GameHost.h"
#include "engine/graphics/WindowManager.h"
#include "tests/support/GLFixture.h"
#include "tests/support/TestScene.h"
#include "tests/support/TestSceneManager.h"

#include "device/DeviceControl.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

using bvfw::ExitReason;
using bvfw::SceneData;
using bvtest::SceneLog;
using bvtest::TestSceneManager;

class SceneManagerTest : public bvtest::DisplayTest {
protected:
    void SetUp() override
    {
        bvtest::DisplayTest::SetUp();
        // The window manager must exist before the transition is opened as one of its windows.
        bv::WindowManager::Create();
        bvfw::ScreenTransition::Create("");
        bv::WindowManager::sm_pInstance->OpenWindow(bvfw::ScreenTransition::sm_pInstance, true);
        TestSceneManager::Create();
        mgr_ = TestSceneManager::Get();
    }
    void TearDown() override
    {
        // Torn down in the reverse order of SetUp.
        TestSceneManager::Destroy();
        bv::WindowManager::sm_pInstance->CloseWindow(bvfw::ScreenTransition::sm_pInstance);
        bvfw::ScreenTransition::Destroy();
        bvtest::DisplayTest::TearDown();
    }

    // The title's update order: host, scene manager, windows.
    void Frame(bv::u32 ms = 33)
    {
        device::AdvanceClock(ms);
        bv::GameHost::s_pGameHost->Update();
        mgr_->Update(ms);
        bv::WindowManager::sm_pInstance->Update(ms);
        // frame_ counts every frame, so RunUntil can report on which frame a log entry appeared.
        ++frame_;
    }

    // Runs frames until the log holds `what` (at most limit frames); returns
    // the frame on which it appeared, -1 when it never did.
    int RunUntil(const std::string& what, int limit = 200)
    {
        // The log is checked before each step, so an entry already present returns the current
        // frame without running one.
        for (int i = 0; i < limit; ++i) {
            if (std::find(SceneLog().begin(), SceneLog().end(), what) != SceneLog().end())
                return frame_;
            Frame();
        }
        return -1;
    }

    // Sets the current record as a title would, without creating a scene.
    void SetCurrent(bv::u32 id, bv::u32 previous = 0)
    {
        // Only the record changes: no scene is created, so GetScene stays null and DoneScene has
        // nothing to lock.
        SceneData d = mgr_->GetSceneDataFromTable(id);
        d.previousScene = previous;
        mgr_->SetSceneData(d);
    }

    TestSceneManager* mgr_ = nullptr;
    int frame_ = 0;
};

TEST_F(SceneManagerTest, ConstructionLogsAndHoldsTheFrameworkRows)
{
    const std::vector<std::string> lines = device::DebugLines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "SceneManager::SceneManager()\n"), lines.end());
    EXPECT_EQ(mgr_->m_eMainExitReason, ExitReason::eQuit);
    EXPECT_EQ(mgr_->GetSceneId(), 0u);
    EXPECT_EQ(mgr_->GetScene(), nullptr);
    // Every framework row must come back from the manager's table with the same name and
    // next-scene slots.
    for (const SceneData& row : bvfw::FrameworkSceneData::Table) {
        SCOPED_TRACE(row.name);
        const SceneData got = mgr_->GetSceneDataFromTable(row.id);
        EXPECT_STREQ(got.name, row.name);
        for (unsigned r = 0; r < ExitReason::kSlotCount; ++r)
            EXPECT_EQ(got.nextScene[r], row.nextScene[r]);
    }
    // Rows 1 and 2 both lead back to row 1 on reason 2.
    EXPECT_EQ(mgr_->GetSceneDataFromTable(1).nextScene[2], 1u);
    EXPECT_EQ(mgr_->GetSceneDataFromTable(2).nextScene[2], 1u);
    EXPECT_STREQ(mgr_->GetSceneDataFromTable(3).name, "Settings");
}

TEST_F(SceneManagerTest, UnknownIdGivesAZeroedRecordAndOneLine)
{
    device::ClearDebugLines();
    const SceneData d = mgr_->GetSceneDataFromTable(99);
    const SceneData zero = {};
    // A bytewise compare against a value-initialised record shows every field of the unknown row
    // is zero.
    EXPECT_EQ(0, std::memcmp(&d, &zero, sizeof d));
    ASSERT_EQ(device::DebugLines().size(), 1u);
    // Exactly one debug line is written, and it names the missing id.
    EXPECT_NE(device::DebugLines()[0].find("99"), std::string::npos);
}

struct NextCase {
    const char* what;
    bv::u32 current;
    bv::u32 previous;
    int reason;
    bv::u32 expectedId;
    ExitReason::eExitReason expectedMainReason;
};

TEST_F(SceneManagerTest, NextSceneRules)
{
    const NextCase cases[] = {
        {"slot names the next scene", 10, 0, 2, 11, ExitReason::eQuit},
        {"empty slot goes to the previous scene", 10, 12, 0, 12, ExitReason::eQuit},
        {"empty slot without previous restarts", 12, 0, 4, 12, ExitReason::eQuit},
        {"settings returns to its opener", 3, 11, 2, 11, ExitReason::eQuit},
        {"settings returns to its opener on reason 6", 3, 10, 6, 10, ExitReason::eQuit},
        {"a slot leading to 1 records the reason", 10, 0, 5, 1, ExitReason::eBack},
        {"a previous id of 1 records the reason", 12, 1, 3, 1, ExitReason::eNoCorrectAnswer},
        {"reason 7 gives row 1 whatever the slots", 11, 12, 7, 1, ExitReason::eMainNow},
        {"a reason past the slots counts as an empty slot", 10, 12, 9, 12, ExitReason::eQuit},
    };
    for (const NextCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Reset before each case, because the rules that lead to row 1 store the reason and would
        // carry it into later cases.
        mgr_->m_eMainExitReason = ExitReason::eQuit;
        SetCurrent(c.current, c.previous);
        // Worked example, the first case: current 10, reason 2, slot 2 of row 10 holds 11. With an
        // empty slot, previous 12 wins; with no previous, row 12 restarts. Reason 7 goes to row 1
        // regardless of slots and previous.
        const SceneData next = mgr_->GetNextScene(static_cast<ExitReason::eExitReason>(c.reason));
        EXPECT_EQ(next.id, c.expectedId);
        EXPECT_EQ(next.previousScene, 0u) << "table rows hold no previous id";
        // Where the result is row 1 the reason passed is stored; the other cases leave eQuit.
        EXPECT_EQ(mgr_->m_eMainExitReason, c.expectedMainReason);
    }
}

TEST_F(SceneManagerTest, DoneScenePendingRecordNamesTheSceneLeft)
{
    ASSERT_TRUE(mgr_->Start(12));
    // Row 12 gives a restart on this reason, so the pending record is 12 again, with its previous
    // id set to the scene being left.
    mgr_->DoneScene(ExitReason::eDone);
    EXPECT_EQ(mgr_->GetPendingSceneData().id, 12u) << "restart";
    EXPECT_EQ(mgr_->GetPendingSceneData().previousScene, 12u);
    EXPECT_EQ(mgr_->GetSceneId(), 12u) << "the switch has not run yet";
}

TEST_F(SceneManagerTest, FirstSceneEntersAtOnceAndPlaysOnTheNextUpdate)
{
    ASSERT_TRUE(mgr_->Start(10));
    // Start opens and enters the scene at once, before any frame runs.
    EXPECT_EQ(SceneLog(), (std::vector<std::string>{"10:Open", "10:Enter"}));
    const auto& normal = bv::WindowManager::sm_pInstance->GetNormalWindows();
    ASSERT_EQ(normal.size(), 1u);
    EXPECT_EQ(normal[0], mgr_->GetScene()->GetView(0)) << "views open in the normal list";
    Frame();
    // Play comes only from the first update, which is counted once.
    EXPECT_EQ(SceneLog().back(), "10:Play");
    EXPECT_EQ(bvtest::TestSceneManager::Get()->GetTestScene()->UpdateCount(), 1u);
}

// DoneScene(2) from 10 to 11: lock at once; fade-out of 500 ms; then leave,
// destroy, create-and-enter on three consecutive frames; fade-in; play.
TEST_F(SceneManagerTest, SwitchRunsFrameByFrame)
{
    ASSERT_TRUE(mgr_->Start(10));
    Frame();
    // Cleared after the first play so the log holds only the switch.
    SceneLog().clear();
    const bv::u32 doneAt = device::ClockNow();
    const int doneFrame = frame_;
    mgr_->DoneScene(ExitReason::eDone);
    // DoneScene locks the scene at once; the rest of the switch waits for frames.
    EXPECT_EQ(SceneLog(), std::vector<std::string>{"10:Lock"});

    const int leave = RunUntil("10:Leave");
    ASSERT_GT(leave, 0);
    const bvfw::ScreenTransition& t = *bvfw::ScreenTransition::sm_pInstance;
    // The old scene leaves only once the full fade-out time has passed and the fader is at full
    // level.
    EXPECT_GE(device::ClockNow() - doneAt, 500u);
    EXPECT_GE(leave - doneFrame, 6) << "the fade takes at least six frames";
    EXPECT_EQ(t.GetFader().GetLevel(), bv::Fixed::FromRaw(0x10000)) << "black before the old scene leaves";
    EXPECT_EQ(SceneLog(), (std::vector<std::string>{"10:Lock", "10:Leave"}));

    // The frame after Leave closes and destroys the old scene and makes the pending record
    // current: id 11, previous 10, no scene yet.
    Frame();
    EXPECT_EQ(SceneLog(), (std::vector<std::string>{"10:Lock", "10:Leave", "10:Close", "10:Destroy"}));
    EXPECT_EQ(mgr_->GetScene(), nullptr);
    EXPECT_EQ(mgr_->GetSceneId(), 11u);
    EXPECT_EQ(mgr_->GetSceneData().previousScene, 10u);

    // One frame later scene 11 is opened and entered while the screen is still covered.
    Frame();
    EXPECT_EQ(SceneLog().size(), 6u);
    EXPECT_EQ(SceneLog()[4], "11:Open");
    EXPECT_EQ(SceneLog()[5], "11:Enter");
    ASSERT_NE(mgr_->GetScene(), nullptr);
    EXPECT_TRUE(t.IsFadedOrTransitioning());

    const bv::u32 enteredAt = device::ClockNow();
    const int play = RunUntil("11:Play");
    ASSERT_GT(play, 0);
    // Play waits for a fade-in of at least 500 ms; by then the log holds seven entries and nothing
    // is queued.
    EXPECT_GE(device::ClockNow() - enteredAt, 500u);
    EXPECT_FALSE(t.IsFadedOrTransitioning()) << "plays only once the fade-in is over";
    EXPECT_EQ(SceneLog().size(), 7u);
    EXPECT_TRUE(mgr_->GetTransitionSequencer().IsEmpty());
}

// A shutdown cannot wait for the fade-out: a Leave still queued runs at once,
// and never a second time; a scene already left is not left again.
TEST_F(SceneManagerTest, AQueuedLeaveRunsNowForAShutdownAndOnlyOnce)
{
    struct Case {
        const char* when;
        int framesAfterDone;  ///< -1: no DoneScene at all
        bool leavesNow;
    } cases[] = {
        {"no switch", -1, false},
        {"in the same frame as the end", 0, true},
        {"during the fade-out", 3, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.when);
        ASSERT_TRUE(mgr_->Start(10));
        Frame();
        SceneLog().clear();
        if (c.framesAfterDone >= 0) {
            mgr_->DoneScene(ExitReason::eDone);
            for (int i = 0; i < c.framesAfterDone; ++i)
                Frame();
        }
        // LeaveQueuedScene returns whether it ran a queued Leave; with no switch pending there is
        // none to run.
        EXPECT_EQ(mgr_->LeaveQueuedScene(), c.leavesNow);
        EXPECT_EQ(std::count(SceneLog().begin(), SceneLog().end(), "10:Leave"), c.leavesNow ? 1 : 0);
        if (c.leavesNow) {
            // The queue is emptied along with the Leave, so 30 more frames bring neither a second
            // Leave nor a change of scene.
            EXPECT_TRUE(mgr_->GetTransitionSequencer().IsEmpty());
            for (int i = 0; i < 30; ++i)
                Frame();
            EXPECT_EQ(std::count(SceneLog().begin(), SceneLog().end(), "10:Leave"), 1);
            EXPECT_EQ(mgr_->GetSceneId(), 10u) << "the switch is dropped";
        }
        // Between cases the scene is destroyed and the queue emptied, so the next Start begins
        // clean.
        mgr_->DestroyScene();
        mgr_->GetTransitionSequencer().Empty();
    }

    // Once the queued Leave has run, the scene is not left again.
    ASSERT_TRUE(mgr_->Start(10));
    Frame();
    SceneLog().clear();
    mgr_->DoneScene(ExitReason::eDone);
    ASSERT_GT(RunUntil("10:Leave"), 0);
    ASSERT_NE(mgr_->GetScene(), nullptr) << "left, not yet destroyed";
    // Once the queued Leave has run, nothing is left to run, even though the scene still exists.
    EXPECT_FALSE(mgr_->LeaveQueuedScene());
    EXPECT_EQ(std::count(SceneLog().begin(), SceneLog().end(), "10:Leave"), 1);
}

TEST_F(SceneManagerTest, ReasonSevenOnlyLeavesTheScene)
{
    ASSERT_TRUE(mgr_->Start(11));
    Frame();
    SceneLog().clear();
    mgr_->DoneScene(ExitReason::eMainNow);
    // Reason 7 locks and leaves at once and queues nothing.
    EXPECT_EQ(SceneLog(), (std::vector<std::string>{"11:Lock", "11:Leave"}));
    EXPECT_TRUE(mgr_->GetTransitionSequencer().IsEmpty());
    EXPECT_EQ(mgr_->m_eMainExitReason, ExitReason::eMainNow);
    // The pending record points at row 1, yet with nothing queued no frame ever switches to it.
    EXPECT_EQ(mgr_->GetPendingSceneData().id, 1u);
    for (int i = 0; i < 30; ++i)
        Frame();
    EXPECT_EQ(mgr_->GetSceneId(), 11u) << "nothing switches";
    EXPECT_NE(mgr_->GetScene(), nullptr);
    EXPECT_FALSE(bvfw::ScreenTransition::sm_pInstance->IsFadedOrTransitioning());
}

TEST_F(SceneManagerTest, FailedCreationIsRetriedEveryFrameUnderBlack)
{
    ASSERT_TRUE(mgr_->Start(10));
    Frame();
    mgr_->DoneScene(ExitReason::eDone);
    ASSERT_GT(RunUntil("10:Destroy"), 0);
    // The next three creation attempts fail; the count is taken first so only this test's calls
    // are measured.
    mgr_->FailCreates(3);
    const bv::u32 calls = mgr_->CreateCalls();
    for (int i = 0; i < 3; ++i) {
        Frame();
        EXPECT_EQ(mgr_->GetScene(), nullptr);
        // While creation fails the screen stays covered by the transition.
        EXPECT_TRUE(bvfw::ScreenTransition::sm_pInstance->IsFadedOrTransitioning());
    }
    // One attempt per frame: three frames, three calls; the fourth frame succeeds.
    EXPECT_EQ(mgr_->CreateCalls() - calls, 3u);
    Frame();
    ASSERT_NE(mgr_->GetScene(), nullptr);
    EXPECT_GT(RunUntil("11:Play"), 0);
}

TEST_F(SceneManagerTest, DestroyWithoutSceneStillMakesThePendingRecordCurrent)
{
    SetCurrent(10);
    mgr_->DoneScene(ExitReason::eDone);
    // DestroyScene with no scene still moves the pending record into place: 11, with previous 10.
    mgr_->DestroyScene();
    EXPECT_EQ(mgr_->GetSceneId(), 11u);
    EXPECT_EQ(mgr_->GetSceneData().previousScene, 10u);
}

// Between the destroy and the create steps there is no scene: a second end
// then queues a switch without touching one.
TEST_F(SceneManagerTest, DoneSceneWithoutSceneQueuesTheSwitchSafely)
{
    SetCurrent(10);
    mgr_->DoneScene(ExitReason::eDone);
    // With no scene there is nothing to lock, so nothing is logged, yet the switch still runs
    // through to 11 playing.
    EXPECT_TRUE(SceneLog().empty());
    ASSERT_GT(RunUntil("11:Play"), 0);
    EXPECT_EQ(mgr_->GetSceneId(), 11u);
}

TEST_F(SceneManagerTest, PauseAndResumeReachTheScene)
{
    // Called before Start, with no scene, this must simply do nothing.
    mgr_->PauseScene();  // no scene: nothing
    ASSERT_TRUE(mgr_->Start(10));
    mgr_->PauseScene();
    EXPECT_TRUE(mgr_->GetScene()->IsPaused());
    mgr_->ResumeScene();
    EXPECT_FALSE(mgr_->GetScene()->IsPaused());
}

TEST_F(SceneManagerTest, SceneEventEndsTheSceneWithReasonTwo)
{
    ASSERT_TRUE(mgr_->Start(10));
    Frame();
    mgr_->GetScene()->AddListener(mgr_);
    // With the manager listening, an event from the scene ends it with reason 2: row 10 gives 11
    // pending, and the scene is locked.
    mgr_->GetScene()->SendEvent(mgr_->GetScene(), bv::EventData{});
    EXPECT_EQ(mgr_->GetPendingSceneData().id, 11u);
    EXPECT_EQ(SceneLog().back(), "10:Lock");
}

TEST_F(SceneManagerTest, DestroyingDuringASwitchFreesEverything)
{
    ASSERT_TRUE(mgr_->Start(10));
    Frame();
    mgr_->DoneScene(ExitReason::eDone);
    Frame();
    // Destroyed one frame into the fade-out, the manager still destroys the scene it holds.
    TestSceneManager::Destroy();
    EXPECT_EQ(SceneLog().back(), "10:Destroy");
    mgr_ = nullptr;
    // A new manager is created so TearDown has one to destroy.
    TestSceneManager::Create();
    mgr_ = TestSceneManager::Get();
}

}  // namespace
