#include "host/DeviceSetup.h"

#include <filesystem>
#include <system_error>

namespace host {

bool SetUpDevice(const HostOptions& o, device::ClockMode clock, const std::string& fallbackRoot, std::string& error)
{
    device::Reset(clock);
    device::DeviceFolders folders = device::FoldersUnder(o.root.empty() ? fallbackRoot : o.root);
    if (!o.title.empty())
        folders.title = o.title;
    for (const std::string* dir : {&folders.base, &folders.cart, &folders.title, &folders.downloads,
                                   &folders.playerData, &folders.systemAudio}) {
        std::error_code ec;
        std::filesystem::create_directories(*dir, ec);
        if (ec) {
            error = "cannot make the device folder " + *dir + ": " + ec.message();
            return false;
        }
    }
    device::SetFolders(folders);
    device::SetCurrentPlayer(o.player);
    device::SetPlayerGrade(o.player, o.grade);
    device::SetLocale(o.locale);
    device::SetCheatsEnabled(o.cheats);
    device::SetInstalledPackages(o.player, o.downloads);
    if (o.haveSeed)
        device::SetCalendar(o.seed);
    return true;
}

}  // namespace host
