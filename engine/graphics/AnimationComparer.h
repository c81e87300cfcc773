#pragma once
// The order of an animation engine's list: a before b when a's depth (signed
// 16.16) is less than b's.

#include "engine/graphics/Animation.h"

namespace bv {

struct AnimationComparer {
    bool operator()(const Animation* a, const Animation* b) const { return a->GetDepth() < b->GetDepth(); }
};

}  // namespace bv
