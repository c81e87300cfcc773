/*
 * Builds the single registry and its default search lists, each a subfolder of the title's folder
 * except the save list, and finds files by name in a list, trying the name as given before the
 * folders from last to first.
 */
#include "engine/foundation/PathRegistry.h"

#include "engine/foundation/FileSystem.h"

namespace bv {

PathRegistry* PathRegistry::sm_pInstance = nullptr;

void PathRegistry::Create()
{
    if (sm_pInstance == nullptr)
        sm_pInstance = new PathRegistry();
}

void PathRegistry::Destroy()
{
    delete sm_pInstance;
    sm_pInstance = nullptr;
}

PathRegistry::PathRegistry()
{
    // Must run first: the save list below is seeded from the player data folder that this call
    // fills.
    ReadPlatformPaths();
    m_streamingSoundExtension = ".ogg";
    m_memorySoundExtension = ".wav";
    // Asked once: every call goes to the platform.
    const std::string app = GetAppPath();
    m_worldPaths.push_back(app + "/Worlds");
    m_modelPaths.push_back(app + "/Models");
    m_animDataPaths.push_back(app + "/AnimData");
    for (const char* audio : {"/Audio", "/Audio/Music", "/Audio/SFX", "/Audio/Dialogue", "/Audio/Memory"})
        m_audioPaths.push_back(app + audio);
    m_texturePaths.push_back(app + "/Textures");
    m_scriptPaths.push_back(app + "/Scripts");
    m_fontPaths.push_back(app + "/Fonts");
    m_levelPaths.push_back(app + "/Levels");
    m_savePaths.push_back(m_playerDataPath);
}

bool PathRegistry::FindFile(const std::vector<std::string>& folders, const std::string& name, std::string& found)
{
    if (FileSystem::FileExists(name.c_str())) {
        found = name;
        return true;
    }
    // Walking backwards lets the folder appended last, such as a package's, win over the title's
    // own folder.
    for (auto it = folders.rbegin(); it != folders.rend(); ++it) {
        found = *it + "/" + name;
        if (FileSystem::FileExists(found.c_str()))
            return true;
    }
    found.clear();
    return false;
}

}  // namespace bv
