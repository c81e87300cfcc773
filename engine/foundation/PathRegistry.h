#pragma once
// Where things are on the device: the platform's base, cartridge and player
// data folders, the audio extensions, and for every kind of asset a list of
// folders to search. Built once at start-up from the platform's system data
// (Create, after the game host); the download manager then appends the
// "/Files" folder of each installed package to every list. Loaders find a
// file by name with FindFile over the list of their kind, which searches the
// most recently added folder first, so a package's file takes the place of
// the title's own file of that name. The lists never shrink. Fields are read
// directly by the loaders. Folders carry no trailing '/'. Game thread only.
// The platform queries live in engine/platform/PathRegistry_pf.cpp.

#include <string>
#include <vector>

namespace bv {

class PathRegistry {
public:
    /// Builds the registry unless one exists.
    static void Create();
    /// Deletes the registry, if any, and clears sm_pInstance.
    static void Destroy();
    /// Null when there is no registry.
    static PathRegistry* sm_pInstance;

    /// The running title's folder, asked of the platform on every call.
    std::string GetAppPath() const;
    /// The platform's folder of downloaded content.
    std::string GetDownloadPath() const;

    /// True when name is found: name itself when something exists there
    /// (absolute, or relative to the working folder), else folder + "/" + name
    /// for the folders from the last to the first. found receives the path,
    /// or the empty string when the result is false.
    static bool FindFile(const std::vector<std::string>& folders, const std::string& name, std::string& found);

    std::string m_basePath;
    std::string m_cartPath;
    /// The current player's data folder for the running title.
    std::string m_playerDataPath;
    std::string m_streamingSoundExtension;  ///< ".ogg"
    std::string m_memorySoundExtension;     ///< ".wav"
    std::vector<std::string> m_worldPaths;
    std::vector<std::string> m_modelPaths;
    std::vector<std::string> m_animDataPaths;
    std::vector<std::string> m_audioPaths;
    std::vector<std::string> m_texturePaths;
    std::vector<std::string> m_scriptPaths;
    std::vector<std::string> m_fontPaths;
    std::vector<std::string> m_savePaths;
    std::vector<std::string> m_levelPaths;

    PathRegistry(const PathRegistry&) = delete;
    PathRegistry& operator=(const PathRegistry&) = delete;

private:
    PathRegistry();
    ~PathRegistry() = default;

    /// Player data, base and cartridge folders from the platform.
    void ReadPlatformPaths();
};

}  // namespace bv
