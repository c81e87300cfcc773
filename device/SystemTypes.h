#pragma once
// Identifiers the system services pass around.

#include <cstdint>

/// A player on the device. Passed through unchanged to every call that takes
/// one; the title treats -1 as "no player".
typedef int32_t tPlayerID;
