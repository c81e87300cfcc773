// The device has no accelerometer.

#include "engine/platform/Accelerometer_pf.h"

namespace bv {

bool Accelerometer_pf::HasAccelerometer() const { return false; }

void Accelerometer_pf::SetUpdateInterval(Fixed) {}

Fixed Accelerometer_pf::GetUpdateInterval() const { return Fixed(); }

}  // namespace bv
