#pragma once

#include "engine/foundation/Types.h"

namespace bv {

/// One attribute: an action hash (as HandleAction takes it) and its value.
/// Arrays of pairs are plain data owned by whoever loaded them.
struct KeyValuePair {
    u32 m_key;
    u32 m_value;
};

}  // namespace bv
