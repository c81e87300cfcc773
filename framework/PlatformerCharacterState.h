#pragma once
// Base of a platformer character's behaviour states: besides the state
// machine's enter, exit and update it hears the character's animation end,
// the animation's state markers and sound cues, and physics contacts. All of
// them do nothing here. Owned by the concrete character that creates it.

#include "engine/agent/StateBase.h"
#include "engine/foundation/Types.h"

namespace bv {
struct CollisionInfo;
}

namespace bvfw {

class PlatformerCharacter;

class PlatformerCharacterState : public bv::StateBase {
    BV_RTTI(PlatformerCharacterState, bv::StateBase)

public:
    /// The character is borrowed and must outlive the state.
    PlatformerCharacterState(PlatformerCharacter& character, bv::u32 stateId);

    virtual void OnAnimEnd() {}
    virtual void OnStateMarker(bv::u32) {}
    virtual void OnSoundCallback(bv::u32) {}
    virtual void OnPhysicsCallback(bv::u32, const bv::CollisionInfo&, int) {}

    PlatformerCharacter& GetCharacter() const { return m_character; }

protected:
    PlatformerCharacter& m_character;
};

}  // namespace bvfw
