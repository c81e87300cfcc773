#pragma once
// The platform's list of downloaded packages installed for a player: their
// folders, in the order the platform keeps them (the order they were set with
// device::SetInstalledPackages). The list is taken as set; folders need not
// exist or hold meta information.

#include "device/SystemTypes.h"

#include <glibmm/ustring.h>

#include <vector>

namespace ZKP {

class CMicroDownloads {
public:
    CMicroDownloads() = default;
    ~CMicroDownloads() = default;
    CMicroDownloads(const CMicroDownloads&) = delete;
    CMicroDownloads& operator=(const CMicroDownloads&) = delete;

    /// Folders of the packages installed for player; empty when none.
    std::vector<Glib::ustring> get(tPlayerID player) const;
};

}  // namespace ZKP
