// The activity scene's one platform question: are developer cheats on?

#include "framework/ActivityScene.h"

#include "device/CSystem.h"

namespace bvfw {

bool ActivityScene::AreCheatsEnabled()
{
    const ZKP::CSystem system;
    return system.AreCheatsEnabled();
}

}  // namespace bvfw
