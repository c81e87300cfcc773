#include "engine/foundation/GameHost.h"

#include <cstdlib>

namespace bv {

GameHost* GameHost::s_pGameHost = nullptr;

void GameHost::Create()
{
    if (s_pGameHost == nullptr)
        s_pGameHost = new GameHost();
}

void GameHost::Destroy()
{
    delete s_pGameHost;
    s_pGameHost = nullptr;
}

GameHost::GameHost()
    : startTime(0),
      frameCount(0),
      previousTime(0),
      currentTime(0),
      frameDelta(0),
      targetFrameRate(60),
      framesPerTick(1)
{
    GenerateRandomSeed();
    // With the origin still 0 this reads the kernel's own milliseconds.
    startTime = GetCurrentMilliseconds();
}

GameHost::~GameHost() {}

u32 GameHost::Update()
{
    ++frameCount;
    previousTime = currentTime;
    currentTime = GetCurrentMilliseconds();
    frameDelta = currentTime - previousTime;
    return frameDelta;
}

void GameHost::SetRandomSeed(u32 seed)
{
    std::srand(seed);
}

u32 GameHost::GetRandomU32(u32 n)
{
    // n = 0 has no modulus; callers never pass it, and 0 keeps a slip harmless.
    if (n == 0)
        return 0;
    return u32(std::rand()) % n;
}

s32 GameHost::GetRandomS32(s32 a, s32 b)
{
    const s32 lo = a < b ? a : b;
    const s32 hi = a < b ? b : a;
    // Unsigned: the count of the full range wraps to 0 instead of overflowing.
    const u32 count = u32(hi) - u32(lo) + 1u;
    return s32(GetRandomU32(count) + u32(lo));
}

}  // namespace bv
