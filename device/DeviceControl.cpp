#include "device/DeviceControl.h"

namespace device {

// Each platform area resets its own state.
void ResetKernel();
void ResetDebug();

void Reset()
{
    ResetKernel();
    ResetDebug();
}

}  // namespace device
