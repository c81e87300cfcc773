#pragma once
// A countdown agent: a bv::Timer that runs while the agent is enabled and
// calls back (with the agent as its context and parameter 0) when it runs
// out, restarting from its duration when it repeats. "time" sets the time
// left in the current run in whole seconds. Created by code. Game thread only.
//
// WARNING: the timer is touched after its callback returns, so the callback
// must not delete the agent.

#include "engine/agent/Agent.h"
#include "engine/foundation/FixedPoint.h"
#include "engine/foundation/Timer.h"
#include "engine/foundation/Types.h"

namespace bvfw {

class TimerAgent : public bv::Agent {
    BV_RTTI(TimerAgent, bv::Agent)

public:
    static constexpr bv::u32 kActionTime = 0x7C9E7894u;  ///< "time"

    /// seconds: the duration and the first run's length. The context
    /// argument is not kept: the timer's context is the agent itself.
    TimerAgent(bv::ContextPool& pool, bv::Fixed seconds, bool repeat, bv::Timer::Callback callback, void* context);

    /// "time"; anything else to bv::Agent.
    bool HandleAction(bv::u32 key, bv::u32 value) override;
    /// The timer's update: dt milliseconds off the time left.
    void Update(bv::u32 dt) override { m_timer.Update(dt); }
    void EnableImpl() override { m_timer.enabled = true; }
    void DisableImpl() override { m_timer.enabled = false; }
    void DoAction(bv::u32) {}

    const bv::Timer& GetTimer() const { return m_timer; }

private:
    bv::Timer m_timer;
};

}  // namespace bvfw
