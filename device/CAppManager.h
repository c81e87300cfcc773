#pragma once
// The platform's application manager: a title hands the device back to the
// system (PopApp) or starts another application (PushApp). The stand-in only
// records the requests, for tests and the desktop host to act on
// (device/DeviceControl.h: AppsPushed, PopAppRequests). One per device,
// reached through Instance(); nobody creates or destroys it.

#include "device/DeviceControl.h"

#include <glibmm/ustring.h>

#include <cstdint>
#include <mutex>
#include <vector>

class CAppManager {
public:
    static CAppManager* Instance();

    /// Asks the system to end the running application.
    void PopApp();
    /// Asks the system to start the application at path with the launch data.
    void PushApp(const Glib::ustring& path, const Glib::ustring& launchData);

    CAppManager(const CAppManager&) = delete;
    CAppManager& operator=(const CAppManager&) = delete;

private:
    CAppManager() = default;
    ~CAppManager() = default;
    friend struct AppManagerAccess;

    std::mutex m_lock;
    uint32_t m_popRequests = 0;
    std::vector<device::PushedApp> m_pushed;
};
