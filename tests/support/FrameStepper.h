#pragma once
// Runs a title's frames headless under the virtual clock, as the
// application object does: each frame the clock moves on by the frame's
// time (what the previous frame took), the lock-step audio mixes as much,
// then HandleInput, Update, Draw and Throttle. A throttled frame's sleep
// moves the virtual clock on as well.

#include "engine/foundation/Types.h"
#include "framework/Title.h"

namespace bvtest {

class FrameStepper {
public:
    explicit FrameStepper(bvfw::Title& title, bv::u32 ms = 33) : m_title(title), m_ms(ms) {}

    /// The clock advance of each following frame.
    void SetFrameMs(bv::u32 ms) { m_ms = ms; }
    void Step() { Step(m_ms); }
    /// One frame after ms of clock.
    void Step(bv::u32 ms);
    void Steps(int n)
    {
        for (int i = 0; i < n; ++i)
            Step();
    }
    /// Steps until done() holds after a frame, at most limit frames. Returns
    /// the frames stepped, or -1 when done() never held.
    template <typename Pred>
    int StepUntil(Pred done, int limit = 300)
    {
        for (int i = 1; i <= limit; ++i) {
            Step();
            if (done())
                return i;
        }
        return -1;
    }
    /// Frames stepped so far.
    bv::u32 Frames() const { return m_frames; }

private:
    bvfw::Title& m_title;
    bv::u32 m_ms;
    bv::u32 m_frames = 0;
};

}  // namespace bvtest
