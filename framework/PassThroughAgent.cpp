/*
 * Defines the one static tag instance and its constant pointer.
 */
#include "framework/PassThroughAgent.h"

namespace bvfw {

PassThroughAgent PassThroughAgent::s_instance;
PassThroughAgent* const PassThroughAgent::s_Instance = &PassThroughAgent::s_instance;

}  // namespace bvfw
