#pragma once
// Ties a character's animation playback rate to its horizontal speed, puts
// the normal rate back, and keeps a table of per-animation frame speeds for
// its owner. Borrows the character. Game thread only.

#include "engine/foundation/FixedPoint.h"
#include "engine/foundation/Types.h"

#include <map>

namespace bv {
class Character;
}

namespace bvfw {

class AnimationHelper {
public:
    /// The character must outlive the helper.
    explicit AnimationHelper(bv::Character& character);
    virtual ~AnimationHelper() {}

    /// The rate for the character's |velocity x|: in exact arithmetic
    /// |vx| / normalSpeed, computed in 16.16 as |vx| × (1 / stillRate) /
    /// normalSpeed × stillRate, each step truncated; stillRate when that is
    /// not above 0. The third argument is not used. With normalSpeed or
    /// stillRate 0 there is no rate to compute: 1.0.
    virtual bv::Fixed CalculateAnimSpeed(bv::Fixed normalSpeed, bv::Fixed stillRate, bv::Fixed unused);
    /// Playback speed 1.0 on the character's tile animation.
    virtual void RestoreDefaultAnimSpeed();

    /// The stored speed, or 1.0 for a key never added.
    bv::Fixed GetAnimationFrameSpeed(bv::u32 key) const;
    /// Adds the key, or replaces its speed.
    void AddAnimationFrameSpeed(bv::u32 key, bv::Fixed speed) { m_frameSpeeds[key] = speed; }

private:
    bv::Character& m_character;
    std::map<bv::u32, bv::Fixed> m_frameSpeeds;
};

}  // namespace bvfw
