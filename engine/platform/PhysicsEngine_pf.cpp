// The physics engine's one platform question: are developer cheats on?

#include "engine/physics/PhysicsEngine.h"

#include "device/CSystem.h"

namespace bv {

bool PhysicsEngine::AreCheatsEnabled()
{
    ZKP::CSystem system;
    return system.AreCheatsEnabled();
}

}  // namespace bv
