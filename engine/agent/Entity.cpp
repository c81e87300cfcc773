/*
 * Handles the "run" action and makes enabling and disabling join and leave the physics engine.
 */
#include "engine/agent/Entity.h"

namespace bv {

static_assert(HashString("run") == Entity::kActionRun, "action hash");

bool Entity::HandleAction(u32 key, u32 value)
{
    if (key == kActionRun) {
        m_runValue = value;
        return true;
    }
    // Any other key falls through, so the base class can still handle it.
    return Agent::HandleAction(key, value);
}

void Entity::EnableImpl()
{
    AddToPhysicsEngine();
}

void Entity::DisableImpl()
{
    RemoveFromPhysicsEngine();
}

}  // namespace bv
