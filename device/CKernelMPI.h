#pragma once
// Kernel services of the device: a millisecond clock, task sleep and mutexes.
// The clock runs in real or virtual time (device/DeviceControl.h).

#include <cstdint>
#include <pthread.h>

namespace Quorvale {
namespace Oskil {

typedef int32_t tErrType;
enum : tErrType { kNoErr = 0, kMutexErr = -1 };

class CKernelMPI {
public:
    CKernelMPI();
    ~CKernelMPI();
    CKernelMPI(const CKernelMPI&) = delete;
    CKernelMPI& operator=(const CKernelMPI&) = delete;

    /// Milliseconds from a fixed origin; only moves forward (wraps at 2^32).
    uint32_t GetElapsedTimeAsMSecs() const;
    /// Blocks for about ms in real time; advances the clock by ms in virtual time.
    void TaskSleep(uint32_t ms) const;

    tErrType InitMutexAttributeObject(pthread_mutexattr_t& attr) const;
    tErrType InitMutex(pthread_mutex_t& mutex, const pthread_mutexattr_t& attr) const;
    tErrType DeInitMutex(pthread_mutex_t& mutex) const;
    tErrType LockMutex(pthread_mutex_t& mutex) const;
    tErrType UnlockMutex(pthread_mutex_t& mutex) const;
};

}  // namespace Oskil
}  // namespace Quorvale
