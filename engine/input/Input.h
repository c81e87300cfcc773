#pragma once
// The process-wide input singleton. Once per frame (Update, called by the
// title before input is offered to the windows) it reads the platform's
// buttons and touch queue: the button bits go to each player's active
// controller, the touch events to screen 0's touch states. It holds the
// device accelerometer, which screens subscribe to, and is an event source of
// its own (CloseApp).
//
// Each player has a stack of controllers whose front entry is the active one.
// The default controllers are created and owned by input; a controller pushed
// by someone else stays theirs. Game thread only.

#include "engine/foundation/EventSource.h"
#include "engine/foundation/Types.h"
#include "engine/input/Accelerometer.h"
#include "engine/input/Controller.h"
#include "engine/input/ControllerState.h"
#include "engine/platform/Input_pf.h"

#include <list>
#include <memory>
#include <vector>

namespace bv {

class Input : public Input_pf, public EventSource<Input> {
public:
    /// Event type of CloseApp's announcement.
    static constexpr u32 kCloseAppEvent = 0;

    /// Unlike the other singletons, replaces an existing input: the old one,
    /// its default controllers and its accelerometer are destroyed first.
    static void Create(u8 playerCount);
    /// Safe when there is none.
    static void Destroy();
    /// Null when there is no input.
    static Input* s_pInput;

    virtual ~Input();

    /// ProcessInput, merges and clears the virtual button state, then each
    /// player's active controller's Update with the button state. The frame
    /// delta is not used.
    void Update(u32 frameDelta);
    /// ProcessButtonQueue, then ProcessTouchQueue.
    void ProcessInput();
    /// Stores the platform's current button bits as the first state word.
    void ProcessButtonQueue();
    /// Feeds the queued touch events to screen 0, stopping after the first
    /// event that changes the stylus between up and down, so a press and its
    /// release never reach the screen in the same frame.
    void ProcessTouchQueue();

    /// The active controller of the player; null for a player out of range or
    /// whose stack was emptied.
    Controller* GetController(u8 player);
    /// Clears the active controller, then makes the given one active. The
    /// caller keeps ownership.
    void PushController(u8 player, Controller* controller);
    /// Removes the active entry. Callers pop only what they pushed; popping the
    /// default controller leaves the player without one.
    void PopController(u8 player);
    /// Removes the first stack entry holding the controller, if any.
    void RemoveController(u8 player, Controller* controller);

    /// Announces {kCloseAppEvent, 0} to every input listener.
    void CloseApp();

    /// The device accelerometer; screens following the orientation subscribe to it.
    Accelerometer& GetAccelerometer() { return m_accelerometer; }

    u8 GetPlayerCount() const { return m_playerCount; }

    /// First word: the platform button bits read this frame; second word: 0.
    ControllerState m_buttonState;
    /// Raw button bits pressed on screen (an on-screen gamepad window writes
    /// them every frame it is offered input). The next Update ORs the first
    /// word into the platform's bits and clears both, so a writer that stops
    /// leaves nothing pressed. The second word is 0, as on the device.
    ControllerState m_virtualButtonState;

private:
    explicit Input(u8 playerCount);

    typedef std::list<Controller*> ControllerStack;

    u8 m_playerCount;
    std::vector<std::unique_ptr<Controller>> m_defaultControllers;
    std::vector<std::unique_ptr<ControllerStack>> m_controllerStacks;
    Accelerometer m_accelerometer;
};

}  // namespace bv
