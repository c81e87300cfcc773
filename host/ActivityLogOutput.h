#pragma once
// The activity log the title kept on the device, written out as JSON lines.

#include <string>

namespace host {

/// Writes the device's activity-log records to path, one JSON object a line.
/// False when the file cannot be written.
bool WriteActivityLog(const std::string& path);

}  // namespace host
