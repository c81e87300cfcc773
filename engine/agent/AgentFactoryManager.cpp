/*
 * Keeps factories in a map keyed by element type id: registering overwrites the entry for that id,
 * unregistering removes only an exact match, and creation dispatches on the entry's id.
 */
#include "engine/agent/AgentFactoryManager.h"

#include "engine/agent/AgentEntry.h"
#include "engine/agent/AgentFactory.h"

namespace bv {

AgentFactoryManager::~AgentFactoryManager()
{
    for (auto& entry : m_factories)
        delete entry.second;
    m_factories.clear();
}

void AgentFactoryManager::Register(AgentFactory* f)
{
    m_factories[f->GetElementTypeId()] = f;
}

void AgentFactoryManager::UnRegister(AgentFactory* f)
{
    auto it = m_factories.find(f->GetElementTypeId());
    // Comparing the pointer keeps a replacement filed under the same id in the map, so it stays
    // owned.
    if (it != m_factories.end() && it->second == f)
        m_factories.erase(it);
}

Agent* AgentFactoryManager::CreateAgent(AgentEntry* entry, const AgentStyle* style, const AttributeList& attributes)
{
    auto it = m_factories.find(entry->m_elementTypeId);
    return it != m_factories.end() ? it->second->CreateAgent(entry, style, attributes) : nullptr;
}

}  // namespace bv
