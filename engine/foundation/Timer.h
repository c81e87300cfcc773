#pragma once
// A countdown in 16.16 seconds that calls a plain function when it runs out,
// once or repeatedly. Owned by the object that creates it, which drives it with
// Update(frame ms) on the game thread. Fields are public: owners also set the
// remaining time, the duration, the context and the enabled flag directly.

#include "engine/foundation/FixedPoint.h"
#include "engine/foundation/Types.h"

namespace bv {

class Timer {
public:
    typedef void (*Callback)(void* context, u32 param);

    /// remaining starts at duration. The callback must be set before the
    /// timer is enabled (an expiry without one calls nothing).
    Timer(Fixed duration, bool repeat, Callback callback, void* context, u32 param, bool enabled);

    /// While enabled: counts ms / 1000 seconds down (ms clamped to 32767, the
    /// most the 16.16 conversion holds). When nothing is left: remaining = 0,
    /// callback(context, param), then, reading repeat again, either
    /// remaining = duration and enabled = true, or enabled = false. The overrun
    /// is dropped. So a callback that disables a repeating timer, or enables a
    /// one-shot one, is overridden; a new duration set by the callback is used.
    /// WARNING: the timer is touched after the callback returns, so the
    /// callback must not delete its own timer.
    void Update(u32 ms);

    /// Sets the flag only; remaining does not change.
    void SetEnabled(bool enable) { enabled = enable; }

    /// remaining = duration and enabled = true.
    void Reset()
    {
        remaining = duration;
        enabled = true;
    }

    /// The period, in seconds.
    Fixed duration;
    /// Time left in the current period, in seconds.
    Fixed remaining;
    Callback callback;
    void* context;
    u32 param;
    /// Restart after expiring.
    bool repeat;
    /// The timer counts only while set.
    bool enabled;
};

/// A timer callback that calls member M of the T that the context points to
/// (through the virtual table when M is virtual):
///     Timer t(10.0, true, TimerCallback<Menu, &Menu::OnIdle>, this, 0, true);
template <typename T, void (T::*M)(u32)>
void TimerCallback(void* context, u32 param)
{
    (static_cast<T*>(context)->*M)(param);
}

}  // namespace bv
