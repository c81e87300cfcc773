#include "engine/foundation/Timer.h"

#include "engine/foundation/ElapsedTime.h"

namespace bv {

namespace {

// 1000.0 in 16.16.
constexpr Fixed kMsPerSecond = Fixed::FromRaw(0x3E80000);

}  // namespace

Timer::Timer(Fixed duration_, bool repeat_, Callback callback_, void* context_, u32 param_, bool enabled_)
    : duration(duration_),
      remaining(duration_),
      callback(callback_),
      context(context_),
      param(param_),
      repeat(repeat_),
      enabled(enabled_)
{
}

void Timer::Update(u32 ms)
{
    if (!enabled)
        return;
    ms = ClampElapsedMs(ms);
    // Fixed-point division, so 16 ms is raw 1048 (0.016 s rounded down).
    remaining -= Fixed(ms) / kMsPerSecond;
    if (remaining > Fixed())
        return;
    remaining = Fixed();
    if (callback != nullptr)
        callback(context, param);
    // Read again after the callback: what it set for repeat and duration counts,
    // what it set for enabled does not.
    if (repeat) {
        remaining = duration;
        enabled = true;
    } else {
        enabled = false;
    }
}

}  // namespace bv
