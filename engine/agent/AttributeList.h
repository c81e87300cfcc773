#pragma once
// A non-owning view of an array of attribute pairs, applied to an agent as
// HandleAction calls in array order. The array belongs to the level reader
// and must outlive the view.

#include "engine/agent/KeyValuePair.h"
#include "engine/foundation/Types.h"

namespace bv {

class Agent;

class AttributeList {
public:
    /// Empty: no pairs.
    AttributeList() : m_pPairs(nullptr), m_count(0) {}
    AttributeList(const KeyValuePair* pairs, u32 count) : m_pPairs(pairs), m_count(count) {}

    /// HandleAction(key, value) for every pair in order; results are ignored,
    /// so a key no class handles is skipped and a later pair overrides an
    /// earlier one with the same key.
    void Apply(Agent* agent) const;
    /// The first pair with that key, or null.
    const KeyValuePair* FindAttribute(u32 key) const;

    const KeyValuePair* GetPairs() const { return m_pPairs; }
    u32 GetCount() const { return m_count; }

private:
    const KeyValuePair* m_pPairs;
    u32 m_count;
};

}  // namespace bv
