#pragma once

namespace bv {

struct CollisionInfo;

/// A resolve-handler callback calling member M of the T the context points to.
template <typename T, bool (T::*M)(const CollisionInfo&)>
bool ResolveHandlerCallback(void* context, const CollisionInfo& info)
{
    return (static_cast<T*>(context)->*M)(info);
}

}  // namespace bv
