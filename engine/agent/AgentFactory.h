#pragma once
// Builds the agents of one element type. Every factory follows one protocol:
// the context pool from the entry's scene, the agent constructed on it,
// SetPosition(entry position), the style applied (when given), then the
// attributes (so they override the style), then Init. The agent comes back in
// no container; the caller adds it. A registry that holds a factory deletes it.

#include "engine/agent/AttributeList.h"
#include "engine/foundation/Types.h"

namespace bv {

class Agent;
struct AgentEntry;
struct AgentStyle;

class AgentFactory {
public:
    virtual ~AgentFactory() = default;

    /// style may be null. Null when no agent can be built.
    virtual Agent* CreateAgent(AgentEntry* entry, const AgentStyle* style, const AttributeList& attributes) = 0;
    /// The HashString of the element name the factory serves.
    virtual u32 GetElementTypeId() const = 0;
};

}  // namespace bv
