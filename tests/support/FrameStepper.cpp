/*
 * Advances the virtual clock and audio by ms before the title's four frame phases, then counts the
 * frame.
 */
#include "tests/support/FrameStepper.h"

#include "device/DeviceControl.h"

namespace bvtest {

void FrameStepper::Step(bv::u32 ms)
{
    device::AdvanceClock(ms);
    device::AdvanceAudio(ms);
    m_title.HandleInput();
    m_title.Update();
    m_title.Draw();
    m_title.Throttle();
    ++m_frames;
}

}  // namespace bvtest
