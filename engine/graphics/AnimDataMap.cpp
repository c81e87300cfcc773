/*
 * Maps name hashes to tile-animation data and creates the data on a first lookup; the destructor
 * deletes each stored pointer, including those handed to SetAnimData.
 */
#include "engine/graphics/AnimDataMap.h"

#include "engine/foundation/HashString.h"
#include "engine/graphics/TileAnimData.h"

namespace bv {

AnimDataMap::~AnimDataMap()
{
    for (auto& entry : m_map)
        delete entry.second;
}

TileAnimData* AnimDataMap::GetAnimData(const std::string& name)
{
    const u32 key = HashString(name.c_str());
    auto it = m_map.find(key);
    if (it != m_map.end())
        return it->second;
    TileAnimData* data = new TileAnimData(name.c_str(), false, false);
    m_map.emplace(key, data);
    return data;
}

void AnimDataMap::SetAnimData(const std::string& name, TileAnimData* data)
{
    // emplace leaves an existing entry in place, so a collision changes nothing.
    m_map.emplace(HashString(name.c_str()), data);
}

}  // namespace bv
