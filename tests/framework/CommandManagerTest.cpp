/*
 * Tests the CommandManager queue through a subclass that records each command it handles and can
 * queue another command from inside its handler. Run only queues a command. Each Update hands at
 * most one queued command, the oldest, to HandleCommand. The tests cover commands requeued by the
 * handler, order while the storage grows, allocations in a steady stream, destruction with a full
 * queue, and the base handler.
 */
#include "framework/CommandManager.h"

#include "tests/support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using bv::u32;
using bvfw::CommandManager;

// Records what it handles; optionally queues another command from inside its
// handler.
class RecordingManager : public CommandManager {
public:
    // Keeps a reference to the caller's vector, so that vector must outlive the manager.
    explicit RecordingManager(std::vector<u32>& seen) : m_seen(seen) {}

    bool HandleCommand(u32 command) override
    {
        m_seen.push_back(command);
        // No test runs the default trigger 0xFFFFFFFF, so requeueing happens only where a test
        // sets m_requeueOn.
        if (command == m_requeueOn)
            Run(m_requeue);
        return true;
    }

    u32 m_requeueOn = 0xFFFFFFFFu;
    u32 m_requeue = 0;

private:
    std::vector<u32>& m_seen;
};

TEST(CommandManager, HandsOutOneCommandPerUpdateOldestFirst)
{
    std::vector<u32> seen;
    RecordingManager manager(seen);
    manager.Run(5);
    manager.Run(7);
    // Two commands and three updates: the third update finds the queue empty and adds nothing.
    const std::vector<std::vector<u32>> afterEach = {{5}, {5, 7}, {5, 7}};
    for (size_t i = 0; i < afterEach.size(); ++i) {
        SCOPED_TRACE(i);
        manager.Update(33);
        EXPECT_EQ(seen, afterEach[i]);
    }
}

TEST(CommandManager, CommandQueuedByTheHandlerWaitsBehindTheOthers)
{
    std::vector<u32> seen;
    RecordingManager manager(seen);
    manager.m_requeueOn = 5;
    manager.m_requeue = 9;
    manager.Run(5);
    manager.Run(7);
    // 9 is queued while 5 is handled, after 7 is already waiting, so it comes out third.
    manager.Update(0);
    EXPECT_EQ(seen, std::vector<u32>({5}));
    manager.Update(0);
    EXPECT_EQ(seen, std::vector<u32>({5, 7}));
    manager.Update(0);
    EXPECT_EQ(seen, std::vector<u32>({5, 7, 9}));
    manager.Update(0);
    EXPECT_EQ(seen.size(), 3u);
}

TEST(CommandManager, HandlerThatKeepsRequeueingRunsOncePerUpdate)
{
    std::vector<u32> seen;
    RecordingManager manager(seen);
    manager.m_requeueOn = 3;
    manager.m_requeue = 3;
    manager.Run(3);
    for (int i = 0; i < 4; ++i)
        manager.Update(0);
    // Each update handles the 3 it finds and queues a fresh 3, so four updates give exactly four
    // handlings and never loop inside one update.
    EXPECT_EQ(seen, std::vector<u32>(4, 3));
}

TEST(CommandManager, OrderHoldsWhenTheQueueGrowsPartlyConsumed)
{
    // The first commands are handed out before the queue has to grow, so the
    // oldest is no longer at the start of the storage when it does.
    for (u32 consumed : {0u, 3u, 7u, 8u}) {
        SCOPED_TRACE(consumed);
        std::vector<u32> seen;
        RecordingManager manager(seen);
        u32 next = 0;
        for (; next < 8; ++next)
            manager.Run(next);
        for (u32 i = 0; i < consumed; ++i)
            manager.Update(0);
        for (; next < 40; ++next)
            manager.Run(next);
        // Eight commands are queued, `consumed` are handled, then 32 more are queued. The
        // remaining 45 - consumed updates bring the total to 45, five more than the 40 commands,
        // so every command comes out and the extra updates do nothing.
        for (u32 i = consumed; i < 45; ++i)
            manager.Update(0);
        std::vector<u32> want(40);
        for (u32 i = 0; i < 40; ++i)
            want[i] = i;
        EXPECT_EQ(seen, want);
    }
}

TEST(CommandManager, SteadyStreamAllocatesNothing)
{
    if (!bvtest::AllocationCounter::Available())
        GTEST_SKIP() << "no allocation hook in this build";
    std::vector<u32> seen;
    seen.reserve(2000);
    RecordingManager manager(seen);
    // Warm up: two commands a frame, one handled, until twenty wait.
    for (u32 frame = 0; frame < 20; ++frame) {
        manager.Run(frame);
        manager.Run(frame);
        manager.Update(33);
    }
    bvtest::AllocationCounter counter;
    // Each frame now queues one command and handles one, so the backlog stays at twenty and the
    // storage has no reason to grow.
    for (u32 frame = 0; frame < 1000; ++frame) {
        manager.Run(frame);
        manager.Update(33);
    }
    EXPECT_EQ(counter.Count(), 0);
    // 20 warm-up handlings plus 1000 measured ones make 1020.
    EXPECT_EQ(seen.size(), 1020u);
}

TEST(CommandManager, DestroyedManagerHandlesNoneOfItsQueue)
{
    std::vector<u32> seen;
    {
        RecordingManager manager(seen);
        for (u32 c = 0; c < 100; ++c)
            manager.Run(c);
    }
    // The hundred queued commands go away with the manager, and none of them reaches the handler.
    EXPECT_EQ(seen.size(), 0u);
}

TEST(CommandManager, BaseHandlerAnswersFalseAndEmptyUpdateDoesNothing)
{
    CommandManager manager;
    // The base HandleCommand returns false. The updates that follow, on an empty queue and on a
    // queue of one, carry no expectation beyond completing.
    EXPECT_FALSE(manager.HandleCommand(1));
    manager.Update(16);
    manager.Run(1);
    manager.Update(16);
    manager.Update(16);
}

}  // namespace
