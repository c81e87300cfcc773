/*
 * Defines the single static wall tag and the constant pointer to it.
 */
#include "framework/WallAgent.h"

namespace bvfw {

WallAgent WallAgent::s_instance;
WallAgent* const WallAgent::s_wallInstance = &WallAgent::s_instance;

}  // namespace bvfw
