#include "framework/Title.h"

#include "device/CSystem.h"

namespace bvfw {

bool Title::AreCheatsEnabled()
{
    const ZKP::CSystem system;
    return system.AreCheatsEnabled();
}

}  // namespace bvfw
