/*
 * Forwards two title queries to the platform: whether cheats are enabled, asked of a fresh
 * CSystem, and the per-frame status report.
 */
#include "framework/Title.h"

#include "device/CSystem.h"
#include "device/TitleStatus.h"

namespace bvfw {

bool Title::AreCheatsEnabled()
{
    const ZKP::CSystem system;
    return system.AreCheatsEnabled();
}

void Title::ReportFrameStatus(const FrameStatus& status)
{
    device::ReportTitleStatus(status.sceneId, status.inputLocked, status.cutScene);
}

}  // namespace bvfw
