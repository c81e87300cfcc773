// Platform side of the path registry: the folders come from the device's
// system data, the player from its title services. Platform strings are
// taken byte for byte.

#include "engine/foundation/PathRegistry.h"

#include "device/CSystem.h"
#include "device/CSystemData.h"

namespace bv {

void PathRegistry::ReadPlatformPaths()
{
    tPlayerID player;
    {
        ZKP::CSystem system;
        player = system.GetCurrentPlayerID();
    }
    CSystemData* data = CSystemData::Instance();
    const Glib::ustring package = data->GetCurrentGamePackageID();
    m_playerDataPath = data->GetLocalDataPath(player, package).raw();
    m_basePath = data->GetBasePath().raw();
    m_cartPath = data->GetCartPath().raw();
}

std::string PathRegistry::GetAppPath() const
{
    return CSystemData::Instance()->GetCurrentTitlePath().raw();
}

std::string PathRegistry::GetDownloadPath() const
{
    return CSystemData::Instance()->GetDownloadsPath().raw();
}

}  // namespace bv
