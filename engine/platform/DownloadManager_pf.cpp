// Platform side of the download manager: the installed packages of the
// current player, their meta information and the existence of their folders.

#include "engine/foundation/DownloadManager.h"

#include "device/BaseUtils.h"
#include "device/CMetaInfo.h"
#include "device/CMicroDownloads.h"
#include "device/CSystem.h"

namespace bv {

std::vector<std::string> DownloadManager::ListInstalledFolders()
{
    tPlayerID player;
    {
        ZKP::CSystem system;
        player = system.GetCurrentPlayerID();
    }
    ZKP::CMicroDownloads downloads;
    std::vector<std::string> folders;
    for (const Glib::ustring& folder : downloads.get(player))
        folders.push_back(folder.raw());
    return folders;
}

bool DownloadManager::PlatformFileExists(const std::string& path)
{
    return BaseUtils::Instance()->FileExists(Glib::ustring(path));
}

void DownloadManager::ReadMetaInfo(const std::string& folder, std::string& packageId, std::string& shortName)
{
    ZKP::CMetaInfo meta{Glib::ustring(folder)};
    packageId = meta.GetPackageId().raw();
    shortName = meta.GetShortName().raw();
}

}  // namespace bv
