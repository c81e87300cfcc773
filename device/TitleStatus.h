#pragma once
// The running title's per-frame status, reported by the framework's frame
// loop so that the host can log where a run is and whether input reaches it.
// Not a service of the tablet: automation only. Game thread only; a report
// stores three words and allocates nothing.

#include <cstdint>

namespace device {

/// The frame's current scene id (0: none), whether the title refuses input
/// (a lock, a fade, no scene), whether a cut-scene plays.
void ReportTitleStatus(uint32_t sceneId, bool inputLocked, bool cutScene);

}  // namespace device
