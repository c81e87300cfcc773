/*
 * Keeps a single registry, created on demand, that maps style ids to pointers into the caller's
 * style arrays; Load overwrites entries per id and GetStyle looks an id up in the ordered map.
 */
#include "framework/StyleManager.h"

namespace bvfw {

StyleManager* StyleManager::sm_pInstance = nullptr;

void StyleManager::Create()
{
    if (sm_pInstance == nullptr)
        sm_pInstance = new StyleManager();
}

void StyleManager::Destroy()
{
    delete sm_pInstance;
    sm_pInstance = nullptr;
}

void StyleManager::Load(const bv::AgentStyle* styles, bv::u32 count)
{
    for (bv::u32 i = 0; i < count; ++i)
        m_styles[styles[i].m_nameHash] = &styles[i];
}

const bv::AgentStyle* StyleManager::GetStyle(bv::u32 id) const
{
    if (id == 0)
        return nullptr;
    auto it = m_styles.find(id);
    return it != m_styles.end() ? it->second : nullptr;
}

}  // namespace bvfw
