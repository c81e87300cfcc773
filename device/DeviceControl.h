#pragma once
// The device stand-in's control interface: how a test or the desktop host sets
// up the simulated tablet and reads back what the title did with it. Nothing in
// engine/, framework/ or common/ calls these; they talk to the platform classes.
//
// Each area's functions are defined beside the platform class they steer.

#include <cstdint>
#include <string>
#include <vector>

namespace device {

/// Back to power-on defaults: real clock, debug output to stderr only, nothing
/// captured. Tests call it first so every test starts from the same device.
void Reset();

// --- Clock (CKernelMPI) -----------------------------------------------------

enum class ClockMode : uint8_t {
    Real,     ///< steady clock; sleeps block
    Virtual,  ///< the clock moves only by AdvanceClock and by task sleeps
};

/// Switching keeps the reading continuous: the clock neither jumps nor goes back.
void SetClockMode(ClockMode mode);
ClockMode GetClockMode();
/// Virtual mode: moves the clock forward. Ignored in real mode.
void AdvanceClock(uint32_t ms);
/// What CKernelMPI::GetElapsedTimeAsMSecs would answer now.
uint32_t ClockNow();

// --- Debug output (CDebugMPI) -----------------------------------------------

/// Keep every line the title writes, for DebugLines().
void CaptureDebugOutput(bool capture);
/// Also write lines to stderr (on by default; tests usually turn it off).
void TeeDebugOutput(bool toStderr);
/// The captured texts, each exactly as handed to DebugOut.
std::vector<std::string> DebugLines();
void ClearDebugLines();

}  // namespace device
