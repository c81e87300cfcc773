/*
 * Plays the logo animation's Idle sequence, waits 1000 and completes the scene; ClearScript first
 * drops any earlier script.
 */
#include "common/BrevantLogoNis.h"

#include "engine/foundation/HashString.h"

namespace game {

BrevantLogoNis::BrevantLogoNis() : GameNisScene(kAnimation) {}

BrevantLogoNis::~BrevantLogoNis() {}

void BrevantLogoNis::Play()
{
    ClearScript();
    SeqAnim(m_pAnimation, bv::HashString("Idle"), false);
    SeqWait(1000);
    SeqComplete();
}

}  // namespace game
