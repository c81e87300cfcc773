#pragma once
// The clue hunt's effect names; the scene and its question manager each hold one.

#include <string>

namespace game {

struct A5S2Sfx {
    std::string m_sQuinFlies = "SFX_QuinFlies";
    std::string m_sPixieDust = "SFX_PixieDust";
    std::string m_sScreenTransition = "SFX_ScreenTransition";
    std::string m_sShimmer = "SFX_Shimmer";
    std::string m_sTinklingDrop = "SFX_TinklingDrop";
    std::string m_sTreasureOverlay = "SFX_TreasureOverlay";
};

}  // namespace game
