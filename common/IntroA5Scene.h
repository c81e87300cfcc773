#pragma once
// Activity 5's intro (scene 29): starts the film and completes at once.
// Over the animation "IntroOutro".

#include "common/GameNisScene.h"

namespace game {

class IntroA5Scene : public GameNisScene {
public:
    static constexpr const char* kAnimation = "IntroOutro";

    IntroA5Scene();
    ~IntroA5Scene() override;
    void Play() override;
};

}  // namespace game
