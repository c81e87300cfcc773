#pragma once
// Powers the device stand-in on and configures it, as the tablet is before
// the application manager starts a title: folders, player, grade, locale,
// cheats, clock, calendar (the title's random seed) and downloads.

#include "device/DeviceControl.h"
#include "host/HostOptions.h"

#include <string>

namespace host {

/// Resets the device with clock and applies options; the folders under
/// options.root (or fallbackRoot) are created on disk. Every folder handed to
/// the device (root, title, downloads) is made whole from the working folder.
/// False with error set when a folder cannot be made.
bool SetUpDevice(const HostOptions& options, device::ClockMode clock, const std::string& fallbackRoot,
                 std::string& error);

}  // namespace host
