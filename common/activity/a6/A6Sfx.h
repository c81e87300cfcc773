#pragma once
// The treasure room's effect names; the room plays neither.

#include <string>

namespace game {

struct A6Sfx {
    std::string m_sCavernSwing = "SFX_CavernSwing";
    std::string m_sGasPop = "SFX_GasPop";
};

}  // namespace game
