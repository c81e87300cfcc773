#pragma once

namespace bv {

struct CollisionInfo;

/// An optional veto on a hull's contacts: a false answer drops the contact.
/// Owned by whoever installs it.
struct ResolveHandler {
    void* m_pContext;
    bool (*m_pCallback)(void* context, const CollisionInfo& info);
};

}  // namespace bv
