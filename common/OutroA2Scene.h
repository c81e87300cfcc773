#pragma once
// Activity 2's outro (scene 24): completes at once.
// Over the animation "IntroOutro".

#include "common/GameNisScene.h"

namespace game {

class OutroA2Scene : public GameNisScene {
public:
    static constexpr const char* kAnimation = "IntroOutro";

    OutroA2Scene();
    ~OutroA2Scene() override;
    void Play() override;
};

}  // namespace game
