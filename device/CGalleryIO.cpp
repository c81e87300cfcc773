/*
 * Saves pictures into the gallery folder and keeps a record of every save attempt for the device
 * control functions. SaveFile reads the failure switch, calls Save, and then appends a GallerySave
 * record whether or not a file was written. Save checks the picture, picks the first free
 * PictureNNNN.ppm name, and writes the PPM through the atomic-file helpers. GalleryState is one
 * process-wide object, and its mutex guards both the switch and the record list.
 */
#include "device/CGalleryIO.h"

#include "device/AtomicFile.h"
#include "device/DeviceControl.h"

#include <cstdio>
#include <mutex>
#include <string>
#include <vector>

#include <sys/stat.h>

namespace {

struct GalleryState {
    std::mutex lock;
    bool fail = false;
    std::vector<device::GallerySave> saves;
};

GalleryState& State()
{
    static GalleryState state;
    return state;
}

bool Exists(const std::string& path)
{
    struct stat st;
    return ::stat(path.c_str(), &st) == 0;
}

// Header, then each row's 3 x width bytes; false when any write fails.
bool WritePicture(FILE* stream, const tMediaInfo& info)
{
    if (std::fprintf(stream, "P6\n%u %u\n255\n", info.width, info.height) < 0)
        return false;
    // Only 3 x width bytes of each row are written, and bytesPerRow only sets where the next row
    // starts. For example, width 4 with bytesPerRow 16 writes 12 bytes per row and skips 4.
    const size_t rowBytes = size_t(info.width) * 3u;
    for (uint32_t y = 0; y < info.height; ++y) {
        const uint8_t* row = info.pixels + size_t(y) * info.bytesPerRow;
        if (std::fwrite(row, 1, rowBytes, stream) != rowBytes)
            return false;
    }
    return true;
}

std::string Save(const tMediaInfo& info)
{
    // The row check is done in 64 bits so that width x 3 cannot wrap. For example, width 2 needs
    // bytesPerRow of at least 6.
    if (info.pixels == nullptr || info.width == 0 || info.height == 0 || uint64_t(info.bytesPerRow) < uint64_t(info.width) * 3u)
        return std::string();
    const std::string folder = device::GalleryFolder();
    if (folder.empty())
        return std::string();
    ::mkdir(folder.c_str(), 0777);
    std::string path;
    // Numbers are tried upward from 1. If Picture0001 and Picture0002 exist, the result is
    // Picture0003. When all 9999 names are taken, path stays empty and nothing is saved.
    for (uint32_t n = 1; n <= 9999 && path.empty(); ++n) {
        char name[32];
        std::snprintf(name, sizeof name, "/Picture%04u.ppm", n);
        if (!Exists(folder + name))
            path = folder + name;
    }
    if (path.empty())
        return std::string();
    FILE* stream = fopenAtomic(path.c_str(), "wb");
    if (stream == nullptr)
        return std::string();
    // On a failed write the atomic file is aborted rather than closed.
    if (!WritePicture(stream, info)) {
        fabortAtomic(stream);
        return std::string();
    }
    // A failure while closing the atomic file also counts as no save.
    return fcloseAtomic(stream) == 0 ? path : std::string();
}

}  // namespace

namespace device {

void ResetGallery()
{
    GalleryState& s = State();
    std::lock_guard<std::mutex> g(s.lock);
    s.fail = false;
    s.saves.clear();
}

std::string GalleryFolder()
{
    const std::string base = GetFolders().base;
    return base.empty() ? std::string() : base + "/Gallery";
}

void SetGallerySaveFails(bool fail)
{
    GalleryState& s = State();
    std::lock_guard<std::mutex> g(s.lock);
    s.fail = fail;
}

std::vector<GallerySave> GallerySaves()
{
    GalleryState& s = State();
    std::lock_guard<std::mutex> g(s.lock);
    return s.saves;
}

}  // namespace device

Glib::ustring CGalleryIO::SaveFile(const tMediaInfo& info, tContentType type, const Glib::ustring& name, bool flag)
{
    // The lock is held only to read the switch and again to append the record, so it is not held
    // while the file is being written.
    GalleryState& s = State();
    bool fail;
    {
        std::lock_guard<std::mutex> g(s.lock);
        fail = s.fail;
    }
    const std::string path = fail ? std::string() : Save(info);
    // A record is kept even for a failed save, with an empty path.
    device::GallerySave record;
    record.path = path;
    record.width = info.width;
    record.height = info.height;
    record.bytesPerRow = info.bytesPerRow;
    record.format = info.format;
    record.contentType = type;
    record.name = name.raw();
    record.flag = flag;
    {
        std::lock_guard<std::mutex> g(s.lock);
        s.saves.push_back(record);
    }
    return Glib::ustring(path);
}
