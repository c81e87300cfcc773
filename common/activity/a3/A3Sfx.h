#pragma once
// The bubble-popping scene's effect names.

#include <string>

namespace game {

struct A3Sfx {
    std::string m_sGasPop = "SFX_GasPop";
    std::string m_sBubblesFloatUp = "SFX_BubblesFloatUp";
    std::string m_sPixieDust = "SFX_PixieDust";
};

}  // namespace game
