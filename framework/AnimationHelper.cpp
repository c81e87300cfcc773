/*
 * Derives a playback rate from the borrowed character's horizontal velocity, and keeps a
 * key-to-speed map whose missing keys read as 1.0.
 */
#include "framework/AnimationHelper.h"

#include "engine/agent/Character.h"
#include "engine/graphics/TileAnimation.h"

namespace bvfw {

AnimationHelper::AnimationHelper(bv::Character& character) : m_character(character) {}

bv::Fixed AnimationHelper::CalculateAnimSpeed(bv::Fixed normalSpeed, bv::Fixed stillRate, bv::Fixed)
{
    // Both values are divisors below (1 / stillRate, then q / normalSpeed), so they are tested on
    // their raw bits first.
    if (normalSpeed.raw == 0 || stillRate.raw == 0)
        return bv::Fixed(1);
    // The step order fixes the rounding; keep it.
    const bv::Fixed v = bv::Abs(m_character.GetVelocity().x);
    const bv::Fixed inverse = bv::Fixed(1) / stillRate;
    const bv::Fixed q = v * inverse;
    const bv::Fixed r = q / normalSpeed;
    const bv::Fixed s = stillRate * r;
    // A result of raw 0, e.g. a character standing still or a rate truncated to nothing, falls
    // back to stillRate.
    return s.raw > 0 ? s : stillRate;
}

void AnimationHelper::RestoreDefaultAnimSpeed()
{
    m_character.GetTileAnimation()->SetPlaybackSpeed(bv::Fixed(1));
}

bv::Fixed AnimationHelper::GetAnimationFrameSpeed(bv::u32 key) const
{
    const auto it = m_frameSpeeds.find(key);
    return it == m_frameSpeeds.end() ? bv::Fixed(1) : it->second;
}

}  // namespace bvfw
