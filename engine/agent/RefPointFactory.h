#pragma once
// The engine's own agent factory, for "RefPoint" elements, and the reference
// example of the factory protocol.

#include "engine/agent/AgentFactory.h"

namespace bv {

class RefPointFactory : public AgentFactory {
public:
    static constexpr u32 kElementTypeId = 0x7B57F60Cu;  ///< "RefPoint"

    /// A reference point at the entry's position, style and attributes
    /// applied, initialised. Null when the entry's scene offers no context pool.
    Agent* CreateAgent(AgentEntry* entry, const AgentStyle* style, const AttributeList& attributes) override;
    u32 GetElementTypeId() const override { return kElementTypeId; }
};

}  // namespace bv
