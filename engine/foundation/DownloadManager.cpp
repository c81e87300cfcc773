/*
 * Scans the platform's installed folders into an array of package records and indexes them by a
 * six-character piece of each package id. It also adds each package's Files folder to the path
 * registry. Create runs the scan before the registration, because the registration walks the index
 * that the scan builds.
 */
#include "engine/foundation/DownloadManager.h"

#include "engine/foundation/PathRegistry.h"

#include <cstdio>

namespace bv {

namespace {

const size_t kPackageIdMinLength = 22;
const size_t kIdStart = 16;
const size_t kIdLength = 6;

}  // namespace

DownloadManager* DownloadManager::sm_pInstance = nullptr;

DownloadManager* DownloadManager::Create()
{
    if (sm_pInstance == nullptr) {
        sm_pInstance = new DownloadManager();
        sm_pInstance->FindDownloads();
        sm_pInstance->RegisterPaths();
    }
    return sm_pInstance;
}

void DownloadManager::Destroy()
{
    delete sm_pInstance;
    sm_pInstance = nullptr;
}

DownloadManager* DownloadManager::Get()
{
    return sm_pInstance;
}

DownloadManager::~DownloadManager() = default;

void DownloadManager::FindDownloads()
{
    // The index points into the array, so it is cleared before the array is freed.
    m_packagesById.clear();
    m_pPackages.reset();
    m_packageCount = 0;

    const std::vector<std::string> folders = ListInstalledFolders();
    if (folders.empty())
        return;
    // The array has a record for every folder; skipped folders leave trailing records unfilled.
    m_pPackages.reset(new Package[folders.size()]());
    for (const std::string& folder : folders) {
        if (!PlatformFileExists(folder + "/meta.inf"))
            continue;
        std::string packageId;
        std::string shortName;
        ReadMetaInfo(folder, packageId, shortName);
        if (packageId.size() < kPackageIdMinLength)
            continue;
        Package& p = m_pPackages[m_packageCount];
        // With a 22-character id the key is characters 16 to 21, the last six.
        p.id = packageId.substr(kIdStart, kIdLength);
        std::snprintf(p.shortName, sizeof p.shortName, "%s", shortName.c_str());
        std::snprintf(p.folder, sizeof p.folder, "%s", folder.c_str());
        // A second package with the same key replaces the first in the index but is still counted.
        m_packagesById[p.id] = &p;
        ++m_packageCount;
    }
}

void DownloadManager::RegisterPaths()
{
    PathRegistry* registry = PathRegistry::sm_pInstance;
    if (registry == nullptr)
        return;
    for (const auto& entry : m_packagesById) {
        const std::string files = std::string(entry.second->folder) + "/Files";
        if (!PlatformFileExists(files))
            continue;
        // Each call appends, so a package visited later lands after earlier ones in all nine
        // lists.
        for (std::vector<std::string>* list :
             {&registry->m_worldPaths, &registry->m_modelPaths, &registry->m_animDataPaths, &registry->m_audioPaths,
              &registry->m_texturePaths, &registry->m_scriptPaths, &registry->m_fontPaths, &registry->m_levelPaths,
              &registry->m_savePaths})
            list->push_back(files);
    }
}

bool DownloadManager::IsDownloaded(std::string id) const
{
    return m_packagesById.count(id) != 0;
}

const char* DownloadManager::GetPath(std::string id) const
{
    auto it = m_packagesById.find(id);
    return it == m_packagesById.end() ? nullptr : it->second->folder;
}

}  // namespace bv
