/*
 * Defines the single static ladder tag and the constant pointer to it.
 */
#include "framework/LadderAgent.h"

namespace bvfw {

LadderAgent LadderAgent::s_instance;
LadderAgent* const LadderAgent::s_ladderInstance = &LadderAgent::s_instance;

}  // namespace bvfw
