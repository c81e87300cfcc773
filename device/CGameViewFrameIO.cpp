/*
 * Records each view-frame request as a name and fallback pair in one process-wide list, guarded by
 * a mutex, for device::ViewFrameChanges.
 */
#include "device/CGameViewFrameIO.h"

#include "device/DeviceControl.h"

#include <mutex>
#include <vector>

namespace {

std::mutex g_lock;
std::vector<device::ViewFrameChange> g_changes;

}  // namespace

void CGameViewFrameIO::ChangeViewFrame(const Glib::ustring& name, const Glib::ustring& fallback)
{
    std::lock_guard<std::mutex> g(g_lock);
    // Requests are appended in call order, and nothing is removed except by ResetViewFrames.
    g_changes.push_back({name.raw(), fallback.raw()});
}

namespace device {

void ResetViewFrames()
{
    std::lock_guard<std::mutex> g(g_lock);
    g_changes.clear();
}

std::vector<ViewFrameChange> ViewFrameChanges()
{
    std::lock_guard<std::mutex> g(g_lock);
    return g_changes;
}

}  // namespace device
