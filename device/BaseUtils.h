#pragma once
// Small file helpers of the platform, reached through Instance().

#include <glibmm/ustring.h>

class BaseUtils {
public:
    static BaseUtils* Instance();

    BaseUtils(const BaseUtils&) = delete;
    BaseUtils& operator=(const BaseUtils&) = delete;

    /// True when something exists at path: a file or a folder.
    bool FileExists(const Glib::ustring& path) const;

private:
    BaseUtils() = default;
    ~BaseUtils() = default;
};
