#pragma once
// A run without a display: virtual clock and lock-step audio, input from a
// script, a frame limit, and everything the run produced in an output folder
// (frames as PNG, a contact sheet, the WAV of the mix, the debug lines, the
// activity log and the run log).

#include "host/HostOptions.h"

namespace host {

/// Runs the title; returns the process exit code.
int RunHeadless(const HostOptions& options);

}  // namespace host
