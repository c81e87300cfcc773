#pragma once
// Activity 1's outro (scene 22): completes at once.
// Over the animation "IntroOutro".

#include "common/GameNisScene.h"

namespace game {

class OutroA1Scene : public GameNisScene {
public:
    static constexpr const char* kAnimation = "IntroOutro";

    OutroA1Scene();
    ~OutroA1Scene() override;
    void Play() override;
};

}  // namespace game
