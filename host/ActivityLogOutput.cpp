#include "host/ActivityLogOutput.h"

#include "device/DeviceControl.h"

namespace device {
// HOOK: the device's activity log (CLogFile) and its JSON-lines dump come with
// the framework's play logger. Declared weak so the host builds and runs with
// or without it; once device/DeviceControl.h declares it this line can go and
// the call below becomes a plain one.
bool WriteActivityLogJsonLines(const std::string& path) __attribute__((weak));
}  // namespace device

namespace host {

bool WriteActivityLog(const std::string& path)
{
    if (&device::WriteActivityLogJsonLines == nullptr)
        return false;
    return device::WriteActivityLogJsonLines(path);
}

}  // namespace host
