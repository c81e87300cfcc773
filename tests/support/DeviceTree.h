#pragma once
// A device folder tree in a temporary folder: the stand-in's folders (base,
// cartridge, running title, downloads, player data, system audio) created on
// disk and handed to the device, and the working folder moved into an empty
// folder of the tree so that relative names find nothing by accident. Undone,
// and the tree removed, when the object goes away. Use inside a
// bvtest::DeviceTest, which resets the device around each test.

#include "device/DeviceControl.h"
#include "tests/support/TempDir.h"

#include <string>

namespace bvtest {

class DeviceTree {
public:
    DeviceTree();
    ~DeviceTree();
    DeviceTree(const DeviceTree&) = delete;
    DeviceTree& operator=(const DeviceTree&) = delete;

    const std::string& Root() const { return dir_.Path(); }
    const device::DeviceFolders& Folders() const { return folders_; }
    /// The running title's folder + "/" + relative.
    std::string Title(const std::string& relative) const { return folders_.title + "/" + relative; }
    /// The working folder the tree moved into (empty at start).
    std::string WorkFolder() const { return dir_ / "work"; }

    /// Makes folder Downloads/<player>/<name> with a meta.inf naming packageId
    /// and shortName, and a "Files" folder when withFiles; returns the folder.
    /// Not yet listed: pass the folders to device::SetInstalledPackages.
    std::string MakePackage(int32_t player, const std::string& name, const std::string& packageId,
                            const std::string& shortName, bool withFiles) const;

private:
    TempDir dir_;
    device::DeviceFolders folders_;
    std::string previousWorkFolder_;
};

}  // namespace bvtest
