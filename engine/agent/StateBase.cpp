/*
 * Keeps transitions as an unsorted vector, so lookups and removals are linear searches.
 */
#include "engine/agent/StateBase.h"

#include <algorithm>

namespace bv {

void StateBase::AddTransition(u32 id)
{
    m_transitions.push_back(id);
}

void StateBase::RemoveTransition(u32 id)
{
    auto it = std::find(m_transitions.begin(), m_transitions.end(), id);
    if (it != m_transitions.end())
        m_transitions.erase(it);
}

bool StateBase::IsValidTransition(u32 id)
{
    // Any occurrence counts, so duplicates change nothing here.
    return std::find(m_transitions.begin(), m_transitions.end(), id) != m_transitions.end();
}

}  // namespace bv
