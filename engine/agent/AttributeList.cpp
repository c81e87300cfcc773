/*
 * Walks the viewed pairs one by one, both to apply them and to look one up.
 */
#include "engine/agent/AttributeList.h"

#include "engine/agent/Agent.h"

namespace bv {

void AttributeList::Apply(Agent* agent) const
{
    for (u32 i = 0; i < m_count; ++i)
        agent->HandleAction(m_pPairs[i].m_key, m_pPairs[i].m_value);
}

const KeyValuePair* AttributeList::FindAttribute(u32 key) const
{
    // Returning the first match means a later duplicate key is never found here, though Apply lets
    // it win.
    for (u32 i = 0; i < m_count; ++i)
        if (m_pPairs[i].m_key == key)
            return &m_pPairs[i];
    return nullptr;
}

}  // namespace bv
