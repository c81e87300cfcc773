#pragma once
// The song film after the treasure hunt (scene 30), over "A5S2_SingingBG":
// the song starts and plays on as the manager's own copy while the
// background lip-syncs "Idle"; then the save record notes that the song has
// been watched (the factory makes later visits skippable) and the film
// completes. Needs the save record (game::GameSaveGame::s_pSaveGame).

#include "common/GameNisScene.h"

namespace game {

class OutroA5Scene : public GameNisScene {
public:
    static constexpr const char* kAnimation = "A5S2_SingingBG";
    static constexpr const char* kSong = "MUS_ZirezEdeWellDoneCrew";

    OutroA5Scene();
    ~OutroA5Scene() override;
    void Play() override;
};

}  // namespace game
