#include "engine/foundation/StopWatch.h"

#include "engine/foundation/GameHost.h"

namespace bv {

void StopWatch::Update(u32 dt)
{
    if (!m_bRunning || m_bPaused)
        return;
    ++m_updateCount;
    if (m_bUseClock) {
        const u32 now = GameHost::HostMilliseconds();
        // Unsigned: the clock's wrap gives the true advance.
        m_elapsed += now - m_lastReading;
        m_lastReading = now;
    } else {
        m_elapsed += dt;
    }
}

}  // namespace bv
