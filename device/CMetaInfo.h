#pragma once
// The meta information of a title or a downloaded package: the text file
// "meta.inf" in its folder, read once at construction. Format (the stand-in's
// own, written by device::WriteMetaInfo): one "Key=Value" per line, keys
// PackageId, ProductId, ShortName, PartNumber and PackageVersion; the value runs to the
// end of the line (a trailing '\r' is dropped); blank lines, lines starting
// with '#' and unknown keys are ignored; a repeated key keeps its last value.

#include <glibmm/ustring.h>

#include <cstdint>
#include <string>

namespace ZKP {

class CMetaInfo {
public:
    /// Reads folder + "/meta.inf".
    explicit CMetaInfo(const Glib::ustring& folder);
    ~CMetaInfo();
    CMetaInfo(const CMetaInfo&) = delete;
    CMetaInfo& operator=(const CMetaInfo&) = delete;

    /// The file was read and names a package id.
    bool IsValid() const { return valid_; }
    /// Each value as written, or empty when absent.
    Glib::ustring GetPackageId() const { return Glib::ustring(packageId_); }
    Glib::ustring GetShortName() const { return Glib::ustring(shortName_); }
    Glib::ustring GetPartNumber() const { return Glib::ustring(partNumber_); }
    Glib::ustring GetPackageVersion() const { return Glib::ustring(packageVersion_); }
    /// The product id: ProductId as an unsigned decimal number; 0 when absent
    /// or not a whole number below 2^32.
    uint32_t GetProductId() const { return productId_; }

private:
    bool valid_ = false;
    uint32_t productId_ = 0;
    std::string packageId_;
    std::string shortName_;
    std::string partNumber_;
    std::string packageVersion_;
};

}  // namespace ZKP
