#include "framework/DecorationPlayingState.h"

namespace bvfw {

// Stores the new animation hash and replays the entry handler to show it.
void DecorationPlayingState::SetAnimation(bv::u32 nameHash)
{
    m_animation = nameHash;
    OnEnter();
}

}  // namespace bvfw
