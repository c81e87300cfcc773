#pragma once
// What the exploration tests share: clip names as the scene's tables spell
// them, and objects found by name among a screen's clickables.

#include "common/activity/a1/ClickableObject.h"

#include <string>
#include <vector>

namespace bvtest {

/// The clip name without the ".ogg" the sound services may have added.
inline std::string BareClip(std::string name)
{
    if (name.size() > 4 && name.compare(name.size() - 4, 4, ".ogg") == 0)
        name.resize(name.size() - 4);
    return name;
}

/// The clickable of that name, or null.
inline game::ClickableObject* FindClickable(const std::vector<game::ClickableObject*>& list, const std::string& name)
{
    for (game::ClickableObject* o : list)
        if (o->m_sName == name)
            return o;
    return nullptr;
}

}  // namespace bvtest
