#include "engine/input/Accelerometer.h"

#include "engine/graphics/ScreenManager.h"

namespace bv {

Accelerometer::Accelerometer() : m_state(), m_orientation(0) {}

Accelerometer::~Accelerometer() {}

void Accelerometer::Announce(u32 orientation)
{
    OrientationEventData event;
    event.type = kOrientationEvent;
    event.data = 0;
    event.orientation = orientation;
    // Recorded before the listeners run; they see the orientation they are told.
    m_orientation = orientation;
    SendEvent(this, event);
}

void Accelerometer::UpdateAccelerometerState(const AccelerometerState& sample)
{
    m_state = sample;
    const Fixed half(0.5);
    if (m_state.y < -half && m_orientation != 0)
        Announce(0);
    if (m_state.y > half && m_orientation != 3)
        Announce(3);
    if (m_state.x < -half && m_orientation != 1)
        Announce(1);
    if (m_state.x > half && m_orientation != 2)
        Announce(2);

    // Into screen axes, by screen 0's orientation as it is after the announcements.
    const Screen* screen = ScreenManager::GetMainScreen();
    const u32 orientation = screen != nullptr ? screen->m_orientation : 0;
    const Fixed x = m_state.x;
    const Fixed y = m_state.y;
    switch (orientation) {
    case 1:
        m_state.x = -y;
        m_state.y = x;
        break;
    case 2:
        m_state.x = y;
        m_state.y = -x;
        break;
    case 3:
        m_state.x = -x;
        m_state.y = -y;
        break;
    default:
        break;
    }
}

void Accelerometer::FireAccelerometerEvent(const AccelerometerState& sample)
{
    // A copy: the sample may be GetState() itself, which the update turns.
    const AccelerometerState forwarded = sample;
    UpdateAccelerometerState(forwarded);
    SendEvent(this, forwarded);
}

}  // namespace bv
