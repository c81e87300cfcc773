#include "host/DeviceSetup.h"

#include <filesystem>
#include <system_error>
#include <vector>

namespace host {

namespace {

// The device's folders are whole paths, as on the tablet: services that take a
// relative path as under a folder of their own then never re-root one of them.
std::string Whole(const std::string& path)
{
    std::error_code ec;
    const std::filesystem::path whole = std::filesystem::absolute(path, ec);
    return ec ? path : whole.string();
}

}  // namespace

bool SetUpDevice(const HostOptions& o, device::ClockMode clock, const std::string& fallbackRoot, std::string& error)
{
    device::Reset(clock);
    device::DeviceFolders folders = device::FoldersUnder(Whole(o.root.empty() ? fallbackRoot : o.root));
    if (!o.title.empty())
        folders.title = Whole(o.title);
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
    std::vector<std::string> downloads;
    for (const std::string& d : o.downloads)
        downloads.push_back(Whole(d));
    device::SetInstalledPackages(o.player, downloads);
    if (o.haveSeed)
        device::SetCalendar(o.seed);
    return true;
}

}  // namespace host
