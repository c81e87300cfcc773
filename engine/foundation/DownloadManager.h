#pragma once
// The downloaded packages installed for the current player (character skins,
// music, treasures). Created once during start-up after the path registry:
// Create finds the packages, identifies each by six characters of its package
// id, and appends each package's "/Files" folder to every folder list of the
// path registry, so the assets in it are found before the title's own. The
// menus then ask whether a package is present. The set does not change while
// the title runs. Game thread only. The platform queries live in
// engine/platform/DownloadManager_pf.cpp.

#include "engine/foundation/Types.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace bv {

class DownloadManager {
public:
    /// One installed package.
    struct Package {
        std::string id;       ///< characters 16 to 21 of the package id
        char shortName[32];   ///< at most 31 characters, zero-terminated
        char folder[64];      ///< at most 63 characters, zero-terminated
    };

    /// Creates the manager unless it exists (FindDownloads, then
    /// RegisterPaths); returns the instance.
    static DownloadManager* Create();
    /// Deletes the manager, if any, and clears the pointer.
    static void Destroy();
    /// The instance, or null.
    static DownloadManager* Get();
    static DownloadManager* sm_pInstance;

    virtual ~DownloadManager();

    /// Rebuilds the records from the platform's list for the current player.
    /// Folders without meta information or with a package id shorter than 22
    /// characters are passed over without a message.
    void FindDownloads();
    /// Appends folder + "/Files", where it exists, to the path registry's
    /// world, model, animation data, audio, texture, script, font, level and
    /// save lists, package by package in ascending id order (so the greatest
    /// id is searched first). Nothing without a registry.
    void RegisterPaths();
    bool IsDownloaded(std::string id) const;
    /// The package's folder, owned by the manager; null when there is no such package.
    const char* GetPath(std::string id) const;
    /// Records filled by the last FindDownloads (an id found twice counts twice).
    u32 GetPackageCount() const { return m_packageCount; }
    /// The records, in the platform's order; GetPackageCount of them are filled.
    const Package* GetPackages() const { return m_pPackages.get(); }

    DownloadManager(const DownloadManager&) = delete;
    DownloadManager& operator=(const DownloadManager&) = delete;

private:
    DownloadManager() = default;

    // Platform side.
    static std::vector<std::string> ListInstalledFolders();
    static bool PlatformFileExists(const std::string& path);
    /// Empty texts when the folder's meta information cannot be read.
    static void ReadMetaInfo(const std::string& folder, std::string& packageId, std::string& shortName);

    /// Later records of the same id replace earlier ones here.
    std::map<std::string, Package*> m_packagesById;
    std::unique_ptr<Package[]> m_pPackages;
    u32 m_packageCount = 0;
};

}  // namespace bv
