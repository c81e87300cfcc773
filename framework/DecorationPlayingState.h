#pragma once
// A decoration's "playing" state: it carries the name hash of the animation
// to play (its state id to start with) and a horizontal flip. Its handlers do
// nothing here; a concrete state shows the animation in OnEnter, which
// SetAnimation runs again.

#include "framework/DecorationState.h"

namespace bvfw {

class DecorationPlayingState : public DecorationState {
public:
    DecorationPlayingState(DecorationBase& decoration, bv::u32 stateId)
        : DecorationState(decoration, stateId), m_animation(stateId), m_bHorizontalFlip(false)
    {
    }

    /// Stores the hash, then runs OnEnter again.
    virtual void SetAnimation(bv::u32 nameHash);
    virtual void SetHorizontalFlip(bool flip) { m_bHorizontalFlip = flip; }
    virtual bool GetHorizontalFlip() const { return m_bHorizontalFlip; }

    bv::u32 GetAnimation() const { return m_animation; }

protected:
    bv::u32 m_animation;
    bool m_bHorizontalFlip;
};

}  // namespace bvfw
