#pragma once
// The engine's own run-time type record. One static record per registered
// class; records are filled during static initialisation (they are constant
// expressions here) and never change.

#include "engine/foundation/Types.h"

namespace bv {

struct TypeInfo {
    /// HashString of the registered name; 0 for the root.
    u32 hash;
    /// Record of the registered parent class; null for the root.
    const TypeInfo* parent;
    const char* name;

    /// True when this record or one on its parent chain has target's hash.
    /// Records are compared by hash, not by address, so the root (hash 0)
    /// matches every record.
    constexpr bool IsA(const TypeInfo& target) const
    {
        for (const TypeInfo* r = this; r != nullptr; r = r->parent)
            if (r->hash == target.hash)
                return true;
        return false;
    }
};

}  // namespace bv
