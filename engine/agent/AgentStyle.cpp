/*
 * Applies a style by wrapping its pairs in a temporary attribute list.
 */
#include "engine/agent/AgentStyle.h"

#include "engine/agent/AttributeList.h"

namespace bv {

void AgentStyle::Apply(Agent* agent) const
{
    AttributeList(m_pPairs, m_count).Apply(agent);
}

}  // namespace bv
