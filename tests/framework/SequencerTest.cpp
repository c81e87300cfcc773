// The sequencer's frame discipline, removal paths and item life cycle, with
// items that log every call. Removal of the running item from inside its own
// calls runs under AddressSanitizer: a touched stale node or a double delete
// fails the build's run.

#include "framework/Sequencer.h"
#include "framework/SequencerItem.h"
#include "tests/framework/SequencerSteps.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// Every probe in a test shares one Log, so the order of its entries across items is the order in
// which the sequencer made its calls.
typedef std::vector<std::string> Log;

// Logs "name.Init", "name.Update", "name.Term" and "name.Del". Runs for
// `frames` updates (0: done in its first), and may run a hook from a call.
class Probe : public bvfw::SequencerItem {
public:
    // id goes to the base item, where TerminateItemID, HasSeqID and GetID find it; frames is the
    // number of extra updates after the first, so 2 means three Update calls.
    Probe(Log& log, std::string name, bv::u32 id = 0, int frames = 0)
        : SequencerItem(id), m_log(log), m_name(std::move(name)), m_frames(frames)
    {
    }
    // Logging in the destructor lets a test see when the sequencer deletes an item, and how often:
    // a second delete would log ".Del" twice.
    ~Probe() override { m_log.push_back(m_name + ".Del"); }

    void Initialize() override
    {
        m_log.push_back(m_name + ".Init");
        // Each hook runs after the entry is logged, so the log shows the call before anything the
        // hook causes, such as "a.Init" before the "a.Term" that an Empty inside it brings about.
        if (onInit)
            onInit(*this);
    }
    bool Update(bv::u32) override
    {
        m_log.push_back(m_name + ".Update");
        if (onUpdate)
            onUpdate(*this);
        // Decrement, then test: with m_frames 0 the first update returns false and the item is
        // done; with 2 the updates return true, true, false, so the item takes three calls.
        return --m_frames >= 0;
    }
    void Terminate() override
    {
        m_log.push_back(m_name + ".Term");
        if (onTerminate)
            onTerminate(*this);
    }

    // Clears the base's started flag; the cancel test relies on this making the sequencer delete
    // the item with no Update or Terminate.
    void Cancel() { m_bStarted = false; }
    // Sets the flag without any sequencer, so a delete can be tried on a started item directly.
    void MarkStarted() { m_bStarted = true; }

    // These are empty by default, so a Probe only logs; a test sets one to call back into the
    // sequencer from inside the item's own call.
    std::function<void(Probe&)> onInit;
    std::function<void(Probe&)> onUpdate;
    std::function<void(Probe&)> onTerminate;

private:
    Log& m_log;
    std::string m_name;
    int m_frames;
};

using bvtest::FramesToEmpty;

// The swap hands over the entries and empties log in one step, so each check sees only what
// happened since the last Take.
Log Take(Log& log)
{
    Log out;
    out.swap(log);
    return out;
}

// Runs the queue empty; per call, the first thing logged (the item started).
Log Starts(bvfw::Sequencer& s, Log& log)
{
    Log starts;
    // The 1000 cap keeps a queue that never empties from hanging the test; each Update's first
    // entry names the item that call started or continued.
    while (!s.IsEmpty() && starts.size() < 1000) {
        s.Update(33);
        starts.push_back(Take(log).front());
    }
    return starts;
}

// An Update on an empty queue must leave it empty and must not fault.
TEST(Sequencer, EmptyUpdateDoesNothing)
{
    bvfw::Sequencer s;
    s.Update(33);
    EXPECT_TRUE(s.IsEmpty());
}

// Each item starts only in the call after the one that ended the one before it, so frames is the
// sum of extra + 1 over the items: {2, 0, 1} takes 3 + 1 + 2 = 6 calls, and an empty list takes 0.
TEST(Sequencer, EachItemTakesItsFramesAndTheNextStartsOnlyInTheFollowingCall)
{
    // Item lengths in extra frames: 0 is an instant item.
    struct Case {
        std::vector<int> extra;
        int frames;
    };
    const Case cases[] = {
        {{0}, 1}, {{0, 0, 0}, 3}, {{0, 0, 0, 0, 0, 0, 0}, 7}, {{2}, 3}, {{2, 0, 1}, 6}, {{}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.extra));
        Log log;
        bvfw::Sequencer s;
        for (size_t i = 0; i < c.extra.size(); ++i)
            s.AppendItem(new Probe(log, std::to_string(i), 0, c.extra[i]));
        // FramesToEmpty returns the number of Update calls it made at 33 ms each.
        EXPECT_EQ(c.frames, FramesToEmpty(s, 33));
    }
}

// a has one extra frame, so its Initialize and first Update share call 1 and call 2 ends it. b
// waits for call 3 even though a ended in call 2.
TEST(Sequencer, InitializeAndFirstUpdateShareACallThenTerminateAndDelete)
{
    Log log;
    bvfw::Sequencer s;
    s.AppendItem(new Probe(log, "a", 0, 1));
    s.AppendItem(new Probe(log, "b"));
    s.Update(33);
    EXPECT_EQ(Log({"a.Init", "a.Update"}), Take(log));
    s.Update(33);
    EXPECT_EQ(Log({"a.Update", "a.Term", "a.Del"}), Take(log));
    s.Update(33);
    EXPECT_EQ(Log({"b.Init", "b.Update", "b.Term", "b.Del"}), Take(log));
    EXPECT_TRUE(s.IsEmpty());
}

TEST(Sequencer, TerminateItemIdRemovesTheFirstOrEveryMatch)
{
    struct Case {
        const char* name;
        bv::u32 id;
        bool all;
        bool removed;
        Log left;
    };
    // The queue is x(1), p(5), q(5), r(2). Without all, only the first id 5 (p) goes; with all, p
    // and q both go; an id no item has removes nothing and returns false.
    const Case cases[] = {
        {"first of two", 5, false, true, {"x", "q", "r"}},
        {"all", 5, true, true, {"x", "r"}},
        {"no match", 9, true, false, {"x", "p", "q", "r"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Log log;
        bvfw::Sequencer s;
        s.AppendItem(new Probe(log, "x", 1));
        s.AppendItem(new Probe(log, "p", 5));
        s.AppendItem(new Probe(log, "q", 5));
        s.AppendItem(new Probe(log, "r", 2));
        EXPECT_EQ(c.removed, s.TerminateItemID(c.id, c.all));
        // Queued items are deleted without any call.
        for (const std::string& entry : log)
            EXPECT_NE(std::string::npos, entry.find(".Del")) << entry;
        // Drops the ".Del" entries so that Starts reads only entries from the Updates.
        Take(log);
        Log names;
        // A start reads like "x.Init", so its first character is the probe's one-letter name.
        for (const std::string& start : Starts(s, log))
            names.push_back(start.substr(0, 1));
        EXPECT_EQ(c.left, names);
    }
    // A sequencer with no items reports no removal for either flag.
    bvfw::Sequencer empty;
    EXPECT_FALSE(empty.TerminateItemID(0, false));
    EXPECT_FALSE(empty.TerminateItemID(0, true));
}

// a runs for 101 calls, so it is still running when it is terminated. Term and Del happen inside
// TerminateItemID itself, while b still waits for the next Update.
TEST(Sequencer, TerminateItemIdOnTheRunningItemTerminatesItAndStartsTheNextInTheNextCall)
{
    Log log;
    bvfw::Sequencer s;
    s.AppendItem(new Probe(log, "a", 7, 100));
    s.AppendItem(new Probe(log, "b"));
    s.Update(33);
    Take(log);
    EXPECT_TRUE(s.TerminateItemID(7, false));
    EXPECT_EQ(Log({"a.Term", "a.Del"}), Take(log));
    s.Update(33);
    EXPECT_EQ(Log({"b.Init", "b.Update", "b.Term", "b.Del"}), Take(log));
}

// HasSeqID returns the number of matching items, not a flag.
TEST(Sequencer, HasSeqIdCountsMatches)
{
    Log log;
    bvfw::Sequencer s;
    s.AppendItem(new Probe(log, "a", 1));
    s.AppendItem(new Probe(log, "b", 2));
    s.AppendItem(new Probe(log, "c", 1));
    EXPECT_EQ(2, s.HasSeqID(1));
    EXPECT_EQ(1, s.HasSeqID(2));
    EXPECT_EQ(0, s.HasSeqID(3));
}

TEST(Sequencer, PrependGoesBehindARunningFrontItemElseInFront)
{
    Log log;
    bvfw::Sequencer s;
    // On an empty queue Prepend just queues the item, which has the default id 0.
    s.Prepend(new Probe(log, "only"));
    EXPECT_EQ(1, s.HasSeqID(0));
    // Empty deletes the item; Take then discards its ".Del".
    s.Empty();
    Take(log);

    // Front not started: the new item runs first.
    s.AppendItem(new Probe(log, "a", 0, 1));
    // a has not started yet, so p goes in front of it and starts in the next call.
    s.Prepend(new Probe(log, "p"));
    s.Update(33);
    EXPECT_EQ("p.Init", Take(log).front());

    // Front running: it goes on, the new item runs next.
    s.Update(33);
    EXPECT_EQ(Log({"a.Init", "a.Update"}), Take(log));
    // a is running now, so q goes right behind it, ahead of the z that is appended after it.
    s.Prepend(new Probe(log, "q"));
    s.AppendItem(new Probe(log, "z"));
    s.Update(33);
    EXPECT_EQ(Log({"a.Update", "a.Term", "a.Del"}), Take(log));
    s.Update(33);
    EXPECT_EQ("q.Init", Take(log).front());
    s.Update(33);
    EXPECT_EQ("z.Init", Take(log).front());
}

// Only a has started, so only a gets Terminate; the queued items are deleted in queue order with
// no calls.
TEST(Sequencer, EmptyTerminatesOnlyTheRunningItemAndDeletesAll)
{
    Log log;
    bvfw::Sequencer s;
    s.AppendItem(new Probe(log, "a", 0, 5));
    s.AppendItem(new Probe(log, "b"));
    s.AppendItem(new Probe(log, "c"));
    s.Update(33);
    Take(log);
    s.Empty();
    EXPECT_EQ(Log({"a.Term", "a.Del", "b.Del", "c.Del"}), Take(log));
    EXPECT_TRUE(s.IsEmpty());
}

// The first pop takes the running a (Term, then Del); the second takes b, which never started, so
// it is only deleted.
TEST(Sequencer, PopItemTerminatesOnlyAStartedItem)
{
    Log log;
    bvfw::Sequencer s;
    s.AppendItem(new Probe(log, "a", 0, 5));
    s.AppendItem(new Probe(log, "b"));
    s.Update(33);
    Take(log);
    s.PopItem();
    EXPECT_EQ(Log({"a.Term", "a.Del"}), Take(log));
    s.PopItem();
    EXPECT_EQ(Log({"b.Del"}), Take(log));
}

// Leaving the scope destroys the sequencer, which must end the running a before it deletes the
// queued b.
TEST(Sequencer, DestructionTerminatesTheRunningItemFirst)
{
    Log log;
    {
        bvfw::Sequencer s;
        s.AppendItem(new Probe(log, "a", 0, 5));
        s.AppendItem(new Probe(log, "b"));
        s.Update(33);
        Take(log);
    }
    EXPECT_EQ(Log({"a.Term", "a.Del", "b.Del"}), log);
}

TEST(Sequencer, ItemAppendedByTheRunningItemRunsAfterEverythingQueuedBefore)
{
    Log log;
    bvfw::Sequencer s;
    Probe* a = new Probe(log, "a");
    // The hook appends during a's own Update, when b is already queued, so "late" lands behind b.
    a->onUpdate = [&](Probe&) { s.AppendItem(new Probe(log, "late")); };
    s.AppendItem(a);
    s.AppendItem(new Probe(log, "b"));
    EXPECT_EQ(Log({"a.Init", "b.Init", "late.Init"}), Starts(s, log));
}

TEST(Sequencer, ItemThatCancelsItselfInInitializeIsDeletedWithoutUpdateOrTerminate)
{
    Log log;
    bvfw::Sequencer s;
    Probe* a = new Probe(log, "a", 0, 5);
    // The cancel clears the started flag during Initialize, so a's five frames never run and b
    // still waits for the next call.
    a->onInit = [](Probe& p) { p.Cancel(); };
    s.AppendItem(a);
    s.AppendItem(new Probe(log, "b"));
    s.Update(33);
    EXPECT_EQ(Log({"a.Init", "a.Del"}), Take(log));
    s.Update(33);
    EXPECT_EQ("b.Init", Take(log).front());
}

// A running item removes itself (directly or by emptying the queue) and
// queues a new script from the same call: it is terminated at once and
// deleted after its call, and the new script runs from the next call.
TEST(Sequencer, RunningItemMayRemoveItselfAndQueueANewScript)
{
    // inInit picks the hook, remove is the removal made from inside a's call, and afterCall is the
    // log of the first Update.
    struct Case {
        const char* name;
        bool inInit;
        std::function<void(bvfw::Sequencer&)> remove;
        Log afterCall;
    };
    const Case cases[] = {
        {"Empty from Update", false, [](bvfw::Sequencer& s) { s.Empty(); },
         {"a.Init", "a.Update", "a.Term", "b.Del", "a.Del"}},
        {"PopItem from Update", false, [](bvfw::Sequencer& s) { s.PopItem(); },
         {"a.Init", "a.Update", "a.Term", "a.Del"}},
        {"TerminateItemID from Update", false, [](bvfw::Sequencer& s) { EXPECT_TRUE(s.TerminateItemID(3, true)); },
         {"a.Init", "a.Update", "a.Term", "a.Del"}},
        {"Empty from Initialize", true, [](bvfw::Sequencer& s) { s.Empty(); },
         {"a.Init", "a.Term", "b.Del", "a.Del"}},
        {"TerminateItemID from Initialize", true, [](bvfw::Sequencer& s) { s.TerminateItemID(3, false); },
         {"a.Init", "a.Term", "a.Del"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Log log;
        bvfw::Sequencer s;
        // a has id 3 and five extra frames, so only the hook can end it in the first call.
        Probe* a = new Probe(log, "a", 3, 5);
        // After the removal a is no longer the running front, so Prepend puts n0 at the very front
        // and n1 goes at the end.
        std::function<void(Probe&)> hook = [&](Probe&) {
            c.remove(s);
            s.AppendItem(new Probe(log, "n1"));
            s.Prepend(new Probe(log, "n0"));
        };
        (c.inInit ? a->onInit : a->onUpdate) = hook;
        s.AppendItem(a);
        s.AppendItem(new Probe(log, "b"));
        s.Update(33);
        EXPECT_EQ(c.afterCall, Take(log));
        const Log starts = Starts(s, log);
        // rfind at position 0 tests for a prefix: the cases whose names begin with "Empty" also
        // deleted b, so only the new script is left.
        if (std::string(c.name).rfind("Empty", 0) == 0)
            EXPECT_EQ(Log({"n0.Init", "n1.Init"}), starts);
        else
            EXPECT_EQ(Log({"n0.Init", "b.Init", "n1.Init"}), starts);
    }
}

TEST(Sequencer, FinishedItemWhoseTerminateEmptiesTheQueueIsDeletedOnce)
{
    Log log;
    bvfw::Sequencer s;
    Probe* a = new Probe(log, "a");
    // a ends in its first Update (frames 0). Its Terminate empties the queue, which holds a
    // itself, and queues n from inside that call.
    a->onTerminate = [&](Probe&) {
        s.Empty();
        s.AppendItem(new Probe(log, "n"));
    };
    s.AppendItem(a);
    s.AppendItem(new Probe(log, "b"));
    s.Update(33);
    // A single "a.Del", after b's, shows that a is deleted once even though both Empty and the
    // finished-item path could delete it.
    EXPECT_EQ(Log({"a.Init", "a.Update", "a.Term", "b.Del", "a.Del"}), Take(log));
    s.Update(33);
    EXPECT_EQ("n.Init", Take(log).front());
    EXPECT_TRUE(s.IsEmpty());
}

TEST(Sequencer, InsertAndAppendManyPlaceItemsByPosition)
{
    Log log;
    bvfw::Sequencer s;
    bvfw::SequencerItem* batch[] = {new Probe(log, "b", 2), new Probe(log, "d", 4)};
    // AppendItems returns an iterator to the last item it added; given 0 items it returns end()
    // and adds nothing.
    bvfw::Sequencer::iterator last = s.AppendItems(batch, 2);
    EXPECT_EQ(4u, (*last)->GetID());
    bvfw::Sequencer none;
    EXPECT_EQ(none.end(), none.AppendItems(batch, 0));
    EXPECT_TRUE(none.IsEmpty());
    // Trace: b d, then a b d, then a b d e, then a b c d e; InsertAfter(end()) appends g,
    // InsertBefore(end()) appends h, and c2 goes after c. This relies on last staying valid across
    // the inserts.
    s.InsertBefore(s.begin(), new Probe(log, "a", 1));
    s.InsertAfter(last, new Probe(log, "e", 5));
    bvfw::Sequencer::iterator c = s.InsertBefore(last, new Probe(log, "c", 3));
    s.InsertAfter(s.end(), new Probe(log, "g", 7));
    s.InsertBefore(s.end(), new Probe(log, "h", 8));
    s.InsertAfter(c, new Probe(log, "c2", 33));
    std::vector<bv::u32> ids;
    for (bvfw::SequencerItem* item : s)
        ids.push_back(item->GetID());
    EXPECT_EQ(std::vector<bv::u32>({1, 2, 3, 33, 4, 5, 7, 8}), ids);
}

// Only "a.Del" is expected: by the time the base destructor runs, virtual calls no longer reach
// Probe's Terminate.
TEST(Sequencer, DeletingAStartedItemRunsOnlyTheBaseTerminate)
{
    Log log;
    Probe* a = new Probe(log, "a", 9);
    a->MarkStarted();
    delete a;
    EXPECT_EQ(Log({"a.Del"}), log);
}

}  // namespace

namespace {

TEST(Sequencer, InterruptKeepsKeptItemsInOrderAndDropsTheRest)
{
    struct Case {
        const char* name;
        // Starts the front item with one Update before the interrupt.
        bool runFront;     // the front item has started before the interrupt
        // Marks the front item to survive the interrupt.
        bool keepFront;
        Log left;          // starts after the interrupt, by name
        Log interruptLog;  // what the interrupt itself did
    };
    // Queue: a (front, runs 100 frames), b, c (kept), d, e (kept).
    const Case cases[] = {
        {"queued front dropped", false, false, {"c", "e"}, {"a.Del", "b.Del", "d.Del"}},
        {"running front terminated", true, false, {"c", "e"}, {"a.Term", "a.Del", "b.Del", "d.Del"}},
        {"kept running front runs on", true, true, {"a", "c", "e"}, {"b.Del", "d.Del"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Log log;
        bvfw::Sequencer s;
        bvfw::SequencerItem* a = new Probe(log, "a", 0, 100);
        if (c.keepFront)
            a->Keep();
        s.AppendItem(a);
        s.AppendItem(new Probe(log, "b"));
        // Keep returns the item, so it can be chained straight into AppendItem.
        s.AppendItem((new Probe(log, "c"))->Keep());
        s.AppendItem(new Probe(log, "d"));
        s.AppendItem((new Probe(log, "e"))->Keep());
        if (c.runFront)
            s.Update(33);
        Take(log);
        // Interrupt returns the number of items it left in the queue.
        EXPECT_EQ(int(c.left.size()), s.Interrupt());
        EXPECT_EQ(c.interruptLog, Take(log));
        Log names;
        Log starts = Starts(s, log);
        // A kept running a logs "a.Update" as the first entry of about a hundred calls; collapsing
        // runs of the same leading letter turns them into one name.
        for (size_t i = 0; i < starts.size(); ++i)
            if (i == 0 || starts[i].substr(0, 1) != starts[i - 1].substr(0, 1))
                names.push_back(starts[i].substr(0, 1));
        EXPECT_EQ(c.left, names);
    }
}

TEST(Sequencer, InterruptSurvivesATerminateThatChangesTheQueue)
{
    Log log;
    bvfw::Sequencer s;
    Probe* a = new Probe(log, "a", 0, 100);
    s.AppendItem(a);
    s.AppendItem(new Probe(log, "b"));
    s.AppendItem((new Probe(log, "c"))->Keep());
    // The running item's Terminate pops the next item and queues a new one.
    a->onTerminate = [&](Probe&) {
        s.PopItem();
        s.AppendItem(new Probe(log, "z"));
    };
    s.Update(33);
    Take(log);
    EXPECT_EQ(1, s.Interrupt());
    EXPECT_EQ(Log({"a.Term", "b.Del", "a.Del", "z.Del"}), Take(log));
    Log starts = Starts(s, log);
    ASSERT_EQ(1u, starts.size());
    EXPECT_EQ("c.Init", starts[0]);
}

TEST(Sequencer, InterruptFromTheRunningItemLeavesItsDeletionToUpdate)
{
    Log log;
    bvfw::Sequencer s;
    Probe* a = new Probe(log, "a", 0, 100);
    // The interrupt comes from inside a's Update: a is terminated there, but its delete waits
    // until Update returns, and k starts in the next call.
    a->onUpdate = [&](Probe&) { s.Interrupt(); };
    s.AppendItem(a);
    s.AppendItem((new Probe(log, "k"))->Keep());
    s.Update(33);
    EXPECT_EQ(Log({"a.Init", "a.Update", "a.Term", "a.Del"}), Take(log));
    EXPECT_EQ(Log({"k.Init"}), Starts(s, log));
}

}  // namespace
