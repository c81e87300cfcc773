#pragma once
// The engines a scene offers its agents. The scene owns the pool and every
// context in it (they live as long as the scene); an agent keeps a reference
// to the pool for its whole life. A context pointer is null when the scene
// offers none.

#include "engine/agent/AgentContext.h"
#include "engine/agent/AnimationContext.h"
#include "engine/agent/PhysicsContext.h"
#include "engine/foundation/Types.h"

namespace bv {

class Scene;

struct ContextPool {
    /// The scene's own flag; agents do not read it.
    u8 m_flags;
    Scene* m_pScene;
    /// The first animation context is the one agents use.
    AnimationContext* m_pAnimationContext;
    AnimationContext* m_pSecondAnimationContext;
    PhysicsContext* m_pPhysicsContext;
    AgentContext* m_pAgentContext;
};

}  // namespace bv
