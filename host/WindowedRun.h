#pragma once
// A run on the desktop: an SDL2 window showing each presented frame at twice
// its size, the mouse as the stylus, keys as buttons, the real-time clock and
// the mixer's output on the sound card.

#include "host/HostOptions.h"

namespace host {

/// Connects SDL to a display whose windows show. True leaves it connected
/// for RunWindowed; false when there is none here.
bool OpenDisplay();

/// Runs the title on the display OpenDisplay connected; returns the process
/// exit code.
int RunWindowed(const HostOptions& options);

}  // namespace host
