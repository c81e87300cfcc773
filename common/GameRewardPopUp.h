#pragma once
// The window announcing a newly earned badge or a level-up over the running
// scene. Opened once as a top window by the scene manager and kept open; it
// takes no input.

#include "engine/graphics/Window.h"

namespace game {

class GameRewardPopUp : public bv::Window {
public:
    GameRewardPopUp() = default;
    void Draw() override {}
    /// Queues a badge notice.
    void ShowBadge(unsigned char) {}
    /// Queues a level-up notice.
    void ShowLevelUp() {}
    bool IsNotificationShowing() const { return false; }
};

}  // namespace game
