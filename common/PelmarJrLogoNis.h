#pragma once
// The licensor logo (scene 11).
// Over the animation "PelmarJrLogo".

#include "common/GameNisScene.h"

namespace game {

class PelmarJrLogoNis : public GameNisScene {
public:
    static constexpr const char* kAnimation = "PelmarJrLogo";

    PelmarJrLogoNis();
    ~PelmarJrLogoNis() override;
    void Play() override;
};

}  // namespace game
