#pragma once
// The application object the device's application manager drives, and the
// entry it finds the object through. CreateApp makes one; the platform calls
// Enter once, Update once per frame, Suspend and Resume in pairs between
// frames, and Exit once before it drops its reference, all on one thread.
// The object embeds the title; the title owns every singleton's life cycle.

#include "common/GameTitle.h"
#include "device/CAppInterface.h"

namespace game {

class GameApp : public CAppInterface {
public:
    /// The manager's pointer is not used.
    explicit GameApp(void* manager);
    /// Deletes the title object only; no singleton is touched.
    ~GameApp() override;
    GameApp(const GameApp&) = delete;
    GameApp& operator=(const GameApp&) = delete;

    /// The platform's allocation switch, then the title's start-up.
    void Enter() override;
    /// One frame: input, update, draw, throttle.
    void Update() override;
    /// The title's shutdown.
    void Exit() override;
    /// Input stops; unless the exit pop-up is open, so do the background
    /// music, sound categories 1 to 11 and the scene.
    void Suspend() override;
    /// Undoes Suspend in the same order, dropping the touches queued meanwhile.
    void Resume() override;

    GameTitle& GetTitle() { return m_Title; }

private:
    /// True when the scene manager's exit pop-up window is open.
    static bool IsExitPopUpOpen();

    GameTitle m_Title;
};

}  // namespace game
