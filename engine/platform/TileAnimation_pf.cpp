// Platform side of the tile animation: whether its debug drawing may show.

#include "engine/graphics/TileAnimation.h"

#include "device/CSystem.h"

namespace bv {

bool TileAnimation::AreDeveloperCheatsEnabled()
{
    const ZKP::CSystem system;
    return system.AreCheatsEnabled();
}

}  // namespace bv
