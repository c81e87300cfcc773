#pragma once
// Activity 1's intro (scene 21): starts the film and completes at once.
// Over the animation "IntroOutro".

#include "common/GameNisScene.h"

namespace game {

class IntroA1Scene : public GameNisScene {
public:
    static constexpr const char* kAnimation = "IntroOutro";

    IntroA1Scene();
    ~IntroA1Scene() override;
    void Play() override;
};

}  // namespace game
