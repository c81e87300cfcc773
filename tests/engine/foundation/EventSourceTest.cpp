/*
 * Tests EventSource, a base a class derives from with itself as the template argument; it keeps
 * listener pointers in the order they were added. Sending an event calls each listener's
 * OnEventOccurred with the source and a pointer to the caller's event record. The walk runs over a
 * copy of the list taken when sending starts. So listeners added or removed during a call take
 * effect only from the next event, and a listener may even delete the source. Recorder appends
 * "name:type" to a shared log, which lets each test assert the exact call order.
 */
#include "engine/foundation/EventData.h"
#include "engine/foundation/EventListener.h"
#include "engine/foundation/EventSource.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// A minimal source: Announce sends an event of the given type with data 0, naming itself as the
// source.
class Watched : public bv::EventSource<Watched> {
public:
    void Announce(bv::u32 type) { SendEvent(this, bv::EventData{type, 0}); }
};

// Records every call into a shared log; an optional action runs inside the call.
class Recorder : public bv::EventListener<Watched> {
public:
    // The log is borrowed, and every recorder in a test writes to the same vector, so the entries
    // show the order of calls across listeners.
    Recorder(std::string name_, std::vector<std::string>* log_) : name(std::move(name_)), log(log_) {}
    void OnEventOccurred(Watched* source, const bv::EventData* data) override
    {
        log->push_back(name + ":" + std::to_string(data->type));
        lastSource = source;
        // The action runs after logging, so the log shows the call before any side effect the
        // action has on the source.
        if (action)
            action(source);
    }

    std::string name;
    std::vector<std::string>* log;
    Watched* lastSource = nullptr;
    std::function<void(Watched*)> action;
};

using Log = std::vector<std::string>;

// Sending with no listeners, and after the only listener was removed, calls nothing.
TEST(EventSource, NoListenersCallsNothing)
{
    Watched w;
    w.Announce(1);  // nothing to observe but that it returns
    Log log;
    Recorder a("A", &log);
    w.AddListener(&a);
    w.RemoveListener(&a);
    w.Announce(2);
    EXPECT_TRUE(log.empty());
}

// Listeners are told in the order they were added, and each receives the sending source's pointer.
TEST(EventSource, ListenersAreToldInOrderWithSourceAndData)
{
    Watched w;
    Log log;
    Recorder a("A", &log), b("B", &log), c("C", &log);
    w.AddListener(&a);
    w.AddListener(&b);
    w.AddListener(&c);
    w.Announce(7);
    EXPECT_EQ(log, (Log{"A:7", "B:7", "C:7"}));
    EXPECT_EQ(b.lastSource, &w);
}

// The listener's static_cast is only valid because it receives a pointer to the caller's whole
// Orientation, not to a copy of its EventData part.
TEST(EventSource, LargerRecordReachesListenersWhole)
{
    struct Orientation : bv::EventData {
        bv::u32 orientation;
    };
    struct Reader : bv::EventListener<Watched> {
        void OnEventOccurred(Watched*, const bv::EventData* data) override
        {
            seen = static_cast<const Orientation*>(data)->orientation;
        }
        bv::u32 seen = 0;
    } reader;
    Watched w;
    w.AddListener(&reader);
    Orientation o;
    o.type = 1;
    o.data = 0;
    o.orientation = 3;
    // SendEvent is called directly here, so a source can send any record derived from EventData.
    w.SendEvent(&w, o);
    EXPECT_EQ(reader.seen, 3u);
}

// B removes itself during the first event, but C is still told. The second event no longer reaches
// B.
TEST(EventSource, ListenerRemovingItselfDoesNotStopTheWalk)
{
    Watched w;
    Log log;
    Recorder a("A", &log), b("B", &log), c("C", &log);
    b.action = [&](Watched* s) { s->RemoveListener(&b); };
    w.AddListener(&a);
    w.AddListener(&b);
    w.AddListener(&c);
    w.Announce(1);
    w.Announce(2);
    EXPECT_EQ(log, (Log{"A:1", "B:1", "C:1", "A:2", "C:2"}));
}

// A removes B before B's turn, yet B hears the current event because the walk uses the copy taken
// at the start.
TEST(EventSource, ListenerRemovedBeforeItsTurnIsStillToldThisTime)
{
    Watched w;
    Log log;
    Recorder a("A", &log), b("B", &log);
    a.action = [&](Watched* s) { s->RemoveListener(&b); };
    w.AddListener(&a);
    w.AddListener(&b);
    w.Announce(1);
    w.Announce(2);
    EXPECT_EQ(log, (Log{"A:1", "B:1", "A:2"}));
}

// A listener added during a call is missing from the copy being walked, so it hears only later
// events.
TEST(EventSource, ListenerAddedDuringAnAnnouncementHearsOnlyTheNextOne)
{
    Watched w;
    Log log;
    Recorder a("A", &log), late("L", &log);
    bool added = false;
    a.action = [&](Watched* s) {
        // The guard adds the late listener only once; otherwise each later event would add another
        // duplicate.
        if (!added)
            s->AddListener(&late);
        added = true;
    };
    w.AddListener(&a);
    w.Announce(1);
    w.Announce(2);
    EXPECT_EQ(log, (Log{"A:1", "A:2", "L:2"}));
}

// Adding A twice gives it two entries, so it is told twice per event. RemoveListener drops only
// the first matching entry, which leaves the order B, A.
TEST(EventSource, DuplicateListenerIsToldTwiceAndRemovedOnce)
{
    Watched w;
    Log log;
    Recorder a("A", &log), b("B", &log);
    w.AddListener(&a);
    w.AddListener(&b);
    w.AddListener(&a);
    w.Announce(1);
    w.RemoveListener(&a);  // the first entry goes
    w.Announce(2);
    EXPECT_EQ(log, (Log{"A:1", "B:1", "A:1", "B:2", "A:2"}));
}

// Removing a listener that was never added, or null, is a no-op.
TEST(EventSource, RemovingAnUnknownListenerChangesNothing)
{
    Watched w;
    Log log;
    Recorder a("A", &log), stranger("S", &log);
    w.AddListener(&a);
    w.RemoveListener(&stranger);
    w.RemoveListener(nullptr);
    w.Announce(1);
    EXPECT_EQ(log, (Log{"A:1"}));
}

// A deletes the source inside its call, and B is still told from the copied list.
TEST(EventSource, ListenerMayDeleteTheSource)
{
    // Run under ASan: neither the walk nor the later listeners touch the
    // deleted source's list.
    Log log;
    Recorder a("A", &log), b("B", &log);
    Watched* w = new Watched;
    a.action = [&](Watched* s) { delete s; };
    w->AddListener(&a);
    w->AddListener(&b);
    w->Announce(5);
    EXPECT_EQ(log, (Log{"A:5", "B:5"}));
}

// With 40 listeners the copy overflows its inline storage. All 40 are still told the first event,
// even though listener 0 removes the other 39 during its call.
TEST(EventSource, LongListsAreCopiedToo)
{
    // More listeners than fit the inline copy; the first removes all the others.
    Watched w;
    Log log;
    std::vector<std::unique_ptr<Recorder>> rs;
    for (int i = 0; i < 40; ++i) {
        rs.emplace_back(new Recorder(std::to_string(i), &log));
        w.AddListener(rs.back().get());
    }
    // Compares each owning pointer with rs[0], so every listener except the first is removed.
    rs[0]->action = [&](Watched* s) {
        for (auto& r : rs)
            if (r != rs[0])
                s->RemoveListener(r.get());
    };
    w.Announce(1);
    EXPECT_EQ(log.size(), 40u);
    EXPECT_EQ(log.back(), "39:1");
    log.clear();
    w.Announce(2);
    EXPECT_EQ(log, (Log{"0:2"}));
}

// Listener 3 deletes the source midway through the walk. Listeners 4 to 19 are still told, so the
// log holds all 20 entries.
TEST(EventSource, LongListSourceDeletedByAListener)
{
    Log log;
    std::vector<std::unique_ptr<Recorder>> rs;
    Watched* w = new Watched;
    for (int i = 0; i < 20; ++i) {
        rs.emplace_back(new Recorder(std::to_string(i), &log));
        w->AddListener(rs.back().get());
    }
    rs[3]->action = [](Watched* s) { delete s; };
    w->Announce(9);
    EXPECT_EQ(log.size(), 20u);
}

// Neither copy construction nor assignment carries the original's listeners over.
TEST(EventSource, CopyStartsWithoutListeners)
{
    Watched w;
    Log log;
    Recorder a("A", &log);
    w.AddListener(&a);
    Watched copy(w);
    copy.Announce(1);
    EXPECT_TRUE(log.empty());
    Watched assigned;
    assigned = w;
    assigned.Announce(2);
    EXPECT_TRUE(log.empty());
}

// Deleting a listener through an EventListener pointer must run the derived destructor.
TEST(EventSource, ListenerDeletedThroughItsBaseIsDestroyedWhole)
{
    struct Owning : bv::EventListener<Watched> {
        void OnEventOccurred(Watched*, const bv::EventData*) override {}
        // The heap-allocated vector makes a non-virtual destructor show up as a leak.
        std::vector<int> held = std::vector<int>(100);
    };
    // ASan reports a leak or a size mismatch if the destructor is not virtual.
    std::unique_ptr<bv::EventListener<Watched>> l(new Owning);
    EXPECT_NE(l.get(), nullptr);
}

}  // namespace
