#pragma once
// The registry of agent factories, keyed by element type id. It owns every
// factory registered in it and deletes them when it dies; a factory that is
// replaced or unregistered goes back to whoever registered it. Lives as long
// as its owner (the world scene); game thread only.

#include "engine/agent/AttributeList.h"
#include "engine/foundation/Types.h"

#include <map>

namespace bv {

class Agent;
class AgentFactory;
struct AgentEntry;
struct AgentStyle;

class AgentFactoryManager {
public:
    AgentFactoryManager() = default;
    AgentFactoryManager(const AgentFactoryManager&) = delete;
    AgentFactoryManager& operator=(const AgentFactoryManager&) = delete;
    /// Deletes every registered factory, in id order.
    virtual ~AgentFactoryManager();

    /// Files f under its element type id, replacing (not deleting) any factory filed there.
    virtual void Register(AgentFactory* f);
    /// Takes f out of the registry without deleting it. Nothing happens when
    /// another factory is filed under f's id, so that one stays owned.
    virtual void UnRegister(AgentFactory* f);
    /// The agent from the factory of the entry's element type id; null, with
    /// no factory called, when none is registered.
    virtual Agent* CreateAgent(AgentEntry* entry, const AgentStyle* style, const AttributeList& attributes);

private:
    std::map<u32, AgentFactory*> m_factories;
};

}  // namespace bv
