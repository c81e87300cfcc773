/*
 * Wraps a bv::Timer in an agent: Update advances it, enabling and disabling switch it, and the
 * "time" action rewrites the time left.
 */
#include "framework/TimerAgent.h"

namespace bvfw {

static_assert(bv::HashString("time") == TimerAgent::kActionTime, "action hash");

TimerAgent::TimerAgent(bv::ContextPool& pool, bv::Fixed seconds, bool repeat, bv::Timer::Callback callback, void*)
    : bv::Agent(pool), m_timer(seconds, repeat, callback, nullptr, 0, false)
{
    // The context argument is dropped; the timer starts with a null context and is pointed at this
    // agent here.
    m_timer.context = this;
}

bool TimerAgent::HandleAction(bv::u32 key, bv::u32 value)
{
    if (key == kActionTime) {
        // The duration used for repeats stays as constructed.
        m_timer.remaining = bv::Fixed(bv::s32(value));
        return true;
    }
    return bv::Agent::HandleAction(key, value);
}

}  // namespace bvfw
