#pragma once
// Reading back what an activity said: the clip names of one sound category
// from the driver's record, and how often a name occurs in such a list.

#include "engine/foundation/Types.h"
#include "tests/support/ActivityDriver.h"

#include <algorithm>
#include <string>
#include <vector>

namespace bvtest {

/// The names of the category's clips, in play order, from position from on.
inline std::vector<std::string> ClipsOf(const ActivityDriver& driver, bv::u32 category, size_t from = 0)
{
    std::vector<std::string> names;
    const std::vector<ActivityDriver::Clip>& clips = driver.Clips();
    for (size_t i = from; i < clips.size(); ++i)
        if (clips[i].category == category)
            names.push_back(clips[i].name);
    return names;
}

inline size_t CountOf(const std::vector<std::string>& names, const std::string& name)
{
    return size_t(std::count(names.begin(), names.end(), name));
}

}  // namespace bvtest
