#pragma once
// Activity 3's outro (scene 26): completes at once.
// Over the animation "IntroOutro".

#include "common/GameNisScene.h"

namespace game {

class OutroA3Scene : public GameNisScene {
public:
    static constexpr const char* kAnimation = "IntroOutro";

    OutroA3Scene();
    ~OutroA3Scene() override;
    void Play() override;
};

}  // namespace game
