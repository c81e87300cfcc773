/*
 * Empties the script, runs the logo's Idle sequence, waits 1000 ms and completes the scene.
 */
#include "common/PelmarJrLogoNis.h"

#include "engine/foundation/HashString.h"

namespace game {

PelmarJrLogoNis::PelmarJrLogoNis() : GameNisScene(kAnimation) {}

PelmarJrLogoNis::~PelmarJrLogoNis() {}

void PelmarJrLogoNis::Play()
{
    ClearScript();
    SeqAnim(m_pAnimation, bv::HashString("Idle"), false);
    SeqWait(1000);
    SeqComplete();
}

}  // namespace game
