#pragma once
// The device's application manager as the running title sees it: a
// process-wide object through which the title hands the device back to the
// system (PopApp) or asks for another application to start (PushApp).
//
// Stand-in: both calls only record the request and return at once, because
// the title makes them from inside a frame. The host (or a test) reads them
// back through device/DeviceControl.h ("Application manager") and acts after
// the frame: a pop ends the title with Exit.

#include <glibmm/ustring.h>

class CAppManager {
public:
    static CAppManager* Instance();

    CAppManager(const CAppManager&) = delete;
    CAppManager& operator=(const CAppManager&) = delete;

    /// Asks to leave the running application and return to the system.
    void PopApp();
    /// Asks to start the application at path, handing it launchData.
    void PushApp(const Glib::ustring& path, const Glib::ustring& launchData);

private:
    CAppManager() = default;
    ~CAppManager() = default;
};
