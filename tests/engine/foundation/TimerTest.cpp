/*
 * Checks Timer, a countdown held in 16.16 fixed-point seconds that Update drives with elapsed
 * milliseconds. Each test builds a timer with MakeTimer around a Probe, whose static Callback gets
 * the probe back as context along with the param, counts calls and reads the timer's state
 * mid-callback. The tests pin down four things. Milliseconds convert as floor(ms × 65536 / 1000),
 * with frames clamped to 32767 ms. Reaching zero or below fires once with remaining at zero. After
 * the callback, enabled follows repeat, and a repeating timer reloads from duration.
 */
#include "engine/foundation/FixedPoint.h"
#include "engine/foundation/Timer.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

using bv::Fixed;
using bv::Timer;
using bv::u32;

// Counts calls; an optional action runs inside the callback with the timer.
struct Probe {
    int calls = 0;
    u32 lastParam = 0;
    // Must point at the timer before any Update that can expire it, because Callback dereferences
    // it unchecked.
    Timer* timer = nullptr;
    // Copy of remaining taken on entry to Callback, before action runs.
    Fixed remainingSeen;
    std::function<void(Timer&)> action;

    // Matches the timer's callback signature; the untyped context is the Probe handed to the Timer
    // constructor.
    static void Callback(void* context, u32 param)
    {
        Probe* p = static_cast<Probe*>(context);
        ++p->calls;
        p->lastParam = param;
        p->remainingSeen = p->timer->remaining;
        if (p->action)
            p->action(*p->timer);
    }
};

// Every probe timer carries param 77, which the tests expect back unchanged in the callback;
// enabled defaults to true.
Timer MakeTimer(Probe& probe, Fixed duration, bool repeat, bool enabled = true)
{
    return Timer(duration, repeat, &Probe::Callback, &probe, 77, enabled);
}

TEST(Timer, ConstructionSetsRemainingToDuration)
{
    Probe p;
    Timer t = MakeTimer(p, Fixed(2.5), true, false);
    EXPECT_EQ(t.duration, Fixed(2.5));
    EXPECT_EQ(t.remaining, Fixed(2.5));
    EXPECT_EQ(t.context, &p);
    EXPECT_EQ(t.param, 77u);
    EXPECT_TRUE(t.repeat);
    EXPECT_FALSE(t.enabled);
}

// 16 × 65536 / 1000 = 1048.576, floored to 1048, so one second drops to raw 64488.
TEST(Timer, SixteenMillisecondsIsRaw1048)
{
    Probe p;
    Timer t = MakeTimer(p, Fixed(1), false);
    t.Update(16);
    EXPECT_EQ(t.remaining.raw, 65536 - 1048);
}

TEST(Timer, ElapsedTimeIsTheFixedPointQuotientRoundedDown)
{
    // Oracle: floor(ms × 65536 / 1000) in 64-bit integers.
    for (u32 ms : {0u, 1u, 15u, 16u, 33u, 100u, 999u, 1000u, 12345u, 32767u}) {
        SCOPED_TRACE(ms);
        Probe p;
        Timer t = MakeTimer(p, Fixed(100), false);
        t.Update(ms);
        const int64_t expected = (int64_t(ms) * 65536) / 1000;
        EXPECT_EQ(int64_t(Fixed(100).raw) - t.remaining.raw, expected);
    }
}

// Any frame above 32767 ms, up to the largest u32, counts as 32767 ms: raw 2147418, about 32.77 s,
// which leaves a 100 s timer running with no call.
TEST(Timer, LongFramesAreClampedTo32767Milliseconds)
{
    for (u32 ms : {32767u, 32768u, 65536u, 100000u, 0xFFFFFFFFu}) {
        SCOPED_TRACE(ms);
        Probe p;
        Timer t = MakeTimer(p, Fixed(100), false);
        t.Update(ms);
        EXPECT_EQ(t.remaining.raw, Fixed(100).raw - int32_t((int64_t(32767) * 65536) / 1000));
        EXPECT_EQ(p.calls, 0);
    }
}

// 400 ms is raw 26214; two updates leave 13108 of 65536, and the third takes remaining below zero.
TEST(Timer, OneShotFiresOnTheThirdOf400MillisecondUpdates)
{
    Probe p;
    Timer t = MakeTimer(p, Fixed(1), false);
    p.timer = &t;
    t.Update(400);
    t.Update(400);
    EXPECT_EQ(p.calls, 0);
    EXPECT_GT(t.remaining, Fixed());
    t.Update(400);
    EXPECT_EQ(p.calls, 1);
    EXPECT_EQ(p.lastParam, 77u);
    EXPECT_EQ(p.remainingSeen, Fixed()) << "remaining is 0 while the callback runs";
    EXPECT_FALSE(t.enabled);
    EXPECT_EQ(t.remaining, Fixed());
    t.Update(5000);
    EXPECT_EQ(p.calls, 1) << "a disabled timer does not count";
}

TEST(Timer, ExactExpiryFires)
{
    Probe p;
    Timer t = MakeTimer(p, Fixed(1), false);
    p.timer = &t;
    t.Update(1000);  // 1000 ms is exactly raw 65536
    EXPECT_EQ(p.calls, 1);
}

// 1500 ms overshoots by half a second, yet the next period starts at the full duration rather than
// at 0.5.
TEST(Timer, RepeatingTimerDropsTheOverrun)
{
    Probe p;
    Timer t = MakeTimer(p, Fixed(1), true);
    p.timer = &t;
    t.Update(1500);
    EXPECT_EQ(p.calls, 1);
    EXPECT_TRUE(t.enabled);
    EXPECT_EQ(t.remaining, Fixed(1));
    // Each frame is rounded down on its own: 999 ms + 1 ms is raw 65470 + 65,
    // one short of 1.0, so the period ends a frame later.
    t.Update(999);
    t.Update(1);
    EXPECT_EQ(p.calls, 1);
    EXPECT_EQ(t.remaining.raw, 1);
    t.Update(1);
    EXPECT_EQ(p.calls, 2);
}

// After the callback returns, Update sets enabled from repeat, and a repeating timer reloads
// remaining from duration. A one-shot keeps whatever remaining the callback left, which is why the
// Reset case ends at Fixed(1) yet stays disabled.
TEST(Timer, CallbackChangesToTheFlagsAreOverriddenButDurationCounts)
{
    struct Case {
        const char* what;
        bool repeat;
        std::function<void(Timer&)> action;
        bool enabledAfter;
        Fixed remainingAfter;
    };
    const Case cases[] = {
        {"disabling a repeating timer is overridden", true, [](Timer& t) { t.SetEnabled(false); }, true, Fixed(1)},
        {"enabling a one-shot timer is overridden", false, [](Timer& t) { t.SetEnabled(true); }, false, Fixed()},
        {"a new duration starts the next period", true, [](Timer& t) { t.duration = Fixed(3); }, true, Fixed(3)},
        {"clearing repeat makes it a one-shot", true, [](Timer& t) { t.repeat = false; }, false, Fixed()},
        {"setting repeat restarts it", false, [](Timer& t) { t.repeat = true; }, true, Fixed(1)},
        {"Reset in a one-shot callback is overridden", false, [](Timer& t) { t.Reset(); }, false, Fixed(1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Probe p;
        Timer t = MakeTimer(p, Fixed(1), c.repeat);
        p.timer = &t;
        p.action = c.action;
        t.Update(1000);
        EXPECT_EQ(p.calls, 1);
        EXPECT_EQ(t.enabled, c.enabledAfter);
        EXPECT_EQ(t.remaining, c.remainingAfter);
    }
}

// Disabling pauses the countdown and re-enabling resumes from the same remaining; Reset rearms a
// spent one-shot with the full duration.
TEST(Timer, SetEnabledKeepsRemainingAndResetRestarts)
{
    Probe p;
    Timer t = MakeTimer(p, Fixed(1), false);
    p.timer = &t;
    t.Update(250);
    const Fixed left = t.remaining;
    t.SetEnabled(false);
    t.Update(250);
    EXPECT_EQ(t.remaining, left);
    t.SetEnabled(true);
    EXPECT_EQ(t.remaining, left);
    t.Update(1000);
    EXPECT_EQ(p.calls, 1);
    EXPECT_FALSE(t.enabled);
    t.Reset();
    EXPECT_TRUE(t.enabled);
    EXPECT_EQ(t.remaining, Fixed(1));
    t.Update(1000);
    EXPECT_EQ(p.calls, 2);
}

// 500 ms is exactly raw 32768, so the hand-written 0.5 s expires, and the repeat reload uses
// duration (10), not the written remaining.
TEST(Timer, OwnersMayWriteFieldsDirectly)
{
    Probe p;
    Timer t = MakeTimer(p, Fixed(10), true, false);
    p.timer = &t;
    t.remaining = Fixed(0.5);
    t.enabled = true;
    t.Update(500);
    EXPECT_EQ(p.calls, 1);
    EXPECT_EQ(t.remaining, Fixed(10));
}

TEST(Timer, ExpiryWithoutACallbackCallsNothing)
{
    // Null callback and context: expiry still disables the timer and zeroes remaining.
    Timer t(Fixed(1), false, nullptr, nullptr, 0, true);
    t.Update(2000);
    EXPECT_FALSE(t.enabled);
    EXPECT_EQ(t.remaining, Fixed());
}

// Virtual OnIdle records each param; LoudIdler overrides it to add 1000, so the result shows which
// override ran.
class Idler {
public:
    virtual ~Idler() {}
    virtual void OnIdle(u32 param) { got.push_back(param); }
    std::vector<u32> got;
};

class LoudIdler : public Idler {
public:
    void OnIdle(u32 param) override { got.push_back(param + 1000); }
};

TEST(Timer, TimerCallbackCallsTheMemberThroughTheVirtualTable)
{
    LoudIdler idler;
    // TimerCallback is instantiated with the base member pointer and given an Idler* context; the
    // recorded 1005 shows the call reached LoudIdler's override.
    Timer t(Fixed(1), false, &bv::TimerCallback<Idler, &Idler::OnIdle>, static_cast<Idler*>(&idler), 5, true);
    t.Update(1000);
    EXPECT_EQ(idler.got, std::vector<u32>{1005u});
}

}  // namespace
