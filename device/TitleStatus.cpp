/*
 * Keeps the last title status in one file-scope record: each report bumps a counter and overwrites
 * three fields, and reset restores defaults.
 */
#include "device/TitleStatus.h"

#include "device/DeviceControl.h"

namespace device {

namespace {

TitleStatus sStatus;

}  // namespace

void ResetTitleStatus()
{
    sStatus = TitleStatus();
}

void ReportTitleStatus(uint32_t sceneId, bool inputLocked, bool cutScene)
{
    ++sStatus.reports;
    sStatus.sceneId = sceneId;
    sStatus.inputLocked = inputLocked;
    sStatus.cutScene = cutScene;
}

TitleStatus LastTitleStatus()
{
    return sStatus;
}

}  // namespace device
