#include "device/CAppManager.h"

#include "device/DeviceControl.h"

#include <mutex>

namespace {

struct AppRequests {
    std::mutex lock;
    uint32_t pops = 0;
    std::vector<device::AppPush> pushes;
};

AppRequests& Requests()
{
    static AppRequests requests;
    return requests;
}

}  // namespace

CAppManager* CAppManager::Instance()
{
    static CAppManager manager;
    return &manager;
}

void CAppManager::PopApp()
{
    AppRequests& r = Requests();
    std::lock_guard<std::mutex> g(r.lock);
    ++r.pops;
}

void CAppManager::PushApp(const Glib::ustring& path, const Glib::ustring& launchData)
{
    AppRequests& r = Requests();
    std::lock_guard<std::mutex> g(r.lock);
    r.pushes.push_back({path.raw(), launchData.raw()});
}

namespace device {

uint32_t PopAppCount()
{
    AppRequests& r = Requests();
    std::lock_guard<std::mutex> g(r.lock);
    return r.pops;
}

std::vector<AppPush> AppsPushed()
{
    AppRequests& r = Requests();
    std::lock_guard<std::mutex> g(r.lock);
    return r.pushes;
}

void ResetAppManager()
{
    AppRequests& r = Requests();
    std::lock_guard<std::mutex> g(r.lock);
    r.pops = 0;
    r.pushes.clear();
}

}  // namespace device
