/*
 * Provides one process-wide millisecond clock, guarded by a mutex. In Real mode it reads
 * steady-clock time since origin plus realOffsetMs. In Virtual mode it reads virtualMs, which
 * moves only through AdvanceClock or TaskSleep. The mutex methods forward to pthreads and map a
 * zero result to kNoErr and anything else to kMutexErr.
 */
#include "device/CKernelMPI.h"

#include "device/DeviceControl.h"

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

namespace {

using Steady = std::chrono::steady_clock;

struct Clock {
    std::mutex lock;
    device::ClockMode mode = device::ClockMode::Real;
    Steady::time_point origin = Steady::now();
    // Virtual mode reads this; real mode reads origin + offset.
    uint64_t virtualMs = 0;
    uint64_t realOffsetMs = 0;

    uint64_t RealMs() const
    {
        auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(Steady::now() - origin);
        return uint64_t(elapsed.count()) + realOffsetMs;
    }
    // The caller must already hold lock.
    uint64_t NowMs() const { return mode == device::ClockMode::Real ? RealMs() : virtualMs; }
};

Clock& TheClock()
{
    static Clock clock;
    return clock;
}

}  // namespace

namespace device {

void ResetKernel(ClockMode clock)
{
    Clock& c = TheClock();
    std::lock_guard<std::mutex> g(c.lock);
    c.mode = clock;
    c.origin = Steady::now();
    c.virtualMs = 0;
    c.realOffsetMs = 0;
}

void SetClockMode(ClockMode mode)
{
    Clock& c = TheClock();
    std::lock_guard<std::mutex> g(c.lock);
    // Returning here keeps a repeated call to set Real from resetting origin.
    if (mode == c.mode)
        return;
    // The reading carries over the switch, so the clock continues from where it was. For example,
    // Real at 5000 becomes Virtual at 5000; switching back sets origin to now and the offset to
    // 5000.
    const uint64_t now = c.NowMs();
    c.mode = mode;
    if (mode == ClockMode::Virtual) {
        c.virtualMs = now;
    } else {
        c.origin = Steady::now();
        c.realOffsetMs = now;
    }
}

ClockMode GetClockMode()
{
    Clock& c = TheClock();
    std::lock_guard<std::mutex> g(c.lock);
    return c.mode;
}

void AdvanceClock(uint32_t ms)
{
    Clock& c = TheClock();
    std::lock_guard<std::mutex> g(c.lock);
    // In Real mode this call is ignored.
    if (c.mode == ClockMode::Virtual)
        c.virtualMs += ms;
}

uint32_t ClockNow()
{
    Clock& c = TheClock();
    std::lock_guard<std::mutex> g(c.lock);
    // The 64-bit count is cut to 32 bits, so the result wraps after 2^32 ms.
    return uint32_t(c.NowMs());
}

}  // namespace device

namespace Quorvale {
namespace Oskil {

CKernelMPI::CKernelMPI() = default;
CKernelMPI::~CKernelMPI() = default;

uint32_t CKernelMPI::GetElapsedTimeAsMSecs() const
{
    return device::ClockNow();
}

void CKernelMPI::TaskSleep(uint32_t ms) const
{
    // In Virtual mode the clock advances by ms without blocking. In Real mode the lock is released
    // before sleeping, so other threads can read the clock meanwhile.
    Clock& c = TheClock();
    {
        std::lock_guard<std::mutex> g(c.lock);
        if (c.mode == device::ClockMode::Virtual) {
            c.virtualMs += ms;
            return;
        }
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

tErrType CKernelMPI::InitMutexAttributeObject(pthread_mutexattr_t& attr) const
{
    return pthread_mutexattr_init(&attr) == 0 ? kNoErr : kMutexErr;
}

tErrType CKernelMPI::InitMutex(pthread_mutex_t& mutex, const pthread_mutexattr_t& attr) const
{
    return pthread_mutex_init(&mutex, &attr) == 0 ? kNoErr : kMutexErr;
}

tErrType CKernelMPI::DeInitMutex(pthread_mutex_t& mutex) const
{
    return pthread_mutex_destroy(&mutex) == 0 ? kNoErr : kMutexErr;
}

tErrType CKernelMPI::LockMutex(pthread_mutex_t& mutex) const
{
    return pthread_mutex_lock(&mutex) == 0 ? kNoErr : kMutexErr;
}

tErrType CKernelMPI::UnlockMutex(pthread_mutex_t& mutex) const
{
    return pthread_mutex_unlock(&mutex) == 0 ? kNoErr : kMutexErr;
}

}  // namespace Oskil
}  // namespace Quorvale
