// Platform side of the game host: the clock read and the sleep go to the
// device kernel service.

#include "engine/platform/GameHost_pf.h"

#include "engine/foundation/GameHost.h"

namespace bv {

GameHost_pf::GameHost_pf() {}

GameHost_pf::~GameHost_pf() {}

u32 GameHost::GetCurrentMilliseconds() const
{
    // Unsigned, so the game clock wraps with the kernel's.
    return kernel.GetElapsedTimeAsMSecs() - startTime;
}

void GameHost::Sleep(u32 ms) const
{
    kernel.TaskSleep(ms);
}

}  // namespace bv
