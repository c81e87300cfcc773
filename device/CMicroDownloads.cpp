/*
 * Keeps a process-wide map from player to package folder list, guarded by a mutex. device
 * functions set or clear the map, and CMicroDownloads::get reads it.
 */
#include "device/CMicroDownloads.h"

#include "device/DeviceControl.h"

#include <map>
#include <mutex>
#include <string>

namespace {

struct DownloadState {
    std::mutex lock;
    std::map<int32_t, std::vector<std::string>> installed;
};

DownloadState& State()
{
    static DownloadState state;
    return state;
}

}  // namespace

namespace device {

void ResetDownloads()
{
    DownloadState& s = State();
    std::lock_guard<std::mutex> g(s.lock);
    s.installed.clear();
}

void SetInstalledPackages(int32_t player, const std::vector<std::string>& folders)
{
    DownloadState& s = State();
    std::lock_guard<std::mutex> g(s.lock);
    // Replaces the player's whole list; the old entries are not merged in.
    s.installed[player] = folders;
}

}  // namespace device

namespace ZKP {

// The folders are copied under the lock in the order set. A player that was never set gets an
// empty list.
std::vector<Glib::ustring> CMicroDownloads::get(tPlayerID player) const
{
    DownloadState& s = State();
    std::lock_guard<std::mutex> g(s.lock);
    std::vector<Glib::ustring> out;
    auto it = s.installed.find(player);
    if (it != s.installed.end()) {
        out.reserve(it->second.size());
        for (const std::string& folder : it->second)
            out.emplace_back(folder);
    }
    return out;
}

}  // namespace ZKP
