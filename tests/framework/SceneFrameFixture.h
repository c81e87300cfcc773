#pragma once
// Scenes driven as the title drives them: tile animations loadable by name
// (AnimTest), input for one player, the window manager, and a scene manager
// that records how scenes end. Frame() steps one frame: the virtual clock
// moves, then the game host, input and the window manager's input pass.

#include "engine/foundation/GameHost.h"
#include "engine/graphics/WindowManager.h"
#include "engine/input/Input.h"
#include "tests/support/AnimFixture.h"
#include "tests/support/SceneDoneRecorder.h"

#include <memory>

namespace bvtest {

class SceneFrameTest : public AnimTest {
protected:
    void SetUp() override
    {
        AnimTest::SetUp();
        bv::Input::Create(1);
        bv::WindowManager::Create();
        scenes_.reset(new SceneDoneRecorder());
    }
    void TearDown() override
    {
        scenes_.reset();
        // The window manager and input go with the display fixture.
        AnimTest::TearDown();
    }

    /// Advances the clock by ms, then the game host, input and the windows'
    /// input pass, as one frame of the title.
    static void Frame(bv::u32 ms = 33)
    {
        device::AdvanceClock(ms);
        bv::GameHost::s_pGameHost->Update();
        bv::Input::s_pInput->Update(0);
        bv::WindowManager::sm_pInstance->HandleInput();
    }

    std::vector<bvfw::ExitReason::eExitReason>& Reasons() { return scenes_->reasons; }

    std::unique_ptr<SceneDoneRecorder> scenes_;
};

}  // namespace bvtest
