#pragma once

#include "engine/foundation/Types.h"

namespace bv {

/// One scripted action: HandleAction(m_key, m_value) on the agent at position
/// m_agentIndex of the executing container. A handler that needs a signed
/// value casts it.
struct Action {
    u32 m_agentIndex;
    u32 m_key;
    u32 m_value;
};

}  // namespace bv
