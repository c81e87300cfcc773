#pragma once
// The title card (scene 10): the card, the title read aloud, a second, done.
// Over the animation "GameTitleCard".

#include "common/GameNisScene.h"

namespace game {

class GameTitleCardNis : public GameNisScene {
public:
    static constexpr const char* kAnimation = "GameTitleCard";

    GameTitleCardNis();
    ~GameTitleCardNis() override;
    void Play() override;
};

}  // namespace game
