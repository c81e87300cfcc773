#pragma once
// Scripts code that blocks the game thread in its own input loop (the
// assertion and message screens): a controller pushed as player 0's active
// one counts every input update ("poll") and, after the controller has taken
// that poll's buttons, runs the script with the poll number (1 for the
// first). The script may press buttons, move the stylus or advance the
// virtual clock; the loop sees it at its next poll. Pops itself when it goes.

#include "engine/input/Controller.h"
#include "engine/input/ControllerState.h"
#include "engine/input/Input.h"

#include <functional>

namespace bvtest {

class PollScript : public bv::Controller {
public:
    explicit PollScript(std::function<void(int)> script) : m_script(std::move(script))
    {
        bv::Input::s_pInput->PushController(0, this);
    }
    ~PollScript() override
    {
        if (bv::Input::s_pInput != nullptr)
            bv::Input::s_pInput->RemoveController(0, this);
    }

    void Update(bv::ControllerState& state) override
    {
        bv::Controller::Update(state);
        ++m_polls;
        if (m_script)
            m_script(m_polls);
    }

    int Polls() const { return m_polls; }

private:
    std::function<void(int)> m_script;
    int m_polls = 0;
};

}  // namespace bvtest
