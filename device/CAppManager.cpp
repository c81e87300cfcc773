/*
 * Records pop and push requests under one mutex in the single manager; AppManagerAccess, a friend
 * of the class, lets the device control functions reset and read those records under the same
 * lock.
 */
#include "device/CAppManager.h"

#include "device/DeviceControl.h"

CAppManager* CAppManager::Instance()
{
    static CAppManager manager;
    return &manager;
}

void CAppManager::PopApp()
{
    std::lock_guard<std::mutex> g(m_lock);
    // Requests only count up; nothing here acts on them or removes them.
    ++m_popRequests;
}

void CAppManager::PushApp(const Glib::ustring& path, const Glib::ustring& launchData)
{
    std::lock_guard<std::mutex> g(m_lock);
    // Stores raw copies of both strings in call order; duplicate requests are all kept.
    m_pushed.push_back({path.raw(), launchData.raw()});
}

struct AppManagerAccess {
    static void Reset()
    {
        CAppManager& m = *CAppManager::Instance();
        std::lock_guard<std::mutex> g(m.m_lock);
        m.m_popRequests = 0;
        m.m_pushed.clear();
    }
    static std::vector<device::PushedApp> Pushed()
    {
        CAppManager& m = *CAppManager::Instance();
        std::lock_guard<std::mutex> g(m.m_lock);
        // Returns a copy, so callers read it after the lock is released.
        return m.m_pushed;
    }
    static uint32_t PopRequests()
    {
        CAppManager& m = *CAppManager::Instance();
        std::lock_guard<std::mutex> g(m.m_lock);
        return m.m_popRequests;
    }
};

namespace device {

void ResetAppManager()
{
    AppManagerAccess::Reset();
}

std::vector<PushedApp> AppsPushed()
{
    return AppManagerAccess::Pushed();
}

uint32_t PopAppRequests()
{
    return AppManagerAccess::PopRequests();
}

}  // namespace device
