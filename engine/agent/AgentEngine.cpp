/*
 * Carries out the scene-level container's teardown and its unload pass over the agents it holds.
 */
#include "engine/agent/AgentEngine.h"

namespace bv {

AgentEngine::~AgentEngine()
{
    DestroyAllAgents();
}

void AgentEngine::PrepareForUnload()
{
    for (size_t i = 0; i < m_agents.size(); ++i)
        m_agents[i]->PrepareForUnload();
}

}  // namespace bv
