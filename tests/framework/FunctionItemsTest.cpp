// Waits, member-function bindings and the items that call them, and the
// function-object items, stepped frame by frame on a sequencer.

#include "framework/CheckBoolFunctionSeqItem.h"
#include "framework/ClassCheckBoolFuncSeqItem.h"
#include "framework/ClassFunc.h"
#include "framework/ClassFuncSeqItem.h"
#include "framework/ClassFuncSeqItemWithParam.h"
#include "framework/ConditionalFunctionSeqItem.h"
#include "framework/ConditionallySequenceSeqItem.h"
#include "framework/FunctionSeqItem.h"
#include "framework/Sequencer.h"
#include "framework/WaitSeqItem.h"
#include "tests/framework/SequencerSteps.h"
#include "tests/support/AllocationCounter.h"

#include <boost/bind/bind.hpp>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Call records are compared whole, so both the order and the count of calls are checked.
typedef std::vector<std::string> Log;

using bvtest::FramesToEmpty;

TEST(WaitSeqItem, RunsUntilTheFrameTimesReachItsDuration)
{
    struct Case {
        bv::u32 duration;
        bv::u32 frameMs;
        int frames;
    };
    // Each case gives the frames until the sequencer empties: 34 ms needs 33 then 66, so two
    // frames. 1000 ms needs 31 frames, since 30 × 33 = 990 falls short, while 990 ms is reached
    // exactly in frame 30. Zero and one millisecond finish in the first frame, and with 0 ms
    // frames the time never grows, so the case expects 1000.
    const Case cases[] = {
        {0, 33, 1}, {1, 33, 1}, {33, 33, 1}, {34, 33, 2}, {1000, 33, 31}, {990, 33, 30}, {500, 0, 1000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.duration << " ms in frames of " << c.frameMs);
        bvfw::Sequencer s;
        s.AppendItem(new bvfw::WaitSeqItem(c.duration));
        EXPECT_EQ(c.frames, FramesToEmpty(s, c.frameMs));
    }
}

// The zero wait ends in the first frame, yet the function item behind it is only started by the
// next Update, so one frame passes before it runs.
TEST(WaitSeqItem, ItemBehindAZeroWaitStartsInTheFollowingFrame)
{
    int calls = 0;
    bvfw::Sequencer s;
    s.AppendItem(new bvfw::WaitSeqItem(0));
    s.AppendItem(new bvfw::FunctionSeqItem([&] { ++calls; }));
    s.Update(33);
    EXPECT_EQ(0, calls);
    s.Update(33);
    EXPECT_EQ(1, calls);
}

TEST(WaitSeqItem, RunningAScriptAllocatesNothing)
{
    if (!bvtest::AllocationCounter::Available())
        GTEST_SKIP() << "no allocation hook in this build";
    bool ready = false;
    bvfw::Sequencer s;
    s.AppendItem(new bvfw::WaitSeqItem(500));
    // Reads the flag through the untyped object pointer; the last argument true keeps the item
    // running until the answer is true.
    s.AppendItem(new bvfw::ClassCheckBoolFuncSeqItem(
        [](void* o) { return *static_cast<bool*>(o); }, &ready, 0, true));
    s.AppendItem(new bvfw::WaitSeqItem(0));
    int frames = 0;
    int allocations = 0;
    {
        bvtest::AllocationCounter counter;
        for (int i = 0; i < 30; ++i)
            s.Update(33);
        ready = true;
        frames = FramesToEmpty(s, 33);
        allocations = counter.Count();
    }
    // After 30 frames of 33 ms the 500 ms wait is long over and the poll has answered false each
    // frame. Once ready is set, the poll ends in one frame and the zero wait in the next. Only
    // updates are counted, since the items were appended before the counter existed.
    EXPECT_EQ(2, frames);  // the poll, then the zero wait
    EXPECT_EQ(0, allocations);
}

// Base and Derived give the bindings a virtual, an inherited, a const, an overloaded and a
// value-returning member to resolve.
class Base {
public:
    virtual ~Base() {}
    virtual void Lock() { log.push_back("Base::Lock"); }
    void SetName(const char* name) { log.push_back(std::string("SetName ") + name); }
    int Count() { return int(log.size()); }
    bool Ready() const { return ready; }

    Log log;
    bool ready = false;
};

class Derived : public Base {
public:
    void Lock() override { log.push_back("Derived::Lock"); }
    void Hold(bv::u32 hash) { log.push_back("Hold " + std::to_string(hash)); }
    void Hold(bv::u32 hash, int frame) { log.push_back("Hold " + std::to_string(hash) + "/" + std::to_string(frame)); }
    void Show(bool on) { log.push_back(on ? "Show on" : "Show off"); }
    void Place(Derived* other) { log.push_back(other == this ? "Place self" : "Place other"); }
    // Answers false on the first two calls and true from the third, counting each call in polls.
    bool Poll()
    {
        ++polls;
        return polls >= 3;
    }

    int polls = 0;
};

// Each binding takes the object as void* and calls the member named in its template arguments on
// it, picking an overload by the parameter type given.
TEST(ClassFunc, BindingsCallTheirMemberOnTheObject)
{
    Derived d;
    void* o = static_cast<Derived*>(&d);
    // Through a base binding a virtual member still runs the override.
    bvfw::ClassFunc<Base, &Base::Lock>(static_cast<Base*>(&d));
    bvfw::ClassFunc<Derived, &Derived::Lock>(o);
    bvfw::ClassFunc<Derived, &Derived::Count>(o);  // result dropped
    bvfw::ClassFuncWithParam<Derived, bv::u32, &Derived::Hold>(o, 7);  // the one-argument overload
    bvfw::ClassFuncWithParam<Derived, const char*, &Derived::SetName>(o, "x");  // inherited
    bvfw::ClassFuncWithParam<Derived, bool, &Derived::Show>(o, false);
    bvfw::ClassFuncWithParam<Derived, Derived*, &Derived::Place>(o, &d);
    EXPECT_EQ(Log({"Derived::Lock", "Derived::Lock", "Hold 7", "SetName x", "Show off", "Place self"}), d.log);

    // First Poll call: polls becomes 1 and the answer is false.
    EXPECT_FALSE((bvfw::ClassReturnFunc<Derived, &Derived::Poll>(o)));
    EXPECT_FALSE((bvfw::ClassReturnFunc<Derived, &Derived::Ready>(o)));  // const and inherited
    d.ready = true;
    EXPECT_TRUE((bvfw::ClassReturnFunc<Derived, &Derived::Ready>(o)));
}

// Each item calls its member once in its first frame, and the next item starts a frame later, so
// three updates give one call each and empty the sequencer. The trailing 3 tags the second item
// with an ID that HasSeqID counts.
TEST(ClassFunc, MethodItemsCallOncePerStartInTheirFirstFrame)
{
    Derived d;
    bvfw::Sequencer s;
    s.AppendItem(new bvfw::ClassFuncSeqItem(&bvfw::ClassFunc<Derived, &Derived::Lock>, &d));
    s.AppendItem(new bvfw::ClassFuncSeqItemWithParam<bv::u32>(
        &bvfw::ClassFuncWithParam<Derived, bv::u32, &Derived::Hold>, &d, 12345u, 3));
    s.AppendItem(new bvfw::ClassFuncSeqItemWithParam<bool>(&bvfw::ClassFuncWithParam<Derived, bool, &Derived::Show>,
                                                          &d, true));
    EXPECT_EQ(1, s.HasSeqID(3));
    s.Update(33);
    EXPECT_EQ(Log({"Derived::Lock"}), d.log);
    s.Update(33);
    s.Update(33);
    EXPECT_EQ(Log({"Derived::Lock", "Hold 12345", "Show on"}), d.log);
    EXPECT_TRUE(s.IsEmpty());
}

TEST(ClassFunc, CheckBoolItemRunsUntilOrWhileTheAnswerHolds)
{
    // Poll answers false, false, then true from the third call on.
    {
        Derived d;
        bvfw::Sequencer s;
        // Until-true: the frames answer false, false, true, so the item ends in frame 3 after
        // three polls.
        s.AppendItem(new bvfw::ClassCheckBoolFuncSeqItem(&bvfw::ClassReturnFunc<Derived, &Derived::Poll>, &d, 0, true));
        EXPECT_EQ(3, FramesToEmpty(s, 33));
        EXPECT_EQ(3, d.polls);
    }
    {
        // While-true: done in the first frame that answers false.
        Derived d;
        bvfw::Sequencer s;
        // While-true: the first poll is already false, so the item takes one frame.
        s.AppendItem(new bvfw::ClassCheckBoolFuncSeqItem(&bvfw::ClassReturnFunc<Derived, &Derived::Poll>, &d, 0, false));
        EXPECT_EQ(1, FramesToEmpty(s, 33));
        d.ready = true;
        // Ready stays true for two frames, and the item ends in the frame after it is cleared.
        s.AppendItem(new bvfw::ClassCheckBoolFuncSeqItem(&bvfw::ClassReturnFunc<Derived, &Derived::Ready>, &d, 0, false));
        s.Update(33);
        s.Update(33);
        EXPECT_FALSE(s.IsEmpty());
        d.ready = false;
        s.Update(33);
        EXPECT_TRUE(s.IsEmpty());
    }
}

TEST(FunctionItems, FunctionAndCheckBoolItems)
{
    Log log;
    int polls = 0;
    bvfw::Sequencer s;
    s.AppendItem(new bvfw::FunctionSeqItem([&] { log.push_back("f"); }));
    s.AppendItem(new bvfw::CheckBoolFunctionSeqItem([&] { return ++polls >= 2; }));
    s.AppendItem(new bvfw::CheckBoolFunctionSeqItem([] { return true; }));
    s.Update(33);
    EXPECT_EQ(Log({"f"}), log);
    // The first check starts in the frame after the function item: polls 1 and 2 take two frames,
    // and the always-true check takes a third.
    EXPECT_EQ(3, FramesToEmpty(s, 33));
    EXPECT_EQ(2, polls);
}

TEST(FunctionItems, BoostBindObjectsWork)
{
    Derived d;
    bvfw::Sequencer s;
    s.AppendItem(new bvfw::FunctionSeqItem(boost::bind(&Derived::Show, &d, true)));
    s.AppendItem(new bvfw::CheckBoolFunctionSeqItem(boost::bind(&Derived::Poll, &d)));
    // Show runs in frame 1, then Poll answers false, false, true in frames 2 to 4.
    EXPECT_EQ(4, FramesToEmpty(s, 33));
    EXPECT_EQ(Log({"Show on"}), d.log);
    EXPECT_EQ(3, d.polls);
}

TEST(FunctionItems, ConditionalCallsExactlyOneBranchOnce)
{
    for (bool answer : {true, false}) {
        SCOPED_TRACE(answer);
        Log log;
        bvfw::Sequencer s;
        // The branch not taken may be empty.
        boost::function<void()> none;
        // The untaken branch is an empty function object; the item ends in one frame either way.
        s.AppendItem(new bvfw::ConditionalFunctionSeqItem([&] { return answer; },
                                                          answer ? boost::function<void()>([&] { log.push_back("then"); }) : none,
                                                          answer ? none : boost::function<void()>([&] { log.push_back("else"); })));
        EXPECT_EQ(1, FramesToEmpty(s, 33));
        EXPECT_EQ(Log({answer ? "then" : "else"}), log);
    }
}

// Logs its own life so the conditional item's ownership shows.
class Tracked : public bvfw::SequencerItem {
public:
    Tracked(Log& log, std::string name, int frames) : m_log(log), m_name(std::move(name)), m_frames(frames) {}
    ~Tracked() override { m_log.push_back(m_name + ".Del"); }
    void Initialize() override { m_log.push_back(m_name + ".Init"); }
    // Reports still running until it has been updated m_frames times, so a count of 1 finishes in
    // its first update.
    bool Update(bv::u32) override { return --m_frames > 0; }
    void Terminate() override { m_log.push_back(m_name + ".Term"); }

private:
    Log& m_log;
    std::string m_name;
    int m_frames;
};

TEST(FunctionItems, ConditionalSequenceRunsTheChosenItemAndDropsTheOther)
{
    Log log;
    bvfw::Sequencer s;
    // The condition is false, so the wait is run and the yes item is deleted in the first frame
    // without being initialized or terminated.
    s.AppendItem(new bvfw::ConditionallySequenceSeqItem([] { return false; }, new Tracked(log, "yes", 1),
                                                        new bvfw::WaitSeqItem(500)));
    s.AppendItem(new bvfw::FunctionSeqItem([&] { log.push_back("next"); }));
    s.Update(100);
    EXPECT_EQ(Log({"yes.Del"}), log);
    // The wait starts in the conditional item's first frame: 500 ms in frames of 100.
    int frames = 1;
    // Counts frames until next is logged; the cap of 100 keeps a wait that never ends from looping
    // for ever.
    while (log.size() == 1 && frames < 100) {
        s.Update(100);
        ++frames;
    }
    EXPECT_EQ(6, frames);  // the 5th frame ended the wait, the 6th ran "next"
    EXPECT_EQ("next", log.back());

    // The chosen item runs from the same frame, and is terminated when the
    // conditional item is removed early.
    log.clear();
    s.AppendItem(new bvfw::ConditionallySequenceSeqItem([] { return true; }, new Tracked(log, "yes", 5),
                                                        new Tracked(log, "no", 5), 8));
    s.Update(33);
    EXPECT_EQ(Log({"no.Del", "yes.Init"}), log);
    // Removing by ID 8 while the chosen item runs terminates and then deletes it, after the
    // unchosen one was deleted at the start.
    EXPECT_TRUE(s.TerminateItemID(8, false));
    EXPECT_EQ(Log({"no.Del", "yes.Init", "yes.Term", "yes.Del"}), log);
}

TEST(FunctionItems, ConditionalSequenceWithNothingChosenOrNeverStartedDeletesBoth)
{
    Log log;
    {
        bvfw::Sequencer s;
        // A null chosen item ends the conditional in its first frame, and the other item is still
        // deleted.
        s.AppendItem(new bvfw::ConditionallySequenceSeqItem([] { return true; }, nullptr, new Tracked(log, "no", 1)));
        s.Update(33);
        EXPECT_TRUE(s.IsEmpty());
        EXPECT_EQ(Log({"no.Del"}), log);
    }
    log.clear();
    {
        bvfw::Sequencer s;
        s.AppendItem(new bvfw::WaitSeqItem(100));
        s.AppendItem(new bvfw::ConditionallySequenceSeqItem([] { return true; }, new Tracked(log, "yes", 1),
                                                            new Tracked(log, "no", 1)));
        s.Update(33);
    }
    // The conditional never started behind the 100 ms wait, so destroying the sequencer deletes
    // both items, yes first, with neither initialized.
    EXPECT_EQ(Log({"yes.Del", "no.Del"}), log);
}

}  // namespace
