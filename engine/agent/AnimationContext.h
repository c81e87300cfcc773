#pragma once

namespace bv {

class AnimDataMap;
class AnimationEngine;

/// A scene's animation engine and its animation-data cache, borrowed.
struct AnimationContext {
    AnimationEngine* m_pEngine;
    AnimDataMap* m_pAnimDataMap;
};

}  // namespace bv
