/*
 * Passes the character to the base state and keeps a typed reference for subclasses.
 */
#include "framework/PlatformerCharacterState.h"

#include "framework/PlatformerCharacter.h"

namespace bvfw {

PlatformerCharacterState::PlatformerCharacterState(PlatformerCharacter& character, bv::u32 stateId)
    : bv::StateBase(character, stateId), m_character(character)
{
}

}  // namespace bvfw
