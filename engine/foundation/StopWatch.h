#pragma once
// Counts the updates of its owner and the time they covered: either the frame
// deltas handed to Update, or, with the use-clock flag on, the game host's
// clock between updates. Starts running, not paused, on frame deltas, at 0.
// The owner sets the flags directly. Game thread only.

#include "engine/foundation/Types.h"

namespace bv {

class StopWatch {
public:
    StopWatch()
        : m_elapsed(0), m_updateCount(0), m_lastReading(0), m_bUseClock(false), m_bPaused(false), m_bRunning(true)
    {
    }
    virtual ~StopWatch() = default;

    /// While running and not paused: one more update, and elapsed grows by
    /// dt (ms) or, with the clock, by the clock's advance since the last reading.
    void Update(u32 dt);

    u32 GetElapsed() const { return m_elapsed; }
    u32 GetUpdateCount() const { return m_updateCount; }

    /// Milliseconds; wraps.
    u32 m_elapsed;
    u32 m_updateCount;
    /// The host clock at the last clocked update.
    u32 m_lastReading;
    bool m_bUseClock;
    bool m_bPaused;
    bool m_bRunning;
};

}  // namespace bv
