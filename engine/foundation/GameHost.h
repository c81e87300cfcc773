#pragma once
// The process-wide host object: the game's millisecond clock and the length of
// the last frame, a frame counter, the target frame rate the frame loop
// throttles to, a frames-per-tick count, random numbers from the C library
// generator, and sleep. Created first of all engine singletons (Create) and
// destroyed with them (Destroy); the frame loop calls Update once at the start
// of every frame, and everything else reads the frame's time from currentTime.
// Game thread only.

#include "engine/foundation/Types.h"
#include "engine/platform/GameHost_pf.h"

namespace bv {

class GameHost : public GameHost_pf {
public:
    /// Creates the host unless one exists (the first one is kept).
    static void Create();
    /// Deletes the host, if any, and clears s_pGameHost.
    static void Destroy();

    /// Null when there is no host.
    static GameHost* s_pGameHost;

    ~GameHost() override;

    /// Counts the frame and moves the clock on; returns the frame delta in ms.
    /// Not limited: the first Update reports the whole time since construction.
    u32 Update();

    /// Milliseconds since the host was built, read from the kernel now (not the
    /// time of the last Update; that is currentTime). Wraps at 2^32.
    u32 GetCurrentMilliseconds() const;

    /// GetCurrentMilliseconds of the host, or 0 when there is none: for code
    /// that may run before the host exists or after it is gone.
    static u32 HostMilliseconds() { return s_pGameHost != nullptr ? s_pGameHost->GetCurrentMilliseconds() : 0u; }

    /// Blocks the game thread through the kernel's task sleep.
    void Sleep(u32 ms) const;

    // Random numbers: the one C library generator of the whole system. Static,
    // so they work with or without a host (the host only seeds at construction).

    /// srand(seed).
    static void SetRandomSeed(u32 seed);
    /// Seeds with time() (seconds) and returns the seed.
    static u32 GenerateRandomSeed();
    /// rand() mod n: 0 to n - 1. n = 0 has no answer; it returns 0 and draws nothing.
    static u32 GetRandomU32(u32 n);
    /// min(a, b) to max(a, b), both included. Over the full 32-bit range the
    /// count wraps to 0 and the result is min(a, b).
    static s32 GetRandomS32(s32 a, s32 b);

    // Read and written directly by the frame loop and the title (no setters).

    /// Kernel milliseconds at construction: the origin of the game clock.
    u32 startTime;
    /// Number of Update calls.
    u32 frameCount;
    /// Game time at the previous Update.
    u32 previousTime;
    /// Game time at the last Update: the time of the current frame (ms).
    u32 currentTime;
    /// currentTime - previousTime, unsigned, so a clock wrap still gives the delta.
    u32 frameDelta;
    /// Frames per second the frame loop throttles to (60; the title sets 30).
    u8 targetFrameRate;
    /// Frame multiplier read by the frame loop and path movement (1; the title sets 2).
    u8 framesPerTick;

private:
    GameHost();
};

}  // namespace bv
