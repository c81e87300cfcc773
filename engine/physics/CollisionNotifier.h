#pragma once

namespace bv {

struct CollisionInfo;

/// One entry of a hull's singly linked notifier list, owned by whoever
/// installs it. A notifier whose context is null is skipped.
struct CollisionNotifier {
    void* m_pContext;
    void (*m_pCallback)(void* context, const CollisionInfo& info);
    CollisionNotifier* m_pNext;
};

}  // namespace bv
