// Platform side of the game host: the clock read and the sleep go to the
// device kernel service; the calendar seconds that seed the random numbers
// come from the C library's time().

#include "engine/platform/GameHost_pf.h"

#include "engine/foundation/GameHost.h"

#include <ctime>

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

u32 GameHost::GenerateRandomSeed()
{
    const u32 seed = u32(std::time(nullptr));
    SetRandomSeed(seed);
    return seed;
}

}  // namespace bv
