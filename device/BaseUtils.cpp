/*
 * Implements the path check on stat and the single shared instance.
 */
#include "device/BaseUtils.h"

#include <sys/stat.h>

BaseUtils* BaseUtils::Instance()
{
    static BaseUtils instance;
    return &instance;
}

bool BaseUtils::FileExists(const Glib::ustring& path) const
{
    struct stat st;
    // An empty path counts as absent without calling stat.
    return !path.empty() && ::stat(path.c_str(), &st) == 0;
}
