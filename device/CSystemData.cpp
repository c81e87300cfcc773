/*
 * Keeps the device folders and the running package id in one mutex-guarded, process-wide state.
 * The DeviceControl setters fill it, ResetSystemServices restores power-on values, and the
 * CSystemData getters copy single values out under the lock. Resetting this area also resets the
 * other system-service areas. GetLocalDataPath creates its folder on disk, and FindAudio answers
 * only for a regular file that exists.
 */
#include "device/CSystemData.h"

#include "device/DeviceControl.h"

#include <filesystem>
#include <mutex>
#include <string>
#include <system_error>

#include <sys/stat.h>

namespace {

const char* const kDefaultPackageId = "TITLE-PACKAGE-00000001";

struct SystemDataState {
    std::mutex lock;
    device::DeviceFolders folders;
    std::string packageId = kDefaultPackageId;
};

SystemDataState& State()
{
    static SystemDataState state;
    return state;
}

// One folder, copied under the lock.
std::string Folder(std::string device::DeviceFolders::*which)
{
    SystemDataState& s = State();
    std::lock_guard<std::mutex> g(s.lock);
    // The member pointer picks the field, so Folder(&device::DeviceFolders::base) returns a copy
    // of base, made while the lock is held.
    return s.folders.*which;
}

}  // namespace

namespace device {

// The other system-service areas reset beside their classes.
void ResetSystemState();
void ResetDownloads();
void ResetAtomicFiles();

void ResetSystemServices()
{
    {
        SystemDataState& s = State();
        std::lock_guard<std::mutex> g(s.lock);
        s.folders = DeviceFolders();
        s.packageId = kDefaultPackageId;
    }
    // The lock's scope has already ended, so the other areas reset without this mutex held.
    ResetSystemState();
    ResetDownloads();
    ResetAtomicFiles();
}

DeviceFolders FoldersUnder(const std::string& root)
{
    DeviceFolders f;
    // Without this check an empty root would give absolute paths such as "/Base" at the filesystem
    // root instead of "no folder".
    if (root.empty())
        return f;
    f.base = root + "/Base";
    f.cart = root + "/Cart";
    f.title = root + "/Cart/Title";
    f.downloads = root + "/Downloads";
    f.playerData = root + "/Data";
    f.systemAudio = root + "/Base/Audio";
    return f;
}

void SetFolders(const DeviceFolders& folders)
{
    SystemDataState& s = State();
    std::lock_guard<std::mutex> g(s.lock);
    s.folders = folders;
}

DeviceFolders GetFolders()
{
    SystemDataState& s = State();
    std::lock_guard<std::mutex> g(s.lock);
    return s.folders;
}

void SetGamePackageID(const std::string& id)
{
    SystemDataState& s = State();
    std::lock_guard<std::mutex> g(s.lock);
    s.packageId = id;
}

}  // namespace device

CSystemData* CSystemData::Instance()
{
    // Constructed on the first call; the private constructor is reachable here, so Instance() is
    // the only way to get the object.
    static CSystemData instance;
    return &instance;
}

Glib::ustring CSystemData::GetCurrentGamePackageID() const
{
    SystemDataState& s = State();
    std::lock_guard<std::mutex> g(s.lock);
    return Glib::ustring(s.packageId);
}

Glib::ustring CSystemData::GetLocalDataPath(tPlayerID player, const Glib::ustring& packageId) const
{
    const std::string root = Folder(&device::DeviceFolders::playerData);
    if (root.empty())
        return Glib::ustring();
    // For example, root "/r/Data", player 3 and package "P1" give "/r/Data/3/P1"; an empty package
    // id stops at "/r/Data/3".
    std::string path = root + "/" + std::to_string(player);
    if (!packageId.empty())
        path += "/" + packageId.raw();
    // A failure shows up when the caller opens a file there.
    std::error_code ignored;
    // The error_code overload never throws, and a folder that already exists is not an error.
    std::filesystem::create_directories(path, ignored);
    return Glib::ustring(path);
}

Glib::ustring CSystemData::GetBasePath() const
{
    return Glib::ustring(Folder(&device::DeviceFolders::base));
}

Glib::ustring CSystemData::GetCartPath() const
{
    return Glib::ustring(Folder(&device::DeviceFolders::cart));
}

Glib::ustring CSystemData::GetCurrentTitlePath() const
{
    return Glib::ustring(Folder(&device::DeviceFolders::title));
}

Glib::ustring CSystemData::GetDownloadsPath() const
{
    return Glib::ustring(Folder(&device::DeviceFolders::downloads));
}

Glib::ustring CSystemData::FindAudio(const Glib::ustring& name) const
{
    const std::string folder = Folder(&device::DeviceFolders::systemAudio);
    const std::string& file = name.raw();
    // A bare file name only: the shared sounds are one flat folder.
    if (folder.empty() || file.empty() || file.find('/') != std::string::npos)
        return Glib::ustring();
    const std::string path = folder + "/" + file;
    struct stat st;
    // A missing file, or a non-regular entry such as a folder with that name, gives an empty
    // answer.
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return Glib::ustring();
    return Glib::ustring(path);
}
