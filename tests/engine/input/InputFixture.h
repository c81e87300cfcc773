#pragma once
// Input on top of the screen fixture. Frame() steps one frame the way the
// title does: the clock moves, the game host updates, then input.

#include "engine/foundation/GameHost.h"
#include "engine/input/Input.h"
#include "tests/support/ScreenFixture.h"

namespace bvtest {

class InputFixture : public ScreenFixture {
protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        bv::Input::Create(1);
    }

    static bv::Input& In() { return *bv::Input::s_pInput; }

    /// Advances the clock by ms, then the game host and input, as one frame.
    static void Frame(bv::u32 ms = 33)
    {
        device::AdvanceClock(ms);
        const bv::u32 delta = bv::GameHost::s_pGameHost->Update();
        bv::Input::s_pInput->Update(delta);
    }
    /// One frame at game time t (no clock advance when t has passed).
    static void FrameAt(bv::u32 t)
    {
        const bv::u32 now = bv::GameHost::s_pGameHost->GetCurrentMilliseconds();
        Frame(t > now ? t - now : 0);
    }

    /// Screen 0's first touch state (the stylus); fails the test when absent.
    static const bv::Screen::MultiTouchState& Stylus()
    {
        static const bv::Screen::MultiTouchState none;
        const auto& states = Screen0()->m_touchStates;
        EXPECT_FALSE(states.empty());
        return states.empty() ? none : states.front();
    }
    static bool HasStylus() { return !Screen0()->m_touchStates.empty(); }
};

}  // namespace bvtest
