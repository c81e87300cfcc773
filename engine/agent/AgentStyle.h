#pragma once
// A named set of attribute pairs that many level elements share: applied to
// a new agent before the element's own attributes, so those override it.
// Styles are loaded as arrays of this record; the pairs belong to whoever
// loaded them. The framework's style registry files a style under its name hash.

#include "engine/agent/KeyValuePair.h"
#include "engine/foundation/Types.h"

namespace bv {

class Agent;

struct AgentStyle {
    const KeyValuePair* m_pPairs;
    u32 m_count;
    u32 m_nameHash;
    /// Present in every array element; nothing reads it.
    u8 m_reserved[32];

    /// HandleAction(key, value) for every pair in order, as an attribute list does.
    void Apply(Agent* agent) const;
};

}  // namespace bv
