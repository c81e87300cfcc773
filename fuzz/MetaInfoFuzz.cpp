// Meta information files ("meta.inf") from arbitrary bytes, read as the title
// reads its own at start (the values go into the title-start record of the
// activity log) and as the download manager reads every installed package's.
// The input is cut at each byte 0x1E: the first piece is the title's file,
// the next four those of four package folders (a folder whose piece is
// missing has no file). Whatever the files hold, every package record keeps
// a six-character id, a terminated name and folder, and is found by its id.

#include "device/CMetaInfo.h"
#include "device/DeviceControl.h"
#include "engine/foundation/DownloadManager.h"
#include "engine/foundation/PathRegistry.h"
#include "framework/EnterData.h"
#include "framework/Logger.h"
#include "fuzz/FuzzInputFile.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace {

constexpr int kPackages = 4;

bvfuzz::FuzzInputFile& Input()
{
    static bvfuzz::FuzzInputFile input("metafuzz", "meta.inf");
    return input;
}

// The package folders inside the input's folder, which is also the title's.
// Made after the input file, so they go first at exit and the input's folder
// is empty when that goes.
struct PackageFolders {
    PackageFolders()
    {
        const std::string& root = Input().Folder();
        for (int i = 0; i < kPackages; ++i) {
            folders.push_back(root + "/P" + std::to_string(i));
            std::filesystem::create_directories(folders.back() + "/Files");
        }
        // One folder that does not exist, and the title's folder listed as a package.
        installed = folders;
        installed.push_back(root + "/Gone");
        installed.push_back(root);
    }
    ~PackageFolders()
    {
        std::error_code ignored;
        for (const std::string& f : folders)
            std::filesystem::remove_all(f, ignored);
    }
    std::vector<std::string> folders;
    std::vector<std::string> installed;
};

void WriteFile(const std::string& path, const uint8_t* data, size_t size)
{
    FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr || (size != 0 && std::fwrite(data, 1, size, f) != size))
        std::abort();
    std::fclose(f);
}

bool Terminated(const char* text, size_t size)
{
    return std::memchr(text, '\0', size) != nullptr;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    device::Reset(device::ClockMode::Virtual);
    device::TeeDebugOutput(false);
    device::DeviceFolders folders;
    folders.title = Input().Folder();
    device::SetFolders(folders);
    device::SetCurrentPlayer(0);
    device::SetLogProfileSet(true);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const PackageFolders packages;
    // Pieces: [start, end) of each file.
    std::vector<std::pair<size_t, size_t>> pieces;
    size_t start = 0;
    for (size_t i = 0; i <= size; ++i) {
        if (i == size || data[i] == 0x1E) {
            pieces.emplace_back(start, i);
            start = i + 1;
        }
    }
    Input().Write(data + pieces[0].first, pieces[0].second - pieces[0].first);
    for (int i = 0; i < kPackages; ++i) {
        const std::string path = packages.folders[size_t(i)] + "/meta.inf";
        if (size_t(i) + 1 < pieces.size())
            WriteFile(path, data + pieces[size_t(i) + 1].first, pieces[size_t(i) + 1].second - pieces[size_t(i) + 1].first);
        else
            std::remove(path.c_str());
    }
    device::SetInstalledPackages(0, packages.installed);

    // The title's start record, as the title writes it.
    {
        const ZKP::CMetaInfo meta(Input().Folder());
        if (meta.IsValid() && meta.GetPackageId().empty())
            std::abort();
        const Glib::ustring partNumber = meta.GetPartNumber();
        const Glib::ustring packageVersion = meta.GetPackageVersion();
        bvfw::EnterData enter;
        enter.productId = meta.IsValid() ? meta.GetProductId() : 99;
        enter.titleFlag = 1;
        enter.firstText = meta.IsValid() ? partNumber.c_str() : "PartNumber";
        enter.secondText = meta.IsValid() ? packageVersion.c_str() : "PackageVersion";
        bvfw::Logger::Create();
        bvfw::Logger::sm_pInstance->LogEnter("Title", enter);
        bvfw::Logger::Destroy();
        volatile size_t sink = 0;
        for (const device::ActivityLogRecord& record : device::ActivityLog())
            sink = sink + device::ActivityLogJson(record).size();
        (void)sink;
        device::ClearActivityLog();
    }

    // Every installed package, as the download manager finds them.
    bv::PathRegistry::Create();
    bv::DownloadManager* downloads = bv::DownloadManager::Create();
    if (downloads->GetPackageCount() > packages.installed.size())
        std::abort();
    for (bv::u32 i = 0; i < downloads->GetPackageCount(); ++i) {
        const bv::DownloadManager::Package& p = downloads->GetPackages()[i];
        if (p.id.size() != 6 || !Terminated(p.shortName, sizeof p.shortName) ||
            !Terminated(p.folder, sizeof p.folder) || !downloads->IsDownloaded(p.id) ||
            downloads->GetPath(p.id) == nullptr)
            std::abort();
    }
    bv::DownloadManager::Destroy();
    bv::PathRegistry::Destroy();
    return 0;
}
