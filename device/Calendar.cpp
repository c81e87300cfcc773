// The device's calendar clock: the C library's time(), which the title reads
// to seed its random numbers. This library's time() sits in front of the C
// library's (as the display's swap does in front of EGL's). Unset, it is the
// C library's; set, it starts at the given second and runs with the kernel
// clock, so a virtual clock gives the same seconds, and the same seed, every
// run.

#include "device/DeviceControl.h"

#include <dlfcn.h>

#include <atomic>
#include <ctime>
#include <mutex>

namespace {

struct Calendar {
    std::mutex lock;
    bool set = false;
    uint32_t seconds = 0;
    uint32_t clockAtSet = 0;
};

Calendar& TheCalendar()
{
    static Calendar calendar;
    return calendar;
}

typedef time_t (*TimeFn)(time_t*);

TimeFn LibraryTime()
{
    static const TimeFn next = reinterpret_cast<TimeFn>(dlsym(RTLD_NEXT, "time"));
    return next;
}

}  // namespace

extern "C" time_t time(time_t* out) noexcept
{
    time_t now = 0;
    Calendar& c = TheCalendar();
    std::unique_lock<std::mutex> g(c.lock);
    if (c.set) {
        now = time_t(c.seconds) + time_t((device::ClockNow() - c.clockAtSet) / 1000u);
    } else {
        g.unlock();
        const TimeFn next = LibraryTime();
        if (next != nullptr) {
            now = next(nullptr);
        } else {
            timespec ts{};
            clock_gettime(CLOCK_REALTIME, &ts);
            now = ts.tv_sec;
        }
    }
    if (out != nullptr)
        *out = now;
    return now;
}

namespace device {

void SetCalendar(uint32_t seconds)
{
    Calendar& c = TheCalendar();
    std::lock_guard<std::mutex> g(c.lock);
    c.set = true;
    c.seconds = seconds;
    c.clockAtSet = ClockNow();
}

void ResetCalendar()
{
    Calendar& c = TheCalendar();
    std::lock_guard<std::mutex> g(c.lock);
    c.set = false;
}

}  // namespace device
