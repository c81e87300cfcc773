/*
 * Holds the rock-hopping activity's sound-effect names as strings with fixed defaults; the scene
 * keeps one copy and hands it out through GetSfx.
 */
#pragma once
// The rock-hopping activity's sound-effect names.

#include <string>

namespace game {

struct A2Sfx {
    std::string m_sJumpRock = "SFX_JumpRock";
    std::string m_sFrogHop = "SFX_FrogHop";
    std::string m_sGrawSizzle = "SFX_GrawSizzle";
    std::string m_sPixieDust = "SFX_PixieDust";
    std::string m_sKivvetSignDown = "SFX_KivvetSignDown";
    std::string m_sKivvetSignUp = "SFX_KivvetSignUp";
    std::string m_sLavaSteam = "SFX_LavaSteam";
};

}  // namespace game
