#include "device/DeviceControl.h"

namespace device {

// Each platform area resets its own state.
void ResetKernel();
void ResetDebug();
// Input: buttons up, stylus up (registrations belong to live queues and stay).
void ResetButtons();
void ResetTouch();

void Reset()
{
    ResetKernel();
    ResetDebug();
    ResetButtons();
    ResetTouch();
}

}  // namespace device
