#pragma once
// The studio logo (scene 9).
// Over the animation "BrevantLogo".

#include "common/GameNisScene.h"

namespace game {

class BrevantLogoNis : public GameNisScene {
public:
    static constexpr const char* kAnimation = "BrevantLogo";

    BrevantLogoNis();
    ~BrevantLogoNis() override;
    void Play() override;
};

}  // namespace game
