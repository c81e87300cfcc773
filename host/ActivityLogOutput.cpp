/*
 * Hands the host's activity-log request to the device's JSON-lines writer.
 */
#include "host/ActivityLogOutput.h"

#include "device/DeviceControl.h"

namespace host {

bool WriteActivityLog(const std::string& path)
{
    return device::WriteActivityLogJsonLines(path);
}

}  // namespace host
