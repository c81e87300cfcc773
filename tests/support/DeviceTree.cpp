/*
 * Builds a device folder layout under a temporary directory and points the device at it. For the
 * tree's lifetime, the work folder is also the current directory. The destructor returns to the
 * earlier directory and hands the device default folders. MakePackage writes a download package's
 * meta information under a player's downloads folder.
 */
#include "tests/support/DeviceTree.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <system_error>

#include <unistd.h>

namespace fs = std::filesystem;

namespace bvtest {

DeviceTree::DeviceTree() : folders_(device::FoldersUnder(dir_.Path()))
{
    std::error_code error;
    for (const std::string& f : {folders_.base, folders_.cart, folders_.title, folders_.downloads,
                                 folders_.playerData, folders_.systemAudio, WorkFolder()})
        fs::create_directories(f, error);
    device::SetFolders(folders_);
    char cwd[4096];
    // previousWorkFolder_ stays empty if getcwd fails, and the destructor then does not change
    // directory back.
    if (::getcwd(cwd, sizeof cwd) != nullptr)
        previousWorkFolder_ = cwd;
    if (::chdir(WorkFolder().c_str()) != 0)
        ADD_FAILURE() << "cannot enter " << WorkFolder();
}

DeviceTree::~DeviceTree()
{
    if (!previousWorkFolder_.empty() && ::chdir(previousWorkFolder_.c_str()) != 0)
        ADD_FAILURE() << "cannot return to " << previousWorkFolder_;
    // Hands back a default-constructed DeviceFolders, so the device no longer points into this
    // tree.
    device::SetFolders(device::DeviceFolders());
}

std::string DeviceTree::MakePackage(int32_t player, const std::string& name, const std::string& packageId,
                                    const std::string& shortName, bool withFiles) const
{
    // For example, player 2 and name "Game" give downloads/2/Game.
    const std::string folder = folders_.downloads + "/" + std::to_string(player) + "/" + name;
    device::MetaInfoText meta;
    meta.packageId = packageId;
    meta.shortName = shortName;
    meta.partNumber = "PN-" + name;
    meta.packageVersion = "1.0";
    if (!device::WriteMetaInfo(folder, meta))
        ADD_FAILURE() << "cannot write the meta information of " << folder;
    if (withFiles) {
        std::error_code error;
        fs::create_directories(folder + "/Files", error);
    }
    return folder;
}

}  // namespace bvtest
