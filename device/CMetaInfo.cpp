/*
 * Parses meta.inf line by line into the package fields, and writes that same Key=Value format for
 * device::WriteMetaInfo. Parsing is done only in the constructor, and the getters return the
 * stored strings.
 */
#include "device/CMetaInfo.h"

#include "device/DeviceControl.h"

#include <filesystem>
#include <fstream>
#include <system_error>

namespace {

// Unsigned decimal digits only, below 2^32; anything else reads as 0.
uint32_t ParseProductId(const std::string& text)
{
    // More than 10 characters cannot be below 2^32, and at most 10 digits cannot overflow
    // uint64_t.
    if (text.empty() || text.size() > 10)
        return 0;
    uint64_t value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return 0;
        value = value * 10 + uint64_t(c - '0');
    }
    // For example, "4294967295" is kept, while "4294967296" reads as 0.
    return value <= 0xFFFFFFFFu ? uint32_t(value) : 0;
}

}  // namespace

namespace ZKP {

CMetaInfo::CMetaInfo(const Glib::ustring& folder)
{
    std::ifstream in(folder.raw() + "/meta.inf", std::ios::binary);
    if (!in)
        return;
    bool hasId = false;
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty() || line[0] == '#')
            continue;
        // The split is at the first '=', so a value may itself contain '='. Keys are not trimmed,
        // so "PackageId =x" is an unknown key.
        const size_t eq = line.find('=');
        if (eq == std::string::npos)
            continue;
        const std::string key = line.substr(0, eq);
        const std::string value = line.substr(eq + 1);
        if (key == "PackageId") {
            packageId_ = value;
            hasId = true;
        } else if (key == "ProductId") {
            productId_ = ParseProductId(value);
        } else if (key == "ShortName") {
            shortName_ = value;
        } else if (key == "PartNumber") {
            partNumber_ = value;
        } else if (key == "PackageVersion") {
            packageVersion_ = value;
        }
    }
    // Valid needs the last PackageId line to have a non-empty value. An empty PackageId that comes
    // later makes the file invalid.
    valid_ = hasId && !packageId_.empty();
}

CMetaInfo::~CMetaInfo() = default;

}  // namespace ZKP

namespace device {

bool WriteMetaInfo(const std::string& folder, const MetaInfoText& info)
{
    std::error_code ignored;
    // Folder creation errors are ignored; a missing folder shows up as a failed stream.
    std::filesystem::create_directories(folder, ignored);
    std::ofstream out(folder + "/meta.inf", std::ios::binary | std::ios::trunc);
    out << "# package meta information\n"
        << "PackageId=" << info.packageId << "\n"
        << "ProductId=" << info.productId << "\n"
        << "ShortName=" << info.shortName << "\n"
        << "PartNumber=" << info.partNumber << "\n"
        << "PackageVersion=" << info.packageVersion << "\n";
    // The stream is closed before it is tested, so errors from the final flush count.
    out.close();
    return bool(out);
}

}  // namespace device
