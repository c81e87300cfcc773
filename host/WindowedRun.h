#pragma once
// A run on the desktop: an SDL2 window showing each presented frame at twice
// its size, the mouse as the stylus, keys as buttons, the real-time clock and
// the mixer's output on the sound card.

#include "host/HostOptions.h"

namespace host {

/// True when SDL can open a window here (a display is there).
bool CanOpenWindow();

/// Runs the title; returns the process exit code.
int RunWindowed(const HostOptions& options);

}  // namespace host
