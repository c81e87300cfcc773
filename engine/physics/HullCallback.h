#pragma once

namespace bv {

struct CollisionInfo;

/// A notifier callback calling member M of the T the context points to.
template <typename T, void (T::*M)(const CollisionInfo&)>
void HullCallback(void* context, const CollisionInfo& info)
{
    (static_cast<T*>(context)->*M)(info);
}

}  // namespace bv
