#include "device/DeviceControl.h"

namespace device {

// Each platform area resets its own state.
void ResetKernel();
void ResetDebug();
// Input: buttons up, stylus up (registrations belong to live queues and stay).
void ResetButtons();
void ResetTouch();
// Display: no frame callback, nothing kept, counters back to 0.
void ResetDisplay();

void Reset()
{
    ResetKernel();
    ResetDebug();
    ResetButtons();
    ResetTouch();
    ResetDisplay();
}

}  // namespace device
