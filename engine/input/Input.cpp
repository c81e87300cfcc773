/*
 * Creates and replaces the input singleton, runs its per-frame update and keeps each player's
 * controller stack, a list of borrowed pointers whose front entry is active. The default
 * controllers are owned through m_defaultControllers and also reached from the stacks.
 */
#include "engine/input/Input.h"

namespace bv {

Input* Input::s_pInput = nullptr;

void Input::Create(u8 playerCount)
{
    Destroy();
    s_pInput = new Input(playerCount);
}

void Input::Destroy()
{
    delete s_pInput;
    s_pInput = nullptr;
}

Input::Input(u8 playerCount) : m_buttonState{0, 0}, m_virtualButtonState{0, 0}, m_playerCount(playerCount)
{
    // The platform's buttons and touches are processed once before any controller exists and once
    // after all of them are made.
    ProcessInput();
    m_defaultControllers.reserve(playerCount);
    m_controllerStacks.reserve(playerCount);
    for (u8 p = 0; p < playerCount; ++p) {
        m_defaultControllers.push_back(std::make_unique<Controller>());
        m_defaultControllers.back()->Clear();
        m_controllerStacks.push_back(std::make_unique<ControllerStack>());
        // Each player's stack starts with only its default controller, at the front.
        m_controllerStacks.back()->push_front(m_defaultControllers.back().get());
    }
    ProcessInput();
}

Input::~Input()
{
    // Stacks first (they only borrow), then the controllers input owns; the
    // accelerometer, the listener list and the platform half follow as members
    // and bases.
    m_controllerStacks.clear();
    m_defaultControllers.clear();
}

void Input::Update(u32)
{
    ProcessInput();
    // Platform bits 0x010 with virtual bits 0x004 give the controllers 0x014; the virtual state is
    // then zeroed, so it lasts one frame.
    m_buttonState.buttons |= m_virtualButtonState.buttons;
    m_virtualButtonState = ControllerState{0, 0};
    for (u8 p = 0; p < m_playerCount; ++p) {
        Controller* c = GetController(p);
        // A player whose stack was emptied is skipped. Every controller is handed the same
        // m_buttonState object.
        if (c != nullptr)
            c->Update(m_buttonState);
    }
}

void Input::ProcessInput()
{
    ProcessButtonQueue();
    ProcessTouchQueue();
}

Controller* Input::GetController(u8 player)
{
    if (player >= m_controllerStacks.size() || m_controllerStacks[player]->empty())
        return nullptr;
    return m_controllerStacks[player]->front();
}

void Input::PushController(u8 player, Controller* controller)
{
    if (player >= m_controllerStacks.size())
        return;
    // The hidden controller must not carry held or triggered bits back when
    // it becomes active again.
    if (Controller* active = GetController(player))
        active->Clear();
    // There is no check for an entry already present: pushing a controller twice makes two
    // entries, each needing its own pop.
    m_controllerStacks[player]->push_front(controller);
}

void Input::PopController(u8 player)
{
    if (player >= m_controllerStacks.size() || m_controllerStacks[player]->empty())
        return;
    // Only unlinks: nothing is deleted or cleared, and the entry below becomes active as it was
    // left, cleared when it was pushed over.
    m_controllerStacks[player]->pop_front();
}

void Input::RemoveController(u8 player, Controller* controller)
{
    if (player >= m_controllerStacks.size())
        return;
    ControllerStack& stack = *m_controllerStacks[player];
    for (ControllerStack::iterator it = stack.begin(); it != stack.end(); ++it) {
        if (*it == controller) {
            stack.erase(it);
            return;
        }
    }
}

void Input::CloseApp()
{
    SendEvent(this, EventData{kCloseAppEvent, 0});
}

}  // namespace bv
