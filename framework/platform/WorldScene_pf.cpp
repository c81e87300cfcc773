/*
 * Asks a freshly made platform CSystem whether cheats are enabled.
 */
#include "framework/WorldScene.h"

#include "device/CSystem.h"

namespace bvfw {

bool WorldScene::AreCheatsEnabled()
{
    const ZKP::CSystem system;
    return system.AreCheatsEnabled();
}

}  // namespace bvfw
