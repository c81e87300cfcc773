#pragma once

#include "engine/foundation/Types.h"
#include "engine/foundation/Vector3.h"

namespace bv {

class AgentContainer;
class Scene;

/// One element record of a level, filled by the level reader: what a factory
/// needs to build the element's agent.
struct AgentEntry {
    /// Selects the factory: the HashString of the element's name.
    u32 m_elementTypeId;
    /// Name hash of the style to apply; 0 for none.
    u32 m_styleHash;
    /// Number of the element's own attribute pairs.
    u32 m_attributeCount;
    Vector3 m_vPosition;
    /// The scene that will own the agent; factories take its context pool. Borrowed.
    Scene* m_pScene;
    /// Where the reader will put the agent; the framework's factories make
    /// its owner the agent's parent. Borrowed.
    AgentContainer* m_pContainer;
};

}  // namespace bv
