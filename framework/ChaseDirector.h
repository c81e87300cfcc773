#pragma once
// A director that only holds its camera: the camera stays wherever its owner
// puts it.

#include "framework/Director.h"

namespace bvfw {

class ChaseDirector : public Director {};

}  // namespace bvfw
